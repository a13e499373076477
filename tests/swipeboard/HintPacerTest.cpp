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
    LevelObjectsSpawner::LevelHeight = 8;
  }

  void Board(const std::vector<std::string>& rows) { logic_->InitGame(puzzletest::DrawnMap(rows), Dravolin::Level{}); }

  /// A live car at rest whose top-left cell is `cell` (angle 0 for Up and Down, else 90).
  MovableController* LiveCar(int32_t id, EMoveDirection dir, PPoint cell) {
    auto* car = engine::GameObject::Create("car" + std::to_string(id))->AddComponent<MovableController>();
    car->CarId = id;
    car->Data.CarSize = S;
    car->Data.MoveDirection = dir;
    car->Data.element.fieldElement.size = {2, 3};
    const bool across = dir == EMoveDirection::Left || dir == EMoveDirection::Right;
    car->Data.angle = across ? 90 : 0;
    // Angle 90 anchors at the top-right cell; the cell's world centre is (x + 0.5, height - y - 0.5).
    const int32_t anchorX = across ? cell.x + 2 : cell.x;
    car->transform()->SetPosition({anchorX + 0.5f, 0.0f, LevelObjectsSpawner::LevelHeight - cell.y - 0.5f});
    LevelObjectsSpawner::movables.emplace_back(car);
    return car;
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
