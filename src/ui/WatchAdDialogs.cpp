/*
 * Three dialogs that trade a rewarded video, coins or a free use for coins, boosters or a timed
 * speed-up. Opening follows one pattern: the panels are put in their small or transparent start
 * state and a sequence brings them in. A button handler locks its button where a second press
 * would matter, pays or requests the video, and a shared step grants the reward and hides the
 * dialog. The video's answer arrives through a callback that may come after the dialog has gone,
 * so it tests a reference before touching it.
 */
#include "ui/WatchAdDialogs.h"

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/LocalData.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "game/AudioManager.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "live/NotifyController.h"
#include "shop/ShopSave.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr const char* kClickSound = "ButtonClick";
constexpr const char* kClaimCoinSound = "ClaimCoin";
constexpr const char* kCoinChange = "CoinChange";
constexpr const char* kUpdateBoosterState = "UpdateBoosterState";

// Changes whether the button reacts, not whether it is visible; an unset button is ignored.
void SetPressable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

void ScaleNow(engine::GameObject* object, float scale) {
  if (object != nullptr) object->transform()->SetLocalScale({scale, scale, scale});
}

void FadeHud(float to) {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(to, 0.25f);
}

void Dimming(bool on) {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(on, true);
}

void NotEnoughCoins() {
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* notice = dialogs->GetDialog<MessageDialog>()) notice->ShowWithParams(MessageDialog::MESSAGE_NOT_ENOUGH_COIN, 1.0f);
}

int32_t Coins() { return UserProfileData::Ins()->Coin; }

}  // namespace

// ---- coins for a video ----

void RewardAdsDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<RewardAdsDialog> self(this);
  if (watchAdsButton) watchAdsButton->onClick.AddListener([self] { if (self) self->WatchAds(); });
  if (cancelButton) cancelButton->onClick.AddListener([self] { if (self) self->Hide(); });
}

void RewardAdsDialog::OnEnable() {
  // A watched video leaves both buttons locked, so they are released again whenever the dialog is
  // enabled.
  SetButtons(true);
  UIDialogBase::OnEnable();
}

void RewardAdsDialog::SetButtons(bool on) {
  SetPressable(watchAdsButton, on);
  SetPressable(cancelButton, on);
}

void RewardAdsDialog::SetupCoinAnim(int32_t coinAmount, engine::Transform* endPos) {
  // Call this before Show: it sets the amount OnAnswer will credit and, through Setup, shrinks the
  // panel and the cancel button to 0, the scale from which Show grows them.
  CoinReward = coinAmount;
  _coinEndPos = endPos;
  Setup();
}

void RewardAdsDialog::Setup() {
  UIDialogBase::Setup();
  SetPressable(watchAdsButton, true);
  ScaleNow(rewardAdsPanel.Get(), 0.0f);
  if (cancelButton) ScaleNow(cancelButton->gameObject(), 0.0f);
}

void RewardAdsDialog::Show() {
  // Append waits for what is already in the sequence and Join runs beside the last step. The
  // backdrop fades during the first 0.25 s while the panel grows for 0.5 s, and the cancel button
  // follows after the panel.
  seqShow = engine::Sequence::Create();
  if (darkPanel) seqShow.Append(UiTween::Fade(darkPanel.Get(), 0.96f, 0.25f));
  if (rewardAdsPanel)
    seqShow.Join(engine::Tweens::Scale(rewardAdsPanel->transform(), 1.0f, 0.5f).SetEase(engine::EaseType::OutBack));
  if (cancelButton)
    seqShow.Append(engine::Tweens::Scale(cancelButton->transform(), 1.0f, 0.5f).SetEase(engine::EaseType::OutBack));
  FadeHud(0.0f);
  UIDialogBase::Show();
}

void RewardAdsDialog::Hide() {
  // The cancel button shrinks in half the panel's time, and the backdrop fades once the panel has
  // closed.
  seqHide = engine::Sequence::Create();
  if (rewardAdsPanel)
    seqHide.Append(engine::Tweens::Scale(rewardAdsPanel->transform(), 0.0f, 0.5f).SetEase(engine::EaseType::InBack));
  if (cancelButton)
    seqHide.Join(engine::Tweens::Scale(cancelButton->transform(), 0.0f, 0.25f).SetEase(engine::EaseType::InBack));
  if (darkPanel) seqHide.Append(UiTween::Fade(darkPanel.Get(), 0.0f, 0.25f));
  UIDialogBase::Hide();
}

void RewardAdsDialog::WatchAds() {
  AudioManager::Play(kClickSound);
  // Both buttons are locked while the video is pending, so it can't be requested twice or
  // cancelled from here; OnAnswer releases them if it was not watched.
  SetButtons(false);
  engine::Ref<RewardAdsDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) { if (self) self->OnAnswer(watched); }, kPlacement,
                                             true, Utils::ToStringCustom(GameController::Session().GameMode));
}

void RewardAdsDialog::OnAnswer(bool watched) {
  if (!watched) {
    SetButtons(true);
    return;
  }
  // An answer after the dialog hid grants nothing: the player closed the offer.
  if (!IsShowed()) return;
  // Credited and written at the answer, so a close or a quit during the flight keeps the coins;
  // the landing only replays the gain on the counters.
  UserProfileData* profile = UserProfileData::Ins();
  // A copy is captured, so the delayed animation shows the amount that was credited even if
  // CoinReward has been set anew by then.
  const int32_t coins = CoinReward;
  profile->AddCoins(coins, false, true, false);
  profile->Save();
  engine::Ref<RewardAdsDialog> self(this);
  // Three nested delays: the sound after kFlightDelay, the counters after kFlightSeconds more, the
  // hiding 0.4 s later. Each stage tests the dialog again, and if it has gone the rest is dropped
  // without touching the credited coins.
  engine::DelayedCall(kFlightDelay, [self, coins] {
    if (!self) return;
    AudioManager::Play(kClaimCoinSound);
    engine::DelayedCall(kFlightSeconds, [self, coins] {
      if (!self) return;
      if (UserProfileData* p = UserProfileData::Ins()) p->PlayAnimCoin(coins);
      engine::DelayedCall(0.4f, [self] { if (self) self->Hide(); }, true);
    }, true);
  }, true);
}

// ---- black-hole boosters ----

void RewardAdsBoosterDialog::Awake() {
  UIDialogBase::Awake();
  // The offer is read once, here, so a later change of the configuration does not reach this
  // instance.
  HoleBooster offer = GameConfig::GetBoosterConfig();
  cost_ = offer.BoosterCost;
  quantity_ = offer.BoosterQuantity;
  if (_txtAmount) _txtAmount->SetText(std::to_string(quantity_));
  // The price decides which of the two ways is offered: above 0 the buy button is shown, at 0 or
  // below the video button takes its place.
  bool buy = cost_ > 0;
  if (buy && _txtCost) _txtCost->SetText(std::to_string(cost_));
  if (_btnBuyBooster) _btnBuyBooster->gameObject()->SetActive(buy);
  if (_btnWatchAds) _btnWatchAds->gameObject()->SetActive(!buy);
  engine::Ref<RewardAdsBoosterDialog> self(this);
  if (_btnBuyBooster) _btnBuyBooster->onClick.AddListener([self] { if (self) self->BuyBooster(); });
  if (_btnWatchAds) _btnWatchAds->onClick.AddListener([self] { if (self) self->WatchAds(); });
  if (_btnCancel) _btnCancel->onClick.AddListener([self] { if (self) self->Cancel(); });
}

void RewardAdsBoosterDialog::OnEnable() {
  SetPressable(_btnWatchAds, true);
  SetPressable(_btnCancel, true);
  UIDialogBase::OnEnable();
}

const EventListenTable<RewardAdsBoosterDialog>& RewardAdsBoosterDialog::EventListeners() {
  // The table is built on the first call and shared by all instances; it ties the event's name to
  // the member that handles it.
  static const EventListenTable<RewardAdsBoosterDialog> table = {
      {kCoinChange, "OnCoinChange", &RewardAdsBoosterDialog::OnCoinChange}};
  return table;
}

void RewardAdsBoosterDialog::RegisterListeners() { EventDispatch::Register(this); }

void RewardAdsBoosterDialog::OnCoinChange(const std::any& data) {
  CoinChange(data);
  // The balance has just changed, so the buy button may have to turn grey or get its colour back
  // while the dialog is open.
  CheckEnoughCoinToUpdateLayout();
}

void RewardAdsBoosterDialog::OnDisable() { UIDialogBase::OnDisable(); }

void RewardAdsBoosterDialog::Show() {
  // Scale and alpha are set to their start values outside the sequence, so a dialog shown again
  // does not begin from what the last showing left.
  if (_pnlContent) ScaleNow(_pnlContent.Get(), 0.0f);
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.25f).SetEase(engine::EaseType::InSine));
  if (_pnlContent)
    seqShow.Join(engine::Tweens::Scale(_pnlContent->transform(), 1.0f, 0.35f).SetEase(engine::EaseType::OutBack));
  FadeHud(0.0f);
  Dimming(true);
  // Done before the base Show, so that the buy button already matches the balance when the dialog
  // opens.
  CheckEnoughCoinToUpdateLayout();
  UIDialogBase::Show();
}

void RewardAdsBoosterDialog::Hide() {
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, 0.25f).SetEase(engine::EaseType::InSine));
  if (_pnlContent)
    seqHide.Join(engine::Tweens::Scale(_pnlContent->transform(), 0.0f, 0.35f).SetEase(engine::EaseType::InBack));
  // Raised on every way out, a cancel included. After a watched video the event goes out twice,
  // once in OnAnswer and once here, so its listeners must bear a repeat.
  EventDispatch::RaiseEvent(kUpdateBoosterState);
  FadeHud(1.0f);
  Dimming(false);
  UIDialogBase::Hide();
}

void RewardAdsBoosterDialog::CheckEnoughCoinToUpdateLayout() {
  if (cost_ < 0) return;
  // Only the look changes; the button still accepts a press and BuyBooster answers it with the
  // notice. At a cost of 500, a balance of 499 is grey and 500 is not.
  if (auto* grey = _multiImageTargetGraphicsGrayscaleBtnBuy.Get()) grey->Grayscale(Coins() < cost_);
}

void RewardAdsBoosterDialog::LogBuy(const char* cost) const {
  UserProfileData* profile = UserProfileData::Ins();
  bool classic = GameController::Session().GameMode == EGameMode::Classic;
  // Classic reads the normal level counter and all other modes the boss counter. One is added, so
  // a stored 11 is logged as 12.
  int64_t level = (classic ? profile->CurrentLevelNormal : profile->CurrentLevelBoss) + 1;
  // Despite its key, "booster_cost" carries the means of payment, "coin" or "rv", not a number.
  FirebaseAnalyticsController::LogEventParams(
      kBuyEvent, {{"level", level}, {"mode", std::string(ModeName(GameController::Session().GameMode))}, {"booster_cost", std::string(cost)}});
}

void RewardAdsBoosterDialog::BuyBooster() {
  AudioManager::Play(kClickSound);
  // The balance is tested before anything changes, so a refused purchase leaves coins and boosters
  // as they were and the dialog open.
  if (Coins() < cost_) {
    NotEnoughCoins();
    return;
  }
  // Set on the coin path alone; a booster earned by a video does not raise it.
  BlackHoleBooster::boughtBlackHole = true;
  UserProfileData::Ins()->AddCoins(-cost_, true, true);
  ShopSave::Ins()->BlackHoleBooster += quantity_;  // written with the next general save
  LogBuy("coin");
  Hide();
}

void RewardAdsBoosterDialog::WatchAds() {
  AudioManager::Play(kClickSound);
  // Both buttons stay locked until the answer; one that was not watched unlocks them, and OnEnable
  // does so for the next showing.
  SetPressable(_btnWatchAds, false);
  SetPressable(_btnCancel, false);
  engine::Ref<RewardAdsBoosterDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) { if (self) self->OnAnswer(watched); }, kPlacement,
                                             true, ModeName(GameController::Session().GameMode));
}

void RewardAdsBoosterDialog::OnAnswer(bool watched) {
  if (!watched) {
    SetPressable(_btnWatchAds, true);
    SetPressable(_btnCancel, true);
    return;
  }
  ShopSave* shop = ShopSave::Ins();
  shop->BlackHoleBooster += quantity_;
  // The video's reward is written to storage at once, before the event and the log entry. Unlike
  // the coin dialog, this one does not ask whether it is still showing.
  LocalData::Save(*shop);
  EventDispatch::RaiseEvent(kUpdateBoosterState);
  LogBuy("rv");
  Hide();
}

void RewardAdsBoosterDialog::Cancel() {
  AudioManager::Play(kClickSound);
  Hide();
}

// ---- speed-up ----

void SpeedUpDialog::OnEnable() {
  UIDialogBase::OnEnable();
  // OnEnable can run many times for one object. Without this flag each run would add another set
  // of listeners, and one click on the free button would then use up several free turns.
  if (wired_) return;
  wired_ = true;
  engine::Ref<SpeedUpDialog> self(this);
  if (_freeBtn) _freeBtn->onClick.AddListener([self] { if (self) self->FreeOnClick(); });
  if (_adsBtn) _adsBtn->onClick.AddListener([self] { if (self) self->AdsOnClick(); });
  if (_usingCoinBtn) _usingCoinBtn->onClick.AddListener([self] { if (self) self->UseCoinOnClick(); });
  if (_closeBtn) _closeBtn->onClick.AddListener([self] { if (self) self->CloseOnClick(); });
  if (_skeletonGraphic) _skeletonGraphic->SetAnimation(0, "animation", true);
}

void SpeedUpDialog::Show() {
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, _dialogShowDuration));
  UIDialogBase::Show();
  // The offer is worked out anew at each showing, since the balance and the free uses may have
  // changed since the last.
  CheckState();
  SetPressable(_closeBtn, true);
  // These tweens run outside seqShow. The root panel grows from 0 to 0.3 s and the buttons from
  // 0.1 to 0.4 s, which gives a short stagger.
  for (auto [panel, delay] : {std::pair{_rootPanel.Get(), 0.0f}, std::pair{_goButtons.Get(), 0.1f}}) {
    if (panel == nullptr) continue;
    ScaleNow(panel, 0.0f);
    engine::Tweens::Scale(panel->transform(), 1.0f, 0.3f).SetEase(engine::EaseType::OutQuad).SetDelay(delay);
  }
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
}

void SpeedUpDialog::Hide() {
  UIDialogBase::Hide();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
}

void SpeedUpDialog::CheckState() {
  UserProfileData* profile = UserProfileData::Ins();
  // Contrary to its name, the flag is true once the dialog has been shown; the profile is saved
  // here just for that first change.
  if (!profile->IsFirstTimeShowSpeedUpDialog) {
    profile->IsFirstTimeShowSpeedUpDialog = true;
    LocalData::Save(*profile);
  }
  // The order sets the preference: a free use, then coins, then a video. IsFirstTimeUseSpeedUp is
  // a count of free uses left. The price is read only when none remain, and at 0 or below it rules
  // out the coin offer. With a price of 300, a balance of 350 offers coins and 299 offers the
  // video.
  if (profile->IsFirstTimeUseSpeedUp > 0) {
    currentState = kStateFree;
    SetPressable(_freeBtn, true);
  } else if (speedUpCost = GameConfig::GetSpeedUpUsingCoin(); speedUpCost > 0 && Coins() >= speedUpCost) {
    currentState = kStateCoin;
    SetPressable(_usingCoinBtn, true);
    if (_txtCoin) _txtCoin->SetText(std::to_string(speedUpCost) + " ");
  } else {
    currentState = kStateAds;
    SetPressable(_adsBtn, true);
  }
  if (states) states->ShowStateForID(currentState);
}

void SpeedUpDialog::StartSpeedUp(const char* kind) {
  TimeSpan length = TimeSpan::FromSeconds(GameConfig::GetSpeedUpTime());
  // All three ways of paying end here. The end time is counted from now, so a length of 600 s
  // started at 10:00 ends at 10:10. It is set before the notification check and the home button's
  // update, which follow from it.
  UserProfileData::Ins()->SetSpeedUpDateTime(GameUtils::CurrentTime() + length, kind);
  NotifyController::CheckNoti(NotifyController::Subject::SpeedUp);
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* home = dialogs->GetDialog<DialogMainMenu>(false)) home->UpdateBtnSpeedUp();
  Hide();
}

void SpeedUpDialog::FreeOnClick() {
  // The lock comes before the count is lowered, so a quick second press does not take another free
  // use. There is no test for a remaining use here: CheckState offers this button only while the
  // count is above 0.
  SetPressable(_freeBtn, false);
  --UserProfileData::Ins()->IsFirstTimeUseSpeedUp;
  StartSpeedUp("Free");
}

void SpeedUpDialog::AdsOnClick() {
  SetPressable(_adsBtn, false);
  engine::Ref<SpeedUpDialog> self(this);
  // A video that was not watched changes nothing and leaves the dialog open.
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) { if (self && watched) self->StartSpeedUp("RV"); },
                                             kPlacement, true, Utils::ToStringCustom(GameController::Session().GameMode));
  SetPressable(_adsBtn, true);
}

void SpeedUpDialog::UseCoinOnClick() {
  SetPressable(_usingCoinBtn, false);
  // The balance is compared again because it may have dropped since CheckState chose this offer;
  // speedUpCost is still the price read there, the one on the button.
  if (Coins() < speedUpCost) {
    NotEnoughCoins();
    SetPressable(_usingCoinBtn, true);
    return;
  }
  UserProfileData::Ins()->AddCoins(-speedUpCost, true, true);
  StartSpeedUp("Coin");
}

void SpeedUpDialog::CloseOnClick() {
  // Locked so that a second press during the closing does not call Hide again; Show unlocks it.
  SetPressable(_closeBtn, false);
  Hide();
}

}  // namespace Vexlo
