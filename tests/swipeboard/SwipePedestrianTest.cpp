// The swipe board's pedestrian on the real loop: its pace, turning back before cars, standing still
// after a swipe it blocked, the "Move" restart and a hit by a sliding car; and the surroundings'
// tappable props.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "engine/Time.h"
#include "swipeboard/CollisionPair.h"
#include "swipeboard/EnvironmentProp.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/HumanController.h"
#include "ui/FailDialog.h"

namespace swipepedestriantest {

using namespace Vexlo;

// Walks pedestrians along paths of cells on a live board, and judges them by the path index last
// reached and by where the moving body stands. A test adds its cars and pedestrians, calls Spawn,
// then steps frames; swipes, the Move event and hits change the walk from outside. A blocked swipe
// pauses the pedestrians until a car drives out, while a hit ends the walk for good and passes
// through the tilt to the booked pair and the lost level. The second fixture taps the
// surroundings' props and reads the animator triggers they set.
class SwipePedestrianTest : public boardfixture::BoardFixture {
 protected:
  static HumanController* Human(size_t i) { return LevelObjectsSpawner::humans.at(i).Get(); }
  /// Seconds until the pedestrian has reached that path index.
  static double UntilIndex(HumanController* human, int32_t index, int frames = 900) {
    // Game time, not wall time. A pedestrian that does not arrive gives the time of the whole
    // frame limit, about 15 s for 900 frames, which then fails the caller's range.
    const double began = engine::Time::time;
    RunUntil([human, index] { return human->lastIndex == index; }, frames);
    return engine::Time::time - began;
  }
  /// The row of the cell under the walking body.
  int32_t Row(HumanController* human) const {
    // Uses the moving body, since that is what travels. On a 10-row board, z 7.5 floors to 7 and
    // gives row 10 - 7 - 1 = 2.
    return level->size.y - static_cast<int32_t>(std::floor(human->movablePart->transform()->position().z)) - 1;
  }
};

TEST_F(SwipePedestrianTest, EachCellTakesItsTimePlusTheIdlePauseEitherWay) {
  const float p = GameConfig::GetHumanTimeMovePerBlock();
  ASSERT_GT(p, 0.0f);
  // Both pauses are held to the same time, a cell's own time plus 0.4 s, so a zero in
  // _idleDuration does not shorten the walk.
  for (float idle : {HumanController::kIdlePause, 0.0f}) {
    LevelObjectsSpawner::ReturnEverythingToPool();
    level->humans->clear();
    AddHuman({{3, 2}, {3, 3}, {3, 4}, {3, 5}});
    Spawn();
    HumanController* human = Human(0);
    human->_idleDuration = idle;
    // The walk read the pause at its start: start it again with this one.
    EventDispatch::RaiseEvent(std::string(Defines::Events::Move));
    // The first cell is left out of the timing because the restart falls within it; from index 1
    // to 3 there are two whole cells.
    UntilIndex(human, 1);
    const double two = UntilIndex(human, 3);
    EXPECT_NEAR(two, 2 * (p + 0.4), 0.1) << "idle " << idle;
    EXPECT_TRUE(human->animator->GetBool(HumanController::kMoveParameter)) << "on a cell";
    // Index 3 is the end of the path, so the pedestrian turns there and walks the same two cells
    // back.
    EXPECT_NEAR(UntilIndex(human, 1), 2 * (p + 0.4), 0.1) << "and back, idle " << idle;
  }
}

TEST_F(SwipePedestrianTest, AParkedCarTurnsItBackAndADrivingOneOnlyWhenItWaits) {
  AddCar(0, 90, {5, 4});  // x 3..5, rows 4..5: across the path's third cell
  AddHuman({{3, 2}, {3, 3}, {3, 4}});
  Spawn();
  HumanController* human = Human(0);
  int32_t deepest = 0;
  // Six seconds, looked at after each frame, so even a brief step onto row 4 would be caught.
  for (int i = 0; i < 360; ++i) {
    RunFrames(1);
    deepest = std::max(deepest, Row(human));
  }
  EXPECT_EQ(deepest, 3) << "it never steps onto the parked car's row";
  EXPECT_GE(human->lastIndex, 0);
  EXPECT_LE(human->lastIndex, 1);

  MovableController* car = Car(0);
  // Index 2 is the cell (3, 4), under the parked car. The car's flags are then set by hand and no
  // frame runs between the checks, so each answer depends on the flags alone.
  const ObstacleController::MovementData onCar = human->movementData[2];
  EXPECT_TRUE(human->WillHitSomething(onCar));
  car->IsFinishing = true;
  EXPECT_FALSE(human->WillHitSomething(onCar)) << "a car driving out passes";
  car->IsWaitingForOtherCarToPass = true;
  EXPECT_TRUE(human->WillHitSomething(onCar)) << "unless it waits";
  car->IsFinishing = car->IsWaitingForOtherCarToPass = false;
}

TEST_F(SwipePedestrianTest, ASwipeItBlocksStopsEveryPedestrianUntilACarDrivesOut) {
  AddCar(0, 180, {4, 9});  // x 3..4, rows 7..9, below the first pedestrian
  AddCar(0, 180, {7, 9});  // x 6..7: a free lane down
  AddHuman({{3, 2}, {4, 2}});
  AddHuman({{0, 0}, {1, 0}, {2, 0}});
  Spawn();
  // This one walks on row 0, away from both cars, and shows that the pause reaches pedestrians
  // that had no part in the swipe.
  HumanController* far = Human(1);
  RunFrames(5);
  EXPECT_FALSE(Car(0)->TryMove(kUp)) << "a pedestrian in its lane";
  for (HumanController* h : {Human(0), far}) {
    EXPECT_FALSE(h->isMoving);
    EXPECT_TRUE(h->isPaused);
  }
  const engine::Vector3 stood = far->movablePart->transform()->position();
  RunFrames(60);
  EXPECT_EQ(far->movablePart->transform()->position(), stood) << "it stands still";
  EXPECT_TRUE(Car(1)->TryMove(kDown));
  // Resuming is tied to the car leaving its waiting stage, not to the accepted swipe. The flags
  // are read right after that change, with no further frame.
  ASSERT_TRUE(RunUntil([this] { return Car(1)->finishSnap.stage != FinishStage::WAITING; }, 300));
  EXPECT_TRUE(far->isMoving);
  EXPECT_FALSE(far->isPaused);
  EXPECT_TRUE(RunUntil([far, stood] { return far->movablePart->transform()->position() != stood; }, 120));
}

TEST_F(SwipePedestrianTest, TheMoveEventRestartsTheWalkFromTheFirstPoint) {
  AddHuman({{3, 2}, {3, 3}, {3, 4}, {3, 5}});
  Spawn();
  HumanController* human = Human(0);
  // Two cells into the path a restart can be told from a walk that simply goes on, which would
  // head for index 3.
  UntilIndex(human, 2);
  ASSERT_EQ(human->lastIndex, 2);
  EventDispatch::RaiseEvent(std::string(Defines::Events::Move));
  ASSERT_TRUE(RunUntil([human] { return human->lastIndex == 0; }, 300));
  EXPECT_EQ(Row(human), 2);
}

TEST_F(SwipePedestrianTest, AHitLosesTheLevelBooksThePairAfterTheTiltAndNeverWalksAgain) {
  // The pairs are static, so one left by an earlier test would spoil the count of zero below.
  game->ClearCollisionPair();
  AddCar(0, 180, {4, 9});  // x 3..4, rows 7..9
  AddCar(0, 180, {7, 9});
  AddHuman({{3, 2}, {3, 3}});
  Spawn();
  HumanController* human = Human(0);
  MovableController* car = Car(0);
  // Held on column 3, inside the lane of columns 3..4, so the hit does not depend on the
  // pedestrian's timing.
  human->isMoving = false;  // stands on its first cell
  car->TryMove(kUp);
  ASSERT_TRUE(RunUntil([human] { return human->IsTilting; }, 300));
  EXPECT_TRUE(car->isHitByGrandma);
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Count(), 0u) << "booked only after the tilt";
  ASSERT_TRUE(RunUntil([human] { return !human->IsTilting; }, 120));
  // The order is tilt, then the pair, within three frames of the tilt's end.
  EXPECT_TRUE(RunUntil([human, car] { return GameControllerFTEC::CollisionPairs.Partner(human) == car; }, 3));
  EXPECT_TRUE(RunUntil([this] { return !game->loseReasons.empty(); }, 60));
  EXPECT_EQ(game->loseReasons.front(), FailDialog::LoseReason::HitHuman);
  EXPECT_FALSE(car->IsInteractable) << "the knock locks the board";
  const engine::Vector3 stood = human->movablePart->transform()->position();
  // Both ways of starting a walk are tried, since either would set an unhurt pedestrian going; two
  // seconds later the body must not have moved.
  human->StartMoving();  // what a drive-out does for every pedestrian
  EventDispatch::RaiseEvent(std::string(Defines::Events::Move));  // and a scene switch
  RunFrames(120);
  EXPECT_FALSE(human->IsWalking());
  EXPECT_EQ(human->movablePart->transform()->position(), stood);
}

// Finds a prop below the environment, taps it directly and reads which animator trigger the tap
// set.
class EnvPropsTest : public boardfixture::BoardFixture {
 protected:
  template <class T>
  T* Prop() {
    T* prop = env->gameObject()->GetComponentInChildren<T>(true);
    EXPECT_NE(prop, nullptr);
    EXPECT_EQ(prop->gameObject()->layer(), Layers::kProp);
    return prop;
  }
  static void Wait(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Reading also clears the trigger. Otherwise one left from an earlier tap would make an ignored
  // tap look accepted.
  static bool Fired(engine::Animator* animator, const char* trigger) {
    const bool set = animator->IsTriggerSet(trigger);
    animator->ResetTrigger(trigger);
    return set;
  }
};

TEST_F(EnvPropsTest, TheArrowSignPlaysItsFourTapsInOrderWithItsGates) {
  ArrowSign* sign = Prop<ArrowSign>();
  engine::Animator* a = sign->animator.Get();
  Wait(2.1f);
  // Five taps against four triggers: the rounds use triggers 0, 1, 2, 3 and 0 again, which leaves
  // the sign in state 1. The 2.05 s between them is longer than the longest gate.
  for (int round = 0; round < 5; ++round) {
    sign->Tap();
    EXPECT_TRUE(Fired(a, ArrowSign::topArrowTriggerIds[round % 4])) << "tap " << round;
    Wait(2.05f);
  }
  EXPECT_EQ(sign->arrowState, 1) << "the fifth starts again with the first";
  Wait(1.5f);
  sign->Tap();  // state 1 needs 1 s: accepted
  EXPECT_TRUE(Fired(a, ArrowSign::topArrowTriggerIds[1]));
  Wait(2.05f);
  sign->Tap();
  Wait(2.05f);
  sign->Tap();  // the fourth
  EXPECT_TRUE(Fired(a, ArrowSign::topArrowTriggerIds[3]));
  Wait(1.5f);
  sign->Tap();  // state 0 needs 2 s: ignored
  EXPECT_FALSE(Fired(a, ArrowSign::topArrowTriggerIds[0]));
  // An ignored tap does not advance the state, so the next accepted one still plays the first
  // trigger.
  EXPECT_EQ(sign->arrowState, 0);
}

TEST_F(EnvPropsTest, TheBuildingSignFallsOnce) {
  BuildingSign* sign = Prop<BuildingSign>();
  sign->Tap();
  EXPECT_TRUE(Fired(sign->animator.Get(), BuildingSign::hasFallenTriggerId));
  // The fall is remembered in hasFallen, and the first check cleared the trigger, so a second fall
  // would be seen here.
  sign->Tap();
  EXPECT_FALSE(Fired(sign->animator.Get(), BuildingSign::hasFallenTriggerId));
  EXPECT_TRUE(sign->hasFallen);
}

TEST_F(EnvPropsTest, TheTrafficLightGatesTapsAndItsSwayForTwoSeconds) {
  TrafficLight* light = Prop<TrafficLight>();
  engine::Animator* a = light->animator.Get();
  ASSERT_TRUE(light->topColoredLight && light->topGrayLight);
  Wait(2.1f);
  light->Tap();
  EXPECT_TRUE(Fired(a, TrafficLight::tapRotationTriggerId));
  Wait(1.0f);
  light->Tap();
  EXPECT_FALSE(Fired(a, TrafficLight::tapRotationTriggerId)) << "within 2 s of the last";
  // The sway check comes due at 10 s; a tap just before holds it off for 2 s.
  Wait(10.0f - 3.1f - 0.5f);
  // About 9.5 s have passed by now: 2.1, 1.0 and 6.4. The check due at 10 s is pushed to 11.5 s,
  // so it is still missing at 10.5 s and done by 11.7 s. The 0.02 s allowed at the end is about
  // one frame.
  light->Tap();
  const float tapped = light->lastTimeTap;
  Wait(1.0f);
  EXPECT_LT(light->lastTimeSlightRotation, tapped) << "no sway check within 2 s of a tap";
  Wait(1.2f);
  EXPECT_GE(light->lastTimeSlightRotation, tapped + 2.0f - 0.02f);
  // A flicker switches a lamp to grey for a second and back.
  auto dark = [light] {
    // Gives the first lamp that is off, or an empty reference when the three are lit, which then
    // tests as false.
    for (auto lamp : {light->topColoredLight, light->middleColoredLight, light->bottomColoredLight})
      if (!lamp->activeSelf()) return lamp;
    return engine::Ref<engine::GameObject>();
  };
  ASSERT_TRUE(RunUntil([&dark] { return static_cast<bool>(dark()); }, 60 * 60));
  // Just over a second, so the lamp's grey second has ended.
  RunFrames(62);
  EXPECT_FALSE(dark()) << "lit again a second later";
}

}  // namespace swipepedestriantest
