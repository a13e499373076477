/*
 * Runs the result screen of a won level: it shows the pay, plays the gift progress, credits a
 * plain or video-multiplied claim and then leads on to the next level or the main menu. Init must
 * run before Setup, which lays the dialog out by the current ModeRules, and Show then builds the
 * opening sequence. A gift-bar win ends on the continue button, directly or after a claim; a
 * multiplied or flat win leaves through its claim; an unpaid repeat closes by a timer. These exits
 * run HandleCompletedLevel before the dialog hides. The claim handlers share claimed_, so one win
 * is claimed once.
 */
#include "ui/WinDialog.h"

#include <utility>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "shop/CurrencyCloudController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/GameUIController.h"
#include "ui/ResultDialogParts.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// All in seconds. kAfterArrival is the pause between the coins landing and the next step, so the
// counter is seen to roll first.
constexpr float kButtonPop = 0.5f, kPanelFade = 0.5f, kHudFade = 0.25f, kAfterArrival = 0.4f;
constexpr float kVideoClaimDelay = 0.5f;

// Dereferences the singleton directly, so the profile must exist before the dialog is used.
UserProfileData& Profile() { return *UserProfileData::Ins(); }
EGameMode Mode() { return GameController::Session().GameMode; }
const ModeRules& Rules() { return ModeRules::Current(); }

// The win just booked is this first-win-only level's first.
bool IsCurrentChallengeWinFirstTime() {
  const UserProfileData* profile = UserProfileData::Ins();
  const ChallengeSave* save = ChallengeSave::Ins();
  if (!Rules().paysFirstWinOnly || profile == nullptr || save == nullptr) return false;
  const ChallengeSaveData* entry =
      save->GetChallengeSaveData(GameController::Session().ChallengeDifficulty, profile->CurrentLevelChallenge);
  // NumOfWins must already include the present win: 1 is a first win, 2 a repeat. A missing entry
  // counts as not first, so such a level pays nothing.
  return entry != nullptr && entry->NumOfWins == 1;
}

// A first-win-only level pays on its first win; every other level on each.
bool PaysThisWin() { return !Rules().paysFirstWinOnly || IsCurrentChallengeWinFirstTime(); }

// Without loaded defines the limit comes from a default-constructed GameDefinesData, so the bar
// still has a maximum to run against.
int32_t MaxGiftProgress() {
  const GameDefinesData* defines = GameDefinesData::Ins();
  return defines ? defines->MaxGiftProgress() : GameDefinesData{}.MaxGiftProgress();
}

// Also serves for popping out: a target of 0 switches the easing from OutBack to InBack, which is
// how the continue button shrinks away.
engine::Tween PopIn(engine::Component* c, float to = 1.0f) {
  return engine::Tweens::Scale(c->transform(), to, kButtonPop).SetEase(to > 0 ? engine::EaseType::OutBack : engine::EaseType::InBack);
}

void SetScale(engine::Component* c, float s) {
  if (c) c->transform()->SetLocalScale({s, s, s});
}

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

const EventListenTable<WinDialog>& WinDialog::EventListeners() {
  // The cast turns the base class's CoinChange into a WinDialog member pointer, the type the table
  // stores. The second entry recomputes the multiplied amount when the multiplier pointer reports
  // a change.
  static const EventListenTable<WinDialog> table = {
      {"CoinChange", "CoinChange", static_cast<void (WinDialog::*)(const std::any&)>(&UIDialogBase::CoinChange)},
      {"CoinMultiChange", "UpdateCoinGift", &WinDialog::UpdateCoinGift}};
  return table;
}

// ---- booking ----

int32_t WinDialog::BaseCoinReward(EGameMode gameMode) {
  // A mode without a baseCoins function gives -1, which means "no base reward" and is distinct
  // from a reward of 0.
  const ModeRules& rules = ModeRules::Of(gameMode, GameController::Session().GameType);
  return rules.baseCoins != nullptr ? rules.baseCoins() : -1;
}

int32_t WinDialog::ChallengeReward() {
  if (!IsCurrentChallengeWinFirstTime()) return 0;
  return ChallengeController::GetReward(GameController::Session().ChallengeDifficulty, Profile().CurrentLevelChallenge);
}

int32_t WinDialog::SetAndGetCoinBase(EGameMode gameMode) {
  const int32_t amount = BaseCoinReward(gameMode);
  // On -1 the old coinBase stays as it is, while the caller still receives the -1 and can tell
  // that nothing was set.
  if (amount >= 0) coinBase = amount;
  return amount;
}

void WinDialog::Init(bool isEnvUnlock, int32_t envUnlockID, int32_t coinsNow) {
  isInitialised = true;
  isEnviUnlock = isEnvUnlock;
  // An unlock replaces the coins: the ID is kept and the coins count as 0. Otherwise the ID is -1
  // and coinsNow is remembered for Setup to hold back from the counter.
  enviUnlockID = isEnvUnlock ? envUnlockID : -1;
  coinGetImmediatelyAfterWin = isEnvUnlock ? 0 : coinsNow;
  if (!isEnvUnlock) SetActive(_particleWin.Get(), true);
}

// ---- creation and opening ----

void WinDialog::Awake() {
  UIDialogBase::Awake();
  if (panel) panel->SetAlpha(0);
  // The empty test has to come first, because the pick indexes the list directly.
  if (!emojiList.empty()) {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(emojiList.size())));
    SetupEmoji(emojiList[pick].Get());
  }
  if (_complimentTaskController)
    for (auto& slot : _complimentTaskController->listSlotCompeteTask)
      if (slot) slot->EndTargetForAnimCollectCoin = _targetCollectCoint;
  // The listeners can fire after the dialog is gone, so each tests self before calling into it.
  engine::Ref<WinDialog> self(this);
  auto wire = [self](engine::Button* button, void (WinDialog::*action)()) {
    if (button) button->onClick.AddListener([self, action] {
      if (self) (self.Get()->*action)();
    });
  };
  wire(continueButton.Get(), &WinDialog::OnClick_Continue);
  wire(btnClaim.Get(), &WinDialog::OnClick_BtnClaim);
  wire(btnClaimMulti.Get(), &WinDialog::OnClick_ClaimMulti);
  wire(bossClaimButton.Get(), &WinDialog::OnClick_BtnBossClaim);
  actionOnShow.AddListener([self] {
    if (self) self->ActionOnShow();
  });
}

void WinDialog::SetupEmoji(const EmojiController* look) {
  // Copies the look into the dialog's own emoji instead of swapping the object, so the later Show,
  // SetEmojiState and Hide calls keep their target.
  if (emoji && look) emoji->CopyLook(*look);
}

void WinDialog::Setup() {
  UIDialogBase::Setup();
  // The coins of this win are already in the balance, so the counter starts without them and can
  // roll up later. With a balance of 130 and 30 just won it shows 100. The amount is then cleared,
  // so a second Setup does not subtract it again.
  SetCurrency(Profile().Coin - coinGetImmediatelyAfterWin);
  coinGetImmediatelyAfterWin = 0;
  claimed_ = false;
  if (coinMultiMove) coinMultiMove->Init();
  // A previous claim left these buttons greyed and claimed_ set; both are reset here so that a
  // reopened dialog can be claimed.
  for (engine::Button* b : {btnClaim.Get(), btnClaimMulti.Get(), bossClaimButton.Get()})
    if (b) b->SetInteractable(true);
  // CanContinue refuses while this static flag is set, so a value left over from earlier would
  // block the continue button.
  ComplimentTaskController::IsInWatchAds = false;
  if (GameUIController* hud = GameUIController::Ins()) hud->ForceHideIdleBooster();
  const bool bossLayout = Rules().pay == WinPay::Flat;
  SetActive(giftGroup.Get(), !bossLayout);
  SetActive(bossModeGroup.Get(), bossLayout);
  // The claim leaves a flat-paid win (bus-out, challenge): there is no continue to tap past it.
  SetActive(continueButton.Get(), !bossLayout);
  // Flat pay has no gift bar and no multiplier, so the rest of the set-up is skipped. The coin
  // holder is shown only if this win really pays.
  if (bossLayout) {
    if (coinTextBoss) coinTextBoss->SetText("+" + Utils::FormatNumberDisplay(CoinEarn(false)));
    SetActive(_holderCoin.Get(), PaysThisWin());
    return;
  }
  if (_txtCoinInFrame) _txtCoinInFrame->SetText("+" + Utils::FormatNumberDisplay(coinBase));
  if (_txtCoinGet) _txtCoinGet->SetText(Utils::FormatNumberDisplay(coinBase));
  const int32_t max = MaxGiftProgress();
  // Both bars start at the progress before this win; SetupGift later animates them from the same
  // value.
  if (GiftProcessAnim* bar = GiftProcessComplimentAnim()) bar->SetValue(Profile().LastGiftProgress, max);
  if (_progressGiftOnlyAnim) _progressGiftOnlyAnim->SetValue(Profile().LastGiftProgress, max);
  SetActive(continueButton.Get(), true);
  // The buttons are active but at scale 0, so they stay invisible until PopIn scales them up.
  SetScale(continueButton.Get(), 0);
  SetScale(btnClaim.Get(), 0);
  UpdateCoinGift();
}

void WinDialog::Show() {
  if (IsShowed()) return;
  // The race strip stays transparent during the opening; ActionOnShow brings it in afterwards.
  if (_raceProgressCanvas) _raceProgressCanvas->SetAlpha(0);
  ResultDialogParts::HideBannerForResult(false);
  const BonusMark bonus = Rules().bonusLevel;
  // Keep leaves the profile flag alone, Set makes it true, and any other mark makes it false.
  if (bonus != BonusMark::Keep) Profile().IsPlayedCurrentBonusLevel = bonus == BonusMark::Set;
  // Snapshot of the balance at opening, used by UpdateCoinsDisplay as the value to roll up from.
  _lastCoins = Profile().Coin;
  SetActive(_safeArea.Get(), true);
  if (continueButton) continueButton->SetInteractable(true);
  GameAudioController::PlayFireworkAudio(1.0f);
  GameAudioController::VibrateShort();
  engine::Ref<WinDialog> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.SetAutoKill(false);
  if (PaysThisWin()) {
    SetScale(btnClaim.Get(), 0);
    SetScale(btnClaimMulti.Get(), 0);
    seq.AppendInterval(1.0f).AppendCallback([self] {
      GameAudioController::PlayClearLevelAudio();
      if (self && self->emoji) self->emoji->Show();
    });
    seq.AppendInterval(0.1f);
    if (panel) seq.Append(UiTween::Fade(panel.Get(), 1.0f, kPanelFade));
    // SetupGift runs now, while the sequence is being built, so its layout changes take effect at
    // once. Only the sequence it returns is joined to the panel fade, and the emoji turns to
    // "Idle" when both have ended.
    seq.Join(SetupGift());
    seq.AppendCallback([self] {
      if (self && self->emoji) self->emoji->SetEmojiState("Idle");
    });
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFade);
  } else {
    // A repeated challenge win pays nothing: it closes by itself.
    SetActive(_safeArea.Get(), false);
    seq.AppendInterval(1.0f).AppendCallback([] { GameAudioController::PlayClearLevelAudio(); });
    if (panel) seq.Append(UiTween::Fade(panel.Get(), 1.0f, 1.0f));
    // The timer runs apart from the sequence: 1 s of waiting plus the 1 s fade make up its 2 s.
    // The IsShowed test keeps it from closing a dialog that has been hidden in the meantime.
    engine::DelayedCall(2.0f, [self] {
      if (self && self->IsShowed()) self->HideAfterPlayChallenge();
    }, false);
  }
  // The sequence is only prepared here; it is paused and stored in seqShow before the base Show
  // takes over.
  seq.Pause();
  seqShow = seq;
  UIDialogBase::Show();
}

void WinDialog::ActionOnShow() { ResultDialogParts::ShowRaceStrip(_raceProgressCanvas.Get(), true); }

GiftProcessAnim* WinDialog::GiftProcessComplimentAnim() const {
  // Depends on isShowEnvWillUnlock, which SetupGift decides, so the flag must be set before the
  // bar to animate is fetched there.
  return isShowEnvWillUnlock ? _envGiftProcessComplimentAnim.Get() : _coinGiftProcessComplimentAnim.Get();
}

// Switches whole groups by state. The compliment group is shared by three states, so moving
// between them keeps it on and changes only what is inside it.
void WinDialog::SetState(State state) {
  _curState = state;
  SetActive(earnGiftGroup.Get(), state == State::EarnCoinProcess);
  SetActive(_complimentTaskGroup.Get(), state == State::GiftProcessCompliment || state == State::CoinCompliment ||
                                            state == State::EnvironmentCompliment);
  SetActive(_progressGiftOnlyAnim.Get(), state == State::GiftProcessOnly);
  SetActive(_complimentEnvGift.Get(), state == State::EnvironmentCompliment);
  SetActive(_txtHolderGold.Get(), state == State::CoinCompliment);
  if (state != State::EnvironmentCompliment) return;
  // The environment's progress bar gives way to the icon of the environment just unlocked.
  SetActive(_envProcess.Get(), false);
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  if (_complimentEnvGift && db && shop)
    _complimentEnvGift->SetSprite(db->GetEnvironmentIconOnShop(enviUnlockID), shop->IsEnvironmentUnlocked(enviUnlockID));
}

engine::Sequence WinDialog::SetupGift() {
  engine::Sequence seq = engine::Sequence::Create();
  engine::Ref<WinDialog> self(this);
  const WinPay pay = Rules().pay;
  if (pay == WinPay::Multiplied) {
    SetActive(_envProcess.Get(), false);
    SetActive(_complimentTaskGroup.Get(), false);
    SetActive(_progressGiftOnlyAnim.Get(), false);
    SetActive(earnGiftGroup.Get(), true);
    SetActive(emoji.Get(), false);
    // The returned sequence is empty, so this delay counts from Show and not from the panel fade.
    // The multiplied claim pops first, and the plain one follows when that pop has finished, 0.5 s
    // later.
    engine::DelayedCall(1.0f, [self] {
      if (!self || !self->btnClaimMulti) return;
      PopIn(self->btnClaimMulti.Get()).OnComplete([self] {
        if (self && self->btnClaim) PopIn(self->btnClaim.Get());
      });
    }, false);
    return seq;
  }
  if (pay != WinPay::GiftBar) return seq;
  int32_t range = 0;
  const GameConfig* config = GameConfig::Instance();
  const int32_t target = config ? config->FindIndexEnvUnlockTarget(range) : -1;
  // A negative index means no environment is left as a target, and the bar then works towards
  // coins.
  isShowEnvWillUnlock = target >= 0;
  SetActive(_envProcess.Get(), isShowEnvWillUnlock);
  SetActive(_coinProcess.Get(), !isShowEnvWillUnlock);
  SetActive(_imgCoinOnly.Get(), !isShowEnvWillUnlock);
  SetActive(_imgEnvOnly.Get(), isShowEnvWillUnlock);
  if (isShowEnvWillUnlock) {
    const ShopDatabase* db = ShopDatabase::Ins();
    const std::string icon = db ? db->GetEnvironmentIconOnShop(target + 1) : std::string();
    if (_imgEnvMask) _imgEnvMask->SetSprite(icon);
    if (_imgEnvOnly) _imgEnvOnly->SetSprite(icon);
  }
  const int32_t last = Profile().LastGiftProgress, max = MaxGiftProgress();
  // This win adds one step, so the bar is full when last + 1 reaches max. With a max of 5, a last
  // of 4 opens the gift, while a last of 3 only moves the bar to the next step.
  if (last + 1 >= max && _progressGiftOnlyAnim) {
    SetState(State::GiftProcessOnly);
    SetActive(emoji.Get(), true);
    _progressGiftOnlyAnim->isCollectCoin = !isEnviUnlock;
    return _progressGiftOnlyAnim->PlayAnim(last, max, [self] {
      GameAudioController::PlayGiftUnlockAudio();
      // The filled bar rests for 0.5 s. Coins then go to ShowGiftCoin and its claim buttons; an
      // environment needs no claim, so the compliments are shown and the continue button follows 1
      // s later.
      engine::DelayedCall(0.5f, [self] {
        if (!self) return;
        if (!self->isEnviUnlock) {
          self->ShowGiftCoin();
          return;
        }
        self->SetState(State::EnvironmentCompliment);
        if (self->_complimentTaskController) self->_complimentTaskController->Show(1.0f);
        SetActive(self->_particleWin.Get(), false);
        engine::DelayedCall(1.0f, [self] {
          if (self) self->ShowContinueButton();
        }, false);
      }, false);
    });
  }
  // The ordinary win with the bar not yet full: compliments first, 1 s of pause, then the bar, and
  // the continue button only after the bar has finished.
  SetState(State::GiftProcessCompliment);
  seq.AppendCallback([self] {
    if (self && self->_complimentTaskController) self->_complimentTaskController->Show(1.0f);
  });
  seq.AppendInterval(1.0f);
  if (GiftProcessAnim* bar = GiftProcessComplimentAnim()) seq.Append(bar->PlayAnim(last, max, {}));
  seq.AppendCallback([self] {
    if (self) self->ShowContinueButton();
  });
  return seq;
}

// The gift of a full bar is coins: the emoji makes room for the claim group, and the multiplied
// claim appears before the plain one.
void WinDialog::ShowGiftCoin() {
  SetState(State::EarnCoinProcess);
  engine::Ref<WinDialog> self(this);
  if (btnClaimMulti) PopIn(btnClaimMulti.Get()).OnComplete([self] {
    if (self && self->btnClaim) PopIn(self->btnClaim.Get());
  });
  SetActive(emoji.Get(), false);
}

void WinDialog::ShowContinueButton() {
  if (continueButton) PopIn(continueButton.Get());
}

void WinDialog::ShowGiftCompliment(int32_t coinEarn) {
  SetState(State::CoinCompliment);
  if (_txtHolderGold) _txtHolderGold->SetText("+" + Utils::FormatNumberDisplay(coinEarn));
  // Reached after the gift's claim. The continue button is put back to scale 0 so that it can pop
  // in once the compliments have had 1 s.
  SetActive(continueButton.Get(), true);
  SetScale(continueButton.Get(), 0);
  SetScale(btnClaim.Get(), 0);
  SetActive(emoji.Get(), true);
  if (_complimentTaskController) _complimentTaskController->Show(0.25f);
  engine::Ref<WinDialog> self(this);
  engine::DelayedCall(1.0f, [self] {
    if (self) self->ShowContinueButton();
  }, false);
}

// ---- claims ----

int32_t WinDialog::CoinEarn(bool isMulti) const {
  switch (Rules().pay) {
    case WinPay::GiftBar:
    // The multiplier is read from the pointer's present position: a base of 50 at x3 gives 150.
    // Without a pointer the multiplied claim equals the base.
    case WinPay::Multiplied: return isMulti && coinMultiMove ? coinBase * coinMultiMove->PointCurr().value : coinBase;
    case WinPay::Flat: return coinBase;
    case WinPay::None: break;
  }
  return -1;
}

int32_t WinDialog::GetCoin(bool isMulti) {
  const int32_t amount = CoinEarn(isMulti);
  UserProfileData& p = Profile();
  // The base was booked with the win, so it is taken out before the full amount goes in. A base of
  // 50 claimed at x3 books -50 and +150, a net 100; a plain claim nets 0. If the base had not been
  // booked before, the balance would end up short by it.
  p.AddCoins(-coinBase, false, true, false);
  p.AddCoins(amount, false, false, true);
  if (_txtCoinInFrame) _txtCoinInFrame->SetText("+" + Utils::FormatNumberDisplay(amount));
  // Only the part above the base is reported and counted for the daily task; a plain claim has no
  // extra and skips this.
  if (amount > coinBase) {
    const int32_t extra = amount - coinBase;
    const ModeRules& rules = Rules();
    FirebaseAnalyticsController::LogEventCoinSource(extra, rules.multiSource);
    if (rules.extraCoinsTask)
      if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(TaskDefines::GET_COIN, extra);
  }
  return amount;
}

void WinDialog::OnClick_BtnClaim() {
  // The latch stops a second tap, or the other claim button, from booking the same win twice.
  if (claimed_) return;
  claimed_ = true;
  if (coinMultiMove) coinMultiMove->PauseMove();
  for (engine::Button* b : {btnClaim.Get(), btnClaimMulti.Get()})
    if (b) b->SetInteractable(false);
  const int32_t amount = GetCoin(false);
  // Saved before the flight starts, so an app closed during the animation does not lose the claim.
  Profile().Save();
  OnClick_Claim(amount);
}

void WinDialog::OnClick_ClaimMulti() {
  if (claimed_) return;
  claimed_ = true;
  // The pointer must stop before the video starts, because GetCoin reads its position only after
  // the video. The player thus gets the multiplier that was showing at the tap.
  if (coinMultiMove) coinMultiMove->PauseMove();
  for (engine::Button* b : {btnClaim.Get(), btnClaimMulti.Get()})
    if (b) b->SetInteractable(false);
  engine::Ref<WinDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) {
    if (self) self->OnMultiVideo(watched);
  }, Rules().multiPlacement, true, Utils::ToStringCustom(Mode()));
}

void WinDialog::OnMultiVideo(bool watched) {
  // An unwatched video undoes the whole tap: latch, pointer and buttons. The player can then try
  // again at another multiplier or take the plain claim.
  if (!watched) {
    claimed_ = false;
    if (coinMultiMove) coinMultiMove->ResumeMove();
    for (engine::Button* b : {btnClaim.Get(), btnClaimMulti.Get()})
      if (b) b->SetInteractable(true);
    return;
  }
  const int32_t amount = GetCoin(true);
  Profile().Save();
  engine::Ref<WinDialog> self(this);
  // The amount is captured by value and already saved; the delay only holds back the coin
  // animation.
  engine::DelayedCall(kVideoClaimDelay, [self, amount] {
    if (self) self->OnClick_Claim(amount);
  }, false);
}

// Purely visual: it changes no balance. Half the amount, rounded down, goes to the flight (51
// gives 25), while the counter rolls by the full amount. The after step runs 0.4 s after the
// arrival and only if the dialog still exists.
void WinDialog::FlyCoins(engine::RectTransform* from, int32_t coinEarn, std::function<void()> after) {
  UIDialogController* dialogs = UIDialogController::Instance();
  engine::Canvas* managerCanvas = dialogs ? dialogs->GetComponent<engine::Canvas>() : nullptr;
  engine::Ref<WinDialog> self(this);
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Coin, from, coinEarn / 2, "", managerCanvas, coinRect.Get(),
      [self, coinEarn, after] {
        // The balance already holds the claim: the counter only rolls up to it.
        Profile().PlayAnimCoin(coinEarn);
        engine::DelayedCall(kAfterArrival, [self, after] {
          if (self && after) after();
        }, false);
      });
}

void WinDialog::OnClick_Claim(int32_t coinEarn) {
  GameAudioController::PlayClaimCoinAudio();
  engine::Ref<WinDialog> self(this);
  // The callback uses self untested because FlyCoins checks it just before calling. A gift-bar win
  // stays open for its compliments and leaves by the continue button; the others leave here.
  FlyCoins(earnGiftIcon.Get(), coinEarn, [self, coinEarn] {
    if (Rules().pay == WinPay::GiftBar) {
      self->ShowGiftCompliment(coinEarn);
      return;
    }
    self->HandleCompletedLevel();
    self->Hide();
  });
}

void WinDialog::OnClick_BtnBossClaim() {
  if (claimed_) return;
  claimed_ = true;
  GameAudioController::PlayClaimCoinAudio();
  if (bossClaimButton) bossClaimButton->SetInteractable(false);
  engine::Ref<WinDialog> self(this);
  // No GetCoin on this path: flat pay has no multiplier to settle, so only the flight and the
  // counter are played.
  FlyCoins(bossGiftIcon.Get(), CoinEarn(false), [self] {
    const ModeRules& rules = Rules();
    if (rules.paysFirstWinOnly) {
      // HideAfterPlayChallenge calls HandleCompletedLevel itself, so this branch returns before
      // the calls below would run it a second time.
      self->HideAfterPlayChallenge();
      if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
      return;
    }
    // The claim's own interstitial waits for the mode's second level.
    if (*rules.claimInterstitial != '\0' && rules.CurrentLevel(Profile()) > 1)
      Dravolin::AdsManager::ShowInterstitial([](bool) {}, rules.claimInterstitial, Utils::ToStringCustom(Mode()));
    self->HandleCompletedLevel();
    self->Hide();
  });
}

void WinDialog::UpdateCoinGift() {
  if (_txtCoinGetMulti) _txtCoinGetMulti->SetText(Utils::FormatNumberDisplay(CoinEarn(true)));
  // Falls back to 1 without a pointer, in step with CoinEarn, which then returns the plain base.
  const int32_t value = coinMultiMove ? coinMultiMove->PointCurr().value : 1;
  if (_txtValueMulti) _txtValueMulti->SetText(engine::Localization::Get("TXT_GET") + " x" + std::to_string(value));
}

void WinDialog::ShowButtons() {
  if (!getX3Button) return;
  getX3Button->SetActive(true);
  SetActive(getX3ButtonText.Get(), true);
  auto* group = getX3Button->GetComponent<engine::CanvasGroup>();
  // The fade works on a CanvasGroup, so one is added if the button has none.
  if (group == nullptr) group = getX3Button->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  if (getX3ButtonText) {
    getX3ButtonText->SetColor({getX3ButtonText->color().r, getX3ButtonText->color().g, getX3ButtonText->color().b, 0});
    UiTween::Fade(getX3ButtonText.Get(), 1.0f, 0.5f);
  }
  // Touch input is switched on only when the fade has finished, so the button cannot be tapped
  // while half visible.
  UiTween::Fade(group, 1.0f, 0.5f).OnComplete([] { UITouchHandler::Enabled = true; });
}

void WinDialog::UpdateCoinsDisplay() {
  UserProfileData& p = Profile();
  const int32_t balance = p.Coin;
  // Two opposite bookings that cancel out: the first drops to the balance at opening, the second
  // climbs back. With 100 at opening and 150 now they are -50 and +50.
  p.AddCoins(_lastCoins - balance, true, true, false);
  p.AddCoins(balance - _lastCoins, true, true, false);
}

engine::Vector3 WinDialog::CoinGatherPoint() const {
  return coinImage ? coinImage->transform()->position() : engine::Vector3{};
}

// ---- leaving ----

bool WinDialog::CanContinue() const {
  // Leaving is refused while coins are flying, while the static flag is set or while a compliment
  // slot plays its effect, since hiding would cut these short.
  if (CurrencyCloudController::IsSpawning() || ComplimentTaskController::IsInWatchAds) return false;
  return !_complimentTaskController || !_complimentTaskController->IsSlotPlayingEffect();
}

void WinDialog::OnClick_Continue() {
  if (!CanContinue()) return;
  if (continueButton) PopIn(continueButton.Get(), 0.0f);
  // The flag doubles as a lock here: CanContinue now refuses further taps, so the level is not
  // completed twice. The action run on hide releases it.
  ComplimentTaskController::IsInWatchAds = true;
  ListActionOnHide_Add([] { ComplimentTaskController::IsInWatchAds = false; });
  if (coinMultiMove) coinMultiMove->PauseMove();
  HandleCompletedLevel();
  Hide();
}

void WinDialog::HandleCompletedLevel() {
  const ModeRules& rules = Rules();
  GameController* game = GameController::Instance();
  // A false answer means the next level starts in place, with no interstitial and no menu from
  // here.
  if (!CheckForceToMainMenu()) {
    if (game) game->NextLevel();
    return;
  }
  std::string placement = "iv_nextlevel_classic";
  bool wanted = false;
  if (rules.timed) {
    if (game) game->ResetVariables();
    placement = rules.winInterstitial;
    // A timed mode asks for its interstitial only on a paying win, so a repeated challenge goes
    // straight to the menu. Other modes are judged by the classic level number.
    wanted = PaysThisWin();
  } else {
    wanted = GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic);
  }
  if (continueButton) continueButton->SetInteractable(false);
  // The ad's answer is ignored: the menu is requested right after, whether or not an ad was shown.
  if (wanted && !GameConfig::IsShowInterFirst())
    Dravolin::AdsManager::ShowInterstitial([](bool) {}, placement, Utils::ToStringCustom(Mode()));
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToMainMenu();
}

bool WinDialog::CheckForceToMainMenu() {
  // Comes before the mode tests, so it runs in every mode and a true answer alone is enough to
  // lead to the menu.
  if (CheckShowPopups()) return true;
  // Only a classic win goes on in place, and only to another classic level.
  if (!Rules().continuesInPlace) return true;
  if (GameConfig::GetNextGameMode() != EGameMode::Classic) return true;
  UIDialogController* dialogs = UIDialogController::Instance();
  // Even between two classic levels, a race dialog waiting in the stack sends the player to the
  // menu.
  return dialogs != nullptr && dialogs->IsDialogContainInStack("RaceDialogManager");
}

void WinDialog::Hide() {
  if (!IsShowed()) return;
  // The steps run one after another: the button shrinks, 0.5 s passes, the panel fades. That makes
  // 1 s in total with 0.25 and 0.7 s with 0.1.
  const float duration = Profile().CurrentlevelClassic == 8 ? 0.1f : 0.25f;
  engine::Ref<WinDialog> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.SetAutoKill(false);
  seq.AppendCallback([self] {
    if (self && self->emoji) self->emoji->Hide();
  });
  if (btnClaim) seq.Append(engine::Tweens::Scale(btnClaim->transform(), 0.0f, duration).SetEase(engine::EaseType::InBack));
  seq.AppendInterval(0.5f);
  if (panel) seq.Append(UiTween::Fade(panel.Get(), 0.0f, duration));
  seq.Pause();
  seqHide = seq;
  UIDialogBase::Hide();
}

// Shared by the usual hide and the challenge's short way out. The two task records are skipped
// when not loaded, but the profile is required.
void WinDialog::SaveRecords() {
  if (auto* compliments = ComplimentTask::ComplimentTaskSave::Ins()) compliments->Save();
  if (auto* tasks = DailyWeeklyTaskSave::Ins()) tasks->Save();
  Profile().Save();
}

void WinDialog::OnHideAction() {
  isInitialised = false;
  SaveRecords();
  Dravolin::AdsManager::ShowBanner();
  UIDialogBase::OnHideAction();
  GameControllerFindCar::IsUsingLevelTest = false;
}

void WinDialog::HideAfterPlayChallenge() {
  if (emoji) emoji->Hide();
  // The panel fades for as long as the emoji takes to hide, so both vanish together. Without an
  // emoji the duration is 0, and without a panel the dialog closes at once.
  const float duration = emoji ? emoji->HideDuration() : 0.0f;
  engine::Ref<WinDialog> self(this);
  auto close = [self] {
    if (!self) return;
    self->HandleCompletedLevel();
    // The rest of the usual hide is bypassed, but the records of this win are kept.
    self->SaveRecords();
    self->CloseWithoutQueue();
  };
  if (panel) UiTween::Fade(panel.Get(), 0.0f, duration).OnComplete(close);
  else close();
}

void WinDialog::CheckNextLevel() {
  // The answer is not used here, unlike in CheckForceToMainMenu: the mode's own branch below runs
  // either way.
  CheckShowPopups();
  const ModeRules& rules = Rules();
  GameController* game = GameController::Instance();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (rules.continuesInPlace) {
    // When the next level is not a plain classic one, the stacked dialogs are opened instead of
    // starting a level.
    if (GameConfig::GetNextGameMode() != EGameMode::Classic || GameConfig::IsShowFindCarMode(Profile().CurrentlevelClassic)) {
      if (dialogs) dialogs->ShowDialogsInStack();
    } else if (game) {
      game->NextLevel();
    }
  } else if (rules.timed) {
    // A repeat is a win that pays nothing. The variables are reset first, then NextLevel gets the
    // paid and repeated flags as opposites.
    const bool repeated = !PaysThisWin();
    if (game) {
      game->ResetVariables();
      game->NextLevel(true, !repeated, repeated, rules.winInterstitial);
    }
  } else if (game) {
    game->NextLevel();
  }
  if (continueButton) continueButton->SetInteractable(false);
}

}  // namespace Vexlo
