// Losses and wins of a level: the budgets per mode, the countdown, the gathering of lose reasons
// into one fail dialog, and the per-mode win bookkeeping with the win dialog and its interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/BlackHoleBooster.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "app/LevelClassicSystem.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopSave.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"
#include "swipeboard/SwipeBoardTemplates.h"
#include "app/GameScenes.h"
#include "ui/FailDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace losetest {

using namespace Vexlo;
using Reason = FailDialog::LoseReason;
using Reasons = std::vector<Reason>;

/// A swipe-board level with the given move budget and `cars` upright short cars side by side.
std::shared_ptr<Dravolin::Level> LevelWith(int moves, int cars = 1) {
  auto level = std::make_shared<Dravolin::Level>();
  // Zero moves stands for a level without a move budget; the tests below rely on that to get
  // levels that do not count moves.
  level->moves = moves;
  level->movableObjects = std::vector<Dravolin::MovableObjectData>(static_cast<size_t>(cars));
  int32_t x = 0;
  for (auto& car : *level->movableObjects) {
    car.element._nameType = "CarShort";
    car.element.fieldElement.size = {2, 3};
    car.position = {x, 0};
    // The step equals the car's width of 2, so neighbours touch without overlapping: three cars
    // stand at x = 0, 2 and 4.
    x += 2;
  }
  return level;
}

// Builds a scene with the managers a level needs and lets the tests drive it by hand: they report
// a loss or a win, run a number of frames, then read the dialogs, the profile and the transcript.
// Frames count as 1/60 s, so the two-second gathering of lose reasons takes 120 of them. Much of
// the state is static and outlives a single case, which is why cases reset it themselves.
class LoseFlowTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    RegisterDialogsOfEverySubsystem();
    profile = UserProfileData::Ins();
    engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    dialogs = UIDialogController::CreateManagerObject();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    flow = engine::GameObject::Create("Flow")->AddComponent<LevelController>();
    RegisterSwipeBoardTemplates();
    // LevelWith names its cars CarShort, and that name is the key of this pool. The template comes
    // from the first car set of the shop, so SpawnCars has an object to build them from.
    LevelPoolHandler::movablePools["CarShort"].templateName = ShopDatabase::Ins()->_carEscapeData[0].movableSceneObjects[0];
  }
  // Passing false must not create the dialog: the tests read null as "never opened". After a Hide
  // the pointer may still be set, so a test that needs to know whether it is on screen also asks
  // IsShowed.
  FailDialog* Fail() { return dialogs->GetDialog<FailDialog>(false); }
  WinDialog* Win() { return dialogs->GetDialog<WinDialog>(false); }
  // Compares whole transcript lines, so the text must match exactly, and counts from the last
  // Transcript::Clear.
  static int Count(const std::string& line) {
    auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  /// The analytics events of that name, in order.
  std::vector<nlohmann::ordered_json> Named(const std::string& service, const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : Events(service))
      if (e["event"] == name) out.push_back(e);
    return out;
  }
  /// Hides the fail dialog and drops any gathering, ready for the next case.
  void Clear() {
    // The gathering stops before the dialog is hidden, so no pending reason can open it again in
    // the next case. Clearing the transcript last also drops the lines written by the hide and
    // lets Count start from zero.
    game->StopCheckingLose();
    if (FailDialog* d = Fail()) d->Hide();
    engine::Transcript::Clear();
  }
  // Set anew by SetUp for each test. The fixture only borrows these pointers and deletes none of
  // them.
  UserProfileData* profile = nullptr;
  UIDialogController* dialogs = nullptr;
  GameController* game = nullptr;
  LevelController* flow = nullptr;
};

// ---- gathering ----

TEST_F(LoseFlowTest, ReasonsWithinTwoSecondsShareOneDialog) {
  struct Case { int gapFrames; Reasons expected; };
  for (const Case& c : std::vector<Case>{{114, {Reason::HitHuman, Reason::HitCar}},  // 1.9 s apart
                                         {126, {Reason::HitHuman}}}) {               // 2.1 s apart
    game->GameOver(Reason::HitHuman);
    RunFrames(c.gapFrames);
    // Tells the two cases apart. After 126 frames the dialog is already up, and the late reason
    // must not be added to it. After 114 frames it is still pending, so 30 more frames (144 in
    // all) carry it past the 120 it needs.
    const bool shownBeforeSecond = Fail() != nullptr && Fail()->IsShowed();
    game->GameOver(Reason::HitCar);
    if (!shownBeforeSecond) RunFrames(30);
    ASSERT_NE(Fail(), nullptr);
    EXPECT_EQ(Fail()->reasons, c.expected) << "gap " << c.gapFrames;
    EXPECT_EQ(Count("dialog show FailDialog"), 1);
    Clear();
  }
}

// Brackets the two seconds: 115 frames are 1.92 s and show nothing yet, 125 frames are 2.08 s and
// have opened the dialog. Opening it also empties the list of reasons and ends the gathering, so
// the next loss starts fresh.
TEST_F(LoseFlowTest, DialogOpensAfterTwoSecondsAndReportsTheFirstReason) {
  // The tests that read analytics events start the platform first.
  StartPlatform();
  game->GameOver(Reason::TimeOut);
  game->GameOver(Reason::TimeOut);  // duplicates stay in the list; the dialog drops them
  RunFrames(115);
  EXPECT_EQ(Fail(), nullptr);
  RunFrames(10);
  ASSERT_NE(Fail(), nullptr);
  EXPECT_EQ(Fail()->reasons, Reasons{Reason::TimeOut});
  EXPECT_TRUE(game->loseReasons.empty());
  EXPECT_FALSE(game->IsGatheringLose());
  auto ends = Named("analytics", "level_end");
  ASSERT_EQ(ends.size(), 1u);
  // The success flag travels as the text "False", not as a JSON boolean, so it is compared with a
  // string.
  EXPECT_EQ(ends[0]["params"]["success"], "False");
  EXPECT_EQ(ends[0]["params"]["param_placement"], "time_out") << ends[0].dump();
}

// No frame runs between the loss and the checks, so GameOver itself must open the dialog in this
// mode instead of starting the two-second gathering.
TEST_F(LoseFlowTest, BusOutLossOpensTheDialogAtOnce) {
  GameController::SetGameMode(EGameMode::BusOut);
  game->GameOver(Reason::ParkingSpaceFull);
  ASSERT_NE(Fail(), nullptr);
  EXPECT_TRUE(Fail()->IsShowed());
  EXPECT_EQ(Fail()->reasons, Reasons{Reason::ParkingSpaceFull});
  EXPECT_FALSE(game->IsGatheringLose());
  EXPECT_TRUE(game->loseReasons.empty());
}

TEST_F(LoseFlowTest, SkipExitAndReplayDropTheGathering) {
  // Here act interrupts a gathering that is half a second old, and undo resets a static flag that
  // would otherwise disturb the next case. The skip case needs no undo, since the gathering is
  // expected to reset IsStopCheckingLose itself.
  struct Case { const char* name; std::function<void()> act, undo; };
  const std::vector<Case> cases = {
      {"skip", [] { GameController::Session().IsStopCheckingLose = true; }, [] {}},
      {"exit", [] { LevelController::isExiting = true; }, [] { LevelController::isExiting = false; }},
      {"replay routine", [] { LevelController::isReplaying = true; }, [] { LevelController::isReplaying = false; }},
      {"replay", [] { GameController::ReplayLevel(); }, [] {}},
      {"stop checking", [this] { game->StopCheckingLose(); }, [] {}},
  };
  for (const Case& c : cases) {
    game->GameOver(Reason::HitHuman);
    RunFrames(30);
    c.act();
    // With the 30 frames before, this makes 180 frames or 3 s, well past the point where an
    // uninterrupted gathering would have opened the dialog.
    RunFrames(150);
    c.undo();
    EXPECT_EQ(Fail(), nullptr) << c.name;
    EXPECT_TRUE(game->loseReasons.empty()) << c.name;
    EXPECT_FALSE(game->IsGatheringLose()) << c.name;
    EXPECT_FALSE(GameController::Session().IsStopCheckingLose) << c.name;
  }
}

TEST_F(LoseFlowTest, WatchingTheSkipVideoFreezesTheTwoSeconds) {
  game->GameOver(Reason::HitHuman);
  GameController::Session().IsInWatchingAds = true;
  // Five seconds pass while the video plays, more than twice the gathering time, and still no
  // dialog may appear. The following 125 frames (2.08 s) are enough once the flag is off.
  RunFrames(300);
  EXPECT_EQ(Fail(), nullptr);
  GameController::Session().IsInWatchingAds = false;
  RunFrames(125);
  EXPECT_NE(Fail(), nullptr);
}

// The extra reason needs both a level with a budget and nothing left of it. With 10 moves and 0
// left it joins; with 3 left it does not; on a level of 0 moves the 0 left means "not counted", so
// the loss keeps its single reason.
TEST_F(LoseFlowTest, OutOfMoveJoinsALossOnACountedLevelWithNoMoveLeft) {
  struct Case { int levelMoves, movesLeft; Reasons expected; };
  for (const Case& c : std::vector<Case>{{10, 0, {Reason::HitHuman, Reason::OutOfMove}},
                                         {10, 3, {Reason::HitHuman}},
                                         {0, 0, {Reason::HitHuman}}}) {
    LevelController::CurrentLevel = LevelWith(c.levelMoves);
    game->moveLeft = c.movesLeft;
    game->GameOver(Reason::HitHuman);
    RunFrames(125);
    ASSERT_NE(Fail(), nullptr);
    EXPECT_EQ(Fail()->reasons, c.expected) << c.levelMoves << " moves, " << c.movesLeft << " left";
    Clear();
  }
}

TEST_F(LoseFlowTest, ASpentBudgetStartsOneOutOfMovesCheckThatWaitsForMovingCars) {
  GameController::SetGameMode(EGameMode::FindCar);
  LevelController::CurrentLevel = LevelWith(2, 2);
  // The cars must exist before a move is spent, because the check looks at the spawned cars to
  // decide whether it has to wait.
  LevelObjectsSpawner::SpawnCars(true);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  GameControllerFindCar::ColorsRemain.Set(ECarColor::Red, 1);  // a car still to find: spent moves lose
  MovableController* moving = LevelObjectsSpawner::GetCar(0);
  moving->isMoving = true;
  game->isUseMovesLevel = true;
  game->moveLeft = 1;
  // The budget goes from 1 to 0 here and stays at 0 on the second call instead of turning
  // negative. That second call must not start another check, which the single dialog counted at
  // the end confirms.
  EXPECT_EQ(game->AddMove(-1), 0);
  EXPECT_EQ(game->AddMove(-1), 0);  // a second spent move while the check still waits
  EXPECT_TRUE(game->IsCheckingLoseOutOfMove);
  // Cars that stand still are locked while the check waits, so the player cannot make a further
  // move on a spent budget.
  EXPECT_FALSE(LevelObjectsSpawner::GetCar(1)->IsInteractable);
  RunFrames(30);
  EXPECT_TRUE(game->loseReasons.empty());
  moving->isMoving = false;
  // The wait ends once the car has stopped, and then the usual gathering runs: 130 frames cover
  // its 120 and leave 10 for the check to notice the stop.
  RunFrames(130);
  ASSERT_NE(Fail(), nullptr);
  EXPECT_EQ(Fail()->reasons, Reasons{Reason::OutOfMove});
  EXPECT_EQ(Count("dialog show FailDialog"), 1);
  // The budget can be refilled after the loss: 0 plus 5 gives 5.
  EXPECT_EQ(game->AddMove(5), 5);
  // ColorsRemain is static, so the red car left to find would carry over into later tests.
  GameControllerFindCar::ColorsRemain.Clear();
}

TEST_F(LoseFlowTest, CarsAllLeavingTheBoardAreNoLoss) {
  LevelController::CurrentLevel = LevelWith(1, 1);
  LevelObjectsSpawner::SpawnCars(true);
  // The only car is already on its way out, so spending the last move has in effect cleared the
  // board. The 150 frames (2.5 s) are longer than the gathering, so a loss would have shown by
  // then.
  LevelObjectsSpawner::GetCar(0)->IsFinishing = true;
  game->isUseMovesLevel = true;
  game->moveLeft = 1;
  game->AddMove(-1);
  RunFrames(150);
  EXPECT_EQ(Fail(), nullptr);
}

// ---- budgets ----

TEST_F(LoseFlowTest, BudgetPerMode) {
  // The first database slot stays empty and the second holds two boss levels of three cars.
  // Because both have the same number of cars, the expected time does not depend on which of them
  // is picked.
  game->content.bossTutorialLevelDatabase = {nullptr, std::make_shared<Dravolin::LevelDatabase>()};
  game->content.bossTutorialLevelDatabase[1]->levels = {LevelWith(0, 3), LevelWith(0, 3)};
  struct Case {
    EGameMode mode;
    ChallengeDifficulty difficulty;
    // The two move counts go to different levels: classicMoves to the session's classic level,
    // levelMoves to CurrentLevel. The rows show which one a mode reads: Classic takes its 7 from
    // the first, FindCar its 9 from the second.
    int classicMoves, levelMoves;
    int moves;
    float seconds;
    bool countsMoves;
  };
  const float normal = static_cast<float>(GameConfig::GetTimeLeftChallenge(ChallengeDifficulty::Normal));
  const float hard = static_cast<float>(GameConfig::GetTimeLeftChallenge(ChallengeDifficulty::Hard));
  // With a configured time of zero the timed rows would pass even if the set-up never wrote
  // TimeLeft.
  ASSERT_GT(normal, 0);
  const std::vector<Case> cases = {
      {EGameMode::Classic, ChallengeDifficulty::Normal, 7, 0, 7, 0, true},
      {EGameMode::Classic, ChallengeDifficulty::Normal, 0, 0, 0, 0, false},
      {EGameMode::FindCar, ChallengeDifficulty::Normal, 0, 9, 9, 0, true},
      {EGameMode::Escapse, ChallengeDifficulty::Normal, 0, 0, 0, normal, false},
      {EGameMode::Escapse, ChallengeDifficulty::Hard, 0, 0, 0, hard, false},
      {EGameMode::BusOut, ChallengeDifficulty::Normal, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode, EGameType::Normal);
    GameController::SetChallenge(c.difficulty);
    GameController::Session()._curLevelClassic = LevelWith(c.classicMoves);
    LevelController::CurrentLevel = LevelWith(c.levelMoves);
    // The budgets are cleared so that a value from the case before cannot pass for this one's. The
    // bump flag goes the other way: it starts as true because the set-up has to clear it.
    game->moveLeft = 0;
    game->TimeLeft = 0;
    game->isUseMovesLevel = false;
    game->isLeveBumCar = true;
    game->SetupBeforePlayGameMode();
    EXPECT_EQ(game->moveLeft, c.moves) << ModeName(c.mode);
    EXPECT_FLOAT_EQ(game->TimeLeft, c.seconds) << ModeName(c.mode);
    EXPECT_EQ(game->isUseMovesLevel, c.countsMoves) << ModeName(c.mode);
    EXPECT_FALSE(game->isLeveBumCar);
  }
  // Boss: 10 s per car of the looped boss level; no road grid, no move budget.
  GameController::SetGameMode(EGameMode::Boss);
  profile->CurrentLevelBoss = 1;
  game->SetupBossMode();
  // Three cars at 10 s each give 30 s. Duration gets the same value as TimeLeft, the full length
  // of the countdown.
  EXPECT_FLOAT_EQ(game->TimeLeft, 30);
  EXPECT_FLOAT_EQ(game->Duration, 30);
  EXPECT_EQ(game->moveLeft, 0);
}

TEST_F(LoseFlowTest, MissingBossLevelIsLoggedAndLeavesNoBudget) {
  testsupport::LogCapture log;
  game->content = GameControllerContent{};
  GameController::SetGameMode(EGameMode::Boss);
  // The budgets start at 5 so that the zeros below prove they were cleared and not merely left
  // alone when no boss level is found.
  game->TimeLeft = game->Duration = 5;
  game->moveLeft = 5;
  game->SetupBossMode();
  game->SetMovesBossMode();
  EXPECT_FLOAT_EQ(game->TimeLeft, 0);
  EXPECT_FLOAT_EQ(game->Duration, 0);
  EXPECT_EQ(game->moveLeft, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Boss Level Is Null"));
}

// ---- countdown ----

TEST_F(LoseFlowTest, CountdownRefusedForUntimedLevels) {
  // The challenge number is zero-based and matters together with the difficulty: the first Normal
  // challenge runs without a clock, the second has one, and Hard is timed from its first.
  struct Case { EGameMode mode; ChallengeDifficulty difficulty; int challenge; bool runs; };
  for (const Case& c : std::vector<Case>{{EGameMode::Classic, ChallengeDifficulty::Normal, 0, false},
                                         {EGameMode::Boss, ChallengeDifficulty::Normal, 0, false},
                                         {EGameMode::Escapse, ChallengeDifficulty::Normal, 0, false},
                                         {EGameMode::Escapse, ChallengeDifficulty::Normal, 1, true},
                                         {EGameMode::Escapse, ChallengeDifficulty::Hard, 0, true},
                                         {EGameMode::FindCar, ChallengeDifficulty::Normal, 0, false}}) {
    GameController::SetGameMode(c.mode, EGameType::Normal);
    GameController::SetChallenge(c.difficulty);
    profile->CurrentLevelChallenge = c.challenge;
    // There is time on the clock in each case, so a refusal comes from the mode or the challenge
    // and not from an empty countdown.
    game->TimeLeft = 10;
    game->StartCountDown();
    EXPECT_EQ(game->IsCountDownRunning(), c.runs) << ModeName(c.mode) << " " << c.challenge;
    // A countdown that still holds its handle refuses a new start, so each case has to release it
    // for the next.
    game->StopCountDown();
  }
}

TEST_F(LoseFlowTest, CountdownRunsOutIntoATimeOutAndStartsAgainOnlyAfterAStop) {
  GameController::SetGameMode(EGameMode::Escapse);
  GameController::SetChallenge(ChallengeDifficulty::Hard);
  game->TimeLeft = 0.5f;
  game->StartCountDown();
  game->PauseCountDown(true);
  RunFrames(60);
  EXPECT_FLOAT_EQ(game->TimeLeft, 0.5f);  // frozen while paused
  game->PauseCountDown(false);
  // Half a second is 30 frames, so 40 run the clock out and leave it at 0 rather than below. The
  // loss is then about ten frames old, which is why its reason is still in the list and no dialog
  // has taken it.
  RunFrames(40);
  EXPECT_FLOAT_EQ(game->TimeLeft, 0);
  EXPECT_FALSE(game->isCounting);
  EXPECT_TRUE(game->countDownCorou);  // the timed-out countdown keeps its handle until stopped
  EXPECT_EQ(game->loseReasons, Reasons{Reason::TimeOut});
  // Clear drops the gathered loss but leaves the countdown's handle alone, and that handle is what
  // makes the next start a no-op.
  Clear();
  game->StartCountDown();  // a restart queued for a dialog's hide must not lose the level again
  EXPECT_FALSE(game->IsCountDownRunning());
  // Stopping releases the handle, after which a start with new time is accepted. Ten frames later
  // about 1.83 of the 2 s are left.
  game->StopCountDown();
  game->TimeLeft = 2;
  game->StartCountDown();
  EXPECT_TRUE(game->IsCountDownRunning());
  RunFrames(10);
  EXPECT_LT(game->TimeLeft, 2);
}

TEST_F(LoseFlowTest, CountdownEndingAfterAWinLosesNothing) {
  GameController::SetGameMode(EGameMode::FindCar);
  game->TimeLeft = 0.2f;
  game->StartCountDown();
  game->isWinCurrentLevelBoss = true;
  RunFrames(30);
  EXPECT_FALSE(game->IsCountDownRunning());
  EXPECT_TRUE(game->loseReasons.empty());
}

// ---- wins ----

class WinFlowTest : public LoseFlowTest {
 protected:
  void SetUp() override {
    LoseFlowTest::SetUp();
    StartPlatform();
    // The boss win is also reported to a second analytics service, which is initialised separately
    // here. The frame after it lets pending start-up work run before a test reads events.
    FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics2).Initialize();
    RunFrames(1);
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
    auto* compliments = ComplimentTask::ComplimentTaskSave::Ins();
    // The list is cut down to a single no-hit task, so index 0 in NoHitPoints is certain to be
    // that task.
    compliments->ListTaskSlotInfors.clear();
    ComplimentTask::ComplimentTaskSlotInfo slot;
    slot.TaskId = "CT_FinishNoHit";
    slot.TaskMessage = "finish_levelnohit";
    compliments->ListTaskSlotInfors.push_back(slot);
    // A known starting balance: the coin totals expected below are this 100 plus the rewards.
    profile->Coin = 100;
  }
  int NoHitPoints() const { return ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors[0].CurrentProgressPoint; }
  /// The placement of the only coin source event; "" when none was sent.
  std::string CoinPlacement() const {
    auto sources = Named("analytics", "coin_sources");
    // Two or more coin events also give an empty text, so a test has to read the placement before
    // a second paid win.
    return sources.size() == 1 ? std::string(sources[0]["params"]["placement"]) : std::string();
  }
  void WinIn(EGameMode mode) {
    GameController::SetGameMode(mode, EGameType::Normal);
    LevelController::OnWin_CurrentMode();
  }
  /// Hides the win dialog and runs its hide to the end.
  void HideWin() {
    Win()->Hide();
    RunFrames(90);
  }
};

// The reward is a flat 50 on top of the 100 coins. The win also stores the classic level reached,
// 40, as the one at which the boss was last beaten.
TEST_F(WinFlowTest, BossWinPaysFiftyAndCountsTheWin) {
  profile->CurrentLevelBoss = 3;
  profile->CurrentlevelClassic = 40;
  WinIn(EGameMode::Boss);
  EXPECT_EQ(profile->Coin, 150);
  EXPECT_EQ(profile->BossWins, 1);
  EXPECT_EQ(profile->LastLevelClassicCompletedBossMode, 40);
  EXPECT_TRUE(game->isWinCurrentLevelBoss);
  EXPECT_EQ(CoinPlacement(), "boss_claim");
  auto complete = Named("analytics", "HardLevelComplete");
  ASSERT_EQ(complete.size(), 1u);
  // The saved boss level is zero-based and the event counts from one, so a stored 3 is sent as 4.
  // The second service gets the same number packed into one text, "level=4;".
  EXPECT_EQ(complete[0]["params"]["level"], 4) << complete[0].dump();
  auto custom = Named("analytics2", "HardLevelComplete");
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_EQ(custom[0]["params"]["values"], "level=4;");
  ASSERT_NE(Win(), nullptr);
  EXPECT_TRUE(Win()->IsShowed());
  EXPECT_EQ(Win()->coinBase, 50);
  EXPECT_TRUE(Named("analytics", "use_booster_blackhole").empty());
}

TEST_F(WinFlowTest, FindCarWinSendsOneNoHitTaskUnlessACarWasBumped) {
  // The win without a bump runs first and earns the point; the bumped win must leave it at 1. Both
  // pay 50 coins, which brings 100 to 200, and both clear the flag, so it has to be set again for
  // each round.
  for (bool bumped : {false, true}) {
    game->isLeveBumCar = bumped;
    WinIn(EGameMode::FindCar);
    EXPECT_FALSE(game->isLeveBumCar);
    HideWin();
  }
  EXPECT_EQ(NoHitPoints(), 1);
  EXPECT_EQ(profile->Coin, 200);
  EXPECT_EQ(Named("analytics", "FindComplete").size(), 2u);
}

TEST_F(WinFlowTest, BusOutWinPaysTheEasyOrHardReward) {
  const FreeTheBus rule = GameConfig::GetFreeTheBusModeConfig();
  profile->CurrentBusOutLevel = 4;  // 4 mod 3 = 1: easy
  WinIn(EGameMode::BusOut);
  EXPECT_EQ(profile->Coin, 100 + rule.CoinEasy);
  // Read before the second win, since CoinPlacement needs exactly one coin event.
  EXPECT_EQ(CoinPlacement(), "busout_claim");
  HideWin();
  // 5 mod 3 = 2, which pays the hard reward. The total then holds both rewards.
  profile->CurrentBusOutLevel = 5;
  WinIn(EGameMode::BusOut);
  EXPECT_EQ(profile->Coin, 100 + rule.CoinEasy + rule.CoinHard);
}

TEST_F(WinFlowTest, ChallengePaysOnItsFirstWinOnly) {
  GameController::SetChallenge(ChallengeDifficulty::Hard);
  profile->CurrentLevelChallenge = 2;
  const CoinChallenge rule = GameConfig::GetCoinChallenge();
  // The reward grows with the zero-based challenge number: challenge 2 pays the start value plus
  // two steps. The event below reports the same challenge as level 3.
  const int reward = rule.hard->reward->start + rule.hard->reward->step * 2;
  WinIn(EGameMode::Escapse);
  EXPECT_EQ(profile->Coin, 100 + reward);
  EXPECT_EQ(CoinPlacement(), "hardchallenge_claim");
  EXPECT_EQ(ChallengeSave::Ins()->GetChallengeSaveData(ChallengeDifficulty::Hard, 2)->state, Game::Challenge::State::Win);
  auto complete = Named("analytics", "AdvancedChallengeComplete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0]["params"]["level"], 3);
  HideWin();
  // The same challenge is won again while its saved state is already Win, so the balance must not
  // move.
  WinIn(EGameMode::Escapse);
  EXPECT_EQ(profile->Coin, 100 + reward);
  // A later loss of a won challenge keeps the win.
  ChallengeSave::Ins()->Save(Game::Challenge::State::Lose, ChallengeDifficulty::Hard, 2);
  EXPECT_EQ(ChallengeSave::Ins()->GetChallengeSaveData(ChallengeDifficulty::Hard, 2)->state, Game::Challenge::State::Win);
}

TEST_F(WinFlowTest, ClassicWinFillsTheGiftBarAndPaysOnlyWhenItIsFull) {
  const int max = GameDefinesData::Ins()->MaxGiftProgress();
  profile->CurrentlevelClassic = 1000;  // no environment gift target
  // Two wins short of a full bar. With a maximum of 5, for example, it goes from 3 to 4 and pays
  // nothing, then reaches 5, wraps to 0, counts one gift and pays the dialog's coinBase.
  profile->giftProgress = max - 2;
  WinIn(EGameMode::Classic);
  EXPECT_EQ(profile->giftProgress, max - 1);
  EXPECT_EQ(profile->Coin, 100);
  EXPECT_TRUE(Win()->isInitialised);
  EXPECT_EQ(Win()->coinGetImmediatelyAfterWin, 0);
  HideWin();
  WinIn(EGameMode::Classic);
  EXPECT_EQ(profile->giftProgress, 0);
  EXPECT_EQ(profile->NumGiftReceived, 1);
  EXPECT_FALSE(Win()->isEnviUnlock);
  EXPECT_GT(Win()->coinBase, 0);
  EXPECT_EQ(profile->Coin, 100 + Win()->coinBase);
  // This reads the events of both wins, so a single placement also shows that the first win sent
  // no coin event.
  EXPECT_EQ(CoinPlacement(), "classic_claim");
}

TEST_F(WinFlowTest, CustomWinShowsTheDialogWithoutCoins) {
  WinIn(EGameMode::Custom);
  ASSERT_NE(Win(), nullptr);
  EXPECT_TRUE(Win()->IsShowed());
  // The Classic win above sets this flag; here the dialog is shown without being filled in, and
  // the balance stays at 100.
  EXPECT_FALSE(Win()->isInitialised);
  EXPECT_EQ(profile->Coin, 100);
}

TEST_F(WinFlowTest, BlackHoleUseIsReportedAndReset) {
  // Both values are static and gather uses over the level. The win sends them with the level and
  // mode, then resets them, so the next win does not report them again.
  BlackHoleBooster::usesCounter = 2;
  BlackHoleBooster::boughtBlackHole = true;
  profile->CurrentlevelClassic = 1000;
  WinIn(EGameMode::Classic);
  auto used = Named("analytics", "use_booster_blackhole");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]["params"]["use_blackhole"], 2);
  EXPECT_EQ(used[0]["params"]["level"], 1000);
  EXPECT_EQ(used[0]["params"]["level_mode"], "Classic");
  EXPECT_EQ(used[0]["params"]["buy_blackhole"], "True");
  EXPECT_EQ(BlackHoleBooster::usesCounter, 0);
  EXPECT_FALSE(BlackHoleBooster::boughtBlackHole);
}

TEST_F(WinFlowTest, RoadGridBossWinBooksOnceAndOpensTheWinDialog) {
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  auto* surroundings = engine::GameObject::Create("Env")->AddComponent<EnvironmentController>();
  struct Case { bool bumped; int noHitPoints; };
  int coins = profile->Coin;
  // The no-hit points add up over the rounds: the first win earns one and the bumped second win
  // adds none, so the expected value is 1 both times.
  for (const Case& c : std::vector<Case>{{false, 1}, {true, 1}}) {
    GameController::SetGameMode(EGameMode::Boss);
    game->isLeveBumCar = c.bumped;
    // FinishLevel books a win only for a level in play, so each round has to put the grid back
    // into Playing. The four calls therefore give two wins: 50 coins per round and a BossWins of
    // 2.
    roadGrid->SetGameState(GameQZManager::GameState::Playing);
    roadGrid->FinishLevel();
    roadGrid->FinishLevel();  // a second finish of the same level books nothing
    coins += 50;
    EXPECT_EQ(profile->Coin, coins) << "bumped " << c.bumped;
    EXPECT_EQ(NoHitPoints(), c.noHitPoints) << "bumped " << c.bumped;
    ASSERT_NE(Win(), nullptr);
    EXPECT_TRUE(Win()->IsShowed());
    // The surroundings controller must end up holding the very dialog that is shown, not another
    // instance.
    EXPECT_EQ(surroundings->winDialog.Get(), Win());
    HideWin();
  }
  EXPECT_EQ(profile->BossWins, 2);
}

TEST_F(WinFlowTest, ClassicWinRaisesTheBossCounterWhenABossLevelIsDue) {
  int due = 1;
  while (due < 500 && !GameConfig::IsShowBossMode(due)) ++due;
  // Without a hit below 500 the search would stop at a level that is not due, and the loop below
  // would compare against the wrong one.
  ASSERT_LT(due, 500);
  // The first due level must raise the boss counter from 3 to 4, and the level after it must leave
  // it at 3. The counter is set back to 3 in both rounds, so they do not depend on each other.
  for (int level : {due, due + 1}) {
    if (GameConfig::IsShowBossMode(level) != (level == due)) continue;  // two boss levels in a row
    profile->CurrentlevelClassic = level;
    profile->CurrentLevelBoss = 3;
    WinIn(EGameMode::Classic);
    EXPECT_EQ(profile->CurrentLevelBoss, level == due ? 4 : 3) << "classic level " << level;
    HideWin();
  }
}

TEST_F(WinFlowTest, FullGiftBarOnAnEnvironmentTargetQueuesTheFirstGiftEnvironment) {
  const std::vector<int32_t> targets = GameConfig::GetUnlockEnvLevelTarget();
  ASSERT_FALSE(targets.empty());
  ShopSave* shop = ShopSave::Ins();
  const std::vector<int32_t> locked = shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox);
  ASSERT_FALSE(locked.empty());
  // Taken before the win because the counter is saved in the shop and may not start at zero; the
  // test checks that it grows by one.
  const int screens = shop->EnviUnlockScreen;
  profile->CurrentlevelClassic = targets.front();
  profile->giftProgress = GameDefinesData::Ins()->MaxGiftProgress() - 1;
  WinIn(EGameMode::Classic);
  EXPECT_EQ(profile->giftProgress, 0);
  // An environment takes the place of the coin gift: the bar still wraps to 0, but no gift is
  // counted and no coins are paid.
  EXPECT_EQ(profile->NumGiftReceived, 0);
  EXPECT_TRUE(Win()->isEnviUnlock);
  EXPECT_EQ(Win()->enviUnlockID, locked.front());
  EXPECT_EQ(Win()->coinGetImmediatelyAfterWin, 0);
  EXPECT_EQ(profile->Coin, 100);
  EXPECT_EQ(shop->EnviUnlockScreen, screens + 1);
  // The list is read again after the win: the environment that was first among the locked ones
  // must have left it.
  const std::vector<int32_t> after = shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox);
  EXPECT_EQ(std::find(after.begin(), after.end(), locked.front()), after.end());
}

// ---- swipe-board builds ----

TEST_F(LoseFlowTest, OverlappingChallengeBuildsRunOneAfterTheOther) {
  GameController::SetGameMode(EGameMode::Escapse);
  auto first = LevelWith(0, 2), second = LevelWith(0, 3);
  LevelController::InitLevel(first);
  // The second build is requested before a single frame has run, so it has to queue behind the
  // first instead of spawning into the same board.
  LevelController::InitLevel(second);
  // A third of a second in, the first build is still at work: its two cars are on the board and
  // touch stays off until the queue is done.
  RunFrames(20);
  EXPECT_EQ(LevelController::CurrentLevel, first);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  EXPECT_FALSE(UITouchHandler::Enabled);
  RunFrames(100);
  EXPECT_EQ(LevelController::CurrentLevel, second);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);  // the first board's cars went back first
  // A scale of 1 means that the cars have finished growing in and are not stuck halfway.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(LevelObjectsSpawner::GetCar(i)->transform()->localScale().x, 1);
  EXPECT_FALSE(LevelObjectsSpawner::IsSpawningCar);
  EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST_F(LoseFlowTest, TransitionBuildPlacesTheNextBoardAndIgnoresLossesUntilDone) {
  GameController::SetGameMode(EGameMode::Escapse);
  auto next = LevelWith(0, 3);
  std::vector<std::string> steps;
  // The routine runs up to its first wait inside this call, so CurrentLevel is already the new
  // level on the next line while neither callback has fired.
  flow->StartRoutine(flow->InitLevelWithTransition(next, [&] { steps.push_back("spawned"); },
                                                   [&] { steps.push_back("complete"); }));
  EXPECT_EQ(LevelController::CurrentLevel, next);
  EXPECT_TRUE(steps.empty());  // the camera and the callback wait a frame
  RunFrames(2);
  EXPECT_EQ(steps, std::vector<std::string>{"spawned"});
  // The board is still being built, so the hit is dropped for good and not kept for later.
  game->GameOver(Reason::HitCar);
  EXPECT_TRUE(game->loseReasons.empty());
  RunFrames(120);
  EXPECT_EQ(steps, (std::vector<std::string>{"spawned", "complete"}));
  EXPECT_FALSE(LevelController::isReplaying);
  EXPECT_FALSE(LevelObjectsSpawner::IsSpawningCar);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
  EXPECT_FLOAT_EQ(LevelObjectsSpawner::GetCar(2)->transform()->localScale().x, 1);
}

TEST_F(LoseFlowTest, ASecondReplayReplacesTheFirstAndLossesWaitForTheBoard) {
  GameController::SetGameMode(EGameMode::Escapse);
  LevelController::CurrentLevel = LevelWith(0, 2);
  LevelObjectsSpawner::SpawnCars(true);
  int spawned = 0, completed = 0;
  // The two replays add different amounts, 100 and 1, so the totals tell whose callbacks ran.
  // Ending at exactly 1 means that the replaced replay called neither of its own.
  LevelController::ReplayLevel([&] { spawned += 100; }, [&] { completed += 100; });
  RunFrames(10);
  EXPECT_TRUE(LevelController::isReplaying);
  // Touch is switched on by hand so that the check below can show that GameOver switches it off,
  // even though the loss itself is not recorded during a replay.
  UITouchHandler::Enabled = true;
  game->GameOver(Reason::HitHuman);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_TRUE(game->loseReasons.empty());
  LevelController::ReplayLevel([&] { ++spawned; }, [&] { ++completed; });
  RunFrames(150);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LevelController::isReplaying);
  EXPECT_FALSE(LevelObjectsSpawner::IsSpawningCar);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(LevelObjectsSpawner::GetCar(i)->transform()->localScale().x, 1);
  EXPECT_EQ(Fail(), nullptr);
}

// ---- the win interstitial ----

TEST_F(LoseFlowTest, WinInterstitialComesBeforeTheDialogOrAtTheNextLevelNeverBoth) {
  for (bool interFirst : {true, false}) {
    // The remote value chooses the order: true puts the interstitial with the win dialog, false
    // leaves it to the step to the next level.
    testsupport::StartRemoteConfig({{"InterstitialShow", interFirst}}, DataDir());
    ASSERT_EQ(GameConfig::IsShowInterFirst(), interFirst);
    // Cleared in both rounds so that the count of 1 at the end belongs to the current order alone.
    engine::Transcript::Clear();
    GameController::SetGameMode(EGameMode::Boss);
    LevelController::OnWin_CurrentMode();
    const std::string ad = "ad interstitial iv_nextlevel_boss noad";
    if (interFirst) {
      // With the interstitial first, the dialog opens after a short delay. In the other order it
      // is up as soon as the win is booked, and 90 frames pass without an ad.
      EXPECT_FALSE(Win()->IsShowed());
      RunFrames(7);  // 0.117 s
      EXPECT_TRUE(Win()->IsShowed());
      EXPECT_EQ(Count(ad), 0);
      RunFrames(60);  // 1.117 s after the dialog
      EXPECT_EQ(Count(ad), 1);
    } else {
      EXPECT_TRUE(Win()->IsShowed());
      RunFrames(90);
      EXPECT_EQ(Count(ad), 0);
    }
    Win()->Hide();
    RunFrames(90);
    // Ads are forced in both orders. If the win has already shown one, the count must stay at 1;
    // otherwise this call raises it from 0 to 1.
    game->NextLevel(true, /*isForceShowAds=*/true, false, "iv_nextlevel_boss");
    RunFrames(2);
    EXPECT_EQ(Count(ad), 1) << (interFirst ? "before the dialog" : "at the next level");
  }
}

}  // namespace losetest

namespace losetest {

TEST_F(LoseFlowTest, BossMoveBudgetIsDrawnOncePerLevelAndSharedByHudAndRule) {
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  GameController::SetGameMode(EGameMode::Boss);
  profile->CurrentLevelBoss = 2;
  // Each set-up draws once, and the boss limits, the rule and the loss check all read that draw.
  const auto setUpReadsOneDraw = [&](auto setUp) {
    // Seeding with 7 before the set-up and again before the direct draw makes both start from the
    // same random state, so equal results mean that the set-up kept the first number drawn. The
    // level is read after setUp because the first frame is what loads it.
    engine::Random::InitState(7);
    setUp();
    const int budget = roadGrid->GetCurrentLevelMoves();
    engine::Random::InitState(7);
    EXPECT_EQ(GameQZData::GetNumMoves(*roadGrid->currentLevel), budget);  // exactly one draw was taken
    EXPECT_GT(budget, 0);
    EXPECT_EQ(game->moveLeft, budget);
    EXPECT_EQ(roadGrid->RuleGame().MoveLeft, budget);
    EXPECT_EQ(roadGrid->RuleGame().RuleGame, GameQZRule::Rule::Moves);
    return budget;
  };
  setUpReadsOneDraw([&] { RunFrames(1); });  // the scene's first frame plays its level
  ASSERT_NE(roadGrid->currentLevel, nullptr);
  // A replay is a new set-up: a boss replay draws again (seeded apart, so the draws differ).
  engine::Random::InitState(7);
  const int first = GameQZData::GetNumMoves(*roadGrid->currentLevel);
  bool differs = false;
  // Another seed can give the same budget by chance, so up to 32 seeds are tried until one replay
  // differs from the draw for seed 7.
  for (uint32_t seed = 8; seed < 40 && !differs; ++seed) {
    engine::Random::InitState(seed);
    roadGrid->ReplayGame();
    differs = roadGrid->GetCurrentLevelMoves() != first;
  }
  EXPECT_TRUE(differs);
  setUpReadsOneDraw([&] { roadGrid->ReplayGame(); });
  // The loss check reads the rule: with none left, out-of-moves joins the loss.
  roadGrid->RuleGame().MoveLeft = 0;
  game->GameOver(Reason::HitHuman);
  RunFrames(125);
  ASSERT_NE(Fail(), nullptr);
  EXPECT_EQ(Fail()->reasons, (Reasons{Reason::HitHuman, Reason::OutOfMove}));
  EXPECT_EQ(roadGrid->GetGameState(), GameQZManager::GameState::Lose);
}

TEST_F(LoseFlowTest, ClassicBudgetIsKeptThroughTheProfileAndRedrawnForTheNextLevel) {
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  GameController::SetGameMode(EGameMode::Classic);
  // Three levels past the configured condition, so that the classic level has a move budget to
  // store.
  profile->CurrentlevelClassic = profile->CurrentLevelNormal = GameConfig::GetClassicMoveCountCondition() + 3;
  RunFrames(1);
  ASSERT_NE(roadGrid->currentLevel, nullptr);
  const int budget = roadGrid->GetCurrentLevelMoves();
  ASSERT_GT(budget, 0);
  // The profile keeps level and budget in one text: level 23 with 15 moves would read
  // "Level23_15". A replay finds its own level in it and takes the budget from there.
  EXPECT_EQ(profile->NunMoveOfCurrentLevel,
            "Level" + std::to_string(profile->CurrentlevelClassic) + "_" + std::to_string(budget));
  for (uint32_t seed = 1; seed < 6; ++seed) {  // whatever the generator says, a replay reuses the budget
    engine::Random::InitState(seed);
    roadGrid->ReplayGame();
    EXPECT_EQ(roadGrid->GetCurrentLevelMoves(), budget);
    EXPECT_EQ(roadGrid->RuleGame().MoveLeft, budget);
  }
  // The stored text now names the level before, so it no longer matches and the set-up must
  // replace it with a new draw.
  profile->CurrentlevelClassic += 1;  // the next level draws and stores its own
  roadGrid->PlayCurrentLevel();
  EXPECT_EQ(profile->NunMoveOfCurrentLevel, "Level" + std::to_string(profile->CurrentlevelClassic) + "_" +
                                                std::to_string(roadGrid->GetCurrentLevelMoves()));
  // Saved text that does not read as a budget of this level reads 0, so a fresh one is drawn.
  for (const char* bad : {"Level_x", "garbage", "Level12_", "Level3_4_5"}) {
    // The samples break the format in different ways: no level number, no separator at all,
    // nothing after the separator, and one part too many.
    profile->NunMoveOfCurrentLevel = bad;
    EXPECT_EQ(profile->GetNumMoveOfCurrentLevelClassic(), 0) << bad;
  }
}

}  // namespace losetest
