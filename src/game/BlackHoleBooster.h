#pragma once
// The black-hole booster of the road-grid HUD and its remote rule record "HoleBooster". A tap on the
// button dims the board and puts a target over every visible pedestrian; a tap on a target opens a
// hole under that pedestrian, who falls through, and the hole closes. Boosters are counted in the
// shop record; the first use is free and taught once the player reaches the remote tutorial level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Json.h"
#include "engine/Sequence.h"
#include "engine/UiEvent.h"
#include "engine/UiWidgets.h"
#include "core/HoleBooster.h"
#include "roadgrid/HumanControllerQZ.h"

namespace Vexlo {

/// A target button over one pedestrian: its index and the click action it adds once activated.
class UnmaskButton : public engine::Component {
 public:
  /// -1 until given a pedestrian.
  int32_t index = -1;
  std::function<void()> action_OnClick;
  /// On the first activation with an index, adds the action to the button's click.
  void OnEnable() override;

 private:
  bool _hooked = false;
};

class BlackHoleBooster : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "BlackHoleBooster";
  /// The dialog type that sells boosters.
  static constexpr const char* kRefillDialogType = "RewardAdsBoosterDialog";
  static constexpr const char* kTextNoPedestrian = "No pedestrians left!";
  static constexpr const char* kTextChoose = "Choose a pedestrian!";
  static constexpr const char* kTutorialText = "Tap the black hole, then a pedestrian, to clear the road!";
  /// Seconds a notice stays before it fades.
  static constexpr float kToastSeconds = 1.5f;
  static constexpr float kToastFadeSeconds = 0.7f;
  /// Seconds of the dark layer's fade and of the targets' scale.
  static constexpr float kChooseFadeSeconds = 0.15f;
  static constexpr float kDarkLayerAlpha = 0.95f;
  /// Seconds from the tap on a target until the pedestrian starts falling.
  static constexpr float kFallDelaySeconds = 0.1f;
  /// The hole's scale steps: 1.3 in 0.2 s, 1 in 1/3 s, 1.3 in 1/3 s, 0 in 0.4 s.
  static constexpr float kHoleSteps[4][2] = {{1.3f, 0.2f}, {1.0f, 1.0f / 3}, {1.3f, 1.0f / 3}, {0.0f, 0.4f}};

  /// The player is choosing a pedestrian: road-grid cars refuse to start, swipe cars refuse to move.
  static inline bool ChoosingGranny = false;
  /// The hole animation runs.
  static inline bool PlayingAnim = false;
  /// Boosters used since the last reset.
  static inline int32_t usesCounter = 0;
  /// A refill was bought with coins since the last reset.
  static inline bool boughtBlackHole = false;
  /// The black hole is in use (the hint button refuses meanwhile).
  static inline bool isUsingBlackHole = false;

  /// Clears the per-level counters.
  static void ResetParams() {
    usesCounter = 0;
    boughtBlackHole = false;
  }
  /// The HUD's home button refuses while a pedestrian is chosen or the hole animation runs.
  static bool BlocksHomeButton() { return ChoosingGranny || PlayingAnim; }
  /// The booster belongs on this level's HUD: enabled, not a challenge, unlocked or the level reached.
  static bool CanShow();
  /// The first-use tutorial is due: normal classic play, still locked, level reached, a pedestrian visible.
  static bool IsTutorial();
  /// The free first use is over.
  static bool isUnlocked();
  /// CurrentlevelClassic + 1 >= LevelToShowTutorial.
  static bool hasReachedLevelToUnlock();
  /// Registers the HUD template; safe to call again.
  static void RegisterTemplate();

  engine::Ref<engine::Button> _btnBooster, _btnCancel, _pnlCancel, _btnAdd;
  engine::Ref<engine::GameObject> _addIcon, _boosterAmount, _boosterDesc;
  engine::Ref<engine::Text> _txtBoosterDesc, _txtAmount;
  engine::Ref<engine::CanvasGroup> _toastCanvasGroup;
  engine::Ref<engine::GameObject> _tutorialDesc, _tutorialHand, _tutorial;
  engine::Ref<UnmaskButton> _unmaskToInstantiate;
  engine::Ref<engine::Image> _carBlocker, _irisBlocker;
  engine::Ref<engine::GameObject> _uiBlocker;
  std::vector<engine::Ref<Quazzle::HumanControllerQZ>> _listHumans;
  std::vector<engine::Ref<UnmaskButton>> _listUnmasks;
  engine::Ref<engine::Canvas> _canvas;
  float _currentTime = 0;
  bool _countingDown = false;
  /// The hole template's name.
  std::string _blackHoleTemplate = "BlackHole";
  engine::Ref<engine::ParticleSystem> _particles;

  /// Listens to "UpdateBoosterState" and shows the count.
  void Awake() override;
  /// Starts the button's endless turn.
  void OnEnable() override;
  /// Stops the turn and the glow.
  void OnDisable() override;
  void OnDestroy() override;
  /// Targets follow their pedestrians; the notice timer runs.
  void LateUpdate() override;

  /// Rebuilds the targets, one per visible pedestrian, and shows the button.
  void InitBoosterState();
  void InitBoosterState_Normal();
  /// The free-use tutorial: no car moves until the player uses or cancels the booster.
  void InitBoosterState_Tutorial();
  /// Refreshes the count badge and the refill button from the inventory.
  void UpdateBoosterState();
  void BlackHoleBooster_OnClick();
  /// Opens the refill dialog.
  void BtnAdd_OnClick();
  void BtnCancel_OnClick();
  /// Swallows pedestrian index (0-based); ignored while the animation runs or for a gone pedestrian.
  void Unmask_OnClick(int32_t index);
  /// Rebuilds the targets without touching the button.
  void UpdateHumanList();
  void ToggleAllUnmasks(bool visible);
  /// Shows the notice for 1.5 s (a fresh 1.5 s when shown again).
  void ShowToast();
  void HideToast();
  void ForceHideToast();
  /// Ends a choice at once.
  void ForceHide();
  void SetTouchAbility(bool state);
  void ParticleEffectActivity(bool state);
  /// The canvas the targets live on (the HUD's), looked up on first use.
  engine::Canvas* canvas();

 private:
  void RebuildTargets();
  void FinishSwallow(engine::Ref<Quazzle::HumanControllerQZ> human, engine::Ref<engine::GameObject> holeRoot,
                     int32_t index);
  void FadeDarkLayer(float alpha, bool hideAtEnd);
  void ScaleTargets(float scale);
  void SetDarkLayer(bool on);
  void SetActive(const engine::Ref<engine::GameObject>& object, bool on) const {
    if (object) object->SetActive(on);
  }
  engine::Tween _spin;
  engine::Tween _toastFade;
};

}  // namespace Vexlo
