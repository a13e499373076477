// The black-hole booster: the free first use taught at the tutorial level, paid uses counted in the
// shop record, the refill when empty, the notice, and the flags that hold cars and the home button.
#include <gtest/gtest.h>

#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SaveFile.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"
#include "swipeboard/MovableController.h"
#include "app/GameScenes.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace gametest {

using namespace Vexlo;
using engine::RigidbodyConstraints;
using Quazzle::HumanControllerQZ;

// Runs the booster on a board of two pedestrians and checks the layer table it relies on. Tests
// call the click handlers directly and advance the driver's clock. A use goes in order: a booster
// click opens a choice and shows targets for the active pedestrians, a target click starts the
// hole, and when the hole ends the pedestrian is hidden and touch works again. The choosing and
// playing flags are static, so other classes can be checked against them, while the count and the
// first-use flag live in ShopSave.
class BlackHoleBoosterTest : public testsupport::EngineTest {
 protected:
  // Mode, level and remote config are set up front because CanShow depends on them. The template
  // has to be registered before it can be instantiated by name.
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
    UserProfileData::Ins()->CurrentlevelClassic = 11;  // playing level 12, the tutorial level
    BlackHoleBooster::RegisterTemplate();
    board = engine::GameObject::Create("Board");
    obstacles = board->AddComponent<Quazzle::ObstacleManager>();
    for (int i = 0; i < 2; ++i) humans.push_back(MakeHuman(i));
    booster = engine::Instantiate(BlackHoleBooster::kTemplateName)->GetComponent<BlackHoleBooster>();
  }
  // Makes a pedestrian in the state that a use must change: on the obstacle layer, fully frozen
  // and moving. It is also entered in the obstacle manager's list.
  HumanControllerQZ* MakeHuman(int i) {
    engine::GameObject* object = engine::GameObject::Create("Human" + std::to_string(i), board->transform());
    object->SetLayer(Layers::kObstacle);
    object->transform()->SetLocalPosition({2.5f + i, 0, 3.5f});
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeAll;
    auto* human = object->AddComponent<HumanControllerQZ>();
    human->isMoving = true;
    obstacles->_lsHuman.push_back(human);
    return human;
  }
  std::string Notice() const { return booster->_txtBoosterDesc->text(); }
  int VisibleTargets() const {
    int n = 0;
    // An empty slot is tested before it is followed, and counts as zero.
    for (auto& t : booster->_listUnmasks) n += t && t->gameObject()->activeSelf();
    return n;
  }
  /// Taps the booster, then the first target, and lets the hole play out.
  void Swallow() {
    booster->BlackHoleBooster_OnClick();
    booster->Unmask_OnClick(0);
    // Longer than the 1.267 s the hole plays, so the use is over on return.
    engine::Driver::Seconds(1.4);
  }
  engine::GameObject* board = nullptr;
  Quazzle::ObstacleManager* obstacles = nullptr;
  std::vector<HumanControllerQZ*> humans;
  BlackHoleBooster* booster = nullptr;
};

TEST_F(BlackHoleBoosterTest, FreeUseThenPaidUseThenRefill) {
  ShopSave* shop = ShopSave::Ins();
  ASSERT_TRUE(BlackHoleBooster::CanShow());
  ASSERT_TRUE(BlackHoleBooster::IsTutorial());
  booster->InitBoosterState_Tutorial();
  EXPECT_TRUE(BlackHoleBooster::ChoosingGranny);  // nothing moves until the booster is used or cancelled
  EXPECT_TRUE(BlackHoleBooster::BlocksHomeButton());

  booster->BlackHoleBooster_OnClick();
  EXPECT_EQ(Notice(), "Choose a pedestrian!");
  EXPECT_EQ(VisibleTargets(), 2);
  EXPECT_TRUE(BlackHoleBooster::isUsingBlackHole);

  booster->Unmask_OnClick(0);
  EXPECT_TRUE(BlackHoleBooster::PlayingAnim);
  EXPECT_TRUE(BlackHoleBooster::BlocksHomeButton());
  EXPECT_FALSE(Quazzle::TouchController::IsEnableTouch);
  // Once the layers are registered, props ignore cars and obstacles, so neither collides with the
  // pedestrian being swallowed.
  EXPECT_EQ(humans[0]->gameObject()->layer(), Layers::kProp);
  EXPECT_FALSE(humans[0]->isMoving);
  EXPECT_FALSE(shop->IsFirstTimeUsingBooster);
  EXPECT_EQ(shop->BlackHoleBooster, 1);  // the first use is free
  booster->Unmask_OnClick(1);            // a second target while the hole plays does nothing
  EXPECT_TRUE(humans[1]->gameObject()->activeSelf());

  auto* body = humans[0]->GetComponent<engine::Rigidbody>();
  // The body is released at 0.1 s, so at 0.05 s it must still be frozen.
  engine::Driver::Seconds(0.05);
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
  engine::Driver::Seconds(0.1);  // past 0.1 s: only the vertical position is free, ground contact off
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                   RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(body->detectCollisions);
  engine::Driver::Seconds(0.9);  // 1.05 s of 1.267: the hole still plays
  EXPECT_TRUE(BlackHoleBooster::PlayingAnim);
  // In total 1.05 + 0.3 = 1.35 s, past the end of the hole at 1.267 s.
  engine::Driver::Seconds(0.3);
  EXPECT_FALSE(BlackHoleBooster::PlayingAnim);
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
  EXPECT_FALSE(humans[0]->gameObject()->activeSelf());
  // The layer is put back even though the pedestrian is now inactive.
  EXPECT_EQ(humans[0]->gameObject()->layer(), Layers::kObstacle);
  EXPECT_EQ(BlackHoleBooster::usesCounter, 1);
  EXPECT_TRUE(engine::SaveFile::Exists("ShopSave"));

  // Target 0 now stands for the second pedestrian, since the first is inactive. This use is paid,
  // so the count goes from 1 to 0.
  Swallow();
  EXPECT_EQ(shop->BlackHoleBooster, 0);
  EXPECT_FALSE(humans[1]->gameObject()->activeSelf());
  // Free and paid uses both raise this counter.
  EXPECT_EQ(BlackHoleBooster::usesCounter, 2);

  booster->BlackHoleBooster_OnClick();  // empty: the refill opens instead of a choice
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_TRUE(booster->_btnAdd->interactable());
  EXPECT_TRUE(booster->_addIcon->activeSelf());
}

TEST_F(BlackHoleBoosterTest, NoPedestrianLeftOnlyShowsTheNotice) {
  // With no active pedestrian no choice can open, so the click must leave the flags clear and the
  // count at 1.
  for (auto* h : humans) h->gameObject()->SetActive(false);
  ShopSave::Ins()->IsFirstTimeUsingBooster = false;
  booster->InitBoosterState_Normal();
  booster->BlackHoleBooster_OnClick();
  EXPECT_EQ(Notice(), "No pedestrians left!");
  EXPECT_TRUE(booster->_boosterDesc->activeSelf());
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_FALSE(BlackHoleBooster::isUsingBlackHole);
  EXPECT_EQ(ShopSave::Ins()->BlackHoleBooster, 1);
  engine::Driver::Seconds(1.0);
  booster->ShowToast();  // shown again: a fresh 1.5 s
  // Now 2.4 s after the first showing but 1.4 s after the second: the notice would be gone if its
  // time had not started again.
  engine::Driver::Seconds(1.4);
  EXPECT_TRUE(booster->_boosterDesc->activeSelf());
  engine::Driver::Seconds(1.0);
  EXPECT_FALSE(booster->_boosterDesc->activeSelf());
}

TEST_F(BlackHoleBoosterTest, CancelForfeitsTheFreeUseAndForceHideEndsAChoice) {
  booster->InitBoosterState_Tutorial();
  booster->BlackHoleBooster_OnClick();
  // Cancelling clears the first-use flag but takes nothing from the count, so the free use is
  // spent without a pedestrian being removed.
  booster->BtnCancel_OnClick();
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_FALSE(ShopSave::Ins()->IsFirstTimeUsingBooster);
  EXPECT_EQ(ShopSave::Ins()->BlackHoleBooster, 1);
  // After a cancel the targets are given 0.2 s to go, whereas ForceHide below must hide them at
  // once.
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(VisibleTargets(), 0);

  booster->BlackHoleBooster_OnClick();
  ASSERT_TRUE(BlackHoleBooster::ChoosingGranny);
  booster->ForceHide();
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_FALSE(BlackHoleBooster::BlocksHomeButton());
  EXPECT_EQ(VisibleTargets(), 0);
}

TEST_F(BlackHoleBoosterTest, TheHudRefusesHomeDuringAChoiceAndTheFailDialogEndsIt) {
  // Registration comes first so that the dialog manager can supply FailDialog below.
  RegisterDialogsOfEverySubsystem();
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  auto* hud = engine::CreateUi("GameUI")->AddComponent<GameUIController>();
  hud->_btnBlackHoleBooster = booster;
  booster->InitBoosterState_Tutorial();
  booster->BlackHoleBooster_OnClick();
  ASSERT_TRUE(BlackHoleBooster::ChoosingGranny);
  EXPECT_TRUE(GameUIController::IsHomeRefused());
  // Showing the dialog must end the choice by itself; the test calls no booster method here.
  dialogs->GetDialog<FailDialog>()->ShowWithParams({FailDialog::LoseReason::TimeOut});
  EXPECT_FALSE(BlackHoleBooster::ChoosingGranny);
  EXPECT_FALSE(GameUIController::IsHomeRefused());
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(VisibleTargets(), 0);
}

TEST_F(BlackHoleBoosterTest, InventoryNeverGoesBelowZero) {
  ShopSave::Ins()->IsFirstTimeUsingBooster = false;
  ShopSave::Ins()->BlackHoleBooster = 0;
  booster->InitBoosterState_Normal();  // the targets exist; a tap on one must not take a booster not owned
  // No booster click came first, so the target handler runs with no choice open and a count of 0.
  booster->Unmask_OnClick(0);
  // Waits out a full hole, so that a deduction made late would show too.
  engine::Driver::Seconds(1.4);
  EXPECT_EQ(ShopSave::Ins()->BlackHoleBooster, 0);
}

TEST_F(BlackHoleBoosterTest, WhereTheButtonBelongs) {
  EXPECT_TRUE(BlackHoleBooster::CanShow());
  UserProfileData::Ins()->CurrentlevelClassic = 10;  // level 11: before the tutorial level, never used
  EXPECT_FALSE(BlackHoleBooster::CanShow());
  // One earlier use is enough to show the button before the tutorial level.
  ShopSave::Ins()->IsFirstTimeUsingBooster = false;
  EXPECT_TRUE(BlackHoleBooster::CanShow());
  GameController::SetGameMode(EGameMode::Escapse, EGameType::Normal);
  EXPECT_FALSE(BlackHoleBooster::CanShow());
  // Back to Classic, so that only the config switch can be what hides the button.
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  testsupport::StartRemoteConfig({{"HoleBooster", {{"IsEnabled", false}}}}, DataDir());
  EXPECT_FALSE(BlackHoleBooster::CanShow());
}

TEST_F(BlackHoleBoosterTest, ChoosingHoldsTheSwipeCars) {
  auto* car = engine::GameObject::Create("Car")->AddComponent<MovableController>();
  // The static flag alone holds the car; no choice is opened on the booster.
  BlackHoleBooster::ChoosingGranny = true;
  EXPECT_FALSE(car->TryMove({1, 0}));
  BlackHoleBooster::ChoosingGranny = false;
  EXPECT_TRUE(car->TryMove({1, 0}));
}

TEST(LayersTest, TableNamesAndNumbers) {
  EXPECT_EQ(Layers::NameToLayer("Car"), 8);
  EXPECT_EQ(Layers::NameToLayer("BusSlot"), Layers::kBusSlot);
  EXPECT_EQ(Layers::LayerToName(9), "Obstacle");
  EXPECT_EQ(Layers::NameToLayer("BusOutCarTutorial"), Layers::kBusOutCarTutorial);
  EXPECT_EQ(Layers::NameToLayer("BusOutPassengerTutorial"), Layers::kBusOutPassengerTutorial);
  EXPECT_EQ(Layers::LayerToName(13), "Prop");
  // An unknown name gives -1, which is no layer number and must not be used as a shift count for a
  // mask.
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
}

TEST(LayersTest, RegisteringNamesTheLayersAndSetsTheMatrix) {
  Layers::Register();
  // Each name sets the bit of its number: 256 + 1024 + 2048 = 3328.
  EXPECT_EQ(engine::LayerMask::GetMask({"Car", "BusSlot", "BusOutCarTutorial"}), (1 << 8) | (1 << 10) | (1 << 11));
  EXPECT_EQ(engine::LayerMask::NameToLayer("Obstacle"), 9);
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Layers::kCar, Layers::kObstacle));  // cars meet obstacles
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Layers::kObstacle, Layers::kObstacle));  // crossings
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Layers::kProp, Layers::kCar));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Layers::kProp, Layers::kObstacle));
  // The collision matrix is global and this test has no fixture, so both pairs are switched back
  // to colliding for the tests that run after it.
  engine::Physics::IgnoreLayerCollision(Layers::kProp, Layers::kCar, false);
  engine::Physics::IgnoreLayerCollision(Layers::kProp, Layers::kObstacle, false);
}

}  // namespace gametest
