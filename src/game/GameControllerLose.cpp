// The game controller's budgets, move count-down, level countdown, the gathering of lose reasons
// into one fail dialog, and the hint hand of the swipe board.
#include <algorithm>
#include <string>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "busout/GameBusOutManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/ModeRules.h"

#include <algorithm>

#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "game/LevelController.h"
#include "live/ChallengeSave.h"
#include "roadgrid/GameQZManager.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/HintPacer.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

// Time WaitToSumLoseReason keeps collecting further lose reasons after the first, so that losses
// close together end in one dialog.
constexpr float kGatherSeconds = 2.0f;
constexpr float kHudFadeTime = 0.25f;
constexpr float kBossSecondsPerCar = 10.0f;
constexpr int32_t kBossExtraMoves = 15;
constexpr const char* kBoosterAdDialog = "RewardAdsBoosterDialog";

UserProfileData& Profile() { return *UserProfileData::Ins(); }


void FadeHudOut() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeTime);
}

// Polled by IECountdownGameMode every frame: the clock stands still while this dialog is up.
// Without a dialog controller it counts as not showing.
bool BoosterAdDialogShowing() {
  UIDialogController* dialogs = UIDialogController::Instance();
  return dialogs != nullptr && dialogs->IsShowed(kBoosterAdDialog);
}

std::shared_ptr<Dravolin::Level> CurrentBossLevel() {
  return GameController::GetGameLevelBossFromDataStatic(Profile().CurrentLevelBoss);
}

}  // namespace

// ---- budgets ----

void GameController::SetupBeforePlayGameMode() {
  isLeveBumCar = false;
  UITouchHandler::IsFirstMove = true;
  // A mode with its own set-up takes care of its budget there, so the switch below is not reached.
  if (void (*setUp)() = ModeRules::Current().playSetUp) {
    setUp();
    return;
  }
  switch (ModeRules::Current().budget) {
    case LevelBudget::LevelMoves:
      moveLeft = LevelController::CurrentLevel ? LevelController::CurrentLevel->moves : 0;
      isUseMovesLevel = true;
      return;
    case LevelBudget::ChallengeTime:
      // Stopping comes first because a finished countdown keeps its handle, and StartCountDown
      // starts nothing while there is one. The clock is only filled here, not started.
      StopCountDown();
      TimeLeft = Duration = static_cast<float>(GameConfig::GetTimeLeftChallenge(Session().ChallengeDifficulty));
      return;
    case LevelBudget::None: return;
    // Only the classic budget leaves the switch and goes on to the code below it; the other cases
    // return.
    case LevelBudget::ClassicMoves: break;
  }
  SetMovesClassicMode();
  // The classic HUD group counts moves exactly when the level has a budget.
  isUseMovesLevel = moveLeft > 0;
  if (Session().GameType == EGameType::MSL) {
    // A stage brings its own time with the multi-stage board; the last level's countdown must not run on.
    StopCountDown();
  }
}

// Moves and time are worked out before the HUD call because SetupBossGroup is handed both values.
// StopCountDown ends an old countdown but leaves TimeLeft as SetTimeBossMode has just set it.
void GameController::SetupBossMode() {
  GameQZManager* roadGrid = GameQZManager::Ins();
  moveLeft = roadGrid ? roadGrid->GetCurrentLevelMoves() : 0;
  SetTimeBossMode();
  isLeveBumCar = false;
  isWinCurrentLevelBoss = false;
  StopCountDown();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetupBossGroup(GetCurrentLevelId(), moveLeft, TimeLeft);
  isUseMovesLevel = moveLeft > 0;
}

void GameController::SetTimeBossMode() {
  std::shared_ptr<Dravolin::Level> level = CurrentBossLevel();
  if (!level) {
    // A missing level leaves the level without a clock rather than stopping the game.
    TimeLeft = Duration = 0;
    engine::Log::Error("Boss Level Is Null");
    return;
  }
  // A level without an object list counts as having no cars. With 12 movable objects the clock
  // gets 10 * 12 = 120 seconds.
  const size_t cars = level->movableObjects ? level->movableObjects->size() : 0;
  TimeLeft = Duration = kBossSecondsPerCar * static_cast<float>(cars);
}

void GameController::SetMovesBossMode() {
  std::shared_ptr<Dravolin::Level> level = CurrentBossLevel();
  if (!level) {
    moveLeft = 0;
    engine::Log::Error("Boss Level Is Null");
    return;
  }
  // CtaCount is read from BossLevel, hence the cast: a count of 20 gives 20 + 15 = 35 moves. A
  // level of another type keeps its own move number.
  if (auto* boss = dynamic_cast<const Dravolin::BossLevel*>(level.get())) moveLeft = boss->CtaCount + kBossExtraMoves;
  else moveLeft = level->moves;
}

void GameController::SetMovesClassicMode() { moveLeft = Session()._curLevelClassic ? Session()._curLevelClassic->moves : 0; }

void GameController::ResetVariables() {
  isWinCurrentLevelBoss = false;
  StopCountDown();
}

// Only modes with a challenge clock have something to restart here. The countdown must be stopped
// before it is started again, or StartCountDown would find the old handle and leave it in place.
void GameController::RestartGame() {
  if (ModeRules::Current().budget != LevelBudget::ChallengeTime) return;
  StopCountDown();
  TimeLeft = Duration = static_cast<float>(GameConfig::GetTimeLeftChallenge(Session().ChallengeDifficulty));
  StartCountDown();
}

// ---- moves ----

int32_t GameController::AddMove(int32_t amount, bool) {
  // Levels that do not count moves leave here, so a call on them neither changes moveLeft nor
  // begins a loss check.
  if (!isUseMovesLevel) return 0;
  // With 3 moves left, an amount of -1 gives 2 and returns at once. With 1 left the sum is 0, and
  // a sum below 0 is stored as 0 too; both go on to the loss check.
  const int32_t sum = moveLeft + amount;
  moveLeft = sum > 0 ? sum : 0;
  if (sum > 0) return moveLeft;
  // Clock and board are stopped at once, but the verdict waits: cars already driving may still
  // decide the level, and IECheckLoseOutOfMove watches them.
  StopCountDown();
  LevelObjectsSpawner::SetInteractables(false);
  const Dravolin::Level* level = LevelController::CurrentLevel.get();
  if (level != nullptr && level->IsUsingMove() && ModeRules::Current().fadesHudWhenMovesSpent)
    FadeHudOut();
  // One check at a time: a second would report the same spent budget twice.
  if (!IsCheckingLoseOutOfMove) StartRoutine(IECheckLoseOutOfMove());
  return 0;
}

// Looks once per frame until no car moves or a check is forced, then judges a single time.
// IsCheckingLoseOutOfMove covers the whole wait: AddMove reads it to avoid a second check, and
// WaitToSumLoseReason holds the fail dialog back until it clears.
engine::Routine GameController::IECheckLoseOutOfMove() {
  IsCheckingLoseOutOfMove = true;
  while (true) {
    if (IsForceToCheckLoseNow) {
      // The request is used up here, so the next check waits for its cars again.
      IsForceToCheckLoseNow = false;
      break;
    }
    if (!LevelObjectsSpawner::IsAnyCarMoving()) break;
    co_await engine::NextFrame();
  }
  // The verdict must come before the flag is cleared: an OutOfMove reason is then already in the
  // list when WaitToSumLoseReason goes on.
  CheckLoseOutOfMoves();
  IsCheckingLoseOutOfMove = false;
}

// Tests the live cars for one common state. With no live car both flags stay true and nothing is
// lost. With two standing cars and one finishing car, both flags turn false and the level is lost,
// provided the mode agrees.
void GameController::CheckLoseOutOfMoves() {
  bool allFinishing = true, allMoving = true;
  for (auto& ref : LevelObjectsSpawner::movables) {
    const MovableController* car = ref.Get();
    if (car == nullptr) continue;
    allFinishing = allFinishing && car->IsFinishing;
    allMoving = allMoving && car->isMoving;
  }
  // The mode's own test can only hold the loss back; when it returns true, or there is none, the
  // car states decide.
  bool (*loses)() = ModeRules::Current().outOfMovesLoses;
  if (loses != nullptr && !loses()) return;
  if (!allFinishing && !allMoving) GameOver(FailDialog::LoseReason::OutOfMove);
}

// ---- countdown ----

void GameController::StartCountDown() {
  const ModeRules& rules = ModeRules::Current();
  if (!rules.countdown) return;
  // The first normal challenge level is the challenge's tutorial: it runs without a clock.
  if (rules.budget == LevelBudget::ChallengeTime && Session().ChallengeDifficulty == Vexlo::ChallengeDifficulty::Normal &&
      Profile().CurrentLevelChallenge == 0)
    return;
  // Clearing the pause here means that a call during a paused countdown resumes it, while the
  // handle test below prevents a second one.
  isCounting = true;
  _isTimerCountdownPaused = false;
  // A timed-out countdown keeps its handle until stopped: starting it again would lose the level twice.
  if (!countDownCorou.IsRunning() && !countDownCorou.IsFinished()) countDownCorou = StartRoutine(IECountdownGameMode());
}

// Clearing the handle is what allows StartCountDown to start a new routine. TimeLeft is kept, so a
// restart without a refill goes on from the same second. Without a handle nothing changes,
// isCounting included.
void GameController::StopCountDown() {
  if (!countDownCorou) return;
  isCounting = false;
  engine::Routines::Stop(countDownCorou);
  countDownCorou = {};
}

// Sets flags only: the routine lives on and skips its time step while paused, so TimeLeft keeps
// its value.
void GameController::PauseCountDown(bool paused) {
  _isTimerCountdownPaused = paused;
  isCounting = !paused;
}

namespace {

// The running clock of the mode: the HUD's in challenge and boss play, the variant panels' otherwise.
void WriteTimer(HudLabel label, float seconds) {
  GameUIController* hud = GameUIController::Ins();
  if (hud == nullptr) return;
  switch (label) {
    case HudLabel::Challenge:
    case HudLabel::Boss: hud->SetTimerText(seconds); break;
    case HudLabel::FindCar:
      if (hud->FindCarUI) hud->FindCarUI->SetTimerText(seconds);
      break;
    case HudLabel::Msl:
      if (hud->MslUI) hud->MslUI->SetTimerText(seconds);
      break;
    // Modes with another label have no clock text to write; their time runs down all the same.
    default: break;
  }
}

}  // namespace

engine::Routine GameController::IECountdownGameMode() {
  // The mode stays for the level's countdown: its timer label is looked up once, not per frame.
  const HudLabel label = ModeRules::Current().timeLabel;
  if (!isCounting) co_await engine::NextFrame();
  while (TimeLeft > 0) {
    // A paused frame is dropped, not owed: after a five-second pause TimeLeft is what it was
    // before.
    if (!_isTimerCountdownPaused && !BoosterAdDialogShowing()) {
      TimeLeft -= engine::Time::deltaTime;
      // Clamped before the timer is written, so the player does not see a negative time: 0.01 left
      // minus a 0.02 frame would be -0.01 and is shown as 0. The interactables go off in this same
      // frame, one frame ahead of GameOver.
      if (TimeLeft <= 0) {
        TimeLeft = 0;
        LevelObjectsSpawner::DisableInteractables();
      }
      WriteTimer(label, TimeLeft);
    }
    co_await engine::NextFrame();
  }
  isCounting = false;
  // A boss level that is already won must not be lost afterwards by its clock running out.
  if (!isWinCurrentLevelBoss) GameOver(FailDialog::LoseReason::TimeOut);
}

// Holds the clock back until spawning is over, so the player loses no time to cars still being
// placed.
engine::Routine GameController::IERestartCountDown() {
  while (LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  StartCountDown();
}

// Stores a hit twice over: as objects in the two collider lists, and as a component pair in the
// books of both variants. DestroyCollisionPair later works from these pairs.
void GameController::SetCollisionPair(engine::GameObject* human, engine::GameObject* car) {
  if (human == nullptr || car == nullptr) return;
  auto addOnce = [](std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object) {
    // Keeps each object once per list: a car that hits two pedestrians adds two humans but one
    // car.
    if (std::none_of(list.begin(), list.end(), [object](const auto& hit) { return hit.Get() == object; }))
      list.emplace_back(object);
  };
  addOnce(humanColliders, human);
  addOnce(movableColliders, car);
  auto* pedestrian = human->GetComponent<HumanController>();
  auto* movable = car->GetComponent<MovableController>();
  GameControllerFindCar::CollisionPairs.AddPair(movable, pedestrian);
  GameControllerFTEC::CollisionPairs.AddPair(movable, pedestrian);
}

void GameController::ClearCollisionPair() {
  humanColliders.clear();
  movableColliders.clear();
  GameControllerFindCar::CollisionPairs.Clear();
  GameControllerFTEC::CollisionPairs.Clear();
}

namespace {

// No other live car covers a cell of the record: the hit car can come back onto its own cells.
bool RecordCellsFree(const MovableController& hit) {
  const int32_t rows = MovableController::BoardHeight();
  for (const Vector2Int cell : hit.Data.Cells()) {
    // Rows are counted from the far edge while z grows towards it, hence the subtraction. On a
    // board of 10 rows, cell (2, 3) has its centre at x = 2.5 and z = 10 - 3 - 0.5 = 6.5.
    const engine::Vector3 centre(static_cast<float>(cell.x) + 0.5f, 0.5f, static_cast<float>(rows - cell.y) - 0.5f);
    const engine::Bounds box(centre, {0.8f, 0.8f, 0.8f});
    for (const auto& ref : LevelObjectsSpawner::movables) {
      const MovableController* other = ref.Get();
      // One covered cell is enough to refuse. The hit car itself and cars that are finishing do
      // not count as blocking.
      if (other != nullptr && other != &hit && !other->IsFinishing && other->ColliderBounds().Intersects(box)) return false;
    }
  }
  return true;
}

}  // namespace

void GameController::DestroyCollisionPair() {
  // SetCollisionPair writes each pair to both books, so reading one of them is enough.
  const CollisionPair& book = GameControllerFTEC::CollisionPairs;
  for (const auto& [human, cars] : book.Humans())
    if (HumanController* hit = HitRevive::LiveHuman(human)) {
      // The reset comes before the removal because it takes its data from the very human that is
      // about to be removed.
      StartRoutine(LevelObjectsSpawner::ResetHuman(hit->humanData));
      LevelObjectsSpawner::RemoveHuman(hit, true);
    }
  // A knocked car comes back onto its own cells; when another car has taken them it stays off the board.
  for (const auto& [car, humans] : book.Cars())
    if (MovableController* hit = HitRevive::LiveCar(car)) {
      if (RecordCellsFree(*hit)) LevelObjectsSpawner::ResetCar(hit);
      LevelObjectsSpawner::RemoveCar(hit, true);
    }
  // Must follow both loops: book is a reference to the pairs emptied here.
  ClearCollisionPair();
  for (const auto& ref : LevelObjectsSpawner::humans)
    if (HumanController* human = ref.Get()) human->StartMoving();
  LevelObjectsSpawner::ResetInteractables();
}

// ---- losses ----

const char* GameController::LoseReasonText(FailDialog::LoseReason reason) {
  switch (reason) {
    case FailDialog::LoseReason::TimeOut: return "time_out";
    case FailDialog::LoseReason::OutOfMove: return "out_of_move";
    case FailDialog::LoseReason::HitCar: return "hit_car";
    case FailDialog::LoseReason::ParkingSpaceFull: return "Bus_Out_Lose";
    case FailDialog::LoseReason::HitHuman: break;
  }
  return "hit_human";
}

void GameController::GameOver(FailDialog::LoseReason reason) {
  // During an exit nothing at all happens; during a replay only touch input is switched off, and
  // no reason is recorded.
  if (LevelController::isExiting) return;
  UITouchHandler::Enabled = false;
  if (LevelController::isReplaying) return;
  if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->ChangeStateIsLose();
  FadeHudOut();
  LevelObjectsSpawner::SetInteractables(false);
  // Each loss is added, but only the first starts the gathering. If time runs out and a car is hit
  // a second later, the dialog gets both reasons while analytics gets the time-out.
  loseReasons.push_back(reason);
  if (GameOverCorou.IsRunning()) return;
  GameOverCorou = StartRoutine(WaitToSumLoseReason(reason));
  // A bus-out loss completes inside the start; its finished handle must not look like a gathering.
  if (GameOverCorou.IsDone()) GameOverCorou = {};
}

// Calls off a gathering before its dialog opens. The reasons are dropped so that they cannot turn
// up in the next fail dialog. Touch input and interactables, which GameOver switched off, are not
// restored here.
void GameController::StopCheckingLose() {
  if (!GameOverCorou.IsRunning()) return;
  engine::Routines::Stop(GameOverCorou);
  loseReasons.clear();
  GameOverCorou = {};
}

bool GameController::HasSpentMoveBudget() const {
  // The rule, not the drawn budget: a car's reset can make a level with no budget count moves.
  if (const GameQZManager* roadGrid = GameQZManager::Ins()) return roadGrid->RuleGame().IsLose();
  const Dravolin::Level* level = LevelController::CurrentLevel.get();
  // A level with 0 moves has no budget, so a moveLeft of 0 says nothing there. With a budget of 12
  // and moveLeft at 0 it is spent.
  return level != nullptr && level->moves > 0 && moveLeft <= 0;
}

engine::Routine GameController::WaitToSumLoseReason(FailDialog::LoseReason first) {
  // Modes that lose at once skip every wait below, so the routine runs to its end within
  // StartRoutine and GameOver gets back a finished handle.
  if (!ModeRules::Current().losesAtOnce) {
    float counted = 0;
    while (counted < kGatherSeconds) {
      // Frames during an ad add nothing to the two seconds, and the abort flags are not looked at
      // until the ad is over.
      if (Session().IsInWatchingAds) {
        co_await engine::NextFrame();
        continue;
      }
      if (LevelController::isExiting || LevelController::isReplaying || Session().IsStopCheckingLose) {
        // The stop request is used up here; left standing, it would also cancel the next loss.
        Session().IsStopCheckingLose = false;
        engine::Log::Info("[lose] break");
        loseReasons.clear();
        GameOverCorou = {};
        co_return;
      }
      counted += engine::Time::deltaTime;
      co_await engine::NextFrame();
    }
    while (IsCheckingLoseOutOfMove) co_await engine::NextFrame();
    // An empty handle means the gathering was called off, so no dialog may follow.
    if (!GameOverCorou) {
      engine::Log::Info("[lose] null");
      co_return;
    }
    const bool listed =
        std::find(loseReasons.begin(), loseReasons.end(), FailDialog::LoseReason::OutOfMove) != loseReasons.end();
    // Covers a level that ended for another reason, such as a hit on the last move: the spent
    // budget is added too, unless it is already listed.
    if (!listed && ModeRules::Current().Loses(FailDialog::LoseReason::OutOfMove) && HasSpentMoveBudget())
      loseReasons.push_back(FailDialog::LoseReason::OutOfMove);
  }
  OnLoseGathered(first);
  loseReasons.clear();
  GameOverCorou = {};
}

// The first reason goes to analytics, the full list to the dialog. The loss is marked and logged
// even when there is no dialog controller to show it.
void GameController::OnLoseGathered(FailDialog::LoseReason first) {
  if (const auto onLose = ModeRules::Current().onLose) onLose();
  LevelController::MarkLevelEnd(false);
  FirebaseAnalyticsController::LogEventLevelEnd(false, LoseReasonText(first));
  StopAndDestroyHandHint();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (FailDialog* dialog = dialogs ? dialogs->GetDialog<FailDialog>(true) : nullptr) dialog->ShowWithParams(loseReasons);
}

// ---- swipe-board win step ----

void GameController::FinishLevel() {
  // With this off, PlayHandHint returns at once, so no new hint hand starts on a finished level.
  isUsingHint = false;
  Dravolin::AdsManager::RequestAdsInGame();
  Session().WinStage = true;
  GameAudioController::VibrateLevelFinish();
  LevelController::MarkLevelEnd(true);
  if (Session().isSKipLevel) FirebaseAnalyticsController::LogEventLevelEnd(true, "skip_level");
  else FirebaseAnalyticsController::LogEventLevelEnd(true);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleHintSkip(false);
  FadeHudOut();
}

#ifdef VEXLO_DEV_TOOLS
void GameController::CheatWin() {
  switch (ModeRules::Current().board) {
    case ModeBoard::SwipeBoard:
      // Must be set before FinishLevel, which reads it to log the win as "skip_level".
      Session().isSKipLevel = true;
      if (LevelController* level = LevelController::instance()) level->StartRoutine(LevelObjectsSpawner::HideBounceCars(false));
      FinishLevel();
      LevelController::FinishLevel();
      break;
    case ModeBoard::BusOut:
      if (GameBusOutManager* busOut = GameBusOutManager::Ins()) busOut->FinishLevel();
      break;
    case ModeBoard::RoadGrid:
    case ModeBoard::None:
      if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.5f);
      if (GameQZManager* board = GameQZManager::Ins()) board->FinishLevel();
      break;
  }
}
#endif

// ---- hint hand ----

namespace {

TutorialInfo::SwipeDirection HintSwipe(EMoveDirection direction) {
  switch (direction) {
    case EMoveDirection::Left: return TutorialInfo::SwipeDirection::Left;
    case EMoveDirection::Up: return TutorialInfo::SwipeDirection::Top;
    case EMoveDirection::Down: return TutorialInfo::SwipeDirection::Down;
    // Right and any value not listed above end up here.
    default: return TutorialInfo::SwipeDirection::Right;
  }
}

}  // namespace

void GameController::StopAndDestroyHandHint() {
  // The hinted car is forgotten even when there is no controller or hand to stop.
  Session()._hintCarCurr = nullptr;
  if (GameController* game = Instance(); game != nullptr && game->_tutorialHand) game->_tutorialHand->StopAndDestroy();
}

void GameController::PlayHandHint() {
  if (!isUsingHint) return;
  // The old hand and the old search both go first: a search still running could finish later and
  // point at a car from an outdated board.
  StopAndDestroyHandHint();
  if (_checkHint.IsRunning()) engine::Routines::Stop(_checkHint);
  _checkHint = StartRoutine(IECheckHint());
}

engine::Routine GameController::IECheckHint() {
  if (!Session().gameLogic) co_return;
  // Holding a share of its own keeps the logic alive through the search, even if the session
  // changes to another one meanwhile.
  std::shared_ptr<PGameLogic> logic = Session().gameLogic;
  std::vector<PHintInfo> found;
  // Copies the steps into a local of this routine, which outlives the awaited search; the session
  // gets them only once the search is over.
  std::function<void(const std::vector<PHintInfo>&)> keep = [&found](const std::vector<PHintInfo>& steps) { found = steps; };
  co_await HintPacer::CheckHint(*logic, keep);
  PlaySession& session = Session();
  session._hintCurr = std::move(found);
  // No step, or a first step without a car, ends here with no hand shown.
  if (session._hintCurr.empty() || !session._hintCurr.front().Car) co_return;
  if (_tutorialHand) _tutorialHand->Show(true);
  // The search returns its own kind of car, so the id is used to find the one on the board. If
  // that is gone, no swipe is played.
  session._hintCarCurr = LevelObjectsSpawner::GetCarById(session._hintCurr.front().Car->CarIdForHint);
  if (session._hintCarCurr && _tutorialHand)
    _tutorialHand->PlayAction(session._hintCarCurr.Get(), HintSwipe(session._hintCurr.front().MoveDirection));
}

}  // namespace Vexlo
