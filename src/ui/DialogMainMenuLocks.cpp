// The home screen around progress: the feature locks and their notices, the red dots, the start-up
// pop-ups, and the city and challenge tutorials.
#include <string>

#include "city/CityDialogs.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "game/GameController.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "live/DailyRewardController.h"
#include "live/DailyRewardDialog.h"
#include "live/DailyTaskController.h"
#include "live/LeaderboardManager.h"
#include "live/LeagueDialogs.h"
#include "live/NotifyController.h"
#include "live/RaceDialogManager.h"
#include "live/RacingProgressData.h"
#include "shop/GachaDialog.h"
#include "shop/Gachapon.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "ui/DialogMainMenu.h"

#include "engine/Scene.h"
#include "ui/GButtonPlus.h"
#include "ui/MessageDialog.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"
#include "ui/WatchAdDialogs.h"

namespace Vexlo {
namespace {

constexpr const char* kLookLock = "Lock";
constexpr const char* kLookUnlock = "UnLock";
constexpr float kNoticeSeconds = 1.0f;

// A notice's localised text, with the unlock level after it when one is given.
std::string Term(const char* key, int32_t level = -1) {
  // The number is joined on with nothing between, so the localised text must bring its own space
  // or prefix. Level 0 is still appended, because only a negative level means that none was given.
  std::string text = engine::Localization::Get(key);
  return level < 0 ? text : text + std::to_string(level);
}

void ShowNotice(const std::string& text) {
  UIDialogController* dialogs = UIDialogController::Instance();
  // Without a dialog controller the notice is dropped silently, so a lock tap is harmless before
  // the dialogs exist.
  if (dialogs == nullptr) return;
  if (auto* notice = dialogs->GetDialog<MessageDialog>()) notice->ShowWithParams(text, kNoticeSeconds);
}

// A locked button shows "Lock" and does nothing on its own; the lock look carries the notice.
void SetLocked(engine::Button* button, UIComponentMultiState* looks, bool locked) {
  // This writes the button's enabled flag, the same one SetTouch writes. Whichever runs last wins,
  // which is why giving touch back has to be followed by a fresh lock check.
  if (looks != nullptr) looks->ShowStateForID(locked ? kLookLock : kLookUnlock);
  if (button != nullptr) button->SetEnabled(!locked);
}

void SetTouch(engine::Button* button, bool status) {
  if (button == nullptr) return;
  // No lock is consulted here: passing true also enables a button whose feature is still locked.
  // Callers that restore touch run RefreshLocks afterwards.
  for (engine::Button* b : button->gameObject()->GetComponentsInChildren<engine::Button>(true)) b->SetEnabled(status);
  for (GButtonPlus* feel : button->gameObject()->GetComponentsInChildren<GButtonPlus>(true)) feel->SetEnabled(status);
}

// Both city dots use this one test, so a purchase or a claim lights the two of them together.
bool IsCityNoti() { return GameController::IsNotiBuildCityBuy() || GameController::IsNotiBuildCityClaim(); }

}  // namespace

// ---- locks ----

void DialogMainMenu::UpdateBtnRace() {
  RacingProgressData::CheckShowRacingToday();
  if (_btnRace) _btnRace->gameObject()->SetActive(true);
  const int32_t start = GameConfig::GetLevelStartRacing();
  // The stored level runs one behind the level on the label. With a start level of 20 the race is
  // locked up to a stored 18 and opens at 19, while the label reads "Lv 20".
  const bool locked = UserProfileData::Ins()->CurrentlevelClassic < start - 1;
  SetLocked(_btnRace.Get(), _stateRace.Get(), locked);
  if (locked) {
    if (_txtLevelUnLockRace) {
      // A start level of 10000 or more is not a real level, so the label shows the coming-soon
      // text in the smaller size 23 instead of a number such as "Lv 10000".
      const bool scheduled = start < kRaceComingSoon;
      _txtLevelUnLockRace->SetText(scheduled ? "Lv " + std::to_string(start) : Term("TXT_HOME_COMING_SOON"));
      _txtLevelUnLockRace->SetFontSize(scheduled ? 30 : 23);
    }
    if (_timeLeftRaceContain) _timeLeftRaceContain->SetActive(false);
    return;
  }
  RacingProgressData* race = RacingProgressData::Ins();
  // The time row needs both the race data and a race that may be shown. Otherwise the button stays
  // unlocked with the row hidden, and the countdown is not set up.
  const bool running = race != nullptr && RacingProgressData::CheckShowRace();
  if (_timeLeftRaceContain) _timeLeftRaceContain->SetActive(running);
  TextChangeTimeZell* countdown = _textChangeTimeZell_TimeLeftRace.Get();
  if (!running || countdown == nullptr) return;
  // For a race in any state but Progress the countdown is paused before the word is written, so
  // that a count left from an earlier refresh does not overwrite "Ended".
  if (race->CheckRacingType != RacingType::Progress) {
    countdown->PauseTImeLeft();
    countdown->SetValue("Ended");
    return;
  }
  countdown->SetupTime(RaceDialogManager::GetTimeLeftInSecond(), TextChangeTimeZell::HoursAndMinutes);
  // This method runs again on later refreshes, so the old listeners go first; otherwise one more
  // would pile up each time. It clears the whole event, including listeners added elsewhere. The
  // new one captures the label and tests it before use, since the countdown may outlive or lose
  // its widget.
  countdown->OnRefreshTime.RemoveAllListeners();
  engine::Ref<TextChangeTimeZell> label(countdown);
  countdown->OnRefreshTime.AddListener([label] { if (label) label->SetValue("Ended"); });
}

void DialogMainMenu::UpdateBtnCity() {
  if (_btnGoCity) _btnGoCity->gameObject()->SetActive(true);
  const int32_t unlock = GameConfig::GetLevelCityUnlock();
  // Here the configured value is compared directly, unlike the race and gacha levels, which are
  // reduced by one. A value of 19 opens the city at a stored 19, and the label adds one to show
  // "Lv 20".
  const bool locked = UserProfileData::Ins()->CurrentlevelClassic < unlock;
  SetLocked(_btnGoCity.Get(), _stateGoCity.Get(), locked);
  if (locked && _txtLevelUnLockCity) _txtLevelUnLockCity->SetText("Lv " + std::to_string(unlock + 1));
}

void DialogMainMenu::UpdateBtnGacha() {
  if (_btnGacha) _btnGacha->gameObject()->SetActive(true);
  const int32_t unlock = GameConfig::GetLevelUnlockGacha();
  // Counted like the race: an unlock level of 10 opens the gacha at a stored level of 9 and is
  // shown unchanged as "Lv 10". CheckForShowGacha repeats this threshold, so the two must change
  // together.
  const bool locked = UserProfileData::Ins()->CurrentlevelClassic < unlock - 1;
  SetLocked(_btnGacha.Get(), _stateGacha.Get(), locked);
  if (locked && _txtLevelUnlockGacha) _txtLevelUnlockGacha->SetText("Lv " + std::to_string(unlock));
}

void DialogMainMenu::UpdateBtnSpeedUp() {
  if (_btnSpeedUp) _btnSpeedUp->gameObject()->SetActive(true);
  // The speed-up lock does not go through SetLocked. The configuration decides, and the button
  // loses its interactable state rather than its enabled flag.
  if (!GameConfig::CheckCanBeShowSpeedUpDialog()) {
    if (_stateSpeedUp) _stateSpeedUp->ShowStateForID(kLookLock);
    if (_txtLevelUnLockSpeedup) _txtLevelUnLockSpeedup->SetText("Lv " + std::to_string(GameConfig::GetSpeedUpUnlockLevel()));
    if (_btnSpeedUp) _btnSpeedUp->SetInteractable(false);
    return;
  }
  // Stopping the animation also makes the button pressable, so this has to come before the line
  // that switches it off. The final state is set further down by SetVisibleTimeState, depending on
  // the time left.
  PlaySpeedUpAnim(false);
  if (_stateSpeedUp) _stateSpeedUp->ShowStateForID(kLookUnlock);
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(false);
  const int32_t secondsLeft = UserProfileData::Ins()->GetSpeedUpTime();
  if (TextChangeTimeZell* countdown = _textChangeTimeZell_TimeSpeedUp.Get()) {
    countdown->SetupTime(secondsLeft, TextChangeTimeZell::HoursAndMinutes);
    countdown->OnRefreshTime.RemoveAllListeners();
    engine::Ref<DialogMainMenu> self(this);
    countdown->OnRefreshTime.AddListener([self] {
      // The red dot is tested again before the screen is checked, so it updates even when the
      // screen is already gone. Its test wants zero seconds left, which is what the end of the
      // countdown brings.
      NotifyController::CheckNoti(NotifyController::Subject::SpeedUp);
      if (!self) return;
      self->SetVisibleTimeState(false);
      self->PlaySpeedUpAnim(false);
    });
  }
  // With 600 seconds left, the row shows and the button is held at once, and the figure starts 0.3
  // seconds later. The return also keeps the offer dialog out of the queue while a speed-up runs.
  if (secondsLeft > 0) {
    if (_skeletonAnimSpeedUp) _skeletonAnimSpeedUp->gameObject()->SetActive(true);
    SetVisibleTimeState(true);
    engine::Ref<DialogMainMenu> self(this);
    _speedUpAnimDelay.Kill();
    _speedUpAnimDelay = engine::DelayedCall(0.3f, [self] {
      // The row is checked again because the countdown may end within the 0.3 seconds. Its
      // listener hides the row, and starting the figure then would hold the button with no time
      // left to release it.
      if (self && self->_timeSpeedUpRow && self->_timeSpeedUpRow->activeSelf()) self->PlaySpeedUpAnim(true);
    });
    return;
  }
  SetVisibleTimeState(false);
  UIDialogController* dialogs = UIDialogController::Instance();
  // The flag works against its name: false means the dialog has not been shown yet and is queued,
  // true keeps it out. The stack check prevents a second copy when the button is refreshed again
  // before the first is shown.
  if (dialogs != nullptr && !UserProfileData::Ins()->IsFirstTimeShowSpeedUpDialog &&
      !dialogs->IsDialogContainInStack<SpeedUpDialog>())
    dialogs->AddToStack<SpeedUpDialog>();
}

void DialogMainMenu::PlaySpeedUpAnim(bool status) {
  // A start still waiting on its delay is cancelled too; otherwise the figure would begin moving
  // after it had been told to stop. Starting leaves the handle alone, since that call comes from
  // the delayed action itself.
  if (!status) _speedUpAnimDelay.Kill();
  if (engine::SkeletonGraphic* figure = _skeletonAnimSpeedUp.Get()) {
    if (status) figure->SetAnimation(0, "animation", true);
    else figure->ClearTracks();
  }
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(!status);
  if (_speedUpMultiState) _speedUpMultiState->ShowStateForID(status ? "PlayAnim" : "Idle");
}

void DialogMainMenu::SetVisibleTimeState(bool visible) {
  if (_timeSpeedUpRow) _timeSpeedUpRow->SetActive(visible);
  // PlaySpeedUpAnim writes the same interactable state, so the two calls must agree. While time
  // runs both switch it off, and when it ends both switch it on.
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(!visible);
}

// ---- lock notices: the numbers come from the configuration the locks use ----

void DialogMainMenu::OnClick_BtnCityLock() {
  // The added one matches the label in UpdateBtnCity, so the notice and the button name the same
  // level.
  ShowNotice(Term("TXT_HOME_CITY_LOCKED", GameConfig::GetLevelCityUnlock() + 1));
}

void DialogMainMenu::OnClick_BtnGachaLock() {
  ShowNotice(Term("TXT_HOME_GACHA_LOCKED", GameConfig::GetLevelUnlockGacha()));
}

void DialogMainMenu::OnClick_BtnSpeedUpLock() {
  ShowNotice(Term("TXT_HOME_SPEEDUP_LOCKED", GameConfig::GetSpeedUpUnlockLevel()));
}

void DialogMainMenu::OnClick_BtnRaceLock() {
  const int32_t start = GameConfig::GetLevelStartRacing();
  // The same limit as in UpdateBtnRace picks the wording, so a button marked as coming soon never
  // answers with a level number.
  ShowNotice(start < kRaceComingSoon ? Term("TXT_HOME_RACE_LOCKED", start) : Term("TXT_HOME_RACE_COMING_SOON"));
}

void DialogMainMenu::OnShowMessageLocked() { ShowNotice(Term("TXT_HOME_LEVEL_LOCKED")); }

// ---- red dots ----

void DialogMainMenu::SetupNotify() {
  NotifyController* hub = NotifyController::Ins();
  // With no hub the dots are simply not registered, and a dot that is unassigned is skipped by the
  // helper below without affecting the others.
  if (hub == nullptr) return;
  using S = NotifyController::Subject;
  auto reg = [hub](S subject, const engine::Ref<ReddotNotification>& dot, std::function<bool()> test) {
    if (dot) hub->Register(subject, dot.Get(), std::move(test));
  };
  reg(S::Shop, _reddotNotiShop, [] { return ShopController::IsShopNoti(); });
  reg(S::Challenge, _reddotNotiChallenge, [] { return ChallengeController::IsChallengeNoti(); });
  reg(S::BuildCityBuy, _reddotNotiCity, IsCityNoti);
  reg(S::BuildCityClaim, _reddotNotiCityClaim, IsCityNoti);
  reg(S::TaskNotiCollectTask, _reddotNotiMission, [] { return DailyTaskController::IsNotiMission(); });
  reg(S::TaskNotiClaimReward, _reddotNotiMissionClaim, [] { return DailyTaskController::IsNotiMission(); });
  reg(S::Gacha, _reddotNotiGacha, [] { return ShopSave::Ins()->GachaTickets > 0; });
  reg(S::SpeedUp, _reddotNotiSpeedUp, [] {
    const UserProfileData* profile = UserProfileData::Ins();
    // The dot needs a positive use count and no speed-up running. A count of 1 with 0 seconds left
    // lights it; with 50 seconds left it stays dark.
    return profile->IsFirstTimeUseSpeedUp > 0 && profile->GetSpeedUpTime() == 0;
  });
  reg(S::Cup, _reddotNotiCup, [] {
    return LeaderboardManager::CanBeShowLeaderboardNotify() && LeaderboardManager::leaderboardTimeLeft() <= 0.0f;
  });
}

// ---- start-up pop-ups ----

void DialogMainMenu::CheckForShowGacha() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr || dialogs->IsDialogContainInStack<GachaDialog>()) return;
  // Coming back from a challenge alone suppresses the gacha pop-up. If the classic or boss flag is
  // set as well, the checks go on.
  if (IsBackFromChallenge && !IsBackFromClassic && !IsBackFromBoss) return;
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile->CurrentlevelClassic < GameConfig::GetLevelUnlockGacha() - 1) return;
  // At least one ticket is needed, and the last time shown limits the pop-up to once a day. The
  // button itself ignores both conditions.
  if (ShopSave::Ins()->GachaTickets <= 0 || Gachapon::IsShownToday(profile->LastTimeShowGacha)) return;
  dialogs->AddToStack<GachaDialog>();
}

void DialogMainMenu::UpdateLeaderboard() {
  // The information is updated before the tutorial check, so the check judges the current league
  // state.
  LeaderboardManager::UpdateLeaderboardInfo();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && LeaderboardManager::CheckShowLeaderboardTutorial() &&
      !dialogs->IsDialogContainInStack<TrophyLeagueTutorialDialog>())
    LeaderboardManager::SetShowTutorial();
}

void DialogMainMenu::CheckShowUnlockCity() {
  UIDialogController* dialogs = UIDialogController::Instance();
  const GameController* game = GameController::Instance();
  if (dialogs == nullptr || game == nullptr || dialogs->IsDialogContainInStack<UnlockCityDialog>()) return;
  if (game->CheckShowDialogUnlockCity()) dialogs->AddToStack<UnlockCityDialog>();
}

void DialogMainMenu::CheckShowDailyReward() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr || dialogs->IsDialogContainInStack<DailyRewardDialog>()) return;
  if (DailyRewardController::CheckReceiveRewardToday()) dialogs->AddToStack<DailyRewardDialog>();
}

// ---- home tutorials ----

bool DialogMainMenu::CanShowTutorialCity() const {
  // The tutorial locks every button but City: without a city scene to enter it would trap the player.
  return !UserProfileData::Ins()->IsShowedTutorialTouchCity && !IsInTutorialCityOrCharllenger() &&
         UserProfileData::Ins()->CurrentlevelClassic >= GameConfig::GetLevelCityUnlock() &&
         engine::SceneManager::HasScene(_cityInfoSo_buildCity1.SceneCityName);
}

void DialogMainMenu::CheckTutorial() {
  // The city tutorial has priority, and the two never start in the same pass. The challenge check
  // also refreshes the race button, which is skipped when the city tutorial starts.
  if (!CheckShowTutorialCity()) CheckTutorialChallenge();
}

bool DialogMainMenu::CheckShowTutorialCity() {
  if (!CanShowTutorialCity()) return false;
  StartTutorialCity();
  return true;
}

void DialogMainMenu::StartTutorialCity() {
  // From here CanShowTutorialCity refuses, so a second check while the tutorial runs cannot start
  // it again.
  IsInTutorialCity = true;
  // The city button is left out because tapping it is how the player gets out of the tutorial.
  SetFeatureButtonsTouch(false, false);
  if (_tabSystem) _tabSystem->IsEnable = false;
  SetAllTabsTouch(false);
  RevealTutorial(_markerTouchCity.Get(), 8.0f, Term("TXT_HOME_TUTORIAL_CITY"));
}

void DialogMainMenu::EndTutorialCity() {
  IsInTutorialCity = false;
  // The reveal may still be playing when the player taps, so it is stopped before its overlay is
  // hidden.
  _seqTutorial.Kill();
  if (_markerTouchCity) _markerTouchCity->SetActive(false);
  // The mark is set at the end and not at the start, so a tutorial that was begun but not finished
  // does not count as shown.
  UserProfileData::Ins()->IsShowedTutorialTouchCity = true;
  SetFeatureButtonsTouch(true, false);
  if (_tabSystem) _tabSystem->IsEnable = true;
  SetAllTabsTouch(true);
  RefreshLocks();
}

bool DialogMainMenu::CheckTutorialChallenge() {
  ChallengeSave* save = ChallengeSave::Ins();
  if (save != nullptr && save->CheckUnlockTutorial()) {
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
    IsInTutorialChallenge = true;
    if (_markerTouchChallenge) _markerTouchChallenge->SetActive(true);
    if (_tabSystem) {
      for (const char* tab : {TAB_HOME, TAB_CITY, TAB_SKIN, TAB_MISSION}) _tabSystem->AddDisableTabs(tab);
      // Touch goes by name, so tabs missing from the list above, such as "Leaderboard", lose it as
      // well and "Challenge" alone keeps it.
      for (auto& t : _tabSystem->ListTab())
        if (t) t->SetTouchAbility(t->TabName() == TAB_CHALLENGE);
    }
    SetFeatureButtonsTouch(false, true);
    RevealTutorial(_markerTouchChallenge.Get(), 10.0f, Term("TXT_HOME_TUTORIAL_CHALLENGE"));
  }
  UpdateBtnRace();
  // The result is the same whether or not the tutorial started; IsInTutorialChallenge tells the
  // two apart.
  return false;
}

void DialogMainMenu::ListenChallengeTutorialCompleted() {
  SetFeatureButtonsTouch(true, true);
  // This undoes the tabs disabled at the start of the tutorial. Touch is a separate switch,
  // restored on the next line.
  if (_tabSystem) _tabSystem->ClearDisableTabs();
  SetAllTabsTouch(true);
  RefreshLocks();
}

// Giving touch back switches every button on; the locked ones go off again.
void DialogMainMenu::RefreshLocks() {
  // The speed-up button is not refreshed here: its lock is the interactable state, which the touch
  // switches do not write.
  UpdateBtnCity();
  UpdateBtnGacha();
  UpdateBtnRace();
}

// The overlay's mask closes in on the button, then the bubble types its message and the hand shows.
void DialogMainMenu::RevealTutorial(engine::GameObject* overlay, float maskScale, const std::string& message) {
  if (overlay == nullptr) return;
  // Both tutorials share this one sequence, so a reveal still running is stopped before the next
  // takes its place.
  _seqTutorial.Kill();
  _seqTutorial = TutorialPointer::Reveal(overlay, maskScale, message);
  _seqTutorial.SetTarget(this);
}

// ---- touch switches ----

void DialogMainMenu::SetFeatureButtonsTouch(bool status, bool includeCity) {
  SetTouchAbilityButtonPlay(status);
  SetTouchAbilityButtonGacha(status);
  SetTouchAbilityButtonNoSetting(status);
  SetTouchAbilityButtonNoSpeedUp(status);
  SetTouchAbilityButtonNoBusOut(status);
  SetTouchAbilityButtonGoRace(status);
  if (includeCity) SetTouchAbilityButtonGoCity(status);
}

void DialogMainMenu::SetAllTabsTouch(bool status) {
  if (!_tabSystem) return;
  for (auto& t : _tabSystem->ListTab())
    if (t) t->SetTouchAbility(status);
}

void DialogMainMenu::SetTouchAbilityButtonPlay(bool status) { SetTouch(_btnGameplay.Get(), status); }
void DialogMainMenu::SetTouchAbilityButtonGacha(bool status) { SetTouch(_btnGacha.Get(), status); }
// The "No" in this name and the next two does not invert the argument: true switches the button
// on, as in the others.
void DialogMainMenu::SetTouchAbilityButtonNoSetting(bool status) { SetTouch(_btnSetting.Get(), status); }
void DialogMainMenu::SetTouchAbilityButtonNoSpeedUp(bool status) { SetTouch(_btnSpeedUp.Get(), status); }
void DialogMainMenu::SetTouchAbilityButtonNoBusOut(bool status) { SetTouch(_btnBusOut.Get(), status); }
void DialogMainMenu::SetTouchAbilityButtonGoCity(bool status) { SetTouch(_btnGoCity.Get(), status); }
void DialogMainMenu::SetTouchAbilityButtonGoRace(bool status) { SetTouch(_btnRace.Get(), status); }

}  // namespace Vexlo
