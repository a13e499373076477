/*
 * Runs the home screen: its tab bar, its buttons, the level labels and the fades between home,
 * pop-ups and levels. Taps pass a shared guard first and then open a dialog or start a level
 * through the scene manager. Show queues the start-up pop-ups and refreshes the labels, and
 * OnShowAction then either plays that queue or goes straight to the tutorial check. When the queue
 * runs out, ActionOnEndStackDialog brings the home tab back. The tutorial flags, the
 * back-from-a-mode flags and the last level written on the play button carry state between these
 * steps.
 */
#include "ui/DialogMainMenu.h"

#include <string>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "city/CameraTouchMovement.h"
#include "city/ChangeCityDialog.h"
#include "city/MovableDecordHome.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "engine/Scheduler.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/GameAudioController.h"
#include "live/BossDialog.h"
#include "live/ChallengeDialog.h"
#include "live/ChallengeSave.h"
#include "live/DailyTaskController.h"
#include "live/LeaderboardManager.h"
#include "live/NotifyController.h"
#include "live/RaceDialogManager.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "shop/GachaDialog.h"
#include "shop/Gachapon.h"
#include "shop/ShopController.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/GameUIController.h"
#include "ui/SettingDialog.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"
#include "ui/WatchAdDialogs.h"

namespace Vexlo {
namespace {

// Durations in seconds: the screen's canvas group fading in, its background fading in, and the
// home menu giving way to the boss or find-car dialog.
constexpr float kShowFade = 0.35f, kBgFade = 0.25f, kModeFade = 0.25f;

// Re-checks the banner strip after a home button has opened its dialog. Show makes the same call
// with true instead.
void RefreshBannerArea() {
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(false);
}

// The guard every home button shares: no taps during a scene change or a home tutorial. The city
// button is the one way out of the city tutorial, so it only minds the challenge one.
bool Refused(const DialogMainMenu& home, bool cityButton) {
  // A scene change blocks both kinds of button, so it is tested before the tutorial rules split
  // them.
  if (SceneGameManager::IsInSceneTransition) return true;
  return cityButton ? home.IsInTutorialChallenge : home.IsInTutorialCityOrCharllenger();
}

// Connects a button to an action of the home screen. The guard runs at click time, not at wiring
// time, so a tutorial that starts later still blocks the tap, and the captured reference turns a
// click into nothing once the screen is gone. A button that is not set is skipped.
void Wire(const engine::Ref<engine::Button>& button, engine::Ref<DialogMainMenu> self, bool cityButton,
          void (DialogMainMenu::*action)()) {
  if (!button) return;
  button->onClick.AddListener([self, cityButton, action] {
    if (self && !Refused(*self, cityButton)) (self.Get()->*action)();
  });
}

}  // namespace

void DialogMainMenu::Awake() {
  UIDialogBase::Awake();
  // The city button enters the chooser's first city.
  _cityInfoSo_buildCity1 = ChangeCityDialogSettings::Load().FirstCity();
  SetupTabSystem();
  // Owned by the screen's object, so the dialog's own switch-off does not drop them.
  engine::Ref<DialogMainMenu> self(this);
  // Either event refreshes the race button. The listeners are registered under the screen's
  // object, which is the key OnDestroy uses to drop them.
  EventDispatch::AddEvent(gameObject(), [self](const std::any&) { if (self) self->UpdateBtnRace(); },
                          "ShowDialogRaceProgressAfterJoinRace", "UpdateRace");
  SetupNotify();
  if (CameraController* camera = CameraController::Existing()) {
    // The play button cannot be pressed while the camera animation runs. Both callbacks sit in the
    // camera's own lists, so each tests its reference before touching the button.
    camera->actionCamAnimStart.push_back([self] { if (self && self->_btnGameplay) self->_btnGameplay->SetInteractable(false); });
    camera->actionCamAnimCompled.push_back([self] { if (self && self->_btnGameplay) self->_btnGameplay->SetInteractable(true); });
  }
  // Starting from the current level keeps the first label update from playing a level-up. With a
  // stored level of 4 this becomes 5, and UpdateBtnPlay animates only once the stored level
  // reaches 5 and the number to show is 6.
  if (const UserProfileData* profile = UserProfileData::Ins()) _lastClassicLevelOnBtnPlay = profile->CurrentBusOutLevel + 1;
  _lastGameMode = static_cast<int32_t>(GameConfig::GetNextGameMode());
}

void DialogMainMenu::Start() {
  engine::Ref<DialogMainMenu> self(this);
  // Wired by hand rather than through Wire because the click must also set the play flag before
  // the action runs. OnShowAction clears that flag the next time home is shown.
  if (_btnGameplay) _btnGameplay->onClick.AddListener([self] {
    if (!self || Refused(*self, false)) return;
    self->_isOnClickPlay = true;
    self->OnClick_BtnBusOut();
  });
  // The names cross here: this button runs OnClick_BtnGameplay, which picks the next mode, while
  // the big play button above runs OnClick_BtnBusOut.
  Wire(_btnBusOut, self, false, &DialogMainMenu::OnClick_BtnGameplay);
  Wire(_btnGoCity, self, true, &DialogMainMenu::OnClick_BtnGoCity);
  Wire(_btnGacha, self, false, &DialogMainMenu::OnClick_BtnGacha);
  Wire(_btnSetting, self, false, &DialogMainMenu::OnClick_BtnSetting);
  Wire(_btnSpeedUp, self, false, &DialogMainMenu::ShowDialogSpeedUp);
  Wire(_btnRace, self, false, &DialogMainMenu::OnClick_BtnRace);
}

void DialogMainMenu::OnDestroy() { EventDispatch::RemoveEvent(gameObject()); }

// Puts the background back to full opacity and sets the canvas order. It also runs on every
// DOFadeShowDialog, so it must stay harmless when repeated. The bottom bar gets 12 against the
// screen's 10, which keeps it above the screen and leaves 11 free between the two.
void DialogMainMenu::Setup() {
  UIDialogBase::Setup();
  if (_bg) {
    engine::Color c = _bg->color();
    c.a = 1.0f;
    _bg->SetColor(c);
  }
  if (engine::Canvas* own = GetComponent<engine::Canvas>()) own->sortingOrder = 10;
  if (_canvasBottom) _canvasBottom->sortingOrder = 12;
}

// ---- tabs ----

void DialogMainMenu::SetupTabSystem() {
  if (!_tabSystem) return;
  engine::Ref<DialogMainMenu> self(this);
  // Set before the first SetTab, so that a selection reported by that call already reaches
  // OnTabSelected.
  _tabSystem->OnTabSelectedAction = [self](UITab* tab) { if (self) self->OnTabSelected(tab); };
  _tabSystem->SetTab(TAB_HOME);
}

void DialogMainMenu::ShowTab(const std::string& tabName) {
  if (_tabSystem) _tabSystem->SetTab(tabName);
}

// During a tutorial only the tab it teaches may open: in the challenge tutorial the challenge tab
// passes and the shop tab is ignored. The two flags are tested in turn, so with both set no tab
// passes.
bool DialogMainMenu::IsTabIgnored(const std::string& tabName) const {
  if (SceneGameManager::IsInSceneTransition) return true;
  if (IsInTutorialCity && tabName != TAB_CITY) return true;
  return IsInTutorialChallenge && tabName != TAB_CHALLENGE;
}

void DialogMainMenu::OnTabSelected(UITab* tab) {
  if (tab == nullptr || !_tabSystem) return;
  const std::string tabName = tab->TabName();
  if (IsTabIgnored(tabName)) {
    // The bar already moved to the tapped tab; put it back so it shows what is open.
    _tabSystem->SetTab(_tabSystem->LastTabSelected);
    return;
  }
  // The old tab's dialog is hidden before the new one opens. By now the bar has moved on, which is
  // how a listener from WatchTabClose tells a tab change from a back button.
  HideTabDialog(_tabSystem->LastTabSelected);
  OpenTab(tabName);
}

// The cached dialog is hidden and kept, so the tab opens the same one again.
void DialogMainMenu::HideTabDialog(const std::string& tabName) {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  // Maps a tab to the type name its dialog is registered under, so a renamed dialog class must be
  // changed here too. The home tab has no dialog and gives an empty name, which skips the lookup.
  const std::string type = tabName == TAB_CITY          ? "ChangeCityDialog"
                           : tabName == TAB_SKIN        ? "ShopDialog"
                           : tabName == TAB_MISSION     ? "TasksDialog"
                           : tabName == TAB_CHALLENGE   ? "ChallengeDialog"
                           : tabName == TAB_LEADERBOARD ? "LeaderBoardDialog"
                                                        : "";
  UIDialogBase* open = type.empty() ? nullptr : dialogs->GetDialog(type, false);
  if (open != nullptr) open->Hide();
}

// The shop's back button (and the tasks dialog's) closes it with the bar still on its tab, where
// the tab system ignores a tap: the dialog could not be opened again. The bar goes back to "Home",
// which is what then shows; a hide by another tab finds the bar moved on already. The on-hide list
// runs once per hide.
void DialogMainMenu::WatchTabClose(UIDialogBase& dialog, const char* tabName) {
  engine::Ref<DialogMainMenu> self(this);
  // The listener keeps the pointer, not a copy of the text, so tabName has to outlive the dialog.
  // The callers pass the tab name constants. Since the list is used up by a hide, this is called
  // again before each Show.
  dialog.ListActionOnHide_Add([self, tabName] {
    if (self && self->_tabSystem && self->_tabSystem->CurTabSelected == tabName) self->_tabSystem->SetTab(TAB_HOME);
  });
}

void DialogMainMenu::OpenTab(const std::string& tabName) {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (tabName == TAB_CITY) {
    if (IsInTutorialCity) {
      // Opening the tab completes the city tutorial. The flag is cleared so that the other tabs
      // respond again, and the profile records that the tutorial was seen.
      IsInTutorialCity = false;
      UserProfileData::Ins()->IsShowedTutorialTouchCity = true;
    }
    if (CameraTouchMovement* camera = CameraTouchMovement::Ins()) camera->showingUI = true;
    if (dialogs != nullptr) dialogs->ShowDialog<ChangeCityDialog>();
  } else if (tabName == TAB_SKIN) {
    if (GameUIController* hud = GameUIController::Ins()) hud->HideTutorialFtec();
    if (ShopDialog* shop = ShopController::GetDialogShop()) {
      // Registered before Show, so the listener is in place for however soon the shop closes.
      WatchTabClose(*shop, TAB_SKIN);
      shop->Show();
    }
  } else if (tabName == TAB_HOME) {
    // A zero duration shows the screen at once. The call also redoes Setup and gives the bottom
    // bar its touches back.
    DOFadeShowDialog(0.0f);
    UpdateBtnRace();
    if (MovableDecordHome* scenery = MovableDecordHome::Existing()) scenery->UpdateMovableSkin();
    CheckTutorial();
  } else if (tabName == TAB_CHALLENGE) {
    if (IsInTutorialChallenge) {
      // The player has reached the tutorial's goal: the marker goes, the challenge tab stops
      // taking touches and the save is told to check that the tutorial is done.
      if (_markerTouchChallenge) _markerTouchChallenge->SetActive(false);
      for (auto& t : _tabSystem->ListTab())
        if (t && t->TabName() == TAB_CHALLENGE) t->SetTouchAbility(false);
      if (ChallengeSave* save = ChallengeSave::Ins()) save->CheckDoneTutorial();
    }
    FirebaseAnalyticsController::LogEvent("ChallengeShow");
    FirebaseAnalyticsController::LogEventByteBrew("ChallengeShow", nullptr);
    if (NotifyController* hub = NotifyController::Ins()) hub->ReceiveMessage(NotifyController::Subject::Challenge);
    if (dialogs != nullptr)
      if (auto* challenge = dialogs->ShowDialog<ChallengeDialog>()) challenge->TutorialUnlockVisibility(IsInTutorialChallenge);
    // Cleared only after the dialog has been told whether this is the tutorial visit; clearing it
    // earlier would always pass false.
    IsInTutorialChallenge = false;
  } else if (tabName == TAB_MISSION) {
    if (GameUIController* hud = GameUIController::Ins()) hud->HideTutorialFtec();
    if (TasksDialog* tasks = DailyTaskController::GetDialogTask()) {
      WatchTabClose(*tasks, TAB_MISSION);
      tasks->Show();
    }
  } else if (tabName == TAB_LEADERBOARD) {
    // The leaderboard manager handles the request, so no dialog is opened directly here.
    LeaderboardManager::ListenRequestOpenLeaderboardAtHome();
  }
}

// ---- buttons ----

void DialogMainMenu::OnClick_BtnBusOut() {
  // Any tween still running on the button is killed and the scale set to 1, so the shrink starts
  // from full size. The button ends at scale 0, and Show, UpdateBtnPlay and DOFadeShowDialog each
  // bring it back to 1.
  if (_btnPlayMultiState) {
    engine::Transform* t = _btnPlayMultiState->transform();
    engine::Scheduler::KillByTarget(t);
    t->SetLocalScale(engine::Vector3::one());
    engine::Tweens::Scale(t, 0.0f, 0.3f).SetEase(engine::EaseType::InBack).SetTarget(t);
  }
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::BusOut, true);
}

// Starts whatever mode comes next. Boss and find-car fade the home menu and open their own dialog
// first; any other mode zooms the camera to the parking lot and enters a classic level directly.
void DialogMainMenu::OnClick_BtnGameplay() {
  PlaySpeedUpAnim(false);
  // A tutorial hint still waiting on its delay must not appear once the player has left home.
  delayTutorialTouchPlay.Kill();
  Dravolin::AdsManager::ShowBanner();
  UIDialogController* dialogs = UIDialogController::Instance();
  const EGameMode next = GameConfig::GetNextGameMode();
  if (next == EGameMode::Boss || next == EGameMode::FindCar) {
    if (dialogs == nullptr) return;
    dialogs->FadeHideMainMenuUI(true, kModeFade);
    if (next == EGameMode::Boss) dialogs->ShowDialog<BossDialog>();
    else dialogs->ShowDialog<FindCarDialog>();
    return;
  }
  if (CameraController* camera = CameraController::Existing()) camera->ZoomInCamToParking();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::Classic, true);
}

void DialogMainMenu::OnClick_BtnGoCity() {
  if (IsInTutorialCity) EndTutorialCity();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->HideDialog<TutorialDialog>();
  // A copy for the ad's completion callback, which may run after this screen is gone and therefore
  // must not reach into it.
  CityInfoSO city = _cityInfoSo_buildCity1;
  if (!GameConfig::IsCityShowInterAd()) {
    ChangeCityDialog::ChangeCity(city);
    return;
  }
  // The city opens from the interstitial's completion, shown or not.
  Dravolin::AdsManager::ShowInterstitial([city](bool) { ChangeCityDialog::ChangeCity(city); }, "iv_city_in", "None");
}

void DialogMainMenu::OnClick_BtnGacha() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog<GachaDialog>();
  RefreshBannerArea();
  Gachapon::CheckNewDayToResetGacha();
}

void DialogMainMenu::OnClick_BtnSetting() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog<SettingDialog>();
  RefreshBannerArea();
}

void DialogMainMenu::ShowDialogSpeedUp() {
  // The button is off only while the dialog is being opened, which stops a second press during
  // that call. It is pressable again as soon as ShowDialog returns, not when the dialog closes.
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(false);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog<SpeedUpDialog>();
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(true);
  RefreshBannerArea();
}

void DialogMainMenu::OnClick_BtnRace() {
  // Ranks are brought up to date before the race dialog is queued, so a race that has run out in
  // the meantime counts as ended. The dialog goes on the stack and is shown from there.
  RacingContainer::UpdateRacingRank();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  // An ended race too: its result is what the button leads to.
  RaceDialogManager::QueueUnlessShown();
  dialogs->ShowDialogsInStack();
}

// ---- labels ----

void DialogMainMenu::UpdateBtnPlay() {
  // Levels are stored from 0 and shown from 1: a stored 6 reads "LV 7". IsNormalLevel takes the
  // stored form, hence the subtraction below.
  const int32_t curLevel = UserProfileData::Ins()->CurrentBusOutLevel + 1;
  // Stops a pulse on the label and a shrink on the button. A shrink left running would carry the
  // button on to scale 0 after it is set to 1 below.
  for (engine::Component* c : {static_cast<engine::Component*>(_txtLevelClassic.Get()),
                               static_cast<engine::Component*>(_btnPlayMultiState.Get())})
    if (c != nullptr) engine::Scheduler::KillByTarget(c->transform());
  // The look follows the level the player is about to play, as the bus-out level choice does.
  const bool classicLook = GameBusOutManager::IsNormalLevel(curLevel - 1);
  const std::string look = classicLook ? "Classic" : "Hard";
  // After a level gain both labels first show the number before the new one, and the animation
  // then replaces it. With 7 last shown and a stored level of 7, the labels read "LV 7" until
  // PlayLevelUpAnim writes "LV 8". The remembered level moves up at once, so a second call before
  // the animation writes the new number straight away.
  if (_lastClassicLevelOnBtnPlay < curLevel) {
    const std::string old = "LV " + std::to_string(curLevel - 1);
    if (_txtLevelClassic) _txtLevelClassic->SetText(old);
    if (_txtLevelBoss) _txtLevelBoss->SetText(old);
    _lastClassicLevelOnBtnPlay = curLevel;
    engine::Ref<DialogMainMenu> self(this);
    auto animate = [self, curLevel, classicLook] { if (self) self->PlayLevelUpAnim(curLevel, classicLook); };
    UIDialogController* dialogs = UIDialogController::Instance();
    // With pop-ups waiting, the level-up is held until the stack has ended and half a second more,
    // so it does not play behind them. Otherwise one second is enough for the screen's 0.35 s fade
    // to finish first.
    if (dialogs != nullptr && dialogs->HasDialogInStack())
      dialogs->ActionOnEndStackDialog.AddListener([animate] { engine::DelayedCall(0.5f, animate); });
    else
      engine::DelayedCall(1.0f, animate);
  } else {
    const std::string now = "LV " + std::to_string(curLevel);
    if (_txtLevelClassic) _txtLevelClassic->SetText(now);
    if (_txtLevelBoss) _txtLevelBoss->SetText(now);
  }
  if (_btnPlayMultiState) {
    _btnPlayMultiState->ShowStateForID(look);
    _btnPlayMultiState->transform()->SetLocalScale(engine::Vector3::one());
  }
  _lastGameMode = static_cast<int32_t>(GameConfig::GetNextGameMode());
}

void DialogMainMenu::PlayLevelUpAnim(int32_t curLevel, bool classicLook) {
  engine::Text* label = classicLook ? _txtLevelClassic.Get() : _txtLevelBoss.Get();
  if (label == nullptr) return;
  label->SetText("LV " + std::to_string(curLevel));
  engine::Transform* t = label->transform();
  // Two yoyo loops of 0.2 s grow the label to 1.35 and bring it back to the scale it started from,
  // 0.4 s in all.
  engine::Tweens::Scale(t, 1.35f, 0.2f).SetEase(engine::EaseType::OutQuart).SetLoops(2, engine::LoopType::Yoyo).SetTarget(t);
}

void DialogMainMenu::UpdateBtnBusOut() {
  if (_btnBusOut) _btnBusOut->gameObject()->SetActive(true);
  const UserProfileData& profile = *UserProfileData::Ins();
  // The boss look returns early, so the lock handling below applies only when the next mode is not
  // a boss level.
  if (GameConfig::GetNextGameMode() == EGameMode::Boss) {
    if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->SetText("Lv " + std::to_string(profile.CurrentLevelBoss + 1));
    if (_btnBusOutLooks) _btnBusOutLooks->ShowStateForID("Boss");
    return;
  }
  if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->SetText("Lv " + std::to_string(profile.CurrentlevelClassic + 1));
  if (_btnBusOutLooks) _btnBusOutLooks->ShowStateForID("Classic");
  // The level number and the locked text exclude each other: the mode's setting decides which one
  // is active.
  const bool enabled = GameConfig::GetFreeTheBusModeConfig().IsEnabled;
  if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->gameObject()->SetActive(enabled);
  if (_txtFreeTheBusLocked) _txtFreeTheBusLocked->gameObject()->SetActive(!enabled);
}

// ---- showing ----

void DialogMainMenu::Show() {
  // A repeated call must not queue the start-up pop-ups or run the fades a second time.
  if (IsShowed()) return;
  // A level hides the scenery behind the home screen; coming home brings it back, dressed.
  if (MovableDecordHome* scenery = MovableDecordHome::Existing(); scenery != nullptr && !scenery->IsVisible())
    scenery->SetVisibilityAllMovable(true);
  if (NotifyController* hub = NotifyController::Ins()) hub->CheckAllNoti();
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
  // Pushed first, so it shows after the other start-up pop-ups.
  CheckShowUnlockCity();
  CheckForShowGacha();
  UpdateLeaderboard();
  UpdateBtnRace();
  QueueRaceResult();
  UpdateBtnSpeedUp();
  UpdateBtnGacha();
  UpdateBtnPlay();
  CheckShowDailyReward();
  UIDialogController* dialogs = UIDialogController::Instance();
  // Decided only after the checks above have had their chance to fill the stack. With a pop-up
  // waiting the screen is made transparent at once, and ActionOnEndStackDialog reveals it when the
  // last one closes.
  if (dialogs != nullptr && dialogs->HasDialogInStack()) {
    DOFadeHideDialog(true, 0.0f);
  } else {
    if (canvasGroup) UiTween::Fade(canvasGroup.Get(), 1.0f, kShowFade).SetEase(engine::EaseType::InSine).SetTarget(this);
    // The fade-hide on the way into a level took the bar's raycasts too: without them the tabs
    // stay dead after a challenge that comes home to no pop-up.
    if (canvasGroupBottom) {
      canvasGroupBottom->SetInteractable(true);
      canvasGroupBottom->SetBlocksRaycasts(true);
    }
  }
  UIDialogBase::Show();
  if (_bg) {
    engine::Color c = _bg->color();
    // The background starts from clear, whatever alpha Setup or an earlier hide left, and has its
    // own shorter fade.
    c.a = 0.0f;
    _bg->SetColor(c);
    UiTween::Fade(_bg.Get(), 1.0f, kBgFade).SetEase(engine::EaseType::InSine);
  }
  if (_btnPlayMultiState) _btnPlayMultiState->transform()->SetLocalScale(engine::Vector3::one());
}

void DialogMainMenu::QueueRaceResult() {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr || race->CheckRacingType == RacingType::Start) return;
  // The home screen re-ranks a joined race, so a race that ended meanwhile shows its result now.
  RacingContainer::UpdateRacingRank();
  // The type is read again because the ranking above can have moved the race to its end.
  if (race->CheckRacingType == RacingType::End) RaceDialogManager::QueueUnlessShown();
}

// Follows up once the screen is shown: it settles where the player came from, then hands over to
// the queued pop-ups or to the tutorial check.
void DialogMainMenu::OnShowAction() {
  UIDialogBase::OnShowAction();
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
  if (const RacingProgressData* race = RacingProgressData::Ins(); race != nullptr && race->CheckRacingType != RacingType::Start)
    RaceProgress::UpdateRacingRank();
  UIDialogController* dialogs = UIDialogController::Instance();
  // Read once up front, so the challenge tab, the camera and the pop-up branch below all act on
  // the same answer.
  const bool queued = dialogs != nullptr && dialogs->HasDialogInStack();
  // However the player left a challenge, its frozen sky runs again at home.
  DualPanoramicSkyboxTimeCycle* sky = DualPanoramicSkyboxTimeCycle::Instance();
  // Has to come before the block below, which clears the back-from-challenge flag tested here.
  if (sky != nullptr && (IsBackFromChallenge || sky->IsInChallengeMode)) sky->ResetForNextPlay();
  if (IsBackFromChallenge) {
    IsBackFromChallenge = false;
    // The challenge tab reopens only when no pop-up is waiting. The flag is cleared either way, so
    // a later visit home does not reopen it.
    if (!queued && dialogs != nullptr) {
      ShowTab(TAB_CHALLENGE);
      if (auto* challenge = dialogs->GetDialog<ChallengeDialog>()) challenge->ShowWithFade();
    }
  } else if (IsBackFromClassic || IsBackFromBoss) {
    IsBackFromClassic = IsBackFromBoss = false;
    if (CameraController* camera = CameraController::Existing()) camera->SetZoomOutCamFromParking();
  }
  if (CameraController* camera = CameraController::Existing()) camera->OnBackToHomeTransition(queued);
  if (queued) {
    engine::Ref<DialogMainMenu> self(this);
    // Added before the stack is started, so that a stack which ends at once still reports back.
    // The token is kept so RemoveEndStackAction can withdraw the listener.
    endStackToken = dialogs->ActionOnEndStackDialog.AddListener([self] { if (self) self->ActionOnEndStackDialog(); });
    dialogs->ShowDialogsInStack();
  } else {
    CheckTutorial();
  }
  UpdateBtnRace();
  UpdateBtnCity();
  UpdateBtnBusOut();
  _isOnClickPlay = false;
}

// Withdraws the end-of-stack follow-up, so that closing the last pop-up no longer brings home
// back. A token of 0 means nothing is registered, and resetting it makes a second call do nothing.
void DialogMainMenu::RemoveEndStackAction() {
  UIDialogController* dialogs = UIDialogController::Instance();
  DialogMainMenu* home = dialogs != nullptr ? dialogs->GetDialog<DialogMainMenu>(false) : nullptr;
  if (home == nullptr || home->endStackToken == 0) return;
  dialogs->ActionOnEndStackDialog.RemoveListener(home->endStackToken);
  home->endStackToken = 0;
}

void DialogMainMenu::ActionOnEndStackDialog() {
  ShowTab(TAB_HOME);
  DOFadeShowDialog(0.0f);
  // A forced leaderboard is opened once and takes the place of the tutorial check: the early
  // return keeps a tutorial from starting underneath it.
  if (IsForceShowLEaderboard) {
    IsForceShowLEaderboard = false;
    ShowTab(TAB_LEADERBOARD);
    LeaderboardManager::ListenRequestOpenLeaderboardAtHome();
    return;
  }
  DOFadeShowDialog(0.0f);
  CheckTutorial();
}

void DialogMainMenu::Hide() {
  if (!IsShowed()) return;
  if (canvasGroup) canvasGroup->SetInteractable(false);
  PlaySpeedUpAnim(false);
  UIDialogBase::Hide();
}

// ---- fades ----

float DialogMainMenu::HideWithFade() {
  if (_bg) UiTween::Fade(_bg.Get(), 0.0f, kFadeOutDuration).SetEase(engine::EaseType::InSine);
  engine::Sequence fade = DOFadeHideDialog(true, kFadeOutDuration);
  engine::Ref<DialogMainMenu> self(this);
  fade.OnComplete([self] {
    // Calls the base version by name, not this class's Hide. The speed-up animation that Hide
    // would stop has already been stopped by DOFadeHideDialog.
    if (self) self->UIDialogBase::Hide();
  });
  return kFadeOutDuration;
}

// Reveals the screen after DOFadeHideDialog: besides the fade it restores the background, the
// canvas order, the bottom bar's touches, the notification marks and the play button's size.
// Without a canvas group the returned sequence is simply empty.
engine::Sequence DialogMainMenu::DOFadeShowDialog(float duration) {
  Setup();
  if (NotifyController* hub = NotifyController::Ins()) hub->CheckAllNoti();
  if (canvasGroupBottom) {
    canvasGroupBottom->SetInteractable(true);
    canvasGroupBottom->SetBlocksRaycasts(true);
  }
  UpdateBtnSpeedUp();
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, duration));
  if (_btnPlayMultiState) _btnPlayMultiState->transform()->SetLocalScale(engine::Vector3::one());
  seq.SetTarget(this);
  return seq;
}

// Hides the screen's content without hiding the dialog itself, which stays shown and can be
// brought back by DOFadeShowDialog. Callers that want it closed as well add that to the returned
// sequence, as HideWithFade does.
engine::Sequence DialogMainMenu::DOFadeHideDialog(bool isIncludeBottom, float duration) {
  if (canvasGroupBottom) {
    // Included, the bar fades and goes dead with the screen; otherwise it stays on and live.
    canvasGroupBottom->SetIgnoreParentGroups(!isIncludeBottom);
    canvasGroupBottom->SetInteractable(!isIncludeBottom);
    canvasGroupBottom->SetBlocksRaycasts(!isIncludeBottom);
  }
  PlaySpeedUpAnim(false);
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, duration).SetEase(engine::EaseType::InSine));
  seq.SetTarget(this);
  return seq;
}

}  // namespace Vexlo
