// The finish road's scanner and the gate before it: which mode a passing car wins, what the scanner
// ignores, and how the boom goes up for passing cars and comes down a second after the last.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Time.h"
#include "swipeboard/BarrierController.h"
#include "swipeboard/ExitRoads.h"

namespace carscannertest {

using namespace Vexlo;

// Looks the scanner and gate up after the base SetUp, which instantiates the surroundings they
// belong to.
class CarScannerTest : public boardfixture::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    scanner = CarScanner::Instance();
    gate = BarrierController::Instance();
    ASSERT_NE(scanner, nullptr);
    ASSERT_NE(gate, nullptr);
  }
  /// Two cars on the board, standing.
  void TwoCars() {
    // Clears the pieces and records of an earlier call first, so a loop can call this repeatedly
    // and still find its pair as Car(0) and Car(1).
    LevelObjectsSpawner::ReturnEverythingToPool();
    level->movableObjects->clear();
    // This kind is two cells wide, so columns 1 and 5 of the eight keep the cars apart.
    AddCar(0, 180, {1, 9});
    AddCar(0, 180, {5, 9});
    Spawn();
  }
  static bool Won() { return GameController::Session().WinStage; }
  CarScanner* scanner = nullptr;
  BarrierController* gate = nullptr;
};

TEST_F(CarScannerTest, TheModeRowDecidesWhichPassWinsTheLevel) {
  struct Case {
    EGameMode mode;
    bool winsWithACarLeft, winsOnAnEmptyBoard;
  };
  // Escapse wins on the first pass, Classic, Boss and Custom only once the board is empty, and
  // BusOut on neither.
  const Case cases[] = {
      {EGameMode::Escapse, true, true}, {EGameMode::Classic, false, true}, {EGameMode::Boss, false, true},
      {EGameMode::Custom, false, true}, {EGameMode::BusOut, false, false},
  };
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode);
    TwoCars();
    // Cleared before each pass, so Won tells of that pass alone.
    GameController::Session().WinStage = false;
    scanner->RemoveCar(Car(0));
    EXPECT_EQ(Won(), c.winsWithACarLeft) << ModeName(c.mode) << " with a car left";
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1) << "the car left the board's list";
    GameController::Session().WinStage = false;
    // Where the first pass already won, the second car is not sent through, so the last column
    // goes unread for Escapse.
    if (!c.winsWithACarLeft) {
      scanner->RemoveCar(Car(1));
      EXPECT_EQ(Won(), c.winsOnAnEmptyBoard) << ModeName(c.mode) << " on an empty board";
    }
    RunFrames(40);  // what a win started ends
    GameController::Session().WinStage = false;
  }
}

TEST_F(CarScannerTest, SpawningAndKnockedCarsAreIgnoredAndAReplayDecidesNothing) {
  TwoCars();
  MovableController* car = Car(0);
  // Each flag is raised for a single call and dropped again, so the two reasons for ignoring a car
  // are tested apart.
  LevelObjectsSpawner::IsSpawningCar = true;
  scanner->OnTriggerEnter(*car->boxCollider);
  LevelObjectsSpawner::IsSpawningCar = false;
  car->isHitByGrandma = true;
  scanner->OnTriggerEnter(*car->boxCollider);
  car->isHitByGrandma = false;
  EXPECT_TRUE(scanner->ListCarPassedScanner.empty());
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  EXPECT_FALSE(scanner->isFired);

  // The fixture's mode is Escapse, where a pass with a car left normally wins, so the missing win
  // is due to the replay flag.
  LevelController::isReplaying = true;
  scanner->OnTriggerEnter(*car->boxCollider);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1) << "the car still leaves the board";
  EXPECT_EQ(scanner->ListCarPassedScanner.size(), 1u);
  EXPECT_TRUE(scanner->isFired);
  EXPECT_FALSE(Won());
  LevelController::isReplaying = false;
  // Likewise for leaving the level: the last car goes and the board is empty, yet no win is set.
  LevelController::isExiting = true;
  scanner->RemoveCar(Car(1));
  EXPECT_FALSE(Won());
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 0);
}

TEST_F(CarScannerTest, AChallengeWinHidesEveryOtherCar) {
  TwoCars();
  MovableController* winner = Car(0);
  MovableController* other = Car(1);
  // Here the car really drives through the trigger instead of the test calling the scanner, hence
  // the allowance of 600 frames.
  winner->TryMove(kUp);
  ASSERT_TRUE(RunUntil([this] { return !scanner->ListCarPassedScanner.empty(); }, 600));
  EXPECT_TRUE(Won());
  EXPECT_EQ(Count("level win Escapse 0"), 0) << "no level was started, so none is told won";
  ASSERT_TRUE(RunUntil([other] { return !other->gameObject()->activeSelf(); }, 60)) << "it shrinks away";
  EXPECT_TRUE(RunUntil([winner] { return !winner->gameObject()->activeSelf(); }, 600)) << "the winner drives on, then ends";
  EXPECT_EQ(Count("board scanner Car0"), 1);
}

// Calls the gate's trigger methods directly, so the measured times hold only the gate's own wait
// and no driving.
class BarrierTest : public CarScannerTest {
 protected:
  /// Seconds until the boom is asked down.
  double UntilDown(int frames = 300) {
    // Measured in engine time from the call. If the frames run out first, the elapsed time is
    // returned, so a caller that needs the lowering must check an upper bound or the state.
    // currState turns Down when the lowering begins, while the boom is still swinging.
    const double began = engine::Time::time;
    RunUntil([this] { return gate->currState == BarrierController::State::Down; }, frames);
    return engine::Time::time - began;
  }
};

TEST_F(BarrierTest, TwoCarsKeepItUpUntilASecondAfterTheSecond) {
  TwoCars();
  MovableController* a = Car(0);
  MovableController* b = Car(1);
  gate->OnTriggerEnter(*a->boxCollider);
  EXPECT_EQ(gate->currState, BarrierController::State::Up);
  RunFrames(30);
  // The second car enters before the first leaves, so the gate is never empty in between. Had the
  // first exit started the wait, about half a second would be gone after the next 30 frames and
  // the lower bound of 1.0 would fail.
  gate->OnTriggerEnter(*b->boxCollider);
  gate->OnTriggerExit(*a->boxCollider);
  RunFrames(30);
  EXPECT_EQ(gate->currState, BarrierController::State::Up) << "b is still inside";
  EXPECT_EQ(gate->lastState, BarrierController::State::Up);
  gate->OnTriggerExit(*b->boxCollider);
  // Set by hand, since no car passed the scanner here, so that its clearing can be seen.
  scanner->isFired = true;
  const double waited = UntilDown();
  EXPECT_GT(waited, 1.0);
  EXPECT_LT(waited, 1.1);
  EXPECT_FALSE(scanner->isFired) << "lowering re-arms the scanner";
  EXPECT_EQ(Count("board gate up"), 1);
  EXPECT_EQ(Count("board gate down"), 1);
  RunFrames(60);
  EXPECT_EQ(gate->lastState, BarrierController::State::Down);
  EXPECT_NEAR(gate->_barrier->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(BarrierTest, ACarOnTheTopRoadPassesBesideIt) {
  TwoCars();
  MovableController* car = Car(0);
  // Listed by hand as being on the top road; the gate must then neither rise, nor list the car,
  // nor start a wait.
  gate->topRoadController->MovableList.emplace_back(car);
  gate->OnTriggerEnter(*car->boxCollider);
  EXPECT_EQ(gate->currState, BarrierController::State::Down);
  EXPECT_TRUE(gate->MovableList.empty());
  EXPECT_FALSE(gate->IsWaitingToLower());
}

TEST_F(BarrierTest, ARaiseKillsALoweringAndEachBoomHasOneLoweringWait) {
  TwoCars();
  MovableController* car = Car(0);
  gate->OnTriggerEnter(*car->boxCollider);
  RunFrames(20);
  // Exits of a raised gate start no second wait: one wait per boom, none for a missing side boom.
  for (int i = 0; i < 3; ++i) gate->OnTriggerExit(*car->boxCollider);
  UntilDown();
  // The boom stands at 90 degrees when raised and 0 when lowered, so an angle strictly between
  // shows a swing in progress.
  RunFrames(6);  // part of the way down
  const float lowering = gate->_barrier->localEulerAngles().z;
  EXPECT_GT(lowering, 1.0f);
  EXPECT_LT(lowering, 89.0f);
  gate->OnTriggerEnter(*car->boxCollider);
  EXPECT_EQ(gate->currState, BarrierController::State::Up);
  // 13 frames at 60 a second are about 0.217 s, just past the swing's end; a lowering still
  // running would have moved the angle off 90.
  RunFrames(13);  // the 0.2 s swing up, from where it was
  EXPECT_NEAR(gate->_barrier->localEulerAngles().z, 90.0f, 1e-3f) << "the lowering no longer pulls it down";
  gate->OnTriggerExit(*car->boxCollider);
  UntilDown();
  // Two more seconds, long enough for a leftover one-second wait to show up as a third lowering in
  // the counts below.
  RunFrames(120);
  EXPECT_EQ(Count("board gate down"), 2);
  EXPECT_EQ(Count("board gate up"), 2);
  EXPECT_NEAR(gate->_barrier->localEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_FALSE(gate->IsWaitingToLower());
}

}  // namespace carscannertest
