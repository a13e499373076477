#pragma once
// Dialogs that sell something for a rewarded video: coins (RewardAdsDialog) and black-hole boosters
// for coins or a video (RewardAdsBoosterDialog), and the timed speed-up booster, free the first
// times, then for coins or a video (SpeedUpDialog). Both use the ads manager's rewarded flow, which
// answers once on the main thread and shows its own notice when no video can play; every button
// greyed while waiting comes back on a "not watched" answer.
#include <any>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/SkeletonGraphic.h"
#include "engine/UiWidgets.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/UIComponentMultiState.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class RewardAdsDialog : public UIDialogBase {
 public:
  /// Rewarded placement of this dialog.
  static constexpr const char* kPlacement = "AddCoins";
  /// Seconds from the answer to the coin flight, and of the flight to the target.
  static constexpr float kFlightDelay = 0.5f, kFlightSeconds = 0.6f;

  engine::Ref<engine::Button> watchAdsButton, cancelButton;
  engine::Button* DismissControl() const override { return cancelButton.Get(); }
  engine::Ref<engine::GameObject> rewardAdsPanel;
  engine::Ref<engine::Image> darkPanel;
  engine::Ref<engine::Transform> _coinStartPos, _coinEndPos;
  /// Coins credited for one watched video (set by the opener).
  int32_t CoinReward = 0;

  /// Wires the buttons.
  void Awake() override;
  /// Buttons pressable again; listeners registered.
  void OnEnable() override;
  void SetupCoinAnim(int32_t coinAmount, engine::Transform* endPos);
  /// Base set-up; the watch button pressable; panel and cancel button at scale 0.
  void Setup() override;
  void Show() override;
  void Hide() override;
  /// The watch button: both buttons greyed, then the rewarded video.
  void WatchAds();

 private:
  void OnAnswer(bool watched);
  void SetButtons(bool on);
};

class RewardAdsBoosterDialog : public UIDialogBase {
 public:
  static constexpr const char* kPlacement = "AddBooster";
  static constexpr const char* kBuyEvent = "buy_booster_blackhole";

  engine::Ref<engine::Button> _btnWatchAds, _btnBuyBooster, _btnCancel;
  engine::Button* DismissControl() const override { return _btnCancel.Get(); }
  engine::Ref<engine::Text> _txtAmount, _txtCost;
  engine::Ref<engine::GameObject> _pnlContent;
  engine::Ref<engine::Image> _pnlShade;
  engine::Ref<MultiImageTargetGraphicsGrayscale> _multiImageTargetGraphicsGrayscaleBtnBuy;

  /// Reads the "HoleBooster" offer: exactly one of buy (cost above 0) and watch is offered.
  void Awake() override;
  static const EventListenTable<RewardAdsBoosterDialog>& EventListeners();
  /// Watch and cancel pressable; the grey test listens to "CoinChange".
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;
  /// Raises "UpdateBoosterState" and fades the HUD back in.
  void Hide() override;
  /// Greys the buy button while the coins are below the cost (only for a cost of 0 or more).
  void CheckEnoughCoinToUpdateLayout();
  /// Buy with coins: "Not enough coins" for 1 s, or the refill with the bought flag (saved later).
  void BuyBooster();
  /// Watch: watch and cancel greyed, then the rewarded video.
  void WatchAds();
  void Cancel();

 protected:
  /// One "CoinChange" entry per owner on the bus: the counter and the grey test share it.
  void RegisterListeners() override;
  /// The counter's update, then the grey test of the buy button.
  void OnCoinChange(const std::any& data);

 private:
  void OnAnswer(bool watched);
  void LogBuy(const char* cost) const;
  int32_t cost_ = 0, quantity_ = 0;
};

class SpeedUpDialog : public UIDialogBase {
 public:
  static constexpr const char* kPlacement = "rv_SpeedUp";
  static constexpr const char *kStateFree = "Free", *kStateCoin = "Coin", *kStateAds = "Ads";

  engine::Ref<UIComponentMultiState> states;
  engine::Ref<engine::Button> _freeBtn, _adsBtn, _usingCoinBtn, _closeBtn;
  engine::Button* DismissControl() const override { return _closeBtn.Get(); }
  engine::Ref<engine::Text> _txtCoin;
  engine::Ref<engine::SkeletonGraphic> _skeletonGraphic;
  engine::Ref<engine::GameObject> _rootPanel, _goButtons;
  float _dialogShowDuration = 0.25f;
  /// The current coin price.
  int32_t speedUpCost = 0;
  /// The offer shown by the last CheckState ("Free", "Coin" or "Ads").
  std::string currentState;

  /// The first time: button handlers and the looping figure.
  void OnEnable() override;
  void Show() override;
  /// The framework's hide, then the HUD's banner strip hidden.
  void Hide() override;
  /// Free while free uses remain; else coins when priced and affordable; else a video.
  void CheckState();
  void FreeOnClick();
  void AdsOnClick();
  void UseCoinOnClick();
  void CloseOnClick();

 private:
  void StartSpeedUp(const char* kind);
  bool wired_ = false;
};

}  // namespace Vexlo
