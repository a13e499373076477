/*
 * Takes a level from set-up through replay to the win payout. InitLevel sends it to the road grid
 * or to a routine on the swipe board, where LevelObjectsSpawner places and animates the objects
 * over several frames. Builds and replays mark themselves with the static flags IsSpawningCar and
 * isReplaying, so a routine that raises one must also reach the line that lowers it. A swipe-board
 * win runs from FinishLevel through FinishEscapse to OnWin_CurrentMode, where the mode's ModeRules
 * row decides the reward before the profile is saved. Routines need a live instance to run on. The
 * transcript marks keep their own in-play flag, independent of the build flags.
 */
#include "game/LevelController.h"

#include <string>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"
#include "game/BlackHoleBooster.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/LightManager.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "swipeboard/ExitRoads.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

// SetupBloom passes one of these two numbers to ChangeCameraRenderer, so they must agree with what
// that call accepts.
constexpr int kRendererDefault = 0;
constexpr int kRendererFastBloom = 1;
constexpr float kHudFadeTime = 0.25f;

// The mode name is read from the session at the moment of writing, not remembered from the level's
// start. "win" with index 12 gives "win <mode> 12".
void WriteLevel(const char* what, int32_t index) {
  engine::Transcript::Write("level", std::string(what) + " " + ModeName(GameController::Session().GameMode) + " " +
                                         std::to_string(index));
}

// The pointer is dereferenced directly, so the profile must exist before a caller gets here.
UserProfileData& Profile() { return *UserProfileData::Ins(); }

// Reads CurrentLevel, so a build has to assign the new level before calling this; the same holds
// for NewLevelTransition.
void ChangeAngleToGamePosition() {
  if (CameraController* camera = CameraController::Ins())
    camera->ChangeAngleToGamePosition(LevelController::CurrentLevel.get(), {});
}

void NewLevelTransition() {
  if (EnvironmentController* environment = LevelController::Environment())
    environment->NewLevelTransition(LevelController::CurrentLevel.get());
}

void PlayHudShow() {
  if (GameUIController* hud = GameUIController::Ins()) hud->PlayAnimShowUI();
}

/// The hint hand of the game controller, run when a level's cars are in place.
void InitHint() {
  if (GameController* game = GameController::Instance()) game->Init();
}

bool OnSwipeBoard() { return ModeRules::Current().board == ModeBoard::SwipeBoard; }

void StopCountDown() {
  if (GameController* game = GameController::Instance()) game->StopCountDown();
}

// Used by both the Escapse and the Boss win steps, so the flag is raised for a won challenge too.
void MarkBossWon() {
  if (GameController* game = GameController::Instance()) {
    game->StopCountDown();
    game->isWinCurrentLevelBoss = true;
  }
}

}  // namespace

// Statics outlive the component, so they are put back by hand. Clearing the handle keeps a later
// ReplayLevel from acting on an earlier routine. instance_ is left as it is.
void LevelController::ResetStatics() {
  CurrentLevel.reset();
  isExiting = isReplaying = levelInPlay_ = false;
  levelIndex_ = 0;
  replayCorou_ = {};
}

// ---- set-up ----

EnvironmentController* LevelController::Environment() { return EnvironmentController::Instance(); }

// Once the surroundings exist, a call returns them and skips the rest, so bloom and lights are not
// set again here. The result is read back through Environment() and not taken from the new object,
// so it is null unless the environment has registered itself.
EnvironmentController* LevelController::CreateEnvironment() {
  if (EnvironmentController* existing = Environment()) return existing;
  GameController* game = GameController::Instance();
  engine::GameObject* object =
      engine::Instantiate(EnvironmentController::kTemplateName, game ? game->transform() : nullptr);
  if (object == nullptr) return nullptr;
  object->transform()->SetParent(nullptr);
  SetupBloom();
  if (LightManager* lights = LightManager::Ins()) lights->EnableLight(LightManager::LightMode::Default);
  SceneGameManager* scenes = SceneGameManager::Instance();
  if (SceneGame* main = scenes ? scenes->GetSceneGame(SceneEnum::Gameplay) : nullptr) main->AddObject(object);
  return Environment();
}

// One bloom item is enough, environment or granny. Without the catalogue or the shop save the
// answer is false, which makes SetupBloom pick the default renderer.
bool LevelController::IsBloom() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  if (shop == nullptr || ShopSave::Ins() == nullptr) return false;
  const auto* environment = shop->GetCurEnvironmentUsing();
  const auto* granny = shop->GetCurGrannyUsing();
  return (environment != nullptr && environment->IsBloom) || (granny != nullptr && granny->IsBloom);
}

void LevelController::SetupBloom() {
  if (CameraController* camera = CameraController::Ins())
    camera->ChangeCameraRenderer(IsBloom() ? kRendererFastBloom : kRendererDefault, SceneEnum::Gameplay);
}

void LevelController::ResetEnvironment() {
  if (CameraController* camera = CameraController::Ins()) camera->OnBackToHomeTransition(true);
}

// ---- levels ----

void LevelController::InitLevel(std::shared_ptr<Dravolin::Level> level) {
  // CurrentLevel is assigned before the road grid starts, so code run by PlayCurrentLevel already
  // sees the new level.
  if (!OnSwipeBoard()) {
    CurrentLevel = std::move(level);
    if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->PlayCurrentLevel();
    return;
  }
  // Challenge boards play under the plain lights; the home screen lets the sky run again.
  if (DualPanoramicSkyboxTimeCycle* sky = DualPanoramicSkyboxTimeCycle::Instance()) sky->IsInChallengeMode = true;
  // Without an instance there is nothing to run the routine on: the level is recorded but no
  // object is placed.
  if (LevelController* self = instance()) self->StartRoutine(self->InitLevelIE(std::move(level)));
  else CurrentLevel = std::move(level);
}

// Places the objects, moves surroundings and camera a frame later, and after one more frame starts
// three bounce routines side by side. It ends without awaiting them; the cars' callback leads to
// FinishSpawnCar, which closes the build.
engine::Routine LevelController::InitLevelIE(std::shared_ptr<Dravolin::Level> level) {
  while (LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  // Nothing suspends between the end of the wait and this line, so of two waiting builds one takes
  // the flag and the other goes on waiting.
  LevelObjectsSpawner::IsSpawningCar = true;
  // Touches stay off until FinishSpawnCar, so the player cannot act on a half-built board.
  UITouchHandler::Enabled = false;
  CurrentLevel = std::move(level);
  // The previous board goes back to the pool before the spawn calls; emptying it later would also
  // take the new objects away.
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnCars(false);
  LevelObjectsSpawner::SpawnObstacles(false);
  LevelObjectsSpawner::SpawnHumans(false);
  co_await engine::NextFrame();
  NewLevelTransition();
  ChangeAngleToGamePosition();
  co_await engine::NextFrame();
  // The callback may fire after this component is gone, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<LevelController> self(this);
  StartRoutine(LevelObjectsSpawner::SpawnBounceCars(false, {}, [self] {
    if (self) self->FinishSpawnCar();
  }));
  // Obstacles and humans bounce in alongside the cars. The build counts as finished when the cars
  // are done, even if these two still run.
  StartRoutine(LevelObjectsSpawner::SpawnBounceObstacles(false));
  StartRoutine(LevelObjectsSpawner::SpawnBounceHumans(false));
}

void LevelController::FinishSpawnCar() {
  PlayHudShow();
  LevelObjectsSpawner::IsSpawningCar = false;
  // When IsClassicFTEC holds, touches stay off, as InitLevelIE left them.
  if (!GameController::IsClassicFTEC()) UITouchHandler::Enabled = true;
  isExiting = false;
  TutorialController::Init(CurrentLevel.get());
  InitHint();
}

// Unlike InitLevelIE, this does not wait for a running build, return old objects to the pool or
// change the touch switch. It awaits the bounces one after another: obstacles, humans, then cars.
engine::Routine LevelController::InitLevelWithTransition(std::shared_ptr<Dravolin::Level> level,
                                                         std::function<void()> actionOnSpawnCarCompletely,
                                                         std::function<void()> actionOnComplete) {
  LevelObjectsSpawner::IsSpawningCar = true;
  isReplaying = true;
  CurrentLevel = std::move(level);
  LevelObjectsSpawner::SpawnCars(false);
  co_await engine::NextFrame();
  ChangeAngleToGamePosition();
  // Runs once the cars are placed and the camera call is made, which is before the cars bounce in.
  if (actionOnSpawnCarCompletely) actionOnSpawnCarCompletely();
  co_await engine::NextFrame();
  NewLevelTransition();
  co_await LevelObjectsSpawner::SpawnBounceObstacles(true);
  co_await LevelObjectsSpawner::SpawnBounceHumans(true);
  co_await LevelObjectsSpawner::SpawnBounceCars(true, {}, {});
  PlayHudShow();
  // Both flags drop before actionOnComplete, so that callback sees a finished build and can start
  // another one without waiting on this one.
  LevelObjectsSpawner::IsSpawningCar = false;
  isReplaying = false;
  TutorialController::Init(CurrentLevel.get());
  InitHint();
  if (actionOnComplete) actionOnComplete();
}

// Runs in one go, without a routine and without raising IsSpawningCar. Obstacles, humans, camera
// and HUD are not handled here.
void LevelController::InitLevelWithLogo(std::shared_ptr<Dravolin::Level> level) {
  CurrentLevel = std::move(level);
  if (EnvironmentController* environment = Environment()) environment->Init(CurrentLevel.get(), true);
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnCars(false);
}

void LevelController::ReplayLevel(std::function<void()> actionOnCompleteSpawnCar, std::function<void()> actionOnComplete) {
  // InitLevelWithTransition raises isReplaying too, so the handle test ties the stop to a routine
  // started from here. A stopped routine cannot reach its own last line, so its flag is lowered
  // for it.
  if (replayCorou_.IsRunning() && isReplaying) {
    engine::Routines::Stop(replayCorou_);
    isReplaying = false;
  }
  // A multi-stage level replays from its first stage, rebuilt in place.
  if (GameController::IsClassicMSL())
    if (GameControllerMSL* msl = GameControllerMSL::Ins()) {
      GameControllerMSL::Reset();
      // The callbacks are moved inside this branch. If no board comes back they are still intact,
      // and control falls through to the plain replay below.
      if (auto board = GameController::GetAndSetupLevel(GameController::GetCurrentLevelId())) {
        replayCorou_ = msl->StartRoutine(
            msl->InitLevelWithTransitionIE(std::move(board), std::move(actionOnCompleteSpawnCar), std::move(actionOnComplete)));
        // The HUD receives a condition to test, which turns true once IsSpawningCar drops.
        if (GameUIController* hud = GameUIController::Ins())
          hud->BlockTouchWhileSpawnCars([] { return !LevelObjectsSpawner::IsSpawningCar; });
        return;
      }
    }
  // Without an instance nothing starts and neither callback is called.
  if (LevelController* self = instance())
    replayCorou_ = self->StartRoutine(self->ReplayRoutine(std::move(actionOnCompleteSpawnCar), std::move(actionOnComplete)));
}

// Rebuilds the board from the unchanged CurrentLevel. Cars, obstacles and humans bounce out in
// turn; then the cars are placed again, and obstacles, humans and cars bounce in. Awaiting each
// step keeps the old objects from overlapping the new ones.
engine::Routine LevelController::ReplayRoutine(std::function<void()> actionOnCompleteSpawnCar,
                                               std::function<void()> actionOnComplete) {
  LevelObjectsSpawner::IsSpawningCar = true;
  isReplaying = true;
  // Read before the first await, because Active can change while the routine sleeps. The restart
  // further down needs both this value and the current one.
  const bool tutorialRunning = TutorialController::Active;
  if (tutorialRunning) TutorialController::DestroyHandAnim();
  co_await LevelObjectsSpawner::HideBounceCars(false);
  co_await LevelObjectsSpawner::HideBounceObstacles(true);
  co_await LevelObjectsSpawner::HideBounceHumans(true);
  LevelObjectsSpawner::SpawnCars(false);
  co_await LevelObjectsSpawner::SpawnBounceObstacles(true);
  co_await LevelObjectsSpawner::SpawnBounceHumans(true);
  // Called before the cars bounce in, although its name speaks of their completion.
  if (actionOnCompleteSpawnCar) actionOnCompleteSpawnCar();
  co_await LevelObjectsSpawner::SpawnBounceCars(false, {}, {});
  // A tutorial still running starts again from its first step; an ended one stays ended.
  if (tutorialRunning && TutorialController::Active) TutorialController::Init(CurrentLevel.get());
  PlayHudShow();
  co_await engine::NextFrame();
  // Both flags are still raised here, unlike in InitLevelWithTransition, so a callback that tests
  // them finds the replay still running.
  if (actionOnComplete) actionOnComplete();
  LevelObjectsSpawner::IsSpawningCar = false;
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeTime);
  InitHint();
  // Lowered last, because ReplayLevel takes this flag together with the handle as the sign that
  // there is a replay to stop.
  isReplaying = false;
}

// CurrentLevel keeps its value, so the level data stays reachable after the board has been
// emptied.
void LevelController::DestroyLevel() {
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::DisableMovables();
}

// ---- exit roads ----

engine::Vector3 LevelController::GetFinishPosition(const engine::Transform* roadTransform) {
  const EnvironmentController* env = Environment();
  return env != nullptr ? env->GetFinishPosition(roadTransform) : engine::Vector3{};
}

bool LevelController::IsFinishRoad(const engine::Transform* roadTransform) {
  const EnvironmentController* env = Environment();
  return env != nullptr && env->IsFinishRoad(roadTransform);
}

engine::Transform* LevelController::GetNextRoad(const engine::Transform* curRoad) {
  const EnvironmentController* env = Environment();
  return env != nullptr ? env->GetNextRoad(curRoad) : nullptr;
}

// Goes through the spawner's cars and stops at the first one that passes both distance tests. A
// null car or one without a road has nothing to wait for.
bool LevelController::IsOtherFinishingMovableClose(const MovableController* current) {
  if (current == nullptr || !current->Road) return false;
  // Cars on another road are skipped below, so this one finish position serves both distances.
  const engine::Vector3 finish = GetFinishPosition(current->Road.Get());
  const float currentToFinish = engine::Vector3::Distance(current->Position(), finish);
  for (const auto& car : LevelObjectsSpawner::movables) {
    const MovableController* other = car.Get();
    if (other == nullptr || other == current || !other->IsFinishing || other->IsWaitingForOtherCarToPass ||
        other->Road.Get() != current->Road.Get())
      continue;
    // With the other car 10 from the finish and 4 long, the limit is 14: a current car at 15 skips
    // it, one at 13 goes on to the gap test.
    const float otherToFinish = engine::Vector3::Distance(other->Position(), finish);
    if (currentToFinish > otherToFinish + static_cast<float>(other->Length())) continue;  // it is well behind us
    // Whole-number halving, as the lengths are whole cells.
    const int32_t gap = (other->Length() + current->Length()) / 2 + 5;
    // Lengths 4 and 3 give 7 / 2 = 3, plus 5 makes a gap of 8. A distance of 7.9 returns true, and
    // exactly 8 does not.
    if (engine::Vector3::Distance(current->Position(), other->Position()) < static_cast<float>(gap)) return true;
  }
  return false;
}

void LevelController::MovableFinished(MovableController* movable) {
  if (movable == nullptr) return;
  movable->Disable();
  if (CarScanner* scanner = CarScanner::Instance()) scanner->Forget(movable);
}

// ---- wins ----

void LevelController::FinishLevel() {
  // Comes before the board test, so on the road grid this is the whole effect and the win is not
  // booked from here.
  UITouchHandler::Enabled = false;
  if (!OnSwipeBoard()) return;
  // Without an instance the props cannot be animated out, so the win is booked directly.
  if (LevelController* self = instance()) self->StartRoutine(self->FinishEscapse());
  else OnWin_CurrentMode();
}

// Both hides are started before the first await, so they run together and the wait lasts as long
// as the longer one.
engine::Routine LevelController::FinishEscapse() {
  engine::RoutineHandle obstacles = StartRoutine(LevelObjectsSpawner::HideBounceObstacles(true));
  engine::RoutineHandle humans = StartRoutine(LevelObjectsSpawner::HideBounceHumans(true));
  co_await obstacles;
  co_await humans;
  OnWin_CurrentMode();
}

// Order matters: the reward is settled first because the dialog needs its amount, and the profile
// is saved last. A missing dialog drops the display steps, but rewards are still paid and saved.
void LevelController::OnWin_CurrentMode() {
  UIDialogController* dialogs = UIDialogController::Instance();
  WinDialog* dialog = dialogs ? dialogs->GetDialog<WinDialog>(true) : nullptr;
  // The surroundings' coin flight reports to the dialog of this win.
  if (EnvironmentController* environment = Environment()) environment->winDialog = dialog;
  // Pays the coins even without a dialog; false and -1 tell the dialog that no environment was
  // unlocked.
  auto initCoins = [dialog](EGameMode mode) {
    const int32_t amount = OnWin_AddCoin(mode);
    if (dialog) dialog->Init(false, -1, amount);
  };
  const EGameMode mode = GameController::Session().GameMode;
  const ModeRules& rules = ModeRules::Current();
  switch (rules.pay) {
    case WinPay::GiftBar: {
      // The boss level moves on here, in the win that leads to a Boss level; OnWin_BossMode leaves
      // CurrentLevelBoss unchanged.
      if (GameConfig::GetNextGameMode() == EGameMode::Boss) Profile().CurrentLevelBoss += 1;
      const ClassicGift gift = OnWin_ClassicMode();
      if (dialog) dialog->Init(gift.isEnviUnlock, gift.enviUnlockID, gift.coinGetImmediatelyAfterWin);
      break;
    }
    case WinPay::Multiplied:
    case WinPay::Flat:
      // The mode's own step runs before the coins, so its counters and records are up to date when
      // the payout is made.
      if (rules.onWin != nullptr) rules.onWin();
      initCoins(mode);
      break;
    case WinPay::None: break;
  }
  ChallengeController::UpdateChallengesState();
  // A timed mode needs just the config switch; other modes also need IsCanShowInterstitial to
  // agree for the current classic level.
  const bool interFirst = GameConfig::IsShowInterFirst() &&
                          (rules.timed || GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic));
  if (interFirst) {
    // The delayed calls run after this function has returned. The dialog is therefore held by a
    // Ref, and mode and placement are copied so that a session changed meanwhile does not alter
    // the ad report.
    engine::Ref<WinDialog> shown(dialog);
    const char* placement = rules.winInterstitial;
    engine::DelayedCall(kWinDialogDelay, [shown, mode, placement] {
      ShowWinDialog(shown.Get());
      engine::DelayedCall(kInterstitialAfterWinDialog, [mode, placement] {
        Dravolin::AdsManager::ShowInterstitial([](bool) {}, placement, Utils::ToStringCustom(mode));
      });
    });
  } else {
    ShowWinDialog(dialog);
  }
  ReportBlackHoleBooster();
  // Runs at once even when the dialog is still waiting for its delay, so the rewards are saved
  // before it opens.
  Profile().Save();
}

void LevelController::ShowWinDialog(WinDialog* dialog) {
  if (dialog != nullptr) dialog->Show();
}

void LevelController::ReportBlackHoleBooster() {
  if (BlackHoleBooster::usesCounter > 0) {
    const EGameMode mode = GameController::Session().GameMode;
    // Modes whose row does not set reportsClassicLevel send the boss level number, whatever the
    // mode.
    const int32_t level = ModeRules::Current().reportsClassicLevel ? Profile().CurrentlevelClassic : Profile().CurrentLevelBoss;
    FirebaseAnalyticsController::LogEventParams(
        "use_booster_blackhole", {{"use_blackhole", int64_t{BlackHoleBooster::usesCounter}},
                                  {"level", int64_t{level}},
                                  {"level_mode", std::string(ModeName(mode))},
                                  {"buy_blackhole", std::string(BlackHoleBooster::boughtBlackHole ? "True" : "False")}});
  }
  // Runs whether or not an event was sent, so one level's booster use is not counted towards the
  // next.
  BlackHoleBooster::ResetParams();
}

// Moves the gift bar by one and pays when it is full. With a maximum of 5, a win that brings
// progress to 4 returns the defaults: no unlock, -1 and 0 coins. The next one empties the bar and
// gives an environment or coins.
LevelController::ClassicGift LevelController::OnWin_ClassicMode() {
  ClassicGift gift;
  UserProfileData& p = Profile();
  p.AddGiftProgress(1);
  const GameDefinesData* defines = GameDefinesData::Ins();
  // Without loaded defines, a default-built GameDefinesData supplies the limit.
  const int32_t max = defines ? defines->MaxGiftProgress() : GameDefinesData{}.MaxGiftProgress();
  if (p.giftProgress >= max) {
    // Counted before CheckUnlockEnvi, so that check runs with this gift included.
    p.NumGiftReceived += 1;
    p.giftProgress = 0;
    gift.isEnviUnlock = ShopController::CheckUnlockEnvi();
    if (gift.isEnviUnlock) {
      ShopSave* shop = ShopSave::Ins();
      const std::vector<int32_t> locked = shop ? shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox) : std::vector<int32_t>{};
      // A missing shop save yields an empty list, so shop is not null inside this branch.
      if (!locked.empty()) {
        gift.enviUnlockID = locked.front();
        shop->AddEnviToUnlockWaitlist(gift.enviUnlockID);
        shop->EnviUnlockScreen += 1;
      } else {
        // No gift-box environment is left to unlock, so the flag is taken back and the dialog gets
        // a coin reward instead.
        gift.isEnviUnlock = false;
        gift.coinGetImmediatelyAfterWin = OnWin_AddCoin(EGameMode::Classic);
      }
      // The count restarts whether the unlock turn ended in an environment or in coins; an
      // ordinary coin gift keeps it.
      p.NumGiftReceived = 0;
    } else {
      gift.coinGetImmediatelyAfterWin = OnWin_AddCoin(EGameMode::Classic);
    }
  }
  if (ChallengeSave* challenges = ChallengeSave::Ins()) challenges->CheckDoneTutorial();
  return gift;
}

void LevelController::OnWin_EscapseMode() {
  MarkBossWon();
  const int32_t level = Profile().CurrentLevelChallenge;
  if (ChallengeSave* challenges = ChallengeSave::Ins())
    challenges->Save(Game::Challenge::State::Win, GameController::Session().ChallengeDifficulty, level);
  TutorialController::Active = false;
  const bool hard = GameController::Session().ChallengeDifficulty == ChallengeDifficulty::Hard;
  // The level is saved as it stands but reported one higher, so a stored 4 is sent as level 5.
  FirebaseAnalyticsController::LogEventParams(hard ? "AdvancedChallengeComplete" : "ClassicChallengeComplete",
                                              {{"level", int64_t{level + 1}}});
  FirebaseAnalyticsController::LogEventByteBrew("ChallengeComplete", nullptr);
}

void LevelController::OnWin_BossMode() {
  MarkBossWon();
  UserProfileData& p = Profile();
  const int32_t level = p.CurrentLevelBoss + 1;
  FirebaseAnalyticsController::LogEventParams("HardLevelComplete", {{"level", int64_t{level}}});
  const AnalyticsValues values = {{"level", level}};
  FirebaseAnalyticsController::LogEventByteBrew("HardLevelComplete", &values);
  p.LastLevelClassicCompletedBossMode = p.CurrentlevelClassic;
  p.BossWins += 1;
  // Saves the boss record right away. When this runs as a row's onWin, the coins are added
  // afterwards and covered by the save in OnWin_CurrentMode.
  p.Save();
}

void LevelController::OnWin_FindcarMode() {
  GameController* game = GameController::Instance();
  // A raised flag costs the no-hit task point and is cleared for the next level. With the flag
  // down, or without a game controller, the point is given.
  if (game != nullptr && game->isLeveBumCar) game->isLeveBumCar = false;
  else if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL_NO_HIT, 1);
  StopCountDown();
  // Reported as stored, without the extra one that the boss and challenge events add.
  const int32_t level = Profile().CurrentLevelFindCar;
  FirebaseAnalyticsController::LogEventParams("FindComplete", {{"level", int64_t{level}}});
  const AnalyticsValues values = {{"level", level}};
  FirebaseAnalyticsController::LogEventByteBrew("FindComplete", &values);
}

int32_t LevelController::OnWin_AddCoin(EGameMode mode) {
  UIDialogController* dialogs = UIDialogController::Instance();
  WinDialog* dialog = dialogs ? dialogs->GetDialog<WinDialog>(true) : nullptr;
  // An open dialog both records and returns the base amount; otherwise the static table value of
  // WinDialog is used.
  const int32_t amount = dialog ? dialog->SetAndGetCoinBase(mode) : WinDialog::BaseCoinReward(mode);
  // The row is looked up by the mode passed in, not the session's mode, so gift coins from
  // OnWin_ClassicMode follow the Classic row.
  const PlaySession& session = GameController::Session();
  // A first-win-only level's coins were paid with its claim when the win was booked.
  if (!ModeRules::Of(mode, session.GameType).paysFirstWinOnly) Profile().AddCoins(amount, false, true, false);
  // Also reached by first-win-only modes, so the event is sent and the amount returned even when
  // no coins were added above.
  FirebaseAnalyticsController::LogEventCoinSource(
      amount, ModeRules::Of(mode, session.GameType).ClaimSource(session.ChallengeDifficulty));
  return amount;
}

// ---- transcript ----

void LevelController::MarkLevelStart(int32_t index, bool replay) {
  levelInPlay_ = true;
  // Kept because the revive and end marks are given no index of their own.
  levelIndex_ = index;
  WriteLevel(replay ? "replay" : "start", index);
}

// Relies on MarkLevelEnd clearing just the flag and leaving levelIndex_ in place.
void LevelController::MarkLevelRevived() {
  levelInPlay_ = true;
  WriteLevel("revive", levelIndex_);
}

// The flag is cleared on the first call, so an end reported twice writes a single line: start 7,
// win, win gives "start" and one "win".
void LevelController::MarkLevelEnd(bool won) {
  if (!levelInPlay_) return;
  levelInPlay_ = false;
  WriteLevel(won ? "win" : "lose", levelIndex_);
}

}  // namespace Vexlo
