#pragma once
// The daily login reward's dialog: seven day cards and one claim button that collects every
// claimable day, with its coin and ticket counters.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Tween.h"
#include "live/DailyRewardController.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

/// One day card: one layout object per state, the day text and the coin texts.
class DailyRewardItem : public engine::Component {
 public:
  static constexpr float kBounceScale = 1.05f, kBounceSeconds = 0.5f;

  /// By DailyGiftState: Locked, Unlocked, Received.
  std::array<engine::Ref<engine::GameObject>, 3> _layouts;
  engine::Ref<engine::Text> _txtDay;
  std::vector<engine::Ref<engine::Text>> _txtCoin;
  DailyGiftState State = DailyGiftState::Locked;
  DailyGiftReward GiftData;
  /// The turn passed 90 degrees: the card shows its back, mirrored.
  bool IsFlipped = false;

  /// Shows the state's layout; a claimable card reads "Claim" and bounces, the others read
  /// "Day <n>" at rest; a CoinConst day's coin texts read "+<Value>".
  void Init(DailyGiftState state, const DailyGiftReward& giftData);
  /// Stops the bounce; the scale returns to 1.
  void StopBounce();
  bool IsBouncing() const { return bounce_.IsActive(); }

 private:
  engine::Tween bounce_;
};

class DailyRewardDialog : public UIDialogBase {
 public:
  static constexpr float ROTATE_DURATION = 0.75f, kHudFade = 0.25f, kCoinsAfterTickets = 0.4f;

  /// Days 1 to 7.
  std::vector<engine::Ref<DailyRewardItem>> RewardItems;
  engine::Ref<engine::Button> _btnClaim;
  float _dialogShowDuration = 0.25f, _dialogHideDuration = 0.25f;
  /// Lays the cards out while the dialog shows, then stays off so the turning cards keep their place.
  engine::Ref<engine::GridLayoutGroup> _layoutGroup;
  /// The claim is the only way on: it hides the dialog by itself.
  engine::Button* DismissControl() const override { return _btnClaim.Get(); }

  /// The claim button wired.
  void Awake() override;
  /// Counters, the claim button interactable, every card set from the record at rest.
  void Setup() override;
  /// A fade in, the layout on during it, the HUD faded out, then the base.
  void Show() override;
  /// A fade out, the banner area hidden, then the base.
  void Hide() override;
  /// The claim (see DailyRewardController::Claim), the cards turned, the tickets and coins flown
  /// to their counters, then the hide after HideDelay.
  void OnClick_BtnClaim();
  /// Turns the cards of the claimed days, each initialised as Received first.
  void Flip(const std::vector<int32_t>& days);
  /// Shows the car the claim granted (the reward-shown dialog); nothing without one.
  void UnlockRandomCar();
  /// Seconds from the claim to the hide: 2 with coins and tickets, 1.7 with one of them, 0.7 with neither.
  static float HideDelay(int32_t coins, int32_t tickets);
  /// The dialog template (panel, counters, Day1-Day7, _btnClaim).
  static void RegisterTemplate();

 private:
  void FlyTickets(int32_t tickets, int32_t oldTickets);
  void FlyCoins(int32_t coins);
  int32_t car_ = -1;
  std::vector<engine::Tween> turns_;
};

}  // namespace Vexlo
