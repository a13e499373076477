// What the HUD's buttons do: hint and skip for a rewarded video, replay, home with the exit
// interstitials, pause, gacha, challenge and city, and the switch between classic and challenge play.
#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "game/LevelController.h"
#include "live/ChallengeSave.h"
#include "live/NotifyController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/MovableController.h"
#include "shop/Gachapon.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/ButtonActions.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/SettingDialog.h"
#include "ui/TutorialController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

using Dravolin::AdsManager;

UserProfileData& Profile() { return *UserProfileData::Ins(); }

std::string CurrentModeName() { return Utils::ToStringCustom(GameController::Session().GameMode); }

int64_t HintLevel() { return ModeRules::Current().HintEventLevel(Profile()); }

// Sends the level together with the session's mode name, so hint and skip events can be told apart
// by mode.
void LogModeEvent(const std::string& name, int64_t level) {
  FirebaseAnalyticsController::LogEventParams(
      name, {{"level", level}, {"mode", std::string(ModeName(GameController::Session().GameMode))}});
}

bool ClassicInterstitialAllowed() { return GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic); }

// Refused presses change nothing; the reason is only for the developer log.
bool Refused(const char* button, const std::string& reason) {
  if (reason.empty()) return false;
  engine::Log::Info(std::string(button) + " refused: " + reason);
  return true;
}

// Prefers the dialog controller as host, so the routine does not depend on the HUD's object; the
// owner is the fallback when there is no controller.
void RunOnDialogs(engine::Component* owner, engine::Routine routine) {
  engine::Component* host = UIDialogController::Instance();
  engine::Routines::Start(host != nullptr ? host : owner, std::move(routine));
}

void GoHome() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToMainMenu();
}

}  // namespace

// The two ReplayButton entries share one handler, while _btnReplay goes through OnClickReplay and
// its refusal checks.
void GameUIController::WireButtons() {
  auto wire = [this](const engine::Ref<engine::Button>& button, void (GameUIController::*handler)()) {
    WireClick(button, this, handler);
  };
  wire(_btnHint, &GameUIController::CallBackHint);
  wire(skipButton, &GameUIController::SkipButton);
  wire(_btnReplay, &GameUIController::OnClickReplay);
  wire(_btnClose, &GameUIController::OnClickHome);
  wire(_btnPause, &GameUIController::OnClickPause);
  wire(_btnGacha, &GameUIController::OnClickGacha);
  wire(_btnChallenge, &GameUIController::OnClickChallenge);
  wire(_btnBuildHouse, &GameUIController::OnClick_BtnGoToCity);
  wire(replayButton, &GameUIController::ReplayButton);
  wire(_replayChallengeButton, &GameUIController::ReplayButton);
#ifdef VEXLO_DEV_TOOLS
  WireCheatPanel();
#endif
}

// ---- hint and skip ----

void GameUIController::CallBackHint() {
  GameAudioController::PlayButtonAudio();
  GameController* game = GameController::Instance();
  // One hint at a time: the press is dropped while the booster runs or an earlier hint is still
  // being handled.
  if (game == nullptr || BlackHoleBooster::isUsingBlackHole || game->isUsingHint) return;
  GameQZManager* board = GameQZManager::Ins();
  if (board == nullptr) {
    engine::Log::Info("hint: no road-grid board, no video");
    return;
  }
  // Raised before the video is requested, so a second press stops at the guard above while this
  // one is pending.
  game->isUsingHint = true;
  engine::Ref<engine::GameObject> car(board->FindCarToHint());
  if (!car) {
    // Recomputed instead of cleared, since a hint taken from the pool earlier may still be
    // showing.
    game->isUsingHint = _hintPool && _hintPool->IsAnyHintUsing();
    engine::Log::Info("hint: no car can leave, no video");
    return;
  }
  // The booster and the canvas are locked while the video runs. The callback reopens the canvas on
  // both outcomes, but the booster only when there was no reward; after a shown hint
  // HandleStopUsingHint gives the booster its touch back.
  if (_btnBlackHoleBooster) _btnBlackHoleBooster->SetTouchAbility(false);
  SetInteractGameCanvas(false);
  // The HUD and the car may be destroyed during the video, so both are captured as references and
  // tested in the callback.
  engine::Ref<GameUIController> self(this);
  AdsManager::ShowRewardBasedVideo(
      [self, car](bool reward) {
        if (!self) return;
        GameController* game = GameController::Instance();
        if (!reward) {
          if (game != nullptr) game->isUsingHint = self->_hintPool && self->_hintPool->IsAnyHintUsing();
          if (self->_btnBlackHoleBooster) self->_btnBlackHoleBooster->SetTouchAbility(true);
        } else if (GameQZManager* board = GameQZManager::Ins(); board != nullptr && car) {
          board->HintToCar(car.Get());
          // Logged only once the hint has been handed to the board, so an unrewarded video does
          // not count as a used hint.
          LogModeEvent("UsingHint", HintLevel());
        }
        self->SetInteractGameCanvas(true);
      },
      "rv_hint", true, CurrentModeName());
}

void GameUIController::SkipButton() {
  GameAudioController::PlayButtonAudio();
  // Tested before the video, so the player is not made to watch one when there is no level to
  // finish.
  if (GameQZManager::Ins() == nullptr) {
    engine::Log::Info("skip: no road-grid board, no video");
    return;
  }
  SetInteractGameCanvas(false);
  PlaySession& session = GameController::Session();
  // Both flags cover just the time of the video; the callback clears them first, whether or not it
  // was watched.
  session.IsInWatchingAds = true;
  session.isSKipLevel = true;
  engine::Ref<GameUIController> self(this);
  AdsManager::ShowRewardBasedVideo(
      [self](bool watched) {
        PlaySession& session = GameController::Session();
        session.IsInWatchingAds = false;
        session.isSKipLevel = false;
        // Looked up again, because the board seen before the video may be gone by now.
        GameQZManager* board = GameQZManager::Ins();
        if (!watched) {
          if (self) self->SetInteractGameCanvas(true);
          return;
        }
        session.IsStopCheckingLose = true;
        // One higher than the level in the hint event: where a hint reports 4, a skip reports 5.
        LogModeEvent("UsingSkip", HintLevel() + 1);
        GameController::StopAndDestroyHandHint();
        // The win flow takes the HUD over, so it stays locked.
        if (board != nullptr) board->FinishLevel();
      },
      "rv_skip", true, CurrentModeName());
}

// ---- replay ----

std::string GameUIController::ReplayRefusal() const {
  // The first reason that applies is returned, and an empty string means the replay may go ahead.
  // The car tests need a road-grid board and are passed over without one.
  if (LevelController::isExiting) return "the level is being left";
  if (!_isEnableTouch) return "the HUD is locked";
  if (BlackHoleBooster::BlocksHomeButton()) return "the booster is busy";
  if (const GameQZManager* board = GameQZManager::Ins()) {
    if (board->detectCarHitHuman) return "a car hit a pedestrian";
    if (board->detectCarHitCarForOneHit) return "a car hit is being resolved";
    if (const Quazzle::MovableController* cars = Quazzle::MovableController::Ins(); cars && cars->IsAnyCarDriving())
      return "a car is driving";
  }
  return {};
}

void GameUIController::OnClickReplay() {
  if (Refused("replay", ReplayRefusal())) return;
  HideTutorialFtec();
  // Besides disabling the buttons this clears _isEnableTouch, which ReplayRefusal reads, so a
  // second press is refused until the touch block is lifted.
  SetInteractableGenerateButton(false);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kPanelFadeSeconds);
  OnReplayCallBack();
  // The stored level is one behind the number compared here: a stored 1 counts as level 2 and adds
  // no ad, a stored 2 counts as level 3 and does. This widens the classic rule for bus-out boards
  // and does not replace it.
  const bool busOutAd = ModeRules::Current().board == ModeBoard::BusOut && Profile().CurrentBusOutLevel + 1 > 2;
  if (ClassicInterstitialAllowed() || busOutAd)
    AdsManager::ShowInterstitial([](bool) {}, "iv_replay_home", CurrentModeName());
}

void GameUIController::OnReplayCallBack() {
  GameController::ReplayLevel();
  GameAudioController::PlayButtonAudio();
  // Captures nothing, so the sound can play even if the HUD is gone when the delay ends.
  engine::DelayedCall(kCarHideSoundDelay, [] { GameAudioController::PlayCarHide(); });
}

// ---- home ----

std::string GameUIController::HomeRefusal() const {
  // Cheap global states come first and the board's own state last. As in ReplayRefusal, an empty
  // string lets the press through.
  if (SceneGameManager::IsInSceneTransition) return "a scene change runs";
  if (LevelController::isReplaying || LevelController::isExiting) return "the level is replaying or being left";
  if (BlackHoleBooster::BlocksHomeButton()) return "the booster is busy";
  const GameQZManager* board = GameQZManager::Ins();
  // Modes without a road-grid board have passed the checks that concern them by this point.
  if (board == nullptr) return {};
  if (!board->IsPlaying()) return "the road-grid level is not in play";
  if (board->detectCarHitHuman) return "a car hit a pedestrian";
  // Out of the classic move budget, the loss takes over.
  if (ModeRules::Of(_curMode).budget == LevelBudget::ClassicMoves &&
      Profile().CurrentlevelClassic + 1 >= GameConfig::GetClassicMoveCountCondition() && board->RuleGame().MoveLeft <= 0)
    return "no moves left";
  return {};
}

void GameUIController::OnClickHome() {
  if (Refused("home", HomeRefusal())) return;
  // Raised before anything else is torn down, because both refusal checks read it and so turn away
  // further home and replay presses.
  LevelController::isExiting = true;
  if (_hintPool) _hintPool->ReturnAllHintUsing();
  GameAudioController::PlayButtonAudio();
  if (GameController* game = GameController::Instance()) game->StopCountDown();
  GameController::Session().isReplayCurrentLevel = false;
  // Decided by the mode the HUD was laid out for, which SetupGameMode stored, not by the session's
  // mode.
  const ModeBoard board = ModeRules::Of(_curMode).board;
  if (board == ModeBoard::SwipeBoard || board == ModeBoard::BusOut) LeaveSwipeBoardLevel();
  else LeaveRoadGridLevel();
}

void GameUIController::LeaveSwipeBoardLevel() {
  FirebaseAnalyticsController::LogEventLevelEnd(false, "back_home");
  UITouchHandler::Enabled = false;
  SetVisibleHintSkip(false);
  SetVisibleNewUIBtn(false, true);
  // The three hide routines are started side by side, unlike in NextClassicGame, where each is
  // awaited before the next begins.
  RunOnDialogs(this, LevelObjectsSpawner::HideBounceCars(false));
  RunOnDialogs(this, LevelObjectsSpawner::HideBounceHumans(false));
  RunOnDialogs(this, LevelObjectsSpawner::HideBounceObstacles(false));
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kPanelFadeSeconds);
  // Read now because the delayed call does not capture the HUD, which may be gone when it fires.
  const bool swipeBoard = ModeRules::Of(_curMode).board == ModeBoard::SwipeBoard;
  GameControllerMSL::Reset();
  engine::DelayedCall(kLeaveDelaySeconds, [swipeBoard] {
    if (swipeBoard) {
      if (TutorialController::Active) TutorialController::DestroyHandAnim();
      LevelController::isExiting = true;
      DialogMainMenu::IsBackFromChallenge = true;
      AdsManager::ShowInterstitial([](bool) { GoHome(); }, "iv_backfromchallenge", "Escapse");
      return;
    }
    // Stored levels 0 and 1 go home without an ad unless the classic rule allows one; from a
    // stored 2 on the ad is requested regardless. Home is reached from the ad's callback, so the
    // scene does not change under it.
    if (Profile().CurrentBusOutLevel + 1 <= 2 && !ClassicInterstitialAllowed()) GoHome();
    else AdsManager::ShowInterstitial([](bool) { GoHome(); }, "iv_exit_busout", "None");
  });
}

void GameUIController::LeaveRoadGridLevel() {
  // Null when the mode has no flag to raise, hence the test inside the lambda.
  bool* backFrom = ModeRules::Of(_curMode).backFromFlag;
  auto leave = [backFrom] {
    FirebaseAnalyticsController::LogEventLevelEnd(false, "back_home");
    if (backFrom != nullptr) *backFrom = true;
  };
  // The level end is logged and the flag raised through one lambda, either from the ad's callback
  // or at once.
  if (ClassicInterstitialAllowed()) AdsManager::ShowInterstitial([leave](bool) { leave(); }, "iv_exit_normal", "None");
  else leave();
  // Raised without waiting for the ad, so a listener must not count on the flag above being set
  // already.
  if (OnBackFromGP) OnBackFromGP();
}

// ---- pause, gacha, challenge, city ----

void GameUIController::OnClickPause() {
  GameAudioController::PlayButtonAudio();
  HideTutorialFtec();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog<SettingDialog>(SettingDialog::Origin::Gameplay);
}

void GameUIController::OnClickGacha() {
  GameAudioController::PlayButtonAudio();
  // Runs before the dialog opens, so a change of day is dealt with before the player sees it.
  Gachapon::CheckNewDayToResetGacha();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog("GachaDialog");
}

void GameUIController::OnClickChallenge() {
  FirebaseAnalyticsController::LogEvent("ChallengeShow");
  FirebaseAnalyticsController::LogEventByteBrew("ChallengeShow", nullptr);
  if (NotifyController* notify = NotifyController::Ins()) notify->ReceiveMessage(NotifyController::Subject::Challenge);
  if (ChallengeSave* challenges = ChallengeSave::Ins()) challenges->CheckDoneTutorial();
  HideTutorialFtec();
  SwitchChallenge();
}

// Works as a toggle. Outside Classic it returns there and starts a game at once; from Classic it
// just opens the dialog, and the mode stays as it is for now.
void GameUIController::SwitchChallenge() {
  GameAudioController::PlayButtonAudio();
  if (GameController::Session().GameMode != EGameMode::Classic) {
    GameController::SetGameMode(EGameMode::Classic);
    GameController::PlayGame(false);
    return;
  }
  LevelController::isExiting = false;
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog("ChallengeDialog");
}

void GameUIController::SwitchClassicAndChallengeMode(ChallengeDifficulty difficulty, int levelChallenge) {
  engine::Routines::Start(this, SwitchModeIE(engine::Ref<GameUIController>(this), difficulty, levelChallenge));
}

engine::Routine GameUIController::SwitchModeIE(engine::Ref<GameUIController> hud, ChallengeDifficulty difficulty,
                                               int levelChallenge) {
  while (LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  // A level with tutorial info is not interrupted: the request is dropped, not postponed.
  if (LevelController::CurrentLevel && TutorialController::GetTutorialInfo(LevelController::CurrentLevel.get()) != nullptr)
    co_return;
  // The direction depends on the mode at this moment, after the wait for spawning, not on the mode
  // when the switch was requested.
  if (GameController::Session().GameMode != EGameMode::Classic) {
    GameController::SetGameMode(EGameMode::Classic);
    AdsManager::ShowInterstitial([](bool) {}, "ChallengeBackClassic", CurrentModeName());
  } else {
    // Difficulty and level are stored before the mode changes and PlayGame runs, so whatever those
    // two steps read already describes the chosen challenge.
    GameController::SetChallenge(difficulty);
    UserProfileData& profile = Profile();
    profile.CurrentLevelChallenge = levelChallenge;
    if (hud) hud->SetVisibleHintSkip(false);
    GameController::SetGameMode(EGameMode::Escapse);
    const ChallengeSave* challenges = ChallengeSave::Ins();
    // A missing save counts as zero wins. The introduction then depends on the profile flag alone,
    // which is raised before the dialog opens so that it shows once.
    const int wins = challenges != nullptr ? challenges->NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win) : 0;
    if (!profile.IsPlayedTutorialChallenge && wins <= 0) {
      profile.IsPlayedTutorialChallenge = true;
      if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog("TutorialChallengeDialog");
    }
  }
  GameController::PlayGame(false);
}

void GameUIController::OnClick_BtnGoToCity() {
  // Keeps a second press from starting another scene change while the ad or the load is under way.
  if (changingScene) return;
  FirebaseAnalyticsController::LogEvent("EnterCity");
  HideTutorialFtec();
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->DriversAppear(false);
  SetInteractableGenerateButton(false);
  changingScene = true;
  if (GameConfig::IsCityShowInterAd()) AdsManager::ShowInterstitial([](bool) { GoHome(); }, "iv_city_in", "None");
  else GoHome();
}

engine::Routine GameUIController::NextClassicGame() {
  // Stays raised through the hiding and the setup of the next level, so home and replay are
  // refused until the new level has been requested.
  LevelController::isExiting = true;
  co_await LevelObjectsSpawner::HideBounceCars(true);
  co_await LevelObjectsSpawner::HideBounceObstacles(true);
  co_await LevelObjectsSpawner::HideBounceHumans(true);
  co_await engine::Seconds(kPanelFadeSeconds);
  // The HUD is laid out before NextLevel, so the new level finds its mode's groups already in
  // place.
  SetupGameMode(GameController::Session().GameMode);
  if (GameController* game = GameController::Instance()) game->NextLevel(true, false, false, "iv_nextlevel_classic");
  LevelController::isExiting = false;
}

}  // namespace Vexlo
