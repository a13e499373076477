// The bulldozer: boulders taken off the board on a Success, hidden and given back on a bump or a
// wall, the blade, a revive, speed-up, and a contact on its blade's obstacle-layer collider.
#include <gtest/gtest.h>

#include "core/GameUtils.h"
#include "game/Layers.h"
#include "roadgrid/BulldozerCarObject.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/RoadGridFixture.h"
#include "roadgrid/TouchController.h"
#include "ui/GameUIController.h"

namespace bulldozertest {

using namespace roadgridtest;
using Quazzle::BoulderObstacle;
using Quazzle::BulldozerCarObject;
using Result = Quazzle::GridSystem::PathResult;

/// The bulldozer drives up through two boulders and off the board; a waits behind the upper one.
constexpr const char* kThroughTwo = R"(level 3 6
... ...
... *aa
... *..
... z..
... z..
... ...
car z up straight bulldozer
car a left straight
)";

/// The bulldozer's route passes one boulder, then ends at car a.
constexpr const char* kIntoACar = R"(level 3 5
... aa.
... *..
... z..
... z..
... ...
car a left straight
car z up straight bulldozer
)";

/// The bulldozer's route passes one boulder, then ends at a block.
constexpr const char* kIntoAWall = R"(level 3 5
#.. ...
... *..
... z..
... z..
... ...
car z up straight bulldozer
)";

/// Car a drives up into the bulldozer's side.
constexpr const char* kIntoTheBulldozer = R"(level 3 5
... zz.
... a..
... a..
... ...
... ...
car z left straight bulldozer
car a up straight
)";

class BulldozerTest : public RoadGridFixture {
 protected:
  BulldozerCarObject* Dozer(int32_t idx) const { return dynamic_cast<BulldozerCarObject*>(Car(idx)); }
  static std::vector<engine::Ref<Quazzle::CellObstacle>>& Boulders() { return Quazzle::ObstacleManager::Ins()->_listBoulder; }
  /// The boulder is on the board as at the start: shown, solid and not marked.
  static bool Standing(const Quazzle::CellObstacle& b) { return b.IsBoulderActive() && !b._collision->isTrigger && !b._WillBeTaking; }
  bool Settled(CarObject* car) {
    return RunUntil([car] { return !car->IsStartMove() && !car->isHited && !GameController::IsMultiHitCar(); }, 3000);
  }
};

TEST_F(BulldozerTest, ASuccessThroughTwoBouldersRemovesBothAndALaterCarPassesTheirCells) {
  Play(kThroughTwo);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(0);
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(Boulders().size(), 2u);
  EXPECT_EQ(Car(1)->PlanRoute().Result, Result::HitBoulder);
  z->StartMove();
  EXPECT_EQ(z->PathResult, Result::Success);
  EXPECT_EQ(z->_listBouldersWillTaking.size(), 2u);
  EXPECT_TRUE(z->CanCheckOutOfScreen());  // from the start of the drive
  for (const auto& b : Boulders()) EXPECT_TRUE(b->_WillBeTaking && b->_collision->isTrigger);
  ASSERT_TRUE(RunUntil([&] { return Boulders().empty(); }, 600));
  EXPECT_TRUE(z->IsTakingBoulder());
  EXPECT_TRUE(z->_listBouldersWillTaking.empty());
  EXPECT_EQ(Car(1)->PlanRoute().Result, Result::Success);
}

TEST_F(BulldozerTest, ABumpHidesTheBoulderOnTheWayOutAndGivesItBackSolidOnTheWayBack) {
  Play(kIntoACar);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(1);
  Quazzle::CellObstacle* rock = Boulders().front().Get();
  z->StartMove();
  ASSERT_EQ(z->PathResult, Result::HitCar);
  ASSERT_TRUE(RunUntil([&] { return !rock->IsBoulderActive(); }, 600));
  EXPECT_TRUE(z->IsTakingBoulder());
  ASSERT_TRUE(Settled(z));
  EXPECT_TRUE(Standing(*rock));
  EXPECT_FALSE(z->IsTakingBoulder());
  EXPECT_TRUE(z->_listBouldersWillTaking.empty());
  EXPECT_FALSE(z->_isGetUpBlade);
  EXPECT_EQ(Boulders().size(), 1u);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
}

TEST_F(BulldozerTest, AWallDriveGivesItsBouldersBack) {
  Play(kIntoAWall);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(0);
  z->StartMove();
  ASSERT_EQ(z->PathResult, Result::HitWall);
  EXPECT_EQ(z->_listBouldersWillTaking.size(), 1u);
  ASSERT_TRUE(Settled(z));
  EXPECT_TRUE(Standing(*Boulders().front()));
  EXPECT_TRUE(z->_listBouldersWillTaking.empty());
}

TEST_F(BulldozerTest, ARevivePutsBackABoulderNotReachedYet) {
  Play(kIntoACar);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(1);
  z->StartMove();
  ASSERT_EQ(z->_listBouldersWillTaking.size(), 1u);
  z->Reset();
  EXPECT_TRUE(Standing(*Boulders().front()));
  EXPECT_TRUE(z->_listBouldersWillTaking.empty());
  EXPECT_FALSE(z->IsTakingBoulder());
}

TEST_F(BulldozerTest, ABoulderALeavingDriveHasNotReachedYetStillStopsACarAndARevivePutsItBack) {
  Play(kThroughTwo);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(0);
  z->StartMove();
  ASSERT_EQ(z->PathResult, Result::Success);
  // Tapped while the bulldozer is still on its way, car a meets the boulder that holds it back.
  EXPECT_EQ(Car(1)->PlanRoute().Result, Result::HitBoulder);
  z->Reset();
  for (const auto& b : Boulders()) EXPECT_TRUE(Standing(*b));
  EXPECT_EQ(Boulders().size(), 2u);
  EXPECT_EQ(Car(1)->PlanRoute().Result, Result::HitBoulder);
}

/// An obstacle of a kind only this test adds: a body and a collider on a road cell, nothing more.
class TestCellObstacle : public Quazzle::CellObstacle {};

/// The bulldozer's road up column 0 crosses car a's way out at cell (0, 1), where the test's obstacle stands.
constexpr const char* kAcrossTheWayOut = R"(level 3 6
... ...
... .aa
... ...
... z..
... z..
... ...
car z up straight bulldozer
car a left straight
)";

TEST_F(BulldozerTest, ItCarriesOffAKindAddedToTheTableAloneWhenItsRuleLetsIt) {
  struct Case {
    const char* name;
    Quazzle::ObstacleRule rule;
    Result bulldozer;
  };
  const Case cases[] = {{"removable", {.Blocks = true, .Bulldozable = true}, Result::Success},
                        {"too heavy", {.Blocks = true}, Result::HitBoulder}};
  for (const Case& c : cases) {
    Play(kAcrossTheWayOut);
    manager->RuleGame().SetMove(5);
    Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
    const Quazzle::MapController* map = Quazzle::MapController::Ins();
    engine::GameObject* object = engine::GameObject::Create("TestKind");
    object->transform()->SetPosition(builder->Grid()->ConvertPosGridToWorldPos(0, 1));
    object->SetLayer(Layers::kObstacle);
    auto* obstacle = object->AddComponent<TestCellObstacle>();
    obstacle->_collision = object->AddComponent<engine::BoxCollider>();
    obstacle->_boulderObject = engine::GameObject::Create("Body");
    obstacle->_boulderObject->transform()->SetParent(object->transform());
    obstacle->coordinate = map->ConvertCoordinateGridCellToExtraGridCell(map->SwapCoordinateToApplySceneGrid(Quazzle::Cell{0, 1}));
    obstacle->Kind = obstacles->Kinds.Add(c.rule);
    Boulders().emplace_back(obstacle);
    ASSERT_EQ(Car(1)->PlanRoute().Result, Result::HitBoulder) << c.name;
    BulldozerCarObject* z = Dozer(0);
    z->StartMove();
    ASSERT_EQ(z->PathResult, c.bulldozer) << c.name;
    if (c.bulldozer != Result::Success) {
      EXPECT_TRUE(z->_listBouldersWillTaking.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(z->_listBouldersWillTaking.size(), 1u) << c.name;
    engine::Ref<TestCellObstacle> ref(obstacle);
    ASSERT_TRUE(RunUntil([&] { return Boulders().empty(); }, 600)) << c.name;
    EXPECT_TRUE(z->IsTakingBoulder()) << c.name;
    EXPECT_EQ(Car(1)->PlanRoute().Result, Result::Success) << c.name;
    RunFrames(1);
    EXPECT_FALSE(ref) << c.name << ": its object outlived the drive that took it";
  }
}

TEST_F(BulldozerTest, ASixPointRouteRaisesTheBladeAtWayPointFour) {
  Play(kThroughTwo);
  BulldozerCarObject* z = Dozer(0);
  z->pathMove.assign(6, engine::Vector3{100, 0, 100});
  z->_pathLenght = 6;
  z->SetCarStatus(CarObject::CarMoveStatus::MoveStraight);
  z->OnDriveWaypoint(3);
  EXPECT_FALSE(z->_isGetUpBlade);
  z->OnDriveWaypoint(4);
  EXPECT_TRUE(z->_isGetUpBlade);
  z->PlayBack();  // no drive to play back, but the blade goes down
  EXPECT_FALSE(z->_isGetUpBlade);
}

TEST_F(BulldozerTest, SpeedUpDrivesTheRouteInOneOverOnePointFiveOfTheTime) {
  for (bool speedUp : {false, true}) {
    if (speedUp) profile->SetSpeedUpDateTime(GameUtils::CurrentTime() + TimeSpan::FromSeconds(3600), "free");
    Play(kThroughTwo);
    manager->RuleGame().SetMove(5);
    BulldozerCarObject* z = Dozer(0);
    z->StartMove();
    const float expected = static_cast<float>(z->_pathLenght) * Spawner()->SpeedCar1x2Successs / (speedUp ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(z->MoveDuration(), expected) << speedUp;
  }
}

TEST_F(BulldozerTest, ItsTapRefreshesTheMoveCounterByTheCarsRule) {
  auto* hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
  RunFrames(2);
  auto counterFor = [hud](int moves) {
    const std::string now = hud->TxtMoveLeft()->text();
    hud->SetTextMoveLeft(moves);
    const std::string expected = hud->TxtMoveLeft()->text();
    hud->TxtMoveLeft()->SetText(now);
    return expected;
  };
  for (bool counts : {true, false}) {
    Play(kIntoACar);
    game->isUseMovesLevel = counts;
    manager->RuleGame().RuleGame = counts ? GameQZRule::Rule::Moves : GameQZRule::Rule::Classic;
    manager->RuleGame().SetMove(1);
    Dozer(1)->StartMove();  // a bump: under the move rule it spends the last move
    EXPECT_EQ(hud->TxtMoveLeft()->text(), counterFor(counts ? 0 : -1)) << counts;
  }
}

TEST_F(BulldozerTest, AContactOnTheBladesObstacleLayerIsNoHitTheBodyContactIs) {
  Play(kIntoTheBulldozer);
  manager->RuleGame().SetMove(5);
  BulldozerCarObject* z = Dozer(0);
  CarObject* a = Car(1);
  engine::Collision blade;
  blade.collider = z->_bulldozerBlade->gameObject()->GetComponent<engine::Collider>();
  ASSERT_EQ(blade.gameObject()->layer(), Layers::kObstacle);
  a->StartMove();
  ASSERT_EQ(a->PathResult, Result::HitCar);
  a->OnCollisionEnter(blade);
  EXPECT_FALSE(a->IsHitCollision);
  z->StartRoutine(z->Collide(blade, a));
  EXPECT_FALSE(z->isHited);
  ASSERT_TRUE(RunUntil([&] { return a->IsHitCollision; }, 600));
  ASSERT_TRUE(Settled(a));
  ASSERT_TRUE(RunUntil([&] { return !z->isHited; }, 600));
  EXPECT_NE(z->curHitDirection, Quazzle::eHitDirection::None);  // the body was hit; the bulldozer keeps the side
  EXPECT_FALSE(Spawner()->CarTilting);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
}

}  // namespace bulldozertest
