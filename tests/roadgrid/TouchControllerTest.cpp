// The tap controller in the road-grid scene: which presses start a car, which reach a parking
// slot, and the gates that hold them (taps off, a car-hit animation, the black hole choosing).
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/BusSlot.h"
#include "core/UserProfileData.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/Scene.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace roadgridtest {

using namespace Vexlo;
using Quazzle::CarObject;
using Quazzle::TouchController;

// Each test starts from the loaded GamePlayQZ scene with one car, leaving, whose planned route
// succeeds. Since that car is free to go, IsStartMove on it tells whether a press got through or
// was held.
class TouchControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    RegisterGameScenes();
    UIDialogController::CreateManagerObject();
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    GameController::SetGameMode(EGameMode::Classic);
    UserProfileData::Ins()->CurrentlevelClassic = 4;  // a main level: no step tutorial
    ShopSave* shop = ShopSave::Ins();
    shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = true;
    shop->IsTrafficLightTutorialShowed = shop->IsBoulderTutorialShowed = true;
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    // ReadyToMove has to be seen false and then true: a manager that reads ready before its level
    // is being built must not end the wait. Once building is set it stays set, and the assertion
    // after the loop fails if either half never came within 600 frames.
    bool building = false;
    for (int i = 0; i < 600; ++i) {
      engine::Driver::Frames(1);
      const GameQZManager* manager = GameQZManager::Ins();
      building = building || (manager && !manager->ReadyToMove);
      if (building && manager->ReadyToMove) break;
    }
    ASSERT_TRUE(building && GameQZManager::Ins()->ReadyToMove);
    scenes->CurrentSceneEnum = SceneEnum::GamePlayQZ;
    // The loop runs to the end, so the last car in the list with a Success route is the one kept.
    for (const auto& ref : GameQZManager::Ins()->GetLevelController()->GetCarManager()->ListCars)
      if (CarObject* car = ref.Get(); car && car->PlanRoute().Result == Quazzle::GridSystem::PathResult::Success) leaving = car;
    // A fatal failure here keeps the test body from running, so the tests use leaving without a
    // null check.
    ASSERT_NE(leaving, nullptr);
  }
  // Both flags are shared state that outlives the test object, and the slot test ends with
  // ChoosingGranny still true. Left set, they would hold the car taps of the next test.
  void TearDown() override {
    BlackHoleBooster::ChoosingGranny = false;
    GameController::Session().numCarPlayAnimHit = 0;
    EngineTest::TearDown();
  }
  /// A press where the world point shows on the road-grid camera.
  void PressAt(engine::Vector3 world) {
    // TouchBegan takes a screen position, so the world point is projected through the current
    // camera first. Each press uses a new TouchController; only shared state, such as
    // IsEnableTouch, carries over from one press to the next.
    engine::PointerEventData data;
    const engine::Vector3 screen = scenes->GetCurrentCamera()->WorldToScreenPoint(world);
    data.position = {screen.x, screen.y};
    TouchController().TouchBegan(data);
  }
  void PressCar(CarObject* car) { PressAt(car->TapCollider()->bounds().center); }
  /// A parking slot of that state in the middle of the board, in front of every car.
  BusSlot* Slot(BusSlot::State state) {
    // The slot sits 3 units above the centre of the leaving car's collider, which makes an unmoved
    // car a telling result when the slot is pressed. The state is written straight into the field,
    // after the component is added.
    engine::GameObject* object = engine::GameObject::Create("Slot");
    object->SetLayer(Layers::kBusSlot);
    object->transform()->SetPosition(leaving->TapCollider()->bounds().center + engine::Vector3{0, 3, 0});
    object->AddComponent<engine::BoxCollider>();
    auto* slot = object->AddComponent<BusSlot>();
    slot->currentState = state;
    return slot;
  }
  // A missing dialog, an inactive one or one without a text counts as not shown. The wording is
  // compared too, so another message in the same dialog does not count.
  static bool NoticeShown() {
    auto* notice = UIDialogController::Instance()->GetDialog<MessageDialog>(false);
    return notice && notice->gameObject()->activeSelf() && notice->msgText &&
           notice->msgText->text() == MessageDialog::MESSAGE_FULL_SLOT_LOCKED;
  }
  SceneGameManager* scenes = nullptr;
  CarObject* leaving = nullptr;
};

TEST_F(TouchControllerTest, GatesThatHoldACarTap) {
  struct Case {
    const char* gate;
    void (*set)(bool on);
  };
  // Each set function raises its gate with true and lowers it with false. The first one inverts,
  // because taps are off when IsEnableTouch is false.
  const Case gates[] = {
      {"taps off", [](bool on) { TouchController::IsEnableTouch = !on; }},
      {"a car-hit animation plays", [](bool on) { GameController::Session().numCarPlayAnimHit = on ? 1 : 0; }},
      {"the black hole chooses", [](bool on) { BlackHoleBooster::ChoosingGranny = on; }},
  };
  // One gate is up at a time and is lowered before the next, so a held press can be put down to
  // that gate alone.
  for (const Case& c : gates) {
    c.set(true);
    PressCar(leaving);
    EXPECT_FALSE(leaving->IsStartMove()) << c.gate;
    c.set(false);
  }
  PressAt({-50, 0, -50});  // nothing under the finger
  EXPECT_FALSE(leaving->IsStartMove());
  // The same press on the same car works once every gate is down, which shows that the presses
  // above were held and did not simply miss. No frame runs before the checks: the car is started
  // and removed within the press itself.
  PressCar(leaving);
  EXPECT_TRUE(leaving->IsStartMove());
  EXPECT_TRUE(leaving->IsRemoved);
}

TEST_F(TouchControllerTest, SlotTapsPassWhileTheBlackHoleChooses) {
  // Parking slots are the bus-out mode's: its row's tap handler takes them.
  GameController::SetGameMode(EGameMode::BusOut);
  BusSlot* open = Slot(BusSlot::State::Available);
  PressAt(open->transform()->position());
  EXPECT_FALSE(NoticeShown()) << "an Available slot asks for nothing";
  // Both slots stand at the same place, so the first is destroyed and a frame is run before the
  // second is made.
  engine::Destroy(open->gameObject());
  engine::Driver::Frames(1);
  BusSlot* locked = Slot(BusSlot::State::Locked);
  // This is the flag that holds a car tap in the gate test; a slot tap has to pass in spite of it.
  BlackHoleBooster::ChoosingGranny = true;
  PressAt(locked->transform()->position());
  EXPECT_TRUE(NoticeShown()) << "a Locked slot with no free slot left says the space is full";
  EXPECT_FALSE(leaving->IsStartMove());
}

TEST_F(TouchControllerTest, TheRoadGridRowHandsASlotToNobody) {
  // The mode is still Classic from SetUp. The same Locked slot raises the notice in BusOut mode,
  // so the mode makes the difference.
  BusSlot* locked = Slot(BusSlot::State::Locked);
  PressAt(locked->transform()->position());
  EXPECT_FALSE(NoticeShown());
  EXPECT_FALSE(leaving->IsStartMove()) << "the slot in front took the press";
}

}  // namespace roadgridtest
