// The paced hint search of the live board: which cars make the model, and when the answer comes.
#include <gtest/gtest.h>

#include <optional>

#include "../levels/PuzzleDrawn.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameControllerSettings.h"
#include "support/EngineTest.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/HintPacer.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace {

using namespace Vexlo;

constexpr auto S = ECarSize::Short;

// A pinwheel that unwinds after one slide (see tests/levels/HintSearchTest.cpp).
const std::vector<std::string> kWheel = {".......#....", "#...........", "............", "............",
                                         "...........#", "............", "............", "....#......."};

class HintPacerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto content = LoadSwipeGeneratorContent(GameControllerSettings::Load());
    ASSERT_TRUE(content);
    logic_.emplace(content->catalogue, content->tuning);
    pacer_ = engine::GameObject::Create("hint")->AddComponent<HintPacer>();
  }

  void Board(const std::vector<std::string>& rows) { logic_->InitGame(puzzletest::DrawnMap(rows), Dravolin::Level{}); }

  /// A live car at rest whose top-left cell is `cell`, placed by Init from a record of the angle
  /// that direction reads as (Up 0, Down 180, Right 90, Left 270), anchored as records are.
  MovableController* LiveCar(int32_t id, EMoveDirection dir, PPoint cell) {
    auto* car = engine::GameObject::Create("car" + std::to_string(id))->AddComponent<MovableController>();
    Dravolin::MovableObjectData data;
    data.CarSize = S;
    data.element.fieldElement.size = {2, 3};
    struct Anchor {
      int32_t angle, dx, dy;
    };
    const Anchor a = dir == EMoveDirection::Up     ? Anchor{0, 0, 0}
                     : dir == EMoveDirection::Down ? Anchor{180, 1, 2}
                     : dir == EMoveDirection::Right ? Anchor{90, 2, 0}
                                                    : Anchor{270, 0, 1};
    data.angle = a.angle;
    data.position = {cell.x + a.dx, cell.y + a.dy};
    GameController::UpdateLevelStats(*OneCarLevel(data));
    car->Init(LevelController::CurrentLevel->movableObjects->front());
    car->CarId = id;
    LevelObjectsSpawner::movables.emplace_back(car);
    return car;
  }

  /// The current level: 8 rows high, holding the one record (so its stats are filled).
  static Dravolin::Level* OneCarLevel(const Dravolin::MovableObjectData& data) {
    auto level = std::make_shared<Dravolin::Level>();
    level->size = {12, 8};
    level->movableObjects = std::vector<Dravolin::MovableObjectData>{data};
    LevelController::CurrentLevel = level;
    return level.get();
  }

  void Wheel() {
    Board(kWheel);
    LiveCar(10, EMoveDirection::Right, {4, 1});
    LiveCar(11, EMoveDirection::Down, {7, 1});
    LiveCar(12, EMoveDirection::Left, {6, 4});
    LiveCar(13, EMoveDirection::Up, {4, 3});
  }

  std::optional<PGameLogic> logic_;
  HintPacer* pacer_ = nullptr;
};

TEST_F(HintPacerTest, RestingCarsAreTheLiveCarsNotMovingWithTheirCellsAndIds) {
  LiveCar(10, EMoveDirection::Right, {4, 1});
  LiveCar(11, EMoveDirection::Down, {7, 1})->isMoving = true;
  LiveCar(12, EMoveDirection::Up, {0, 5});
  const auto cars = HintPacer::RestingCars();
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0].cell, PPoint(4, 1));
  EXPECT_EQ(cars[0].carId, 10);
  EXPECT_EQ(cars[0].direction, EMoveDirection::Right);
  EXPECT_EQ(cars[1].cell, PPoint(0, 5));
  EXPECT_EQ(cars[1].carId, 12);
}

TEST_F(HintPacerTest, OneSlideArrivesAfterOneWaitOfATenthOfASecond) {
  Wheel();
  std::optional<std::vector<PHintInfo>> steps;
  pacer_->StartCheckHint(*logic_, [&](const std::vector<PHintInfo>& s) { steps = s; });
  engine::Driver::Seconds(0.08);
  EXPECT_FALSE(steps) << "answered before the wait";
  engine::Driver::Seconds(0.12);
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 5u);
  EXPECT_EQ((*steps)[0].Car->CarIdForHint, 10);
  EXPECT_EQ((*steps)[0].MoveDirection, EMoveDirection::Left);
}

TEST_F(HintPacerTest, NoAnswerTakesFourWaits) {
  // Without room for the top car the wheel never moves.
  Board({"....#......", "#..........", "...........", "...........", "......#....", "...........",
         ".#.........", "..........."});
  LiveCar(10, EMoveDirection::Right, {1, 1});
  LiveCar(11, EMoveDirection::Down, {4, 1});
  LiveCar(12, EMoveDirection::Left, {3, 4});
  LiveCar(13, EMoveDirection::Up, {1, 3});
  std::optional<std::vector<PHintInfo>> steps;
  pacer_->StartCheckHint(*logic_, [&](const std::vector<PHintInfo>& s) { steps = s; });
  engine::Driver::Seconds(0.38);
  EXPECT_FALSE(steps);
  engine::Driver::Seconds(0.15);
  ASSERT_TRUE(steps);
  EXPECT_TRUE(steps->empty());
}

TEST_F(HintPacerTest, AMovingCarIsLeftOutAndLaterMovesDoNotChangeTheSearch) {
  Wheel();
  // The left car is moving when the search starts: the top car's way is then open at once.
  MovableController* left = LevelObjectsSpawner::GetCarById(13);
  left->isMoving = true;
  std::optional<PHintResult> result;
  pacer_->StartRoutine(HintPacer::IEGetHint(*logic_, [&](const PHintResult& r) { result = r; }, false));
  left->isMoving = false;  // comes to rest right after: the running search keeps its model
  engine::Driver::Frames(5);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->slides, 0);
  ASSERT_EQ(result->carHints.size(), 3u);
  for (const PHintInfo& step : result->carHints) EXPECT_NE(step.Car->CarIdForHint, 13);
}

TEST_F(HintPacerTest, IgnoringTheHintReportsTheOutcomeWithoutSteps) {
  Wheel();
  std::optional<PHintResult> result;
  pacer_->StartRoutine(HintPacer::IEGetHint(*logic_, [&](const PHintResult& r) { result = r; }, true));
  engine::Driver::Seconds(0.3);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->ctaCount, 5);
  EXPECT_TRUE(result->carHints.empty());
}

}  // namespace
