// A car that leaves the swipe board: where it stops beyond the edge, its two quarter turns, the wait
// behind a close car on the same road, a resumed snapshot, and the ring of roads that brings a car
// out of every edge to the scanner. Real templates, surroundings and triggers on the game loop.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "core/GameDefinesData.h"
#include "engine/Time.h"
#include "swipeboard/BarrierController.h"
#include "swipeboard/ExitRoads.h"
#include "live/DailyTaskController.h"
#include "support/TaskCount.h"
#include "ui/UITouchHandler.h"

namespace exitroadtest {

using namespace Vexlo;
using engine::Vector3;

class ExitRoadTest : public boardfixture::BoardFixture {
 protected:
  /// Runs until the car has saved the stage, or gives up.
  bool RunToStage(MovableController* car, FinishStage stage, int frames = 600) {
    return RunUntil([car, stage] { return car->IsFinishing && car->finishSnap.stage == stage; }, frames);
  }
  static void ExpectNear(Vector3 a, Vector3 b, float e = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, e);
    EXPECT_NEAR(a.y, b.y, e);
    EXPECT_NEAR(a.z, b.z, e);
  }
};

TEST_F(ExitRoadTest, EdgePointsLieTheOffsetBeyondTheEdgeTheCarLeavesBy) {
  const GameDefinesData defaults;
  ASSERT_FLOAT_EQ(defaults.OffsetMovingBack, 0.7f);
  ASSERT_FLOAT_EQ(defaults.OffsetMovingForward, 0.1f);
  const Vector2Int board{8, 10};
  const Vector3 p{3, 0, 4};
  EXPECT_EQ(MovableController::EdgePoint(p, {0, 0, -1}, 0.7f, board), Vector3(3, 0, -0.7f)) << "backward out of the bottom";
  EXPECT_EQ(MovableController::EdgePoint(p, {0, 0, 1}, 0.1f, board), Vector3(3, 0, 10.1f)) << "forward out of the top";
  EXPECT_EQ(MovableController::EdgePoint(p, {1, 0, 0}, 0.1f, board), Vector3(8.1f, 0, 4));
  EXPECT_EQ(MovableController::EdgePoint(p, {-1, 0, 0}, 0.7f, board), Vector3(-0.7f, 0, 4));

  // The real drive-out stops there before it turns: upright cars face -z, crosswise ones +x.
  struct Case {
    const char* name;
    int32_t angle;
    Vector2Int at;
    engine::Vector2 swipe;
    Vector3 edge;
    const char* road;
  };
  const Case cases[] = {
      {"backward out of the top", 180, {3, 5}, kUp, {3, 0, 10.7f}, "Top"},
      {"forward out of the bottom", 180, {3, 5}, kDown, {3, 0, -0.1f}, "Bottom"},
      {"forward out of the right", 90, {5, 4}, kRight, {8.1f, 0, 5}, "Right"},
      {"backward out of the left", 90, {5, 4}, kLeft, {-0.7f, 0, 5}, "Left"},
  };
  for (const Case& c : cases) {
    Board(8, 10);
    LevelObjectsSpawner::ReturnEverythingToPool();
    AddCar(0, c.angle, c.at);
    Spawn();
    MovableController* car = Car(0);
    ASSERT_NE(car, nullptr);
    car->TryMove(c.swipe);
    ASSERT_TRUE(RunToStage(car, FinishStage::ROTATING)) << c.name;
    ExpectNear(car->finishSnap.position, c.edge);
    EXPECT_EQ(Count(std::string("board road Car0 ") + c.road), 1) << c.name;
    ASSERT_TRUE(RunUntil([car] { return !car->gameObject()->activeSelf(); }, 900)) << c.name;
  }
}

TEST_F(ExitRoadTest, TheForwardTurnEndsAQuarterOnItsCircleAfterItsArcOverTheSpeed) {
  AddCar(0, 90, {5, 4});  // facing +x
  Spawn();
  MovableController* car = Car(0);
  for (float s : {0.0f, 1.0f, 12.0f, 30.0f}) {
    car->Init(car->Data);
    car->speed = s;
    const Vector3 start = car->Position();
    const double began = engine::Time::time;
    engine::RoutineHandle turn = car->StartRoutine(car->MoveInCircle());
    ASSERT_TRUE(RunUntil([&turn] { return !turn.IsRunning(); }, 400)) << s;
    const float expected = MovableController::kTurnArc / std::max(s, 1.0f);
    EXPECT_NEAR(engine::Time::time - began, expected, 1.0 / 60.0 + 1e-4) << s;
    EXPECT_NEAR(car->transform()->eulerAngles().y, 180.0f, 1e-3f) << s;
    // Clockwise from +x to -z about a centre r below the start.
    ExpectNear(car->Position(), start + Vector3(MovableController::kTurnRadius, 0, -MovableController::kTurnRadius));
    EXPECT_TRUE(std::isfinite(car->Position().x)) << s;
  }
}

TEST_F(ExitRoadTest, TheBackwardTurnIsTwoArcsOfAQuarterOfItsTimeEach) {
  AddCar(0, 180, {3, 5});  // facing -z
  Spawn();
  MovableController* car = Car(0);
  for (float s : {0.0f, 1.0f, 12.0f, 30.0f}) {
    car->Init(car->Data);
    car->speed = s;
    const Vector3 start = car->Position();
    const double began = engine::Time::time;
    engine::RoutineHandle turn = car->StartRoutine(car->BeckwardsCircle());
    ASSERT_TRUE(RunUntil([&turn] { return !turn.IsRunning(); }, 60)) << s;
    const float v = std::max(s, 1.0f), arc = v / 400.0f;
    // Each arc takes whole frames of at least its time.
    EXPECT_GE(engine::Time::time - began, 2 * arc - 1e-4) << s;
    EXPECT_LE(engine::Time::time - began, 2 * (arc + 1.0 / 60.0) + 1e-4) << s;
    EXPECT_NEAR(car->transform()->eulerAngles().y, 90.0f, 1e-2f) << s;
    // Two 45 degree arcs of radius R = 4 D / pi, D = v^2 / 800: (sqrt 2 - 1) R along +x and +z.
    const float R = 4.0f * (v * v / 800.0f) / 3.14159265f, leg = (std::sqrt(2.0f) - 1.0f) * R;
    ExpectNear(car->Position(), start + Vector3(leg, 0, leg), 1e-3f + R * 1e-3f);
  }
}

TEST_F(ExitRoadTest, ASecondCarOnTheRoadHonksAndWaitsInHalfSecondSteps) {
  GameController::SetGameMode(EGameMode::Classic);  // a challenge would hide the second car at the first pass
  AddCar(0, 180, {3, 5});  // rows 3..5: the leader, nearest the top
  AddCar(0, 180, {3, 8});  // rows 6..8 right behind it
  Spawn();
  MovableController* leader = Car(0);
  MovableController* follower = Car(1);
  EXPECT_TRUE(leader->TryMove(kUp));
  RunFrames(2);
  EXPECT_TRUE(follower->TryMove(kUp));
  ASSERT_TRUE(RunUntil([follower] { return follower->IsWaitingForOtherCarToPass; }, 300));
  const double began = engine::Time::time;
  EXPECT_EQ(follower->Road.Get(), leader->Road.Get());
  EXPECT_EQ(follower->finishSnap.stage, FinishStage::WAITING);
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(leader)) << "a waiting car holds no one up";
  ASSERT_TRUE(RunUntil([follower] { return !follower->IsWaitingForOtherCarToPass; }, 600));
  const double waited = engine::Time::time - began;
  EXPECT_GE(waited, 0.5 - 1e-3);
  EXPECT_NEAR(std::fmod(waited + 0.05, 0.5), 0.05, 1.0 / 60.0 + 1e-3) << waited;
  EXPECT_TRUE(RunToStage(follower, FinishStage::MOVING_IN_PARKING, 2));

  // Two waiting cars never wait for each other.
  leader->IsWaitingForOtherCarToPass = follower->IsWaitingForOtherCarToPass = true;
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(leader));
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(follower));
  leader->IsWaitingForOtherCarToPass = follower->IsWaitingForOtherCarToPass = false;
  EXPECT_TRUE(RunUntil([&] { return !leader->gameObject()->activeSelf() && !follower->gameObject()->activeSelf(); }, 1200));
  EXPECT_EQ(Count("board scanner Car0"), 1);
  EXPECT_EQ(Count("board scanner Car1"), 1);
}

TEST_F(ExitRoadTest, AMidTurnSnapshotResumesAtItsStage) {
  GameController::SetGameMode(EGameMode::Classic);  // a classic board finishes once empty
  AddCar(0, 180, {3, 5});
  AddCar(0, 180, {7, 9});  // stays behind, so the board is not empty when the first car passes
  Spawn();
  MovableController* car = Car(0);
  car->TryMove(kUp);
  ASSERT_TRUE(RunToStage(car, FinishStage::ROTATING));
  RunFrames(2);  // half way through the turn
  const FinishSnap snap = car->finishSnap;
  LevelObjectsSpawner::SaveCars();
  LevelObjectsSpawner::RestoreCarsFromSave();
  MovableController* restored = Car(0);
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->IsFinishing);
  EXPECT_EQ(restored->finishSnap.stage, FinishStage::ROTATING);
  EXPECT_EQ(restored->finishSnap.position, snap.position) << "back where the turn began";
  EXPECT_NE(restored->Road.Get(), nullptr);
  ASSERT_TRUE(RunToStage(restored, FinishStage::FINISHING, 120));
  EXPECT_NEAR(restored->transform()->eulerAngles().y, 90.0f, 1e-2f) << "the backward turn onto the top road";
  ASSERT_TRUE(RunUntil([restored] { return !restored->gameObject()->activeSelf(); }, 900));
  EXPECT_EQ(Count("board scanner Car0"), 1);
  EXPECT_TRUE(CarScanner::Instance()->ListCarPassedScanner.empty()) << "a finished car leaves the passed list";
}

// Touch goes off when play ends at a road entry: at once for a challenge's first car, on other
// boards only for the last car.
TEST_F(ExitRoadTest, AChallengeEndsPlayAtTheFirstRoadEntryOtherModesAtTheLast) {
  struct Case {
    EGameMode mode;
    int cars;
    bool touchAfter;
  };
  const Case cases[] = {{EGameMode::Escapse, 2, false}, {EGameMode::Classic, 2, true}, {EGameMode::Classic, 1, false}};
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode);
    Board(8, 10);
    LevelObjectsSpawner::ReturnEverythingToPool();
    AddCar(0, 180, {3, 5});
    if (c.cars == 2) AddCar(0, 180, {7, 9});
    Spawn();
    UITouchHandler::Enabled = true;
    Car(0)->TryMove(kUp);
    ASSERT_TRUE(RunUntil([] { return Car(0)->IsFinishing; }, 300));
    EXPECT_EQ(UITouchHandler::Enabled, c.touchAfter) << ModeName(c.mode) << " " << c.cars;
    RunUntil([] { return !Car(0) || !Car(0)->IsFinishing; }, 900);
  }
}

// A road entry reports the release to the tasks outside a challenge, by the car's size; a challenge
// reports its finish instead.
TEST_F(ExitRoadTest, ARoadEntryReportsTheReleaseByModeAndSize) {
  engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
  struct Case {
    EGameMode mode;
    int32_t kind;
    const char* message;
    int counted;
  };
  const Case cases[] = {
      {EGameMode::Classic, 0, "release_car", 1},     {EGameMode::Classic, 0, "release_shortcar", 1},
      {EGameMode::Classic, 2, "release_longcar", 1}, {EGameMode::Classic, 1, "release_longcar", 0},
      {EGameMode::Escapse, 0, "release_car", 0},     {EGameMode::Escapse, 0, "finish_challenge", 1},
  };
  for (const Case& c : cases) {
    testsupport::CountTask(c.message);
    GameController::SetGameMode(c.mode);
    Board(8, 10);
    LevelObjectsSpawner::ReturnEverythingToPool();
    AddCar(c.kind, 180, {3, 5});
    AddCar(0, 180, {7, 9});
    Spawn();
    Car(0)->TryMove(kUp);
    ASSERT_TRUE(RunUntil([] { return Car(0)->IsFinishing; }, 300));
    EXPECT_EQ(testsupport::TaskCounted(), c.counted) << ModeName(c.mode) << " " << c.message;
    RunUntil([] { return !Car(0) || !Car(0)->IsFinishing; }, 900);
  }
}

// Every chain runs top, right, bottom, left to the left road's scanner; on a small and a large
// board a car out of each edge passes it and ends disabled.
TEST_F(ExitRoadTest, EveryEdgeReachesTheScanner) {
  struct Case {
    int32_t angle;
    engine::Vector2 swipe;
    const char* road;
  };
  const Case cases[] = {{180, kUp, "Top"}, {90, kRight, "Right"}, {180, kDown, "Bottom"}, {90, kLeft, "Left"}};
  for (const Vector2Int size : {Vector2Int{8, 10}, Vector2Int{14, 16}}) {
    for (const Case& c : cases) {
      engine::Transcript::Clear();
      Board(size.x, size.y);
      LevelObjectsSpawner::ReturnEverythingToPool();
      AddCar(2, c.angle, c.angle == 180 ? Vector2Int{5, 8} : Vector2Int{6, 6});  // a long car mid board
      Spawn();
      MovableController* car = Car(0);
      ASSERT_NE(car, nullptr);
      EXPECT_TRUE(car->TryMove(c.swipe)) << c.road;
      ASSERT_TRUE(RunUntil([car] { return !car->gameObject()->activeSelf(); }, 1800)) << size.x << " " << c.road;
      EXPECT_EQ(Count(std::string("board road Car0 ") + c.road), 1) << size.x << " " << c.road << "\n"
                                                                    << testing::PrintToString(TranscriptKinds());
      EXPECT_EQ(Count("board scanner Car0"), 1) << size.x << " " << c.road;
      EXPECT_EQ(Count("board gate up"), 1) << "the gate before the scanner lifts for it";
      EXPECT_FALSE(car->IsFinishing);
      ASSERT_TRUE(RunUntil([this] { return env->barrier->currState == BarrierController::State::Down; }, 200));
      if (CarScanner* scanner = CarScanner::Instance()) scanner->ListCarPassedScanner.clear();
      LevelController::ResetStatics();
      LevelController::CurrentLevel = level;
    }
  }
}

}  // namespace exitroadtest
