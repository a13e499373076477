// The gameplay touch input: the swipe threshold, the gates, the tutorial's direction check and
// the hint replay after a refused swipe.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "game/CameraController.h"
#include "engine/Animator.h"
#include "engine/Driver.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "support/UiFixture.h"
#include "swipeboard/EnvironmentProp.h"
#include "swipeboard/MovableController.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"
#include "ui/UITouchHandler.h"

namespace {

using Vexlo::GameController;
using Vexlo::MovableController;
using Vexlo::UITouchHandler;

// Feeds pointer events straight to the touch handler and checks which presses arm it, which drags
// move a car, and what a release does. The camera hangs at height 20 and looks straight down, so a
// press at kCentre meets the car at the origin. A press arms the handler, a long enough drag acts
// on the armed car, and a release disarms it. The touch switch, the first-move flag, the game mode
// and the tutorial state are shared static data, so SetUp puts the first three back to their
// starting values.
class TouchTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* rig = engine::GameObject::Create("Camera");
    rig->transform()->SetPosition({0, 20, 0});
    rig->AddComponent<engine::Camera>();
    rig->AddComponent<Vexlo::CameraController>();
    rig->transform()->SetEulerAngles({90, 0, 0});  // after the controller, which pitches its camera to 60
    car = MakeCar("Car", {0, 0, 0});
    handler = MakeCanvas("Touch")->gameObject()->AddComponent<UITouchHandler>();
    UITouchHandler::Enabled = true;
    UITouchHandler::IsFirstMove = true;
    GameController::Session().GameMode = Vexlo::EGameMode::Escapse;
  }
  // The box is 2 long on z, the axis the cars drive along, and gives the press something to hit.
  static MovableController* MakeCar(const std::string& name, engine::Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetLayer(8);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
    return g->AddComponent<MovableController>();
  }
  // Only the position is filled in, so the handler has to work out swipes from positions.
  static engine::PointerEventData At(engine::Vector2 p) {
    engine::PointerEventData d;
    d.position = p;
    return d;
  }
  void Press(engine::Vector2 p) {
    auto d = At(p);
    handler->OnPointerDown(d);
  }
  void DragTo(engine::Vector2 p) {
    auto d = At(p);
    handler->OnDrag(d);
  }
  static constexpr engine::Vector2 kCentre{500, 1000};
  MovableController* car = nullptr;
  UITouchHandler* handler = nullptr;
};

TEST_F(TouchTest, SwipeNeedsMoreThanThirtyPixels) {
  Press(kCentre);
  ASSERT_TRUE(handler->isMouseDown);
  EXPECT_EQ(handler->dragData.Movable.Get(), car);
  DragTo({kCentre.x + 30.0f, kCentre.y});
  EXPECT_TRUE(handler->isMouseDown);
  EXPECT_TRUE(UITouchHandler::IsFirstMove);
  // This is only 0.01 further than the last drag but 30.01 from the press, so the length is
  // measured from the press. Exactly 30 was not enough.
  DragTo({kCentre.x + 30.01f, kCentre.y});
  EXPECT_FALSE(handler->isMouseDown);
  EXPECT_FALSE(UITouchHandler::IsFirstMove);
  EXPECT_FALSE(car->OnStopMoving);  // the way was free
}

TEST_F(TouchTest, PressesThatArmNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"touch off", [] { UITouchHandler::Enabled = false; }},
      {"car not interactable", [this] { car->IsInteractable = false; }},
      {"nothing under the finger", [this] { car->gameObject()->transform()->SetPosition({50, 0, 0}); }},
      {"road-grid mode", [] { GameController::Session().GameMode = Vexlo::EGameMode::Classic; }},
      {"challenge tutorial overlay",
       [] {
         engine::GameObject* hudObject = engine::CreateUi("HUD");
         auto* hud = hudObject->AddComponent<Vexlo::GameUIController>();
         hud->_tutorialDialogChallenge = hudObject->AddComponent<Vexlo::TutorialDialogChallenge>();
         hud->_tutorialDialogChallenge->IsInTutorial = true;
       }},
  };
  // Each case breaks one condition for arming. The lambdas hold the fixture and not the car, so
  // they act on the car that the SetUp below has just made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again for each case, it gives a new car and handler and resets the shared flags, so one
    // case cannot hide the next.
    SetUp();
    c.arrange();
    Press(kCentre);
    EXPECT_FALSE(handler->isMouseDown);
    // At 100 pixels the drag is well past the threshold, so only the missing arming can keep the
    // first-move flag set.
    DragTo({kCentre.x + 100.0f, kCentre.y});
    EXPECT_TRUE(UITouchHandler::IsFirstMove);
  }
}

TEST_F(TouchTest, ADragAfterTouchWentOffDisarmsAndMovesNothing) {
  struct Case {
    const char* name;
    std::function<void()> turnOff, turnOn;
  };
  const std::vector<Case> cases = {
      {"touch off", [] { UITouchHandler::Enabled = false; }, [] { UITouchHandler::Enabled = true; }},
      {"car not interactable", [this] { car->IsInteractable = false; }, [this] { car->IsInteractable = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Press(kCentre);
    ASSERT_TRUE(handler->isMouseDown);
    // Touch goes off between press and drag, so the gate must be checked on the drag as well as on
    // the press.
    c.turnOff();
    DragTo({kCentre.x + 100.0f, kCentre.y});
    EXPECT_FALSE(handler->isMouseDown);
    EXPECT_FALSE(car->isMoving);
    c.turnOn();
    DragTo({kCentre.x + 200.0f, kCentre.y});  // the same finger, once touch is back: still disarmed
    EXPECT_FALSE(car->isMoving);
    EXPECT_TRUE(UITouchHandler::IsFirstMove);
  }
}

TEST_F(TouchTest, ReleaseDisarmsEvenWhileOff) {
  Press(kCentre);
  UITouchHandler::Enabled = false;
  auto d = At(kCentre);
  // Releasing is not held back by the switch; otherwise a press made before touch went off would
  // still be armed when it came back.
  handler->OnPointerUp(d);
  EXPECT_FALSE(handler->isMouseDown);
}

TEST_F(TouchTest, RoadGridPressHidesTheMovesBanner) {
  GameController::Session().GameMode = Vexlo::EGameMode::Classic;
  auto* hud = engine::CreateUi("HUD")->AddComponent<Vexlo::GameUIController>();
  hud->SetTutorialMoveVisibility(true);
  // In this mode the press arms nothing, yet it still reaches the HUD and hides the banner.
  Press(kCentre);
  EXPECT_FALSE(hud->IsShowTutorialMove());
}

TEST_F(TouchTest, BlockedSwipeReplaysTheHintWhenTheCarStops) {
  // The centres are 4 apart and each box is 2 long, which leaves a gap of 2: the car is blocked
  // ahead and free behind.
  MakeCar("Blocker", {0, 0, 4});
  Press(kCentre);
  DragTo({kCentre.x, kCentre.y - 100.0f});  // finger down the screen: delta y > 0, towards -forward
  EXPECT_TRUE(car->OnStopMoving == nullptr);
  // No frame has run since the first swipe, so the car is still under the centre and can be
  // pressed again.
  Press(kCentre);
  DragTo({kCentre.x, kCentre.y + 100.0f});  // towards +forward, into the blocker
  ASSERT_TRUE(car->OnStopMoving);
  // Called by hand in place of waiting for the car to stop. The callback is set only by the
  // refused swipe; the free one before it left it empty.
  car->OnStopMoving();  // no game controller yet: nothing to replay, nothing breaks
  EXPECT_FALSE(handler->isMouseDown);
}

TEST_F(TouchTest, TutorialAcceptsOnlyTheStepsDirectionAndCar) {
  car->CarId = 3;
  // With a single step in the list, accepting that step ends the tutorial, which is how the test
  // sees that a swipe was accepted.
  Vexlo::TutorialController::steps = {{car, Vexlo::TutorialInfo::SwipeDirection::Right, false}};
  Vexlo::TutorialController::Active = true;
  Press(kCentre);
  DragTo({kCentre.x - 100.0f, kCentre.y});  // finger left
  // A swipe in the wrong direction is refused but keeps the press armed, so the player can correct
  // it without lifting the finger.
  EXPECT_TRUE(handler->isMouseDown);
  EXPECT_TRUE(Vexlo::TutorialController::Active);
  // Press minus finger gives x = 500 - 540 = -40, which is past the threshold and classified as
  // Right, the direction the step asks for.
  DragTo({kCentre.x + 40.0f, kCentre.y});  // same press, to the right
  EXPECT_FALSE(Vexlo::TutorialController::Active);
  EXPECT_TRUE(handler->isMouseDown);  // the tutorial path does not disarm
}

TEST(TutorialClassify, DiagonalsCountAsVertical) {
  using Dir = Vexlo::TutorialInfo::SwipeDirection;
  struct Case {
    engine::Vector2 delta;
    Dir dir;
  };
  // The delta is the press position minus the finger's, so a positive x is a finger moving left
  // and a positive y one moving down. On a tie, as in {40, 40}, the vertical direction wins.
  for (const Case& c : {Case{{50, 10}, Dir::Left}, Case{{-50, 10}, Dir::Right}, Case{{10, 50}, Dir::Down},
                        Case{{10, -50}, Dir::Top}, Case{{40, 40}, Dir::Down}, Case{{-40, -40}, Dir::Top}})
    EXPECT_EQ(Vexlo::TutorialController::Classify(c.delta), c.dir) << c.delta.x << "," << c.delta.y;
}

// A released touch over a scenery prop (layer 13) taps it, in challenge play only.
TEST_F(TouchTest, AReleaseOverAPropTapsItInChallengePlay) {
  // The car would otherwise sit over the same point as the prop.
  engine::Destroy(car->gameObject());
  engine::GameObject* object = engine::GameObject::Create("Sign");
  // Kept inactive until the layer, collider and animator are in place, so the sign comes to life
  // with all of them present.
  object->SetActive(false);
  object->SetLayer(Vexlo::Layers::kProp);
  object->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  object->AddComponent<engine::Animator>();
  auto* sign = object->AddComponent<Vexlo::BuildingSign>();
  object->SetActive(true);
  engine::Driver::Frames(1);
  // No press comes first: the release alone has to find the prop.
  auto release = [this] {
    auto d = At(kCentre);
    handler->OnPointerUp(d);
  };
  // The three releases change one condition at a time: wrong mode, then right mode with the wrong
  // layer, then both right. The sign must stay up until the last, so a single sign serves all
  // three.
  GameController::Session().GameMode = Vexlo::EGameMode::Classic;
  release();
  EXPECT_FALSE(sign->hasFallen) << "outside challenge play";
  object->SetLayer(Vexlo::Layers::kObstacle);
  GameController::Session().GameMode = Vexlo::EGameMode::Escapse;
  release();
  EXPECT_FALSE(sign->hasFallen) << "the ray looks only at props";
  object->SetLayer(Vexlo::Layers::kProp);
  release();
  EXPECT_TRUE(sign->hasFallen);
}

}  // namespace
