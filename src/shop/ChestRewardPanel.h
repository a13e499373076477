#pragma once
// The keys-and-chests bonus panel: nine chests, three keys, each key opens one chest; eight chests
// hold coins and one a trail skin, and when the keys run out a button offers three new keys.
//
// The panel only shows what a chest holds: it credits nothing, so nothing in the game opens it (a
// test holds every template and the booted game to that). Whoever makes it reachable must first
// have each opened chest credit what it shows (UserProfileData::AddCoins, ShopSave::UnlockTrail).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// One chest: locked with its shake, or opened showing its coins or its trail.
class ChestReward : public engine::Component {
 public:
  engine::Ref<engine::Button> btnChest;
  engine::Ref<engine::Image> imgChest;
  std::string spriteLocked = "ChestLocked", spriteUnlocked = "ChestOpenBox";
  engine::Ref<engine::Text> _txtCoinValue;
  engine::Ref<engine::GameObject> _coinView, _itemView, _itemFrame;
  bool _isCoinReward = true;
  int32_t _coinValue = 0;
  int32_t _trailIndex = 0;

  /// Locked, showing coins (or the trail), its frame hidden.
  void SetupCoins(int32_t coins);
  void SetupTrail(int32_t trailIndex);
  /// Stops the shake, enables the button and starts the shake loop after a rest drawn from rng.
  void StartShake(engine::Rng& rng);
  void StopShake();
  /// Opened: the shake stops, the frame pops up with the prize, the button is disabled.
  void Open();
  bool IsOpened() const { return btnChest && !btnChest->interactable(); }

 private:
  void Lock();
  engine::Sequence _seq;
};

class ChestRewardPanel : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ChestRewardPanel";
  static constexpr int32_t kKeys = 3;
  static constexpr int32_t kChests = 9;

  int32_t keys = kKeys;
  int32_t chestOpened = 0;
  std::vector<engine::Ref<ChestReward>> _listRewardedChests;
  std::vector<engine::Ref<engine::Image>> _listKeys;
  int32_t _currentTrailIndexToUnlock = 1;
  engine::Ref<engine::Transform> _spinningRadial;
  engine::Ref<engine::CanvasGroup> _toastCanvasGroup;
  engine::Ref<engine::GameObject> _keysPlaceholder, _adsToGetKeysPlaceholder;
  engine::Ref<engine::Button> _btnAdsReward, _btnCancel;
  engine::Ref<engine::Text> _txtCancel;

  /// The panel instance; a second one destroys itself.
  static ChestRewardPanel* Ins() { return instance_.Get(); }

  /// Claims the instance and wires the buttons.
  void Awake() override;
  /// A new deal from the global generator and the glow's endless turn.
  void Start() override;
  /// Counts the missing-key toast down.
  void Update() override;
  void OnDestroy() override;

  /// A new deal: the panel reset, the trail chest and the coins drawn from rng, every chest locked
  /// and shaking.
  void RandomizeChests(engine::Rng& rng);
  /// A chest's button: with a key, opens it and spends the key; without, shows the toast.
  void OnClickChest(int32_t index);
  /// Three keys back, the key row in place of the new-keys row; no advert is shown.
  void OnClickNewKeys();
  /// A new deal, then the keys restored.
  void OnClickCancel();
  /// The missing-key toast is showing.
  bool IsToastShowing() const { return _toastCanvasGroup && _toastCanvasGroup->gameObject()->activeSelf(); }
  static void RegisterTemplate();

 private:
  void ResetButtons();
  void RestoreKeys();
  void UseKey();
  void OnKeysGone();
  void ShowToast(engine::Transform* at);
  static inline engine::Ref<ChestRewardPanel> instance_;
  float _currentTime = 0.0f;
  bool _startCountingDown = false;
  engine::Tween _pulse;
  engine::Handle _cancelFade;
};

}  // namespace Vexlo
