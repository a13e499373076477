// The game flow: which swipe-board level a mode and index get, the mode switch of the next level,
// the road-grid win bookkeeping, replays and starts per mode, and a level that is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "support/LogCapture.h"
#include "ui/UITouchHandler.h"

namespace gametest {

using namespace Vexlo;
using Dravolin::Level;
using Dravolin::LevelDatabase;

/// A database of n levels; level i is marked by moves = 100 + i and holds one upright 1 x 3 car.
std::shared_ptr<LevelDatabase> Database(int n) {
  auto db = std::make_shared<LevelDatabase>();
  Dravolin::MovableObject car;
  car.fieldElement.size = {1, 3};
  db->movableObjects = {car};
  for (int i = 0; i < n; ++i) {
    // Each level is its own object, so changing one leaves its neighbours alone.
    auto level = std::make_shared<Level>();
    level->moves = 100 + i;
    Dravolin::MovableObjectData placed;
    placed.element = car;
    // Even levels stand upright and odd ones are turned by 90 degrees, which lets a test pick
    // either footprint by index.
    placed.angle = i % 2 == 0 ? 0 : 90;
    level->movableObjects = std::vector<Dravolin::MovableObjectData>{placed};
    db->levels.push_back(level);
  }
  return db;
}

// Undoes the mark set by Database: moves of 102 give 2. A null level gives -1, so "no level" can
// sit in the same table as real indexes.
int Marker(const std::shared_ptr<Level>& level) { return level ? level->moves - 100 : -1; }

// Base fixture with a scene manager and a GameController but no mode manager. Tests that need the
// road grid or bus-out create it themselves, since its presence or absence is part of what they
// check.
class GameFlowTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    profile = UserProfileData::Ins();
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  }
  /// Small databases whose levels tell their index.
  void UseTestDatabases(int classic, int boss, int bossTutorial, int findCar) {
    game->content.levelDatabase = Database(classic);
    // The first database in each boss list is empty, so a real marker proves that the second one
    // was read.
    game->content.bosslevelDatabase = {Database(0), Database(boss)};
    game->content.bossTutorialLevelDatabase = {Database(0), Database(bossTutorial)};
    game->content.findCarDatabase = Database(findCar);
  }
  /// The transcript's "level" lines.
  static std::vector<std::string> LevelLines() {
    std::vector<std::string> out;
    for (const std::string& line : TranscriptKinds())
      if (line.rfind("level ", 0) == 0) out.push_back(line);
    return out;
  }
  UserProfileData* profile = nullptr;
  SceneGameManager* scenes = nullptr;
  GameController* game = nullptr;
};

// From three levels up the result is 2 + (idx - count) mod (count - 2), so the first two levels
// are not repeated: 17 of 10 gives 2 + 7 = 9, and 18 of 10 wraps back to 2. With three levels the
// cycle is one long and gives 2 each time. Two levels or fewer leave nothing to loop over and give
// -1, as does a negative index.
TEST(LoopedBossIndex, RepeatsFromTheThirdLevelAndRefusesWhatCannotLoop) {
  struct Case { int idx, count, expected; };
  for (const Case& c : std::vector<Case>{{12, 10, 4}, {10, 10, 2}, {17, 10, 9}, {18, 10, 2}, {3, 3, 2}, {9, 3, 2},
                                         {5, 2, -1}, {5, 1, -1}, {5, 0, -1}, {-1, 10, -1}, {-20, 3, -1}})
    EXPECT_EQ(GameController::LoopedBossIndex(c.idx, c.count), c.expected) << c.idx << " of " << c.count;
}

// Each row sets a mode and its counter and compares the marker of the level that GetLevel picks.
// The boss rows pass level id 0 and still expect different levels, so in that mode the counter
// decides, not the id.
TEST_F(GameFlowTest, LevelChoicePerModeAndIndex) {
  // The sizes differ per database, which puts the same counter inside one and past the end of
  // another.
  UseTestDatabases(/*classic=*/5, /*boss=*/10, /*bossTutorial=*/3, /*findCar=*/2);
  struct Case {
    EGameMode mode;
    int counter;  // the mode's profile counter
    int levelId;
    int expected;  // marker of the chosen database level, -1 for none
  };
  const std::vector<Case> cases = {
      {EGameMode::Classic, 2, 2, 2},   // designed classic level below the designed count
      {EGameMode::Boss, 1, 0, 1},      // tutorial boss database for boss levels 0 and 1
      {EGameMode::Boss, 2, 0, 2},      // main boss database from boss level 2
      {EGameMode::Boss, 12, 0, 4},     // past the end of 10: 2 + (2 mod 8)
      {EGameMode::FindCar, 3, 3, 1},   // the find-car database loops
      {EGameMode::BusOut, 0, 0, -1},   // bus-out builds its own levels
  };
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode);
    // All counters get the same value, so a row needs no knowledge of which one its mode reads. In
    // the find-car row, 3 wraps to 1 in a database of two.
    profile->CurrentLevelNormal = profile->CurrentlevelClassic = profile->CurrentLevelBoss =
        profile->CurrentLevelFindCar = profile->CurrentLevelChallenge = c.counter;
    EXPECT_EQ(Marker(GameController::GetLevel(c.mode, c.levelId)), c.expected)
        << ModeName(c.mode) << " counter " << c.counter;
  }
  // Challenges come from the shipped challenge records, one per number and difficulty.
  GameController::SetGameMode(EGameMode::Escapse);
  // The challenge counter is still 0 from the last row, so this asks for the first challenge.
  // UseTestDatabases does not replace those records, which is why the check is for a level and not
  // for a marker.
  EXPECT_NE(GameController::GetLevel(EGameMode::Escapse, 0), nullptr);
}

TEST_F(GameFlowTest, BossDatabasesTooSmallToLoopGiveNothing) {
  UseTestDatabases(5, /*boss=*/2, 3, 1);
  GameController::SetGameMode(EGameMode::Boss);
  // Counter 7 is past the end of two levels, and two are too few to loop, so the lookup has to
  // give up with null.
  profile->CurrentLevelBoss = 7;
  EXPECT_EQ(GameController::GetLevel(EGameMode::Boss, 0), nullptr);
  // An index inside the database needs no looping, so it works even when the database is too small
  // to loop. The negative index and the one past the end below both give null.
  EXPECT_EQ(Marker(GameController::GetGameLevelBossFromDataStatic(1)), 1);
  EXPECT_EQ(GameController::GetGameLevelBossFromDataStatic(-1), nullptr);
  EXPECT_EQ(GameController::GetGameLevelBossFromDataStatic(5), nullptr);
}

TEST_F(GameFlowTest, ChosenClassicLevelIsMeasuredAndKeptAsTheClassicBudget) {
  UseTestDatabases(5, 10, 3, 1);
  // Level 1 is odd, so Database placed its car at 90 degrees.
  profile->CurrentLevelNormal = 1;
  auto level = GameController::GetLevel(EGameMode::Classic, 1);
  ASSERT_TRUE(level);
  const auto& car = level->movableObjects->front();  // angle 90: the footprint turns
  // The car is 1 wide and 3 high when upright. The quarter turn swaps the two, giving 3 by 1.
  EXPECT_EQ(car.Width, 3);
  EXPECT_EQ(car.Height, 1);
  // The session holds the very object that was returned, not another copy, so later changes to it
  // are seen through both.
  EXPECT_EQ(GameController::Session()._curLevelClassic, level);
  // The database keeps its own copy untouched.
  EXPECT_EQ(game->content.levelDatabase->GetLevel(1, false)->movableObjects->front().Width, 0);
}

TEST_F(GameFlowTest, MissingDesignedClassicLevelIsGenerated) {
  // The shipped catalogue the generator builds with, holding only 2 of the 5 designed levels.
  game->content.levelDatabase->levels.resize(2);
  // Level 3 is within the designed range but past the two levels left, so a level that comes back
  // must have been generated.
  profile->CurrentLevelNormal = profile->CurrentlevelClassic = 3;
  auto level = GameController::GetLevel(EGameMode::Classic, 3);
  ASSERT_TRUE(level);
  // A generated level has no move budget, but it must hold at least one car.
  EXPECT_EQ(level->moves, 0);
  EXPECT_FALSE(level->movableObjects->empty());
}

TEST_F(GameFlowTest, NextLevelAlwaysPlaysClassic) {
  // NextLevel starts the level through this manager, so it has to exist before the loop.
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  profile->CurrentlevelClassic = 6;
  profile->CurrentLevelNormal = 5;
  // Classic is included too: after a classic level, LastGameMode must also read Classic.
  for (EGameMode played : {EGameMode::Boss, EGameMode::Escapse, EGameMode::BusOut, EGameMode::FindCar, EGameMode::Classic}) {
    GameController::SetGameMode(played);
    // The replay flag and the Win state are set against what is expected afterwards, so the checks
    // cannot pass on leftover values.
    GameController::Session().isReplayCurrentLevel = true;
    roadGrid->SetGameState(GameQZManager::GameState::Win);
    // Cleared per round, so exactly one start line is expected from this NextLevel call.
    engine::Transcript::Clear();
    game->NextLevel();
    EXPECT_EQ(GameController::Session().GameMode, EGameMode::Classic);
    EXPECT_EQ(GameController::Session().LastGameMode, played);
    EXPECT_FALSE(GameController::Session().isReplayCurrentLevel);
    EXPECT_EQ(roadGrid->GetGameState(), GameQZManager::GameState::Playing) << ModeName(played);
    // The number logged is CurrentLevelNormal, 5, and not CurrentlevelClassic, which is 6 here.
    EXPECT_EQ(LevelLines(), std::vector<std::string>{"level start Classic 5"});
  }
}

// Stands in for the road grid and fails as soon as a level is started, so the error path of
// NextLevel can be reached.
class ThrowingRoadGrid : public GameQZManager {
 public:
  void PlayCurrentLevel() override { throw std::runtime_error("no board"); }
};

TEST_F(GameFlowTest, NextLevelFailureIsLoggedAndFallsBackHome) {
  engine::GameObject::Create("QZ")->AddComponent<ThrowingRoadGrid>();
  // Capturing has to begin before NextLevel runs, or the error line would be missed.
  testsupport::LogCapture log;
  GameController::SetGameMode(EGameMode::Boss);
  // The exception must not leave this call. It is caught inside, and its text ends up in the log
  // after "NextLevel failed: ".
  game->NextLevel();
  // The session is in Classic even though the start failed, so the played boss mode does not
  // linger.
  EXPECT_EQ(GameController::Session().GameMode, EGameMode::Classic);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "NextLevel failed: no board"));
}

// Adds to the base fixture what a win touches: the platform whose analytics are read, the daily
// tasks, two compliment tasks and a road grid. Win then plays out one finished level in a given
// mode.
class RoadGridWinTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    StartPlatform();
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
    auto* compliments = ComplimentTask::ComplimentTaskSave::Ins();
    // The stored slots are dropped so that the two added below sit at positions 0 and 1, where
    // TaskPoints reads them.
    compliments->ListTaskSlotInfors.clear();
    for (const char* id : {"CT_FinishLevel", "CT_FinishNoHit"}) {
      ComplimentTask::ComplimentTaskSlotInfo slot;
      slot.TaskId = id;
      // Progress is matched to a task by this message, so each slot needs the one that belongs to
      // its id.
      slot.TaskMessage = std::string(id) == "CT_FinishLevel" ? "finish_level" : "finish_levelnohit";
      compliments->ListTaskSlotInfors.push_back(slot);
    }
    roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  }
  /// Progress of the finish-level and no-hit tasks.
  static std::pair<int, int> TaskPoints() {
    auto& slots = ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors;
    return {slots[0].CurrentProgressPoint, slots[1].CurrentProgressPoint};
  }
  std::vector<std::string> EventList() const {
    std::vector<std::string> names = EventNames("analytics");
    // Leaves out bookkeeping events that begin with "start_" or "end_", and "level_start".
    // "level_end" stays, because it does not begin with "end_". The erase is needed because
    // remove_if only moves the kept names forward.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n.rfind("start_", 0) == 0 || n.rfind("end_", 0) == 0 || n == "level_start"; }),
                names.end());
    return names;
  }
  void Win(EGameMode mode) {
    GameController::SetGameMode(mode);
    // The start is marked first because an end is reported for a level in play. The id is read
    // after the mode is set, since it depends on the mode.
    LevelController::MarkLevelStart(GameController::GetCurrentLevelIdActual());
    roadGrid->FinishLevel();
    roadGrid->FinishLevel();  // a second finish of the same level books nothing
  }
  GameQZManager* roadGrid = nullptr;
};

TEST_F(RoadGridWinTest, ClassicWinMovesCountersSendsTasksAndTracksTheLevel) {
  // The win takes this counter from 29 to 30, a level with its own completion event, hence
  // "LevelComplete_30" below.
  profile->CurrentlevelClassic = 29;
  profile->CurrentLevelNormal = 28;
  profile->Coin = 70;
  Win(EGameMode::Classic);
  EXPECT_EQ(profile->CurrentlevelClassic, 30);
  EXPECT_EQ(profile->CurrentLevelNormal, 29);
  EXPECT_EQ(profile->Coin, 70);  // the win dialog pays the coins
  // The pair is finish-level, then no-hit. A clean classic win earns both, and the second
  // FinishLevel adds nothing.
  EXPECT_EQ(TaskPoints(), std::make_pair(1, 1));
  EXPECT_EQ(EventList(), (std::vector<std::string>{"level_up", "LevelComplete_30", "level_end"}));
  auto events = Events("analytics");
  // The flag travels as the text "True", not as a JSON boolean.
  EXPECT_EQ(events.back()["params"]["success"], "True") << events.back().dump();
  // The win line still shows level 28, the one that was played, although the counter has moved on
  // to 29.
  EXPECT_EQ(LevelLines(), (std::vector<std::string>{"level start Classic 28", "level win Classic 28"}));
}

TEST_F(RoadGridWinTest, BumpedClassicWinSendsNoNoHitAndUntrackedLevelNoCompleteEvent) {
  // The win moves this to 31, which has no completion event, so "level_up" is followed directly by
  // "level_end".
  profile->CurrentlevelClassic = 30;
  // A bump during the level costs the no-hit task its point. The win clears the flag again, so the
  // next level starts without it.
  game->isLeveBumCar = true;
  Win(EGameMode::Classic);
  EXPECT_FALSE(game->isLeveBumCar);
  EXPECT_EQ(TaskPoints(), std::make_pair(1, 0));
  EXPECT_EQ(EventList(), (std::vector<std::string>{"level_up", "level_end"}));
}

TEST_F(RoadGridWinTest, OtherModesMoveOnlyTheirOwnCounters) {
  profile->CurrentLevelBoss = 4;
  Win(EGameMode::Boss);
  EXPECT_EQ(profile->CurrentLevelBoss, 4);  // moved by the level flow
  // A boss win gives no finish-level point but still counts for no-hit, which is tracked apart
  // from the mode.
  EXPECT_EQ(TaskPoints(), std::make_pair(0, 1));
  // The last win left the road grid in Win, where FinishLevel does nothing, so it has to be set
  // back before another mode can win.
  roadGrid->SetGameState(GameQZManager::GameState::Playing);
  profile->CurrentBusOutLevel = 3;
  Win(EGameMode::BusOut);
  EXPECT_EQ(profile->CurrentBusOutLevel, 3);  // the bus-out manager counts its own wins
  roadGrid->SetGameState(GameQZManager::GameState::Playing);
  profile->CurrentLevelFindCar = 2;
  Win(EGameMode::FindCar);
  EXPECT_EQ(profile->CurrentLevelFindCar, 2);  // the offer picked this level; the win keeps it
}

TEST_F(RoadGridWinTest, QuitReportsALevelEndOnlyWhileALevelIsInPlay) {
  game->OnApplicationQuit();
  // No level was marked as started, so quitting has nothing to end.
  EXPECT_TRUE(EventList().empty());
  LevelController::MarkLevelStart(0);
  game->OnApplicationQuit();
  auto events = Events("analytics");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["event"], "level_end");
  // The placement tells a level cut short by quitting from one that was finished.
  EXPECT_EQ(events.back()["params"]["param_placement"], "quit_game");
}

TEST_F(GameFlowTest, ReplayPerMode) {
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  auto* busOut = engine::GameObject::Create("BO")->AddComponent<GameBusOutManager>();
  // Three different counters, so the numbers in the transcript show which one each mode's replay
  // reports.
  profile->CurrentLevelNormal = 4;
  profile->CurrentBusOutLevel = 7;
  profile->CurrentLevelChallenge = 2;
  engine::Transcript::Clear();  // the bus-out manager's own first start

  GameController::SetGameMode(EGameMode::Classic);
  GameController::ListenSomeCarPlayAnimHit();
  // A lost level with lose checks stopped is the state a replay has to clear: the road grid
  // returns to Playing and the checks run again.
  roadGrid->SetGameState(GameQZManager::GameState::Lose);
  GameController::Session().IsStopCheckingLose = true;
  GameController::ReplayLevel();
  EXPECT_EQ(roadGrid->GetGameState(), GameQZManager::GameState::Playing);
  EXPECT_FALSE(GameController::Session().IsStopCheckingLose);
  EXPECT_FALSE(GameController::IsMultiHitCar());

  GameController::SetGameMode(EGameMode::BusOut);
  GameController::ReplayLevel();
  // Here the replay is handed to the bus-out manager, which remembers it in its own flag.
  EXPECT_TRUE(busOut->IsReplaying);

  GameController::SetGameMode(EGameMode::Escapse);
  // Switched on first, so that the replay is seen to turn touch input off.
  UITouchHandler::Enabled = true;
  GameController::ReplayLevel();
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_TRUE(GameController::Session().isReplayCurrentLevel);

  // One line per replay, with the classic, bus-out and challenge counters in turn.
  EXPECT_EQ(LevelLines(), (std::vector<std::string>{"level replay Classic 4", "level replay BusOut 7",
                                                    "level replay Escapse 2"}));
}

// The mode managers belong to their scenes: asking for one never makes one.
TEST_F(GameFlowTest, ModeManagersExistOnlyWhileTheirObjectsDoAndAReplayElsewhereMakesNone) {
  // Neither manager exists at this point, so both replays have to end quietly without a board.
  for (EGameMode mode : {EGameMode::Classic, EGameMode::BusOut}) {
    GameController::SetGameMode(mode);
    GameController::ReplayLevel();
  }
  EXPECT_EQ(GameQZManager::Ins(), nullptr);
  EXPECT_EQ(GameBusOutManager::Ins(), nullptr);
  // Ins() returning null would not rule out an object made on the side, so the scene is searched
  // as well.
  EXPECT_TRUE(engine::FindObjectsOfType<GameQZManager>().empty());
  EXPECT_TRUE(engine::FindObjectsOfType<GameBusOutManager>().empty());

  engine::GameObject* roadGridScene = engine::GameObject::Create("QZ");
  engine::GameObject* busOutScene = engine::GameObject::Create("BO");
  auto* roadGrid = roadGridScene->AddComponent<GameQZManager>();
  auto* busOut = busOutScene->AddComponent<GameBusOutManager>();
  EXPECT_EQ(GameQZManager::Ins(), roadGrid);
  EXPECT_EQ(GameBusOutManager::Ins(), busOut);
  // Destroyed at once, so the checks below need no frame in between.
  engine::DestroyImmediate(roadGridScene);
  engine::DestroyImmediate(busOutScene);
  EXPECT_EQ(GameQZManager::Ins(), nullptr);
  EXPECT_EQ(GameBusOutManager::Ins(), nullptr);
}

TEST_F(GameFlowTest, FirstStartTakesAFreshPlayerIntoBusOutAndOthersHome) {
  GameController::SetGameMode(EGameMode::BusOut);
  GameController::PlayGame(true);
  // Repeating the call must not ask for the scene a second time, which the count below verifies.
  GameController::PlayGame(true);  // the start-up's second first start
  EXPECT_EQ(scenes->CurrentSceneEnum, SceneEnum::GamePlayBO);
  // The bus-out manager marks its level once its scene is built; this fixture builds none.
  EXPECT_TRUE(LevelLines().empty());
  // One entry: the bus-out scene (not registered in this fixture) is asked for once.
  int sceneLines = 0;
  // Each comparison adds 0 or 1, so the sum is the number of transcript lines that name the scene.
  for (const std::string& line : TranscriptKinds()) sceneLines += line.find("'GamePlayBO'") != std::string::npos;
  EXPECT_EQ(sceneLines, 1);
  // The transition is still open, because the scene asked for is not registered and so does not
  // finish loading.
  EXPECT_TRUE(SceneGameManager::IsInSceneTransition);

  scenes->CurrentSceneEnum = SceneEnum::MainMenu;
  engine::Transcript::Clear();
  // Progress in bus-out and in classic means the player is no longer new, so the first start
  // leaves the scene as it is, even with the mode still on BusOut.
  profile->CurrentBusOutLevel = 1;
  profile->CurrentlevelClassic = 5;
  GameController::PlayGame(true);
  EXPECT_EQ(scenes->CurrentSceneEnum, SceneEnum::MainMenu);
  EXPECT_TRUE(LevelLines().empty());
}

TEST_F(GameFlowTest, LaterStartsHandTheLevelToTheModeAndDropTheDriver) {
  UseTestDatabases(5, 10, 3, 1);
  auto* roadGrid = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  profile->CurrentlevelClassic = 3;
  profile->CurrentLevelNormal = 2;
  GameController::SetGameMode(EGameMode::Classic);
  // Set to Win beforehand, so that a change to Playing shows the road grid was given the level.
  roadGrid->SetGameState(GameQZManager::GameState::Win);
  GameController::PlayGame(false);
  // The level comes from CurrentLevelNormal, 2, and not from CurrentlevelClassic, 3.
  EXPECT_EQ(Marker(LevelController::CurrentLevel), 2);
  EXPECT_EQ(roadGrid->GetGameState(), GameQZManager::GameState::Playing);

  GameController::SetGameMode(EGameMode::Escapse);
  // The same starting state as before, but in this mode it has to stay Win, since the road grid is
  // left out of the start.
  roadGrid->SetGameState(GameQZManager::GameState::Win);
  GameController::PlayGame(false);
  EXPECT_NE(LevelController::CurrentLevel, nullptr);  // the challenge record's level,
  EXPECT_EQ(roadGrid->GetGameState(), GameQZManager::GameState::Win);  // built on the board, not the road grid
  EXPECT_EQ(LevelLines(), (std::vector<std::string>{"level start Classic 2", "level start Escapse 0"}));
}

TEST_F(GameFlowTest, MissingLevelIsToleratedEverywhere) {
  // Empty content has no databases at all, so each lookup below has to cope with a missing
  // database and not just a missing level.
  game->content = GameControllerContent{};
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->gameObject()->AddComponent<CameraController>();
  // Framing a level would change this setting, so finding it still true at the end shows that the
  // camera was left alone.
  camera->orthographic = true;
  // Counters above zero keep the first start from treating the player as new and leading into
  // bus-out.
  profile->CurrentlevelClassic = profile->CurrentBusOutLevel = 5;
  for (EGameMode mode : {EGameMode::Classic, EGameMode::Boss, EGameMode::FindCar}) {
    GameController::SetGameMode(mode);
    EXPECT_EQ(GameController::GetLevel(mode, 7), nullptr) << ModeName(mode);
    // There is no result to compare: both kinds of start just have to return without a level.
    GameController::PlayGame(true);
    GameController::PlayGame(false);
  }
  EXPECT_TRUE(camera->orthographic);  // nothing framed
  EXPECT_EQ(game->AddMove(-1), 0);    // no move budget
  EXPECT_EQ(game->moveLeft, 0);
}

TEST_F(GameFlowTest, MoveBudgetNeverDropsBelowZero) {
  game->isUseMovesLevel = true;
  game->moveLeft = 1;
  // Goes from 1 to 0, stays at 0 on the next call, then rises to 5. The third result would be 4 if
  // the second call had stored -1.
  EXPECT_EQ(game->AddMove(-1), 0);
  EXPECT_EQ(game->AddMove(-1), 0);
  EXPECT_EQ(game->AddMove(5), 5);
  game->AddTime(3);
  EXPECT_FLOAT_EQ(game->TimeLeft, 3);
}

TEST_F(GameFlowTest, ModeManagersExistOnlyWithTheirSceneAndAReplayOutsideMakesNone) {
  EXPECT_EQ(GameBusOutManager::Ins(), nullptr);
  EXPECT_EQ(GameQZManager::Ins(), nullptr);
  // Written straight into the session, so the mode says bus-out while no bus-out manager exists.
  GameController::Session().GameMode = EGameMode::BusOut;
  GameController::ReplayLevel();  // outside the bus-out scene
  // Two frames give anything created late the chance to appear before the checks.
  RunFrames(2);
  EXPECT_EQ(GameBusOutManager::Ins(), nullptr);
  EXPECT_EQ(GameQZManager::Ins(), nullptr);
  engine::GameObject* root = engine::GameObject::Create("GameBusOutManager");
  root->AddComponent<GameBusOutManager>();
  EXPECT_NE(GameBusOutManager::Ins(), nullptr);
  engine::DestroyImmediate(root);
  EXPECT_EQ(GameBusOutManager::Ins(), nullptr);
}

TEST_F(GameFlowTest, ABusOutWinCountsOnceAndEveryThirdLevelIsNormal) {
  // Multiples of three are normal, except 0, which is ruled out although it divides evenly.
  for (auto [n, normal] : {std::pair{0, false}, {1, false}, {2, false}, {3, true}, {4, false}, {6, true}})
    EXPECT_EQ(GameBusOutManager::IsNormalLevel(n), normal) << n;
  GameController::Session().GameMode = EGameMode::BusOut;
  profile->CurrentBusOutLevel = 4;
  engine::GameObject* root = engine::GameObject::Create("GameBusOutManager");
  auto* busOut = root->AddComponent<GameBusOutManager>();
  busOut->FinishLevel();
  // The first finish leaves the manager in Win, so this one must not count again: 4 becomes 5, not
  // 6.
  busOut->FinishLevel();
  EXPECT_EQ(profile->CurrentBusOutLevel, 5);
  EXPECT_EQ(busOut->GetGameState(), GameBusOutManager::GameState::Win);
}

}  // namespace gametest
