// The step tutorial of the first challenge levels: its look-up by level asset (a copy counts),
// the HUD instruction per step, dropping steps without a car, starting again, and the shipped
// database checked against its levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "live/ChallengeLevels.h"
#include "support/UiFixture.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"
#include "ui/TutorialPointers.h"

namespace {

using namespace Vexlo;
using Dir = TutorialInfo::SwipeDirection;

// Runs the step tutorial against a small script of its own, on a HUD and three bare cars with ids
// 0 to 2. The tutorial's state, the car list and the time scale are static, so they are set up and
// cleared around each test. A test writes its steps with Script, calls Init with a level, lets
// time pass and reads the banner; a swipe is played by marking the step done and moving on.
class ChallengeTutorialTest : public testsupport::UiFixture {
 protected:
  GameUIController* hud = nullptr;
  TutorialDatabase db;
  const Dravolin::Level* level = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    GameUIController::RegisterTemplate();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    level = ChallengeLevel(ChallengeDifficulty::Normal, 1);
    ASSERT_NE(level, nullptr);
    LevelObjectsSpawner::movables.clear();
    // Cars without a spawned board are enough here, because steps find their car by CarId.
    for (int i = 0; i < 3; ++i) {
      auto* car = engine::GameObject::Create("Car" + std::to_string(i))->AddComponent<MovableController>();
      car->CarId = i;
      LevelObjectsSpawner::movables.push_back(car);
    }
    // Points at the fixture's own table, so a later Script call takes effect without setting the
    // pointer again.
    TutorialController::database = &db;
  }
  void TearDown() override {
    LevelObjectsSpawner::movables.clear();
    engine::Time::timeScale = 1.0f;
    UiFixture::TearDown();
  }
  // Replaces the whole table with one entry for Normal level 1, so an earlier script in the same
  // test is gone.
  void Script(std::vector<TutorialInfo::TutorialStep> steps) {
    TutorialInfo info;
    info.level = {ChallengeDifficulty::Normal, 1};
    info.steps = std::move(steps);
    db.tutorials = {info};
  }
  std::string Banner() const { return hud->tutorialContent()->_txtMessage->text(); }
  // Swipes the current step's car as the touch input does.
  static void SwipeCurrent() {
    // The step has to be marked done before moving on, while it is still the current one. The 1.5
    // s give the next instruction time to appear.
    TutorialController::CheckDoneStep(TutorialController::CurrentStep()->movable.Get());
    TutorialController::NextStep();
    engine::Driver::Seconds(1.5);
  }
  static bool AllCars(bool interactable) {
    return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [&](const auto& car) { return car->IsInteractable == interactable; });
  }
};

TEST_F(ChallengeTutorialTest, ThreeStepsShowTheirInstructionsAndTheLastSwipeEndsTheTutorial) {
  Script({{0, Dir::Left}, {1, Dir::Down}, {2, Dir::Top}});
  Dravolin::Level copy = *level;  // the game flow plays a copy of the asset
  TutorialController::Init(&copy);
  ASSERT_TRUE(TutorialController::Active);
  // The first instruction comes with a delay: nothing yet at 0.5 s, but shown by 2.1 s.
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(Banner(), "");
  engine::Driver::Seconds(1.6);
  EXPECT_EQ(Banner(), "Slide to move the cars");
  SwipeCurrent();
  // The text follows the step's place in the script: first, middle, last.
  EXPECT_EQ(Banner(), "Pave the way for\nthe ambulance");
  SwipeCurrent();
  EXPECT_EQ(Banner(), "Release the ambulance");
  SwipeCurrent();
  EXPECT_FALSE(TutorialController::Active);
  EXPECT_TRUE(AllCars(true));
}

TEST_F(ChallengeTutorialTest, OneStepShowsOnlyTheFirstInstruction) {
  // A single step is both first and last, and the first instruction wins.
  Script({{2, Dir::Right}});
  TutorialController::Init(level);
  engine::Driver::Seconds(2.1);
  EXPECT_EQ(Banner(), "Slide to move the cars");
  EXPECT_FALSE(TutorialController::Approve({0, -10}));  // a Top drag on a Right step
  // Negative y counts as Top and negative x as Right. The 3 across the main axis does not spoil
  // the match.
  EXPECT_TRUE(TutorialController::Approve({-10, 3}));
}

TEST_F(ChallengeTutorialTest, StepsWithoutACarAreDroppedAndWithNoneLeftNoTutorialRuns) {
  Script({{7, Dir::Left}, {1, Dir::Down}});
  TutorialController::Init(level);
  ASSERT_TRUE(TutorialController::Active);
  // Car 7 does not exist, so its step goes and the step for car 1 moves up to be the current one.
  ASSERT_EQ(TutorialController::steps.size(), 1u);
  EXPECT_EQ(TutorialController::CurrentStep()->movable.Get(), LevelObjectsSpawner::GetCar(1));
  auto kinds = TranscriptKinds();
  EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [](const std::string& k) { return k.find("step dropped") != std::string::npos; }));

  // Ids -1 and 3 lie just outside 0..2. With no step left the tutorial must stay off and leave the
  // cars free, or the level would be stuck.
  Script({{-1, Dir::Left}, {3, Dir::Down}});
  TutorialController::Init(level);
  EXPECT_FALSE(TutorialController::Active);
  EXPECT_TRUE(AllCars(true));  // the level can be played without it
}

TEST_F(ChallengeTutorialTest, InitAgainStartsFromTheFirstStepAndALevelWithoutEntryHasNone) {
  Script({{0, Dir::Left}, {1, Dir::Down}});
  TutorialController::Init(level);
  SwipeCurrent();
  ASSERT_EQ(TutorialController::stepCurr, 1u);
  // Starting again has to reset the step index and also the done mark that the first swipe left on
  // step 0.
  TutorialController::Init(level);  // a replay while it runs
  EXPECT_EQ(TutorialController::stepCurr, 0u);
  EXPECT_FALSE(TutorialController::steps[0].isDone);
  // The script covers level 1 alone, so starting level 2 also ends the tutorial that was running.
  TutorialController::Init(ChallengeLevel(ChallengeDifficulty::Normal, 2));
  EXPECT_FALSE(TutorialController::Active);
}

TEST(ShippedChallengeTutorial, EveryEntryNamesCarsAndSwipesOfItsLevel) {
  const TutorialDatabase& shipped = TutorialDatabase::Shipped();
  ASSERT_FALSE(shipped.tutorials.empty());
  EXPECT_EQ(shipped.tutorials[0].level.difficulty, ChallengeDifficulty::Normal);
  EXPECT_EQ(shipped.tutorials[0].level.number, 0);
  for (const TutorialInfo& info : shipped.tutorials) {
    const Dravolin::Level* level = info.Level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->movableObjects.has_value());
    EXPECT_GE(info.StepsCount(), 2);
    EXPECT_LE(info.StepsCount(), 3);
    for (const TutorialInfo::TutorialStep& step : info.steps) {
      // The id is used as an index into the level's cars, so both bounds are asserted before the
      // access below.
      ASSERT_GE(step.CarId(), 0);
      ASSERT_LT(step.CarId(), static_cast<int>(level->movableObjects->size()));
      // A car only drives along its own axis.
      const EMoveDirection axis = (*level->movableObjects)[static_cast<size_t>(step.CarId())].MoveDirection;
      const bool horizontal = axis == EMoveDirection::Left || axis == EMoveDirection::Right;
      // Both sides are true for a car along x with a Left or Right swipe, and both false for a car
      // along the other axis with Top or Down; a mix fails.
      EXPECT_EQ(horizontal, step.Direction() == Dir::Left || step.Direction() == Dir::Right) << step.CarId();
    }
    // Compares addresses, so the look-up must return this very entry. Two entries for one level
    // would fail here, since one would hide the other.
    EXPECT_EQ(TutorialDatabase::Shipped().GetTutorial(level), &info);
  }
}

}  // namespace
