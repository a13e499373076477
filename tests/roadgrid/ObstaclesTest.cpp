#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/Animator.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/Layers.h"
#include "game/ObstacleController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"

namespace roadgridtest {

using namespace Quazzle;
using engine::Vector3;
using Vexlo::ObstacleCollisionAnimation;
using Vexlo::ObstacleController;
using Lane = RoadTileConfigData::eRoadDirectionType;

class ObstacleBaseTest : public testsupport::EngineTest {
 protected:
  ObstacleController* Make(float yaw) {
    engine::GameObject* object = engine::GameObject::Create("Obstacle");
    auto* obstacle = object->AddComponent<ObstacleController>();
    object->AddComponent<engine::Animator>();
    obstacle->collisionAnimation = object->AddComponent<ObstacleCollisionAnimation>();
    obstacle->SetEulerAngles({0, yaw, 0});
    return obstacle;
  }
  static std::string SetTrigger(const ObstacleController& o) {
    const auto* animator = o.collisionAnimation->animator.Get();
    for (std::string_view t : {ObstacleCollisionAnimation::collidedId, ObstacleCollisionAnimation::collided90DegreesId,
                               ObstacleCollisionAnimation::collided180DegreesId,
                               ObstacleCollisionAnimation::collided270DegreesId})
      if (animator->IsTriggerSet(std::string(t))) return std::string(t);
    return "";
  }
};

TEST_F(ObstacleBaseTest, TheHitSideOfAnUnrotatedObstaclePicksItsTrigger) {
  struct Case {
    Vector3 motion;
    float theta;
    const char* trigger;
  };
  for (const Case& c : {Case{{1, 0, 0}, 270, "Collided 270 Degrees Trigger"},
                        Case{{-1, 0, 0}, 90, "Collided 90 Degrees Trigger"},
                        Case{{0, 0, -1}, 0, "Collided 180 Degrees Trigger"},
                        Case{{0, 0, 1}, 180, "Collided Trigger"}}) {
    ObstacleController* o = Make(0);
    const Vector3 passed = c.motion * -1.0f;  // callers pass their motion negated
    EXPECT_EQ(ObstacleController::HitAngle(passed), c.theta);
    o->Collide(static_cast<CarObject*>(nullptr), passed);
    EXPECT_EQ(SetTrigger(*o), c.trigger);
  }
  ObstacleController* turned = Make(45);
  turned->Collide(static_cast<CarObject*>(nullptr), {-1, 0, 0});
  EXPECT_EQ(SetTrigger(*turned), "");
}

TEST_F(ObstacleBaseTest, SwipeAnglesSnapToZeroOrNinety) {
  for (auto [in, out] : {std::pair{180, 0}, {270, 90}, {90, 90}, {-90, 90}, {-270, 90}, {45, 0}, {0, 0}})
    EXPECT_EQ(ObstacleController::SnapAngle(in), out) << in;
}

TEST_F(ObstacleBaseTest, WithNoCollisionEntriesTheTiltRestoresAtOnce) {
  ObstacleController* o = Make(0);
  o->collidablePart = engine::GameObject::Create("Body", o->transform());
  o->collidablePart->transform()->SetLocalEulerAngles({0, 30, 0});
  o->Collide(static_cast<CarObject*>(nullptr), {1, 0, 0});
  engine::Driver::Frames(2);
  EXPECT_FALSE(o->IsTilting);
  EXPECT_EQ(o->collidablePart->transform()->localEulerAngles(), Vector3(0, 30, 0));
}

TEST(ObstaclePlanTest, CheckPointsOfAMapWithRoadOnAllFourEdgesComeInOrder) {
  LevelConfig level;
  level.SetSize(2, 2);
  const ObstaclePlan plan = PlanObstacles(level, 12, [](Cell) { return true; });
  using S = eRoadRirection;
  const std::vector<std::pair<Cell, S>> expected = {
      {{11, 12}, S::Left}, {{14, 12}, S::Right}, {{11, 13}, S::Left}, {{14, 13}, S::Right},
      {{12, 13}, S::top},  {{12, 11}, S::Down},  {{13, 13}, S::top},  {{13, 11}, S::Down}};
  ASSERT_EQ(plan.CheckPoints.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(plan.CheckPoints[i].Extra, expected[i].first) << i;
    EXPECT_EQ(plan.CheckPoints[i].Side, expected[i].second) << i;
  }
}

TEST(ObstaclePlanTest, WalksShorterThanTwoCellsAreSkippedAndCrossingsFollowTheFirstStep) {
  LevelConfig level;
  level.SetSize(4, 4);
  HumanConfig across, down, lone;
  across.ListPosMove = {{0, 1}, {1, 1}, {2, 1}};
  down.ListPosMove = {{3, 0}, {3, 1}};
  lone.ListPosMove = {{2, 2}};
  level._listHumanConfig = {across, lone, down};
  const ObstaclePlan plan = PlanObstacles(level, 12, [](Cell) { return false; });
  ASSERT_EQ(plan.Humans.size(), 2u);
  EXPECT_FALSE(plan.Humans[0].Vertical);
  EXPECT_TRUE(plan.Humans[1].Vertical);
}

/// The road-grid scene with a 4 x 4 map: a road across level row 0 (the top row) and one up column 3.
class ObstacleManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    Vexlo::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    for (int i = 0; i < 10 && ObstacleManager::Ins() == nullptr; ++i) engine::Driver::Frames(1);
    obstacles = ObstacleManager::Ins();
    ASSERT_NE(obstacles, nullptr);
    ASSERT_NE(MapController::Ins(), nullptr);
    level.SetSize(4, 4);
    for (int32_t x = 0; x < 4; ++x) level._listRoad.push_back(RoadTileConfigData({x, 0}, Tile::Type::Road, Lane::Horizontal));
    for (int32_t y = 1; y < 4; ++y) level._listRoad.push_back(RoadTileConfigData({3, y}, Tile::Type::Road, Lane::Vertical));
    for (int32_t y = 1; y < 4; ++y)
      for (int32_t x = 0; x < 3; ++x) level._listTiles.emplace_back(Cell{x, y}, Tile::Type::Block);
    HumanConfig walk;
    walk.ListPosMove = {{0, 0}, {1, 0}, {2, 0}};
    level._listHumanConfig = {walk};
    ObjectDecorConfig boulder;
    boulder.GridPos = {3, 2};
    level._listBoulder = {boulder};
  }
  void Build() {
    MapController::Ins()->GenGrid(level);
    MapController::Ins()->GenTileItem(level._listRoad);
  }
  ObstacleManager* obstacles = nullptr;
  LevelConfig level;
};

TEST_F(ObstacleManagerTest, APedestrianStandsOnItsFirstWalkCell) {
  Build();
  obstacles->GenObstacle(level);
  ASSERT_EQ(obstacles->_lsHuman.size(), 1u);
  HumanControllerQZ* human = obstacles->_lsHuman[0].Get();
  const Vector3 first = obstacles->GetTargetToMoveOnMap({0, 0});
  EXPECT_EQ(first, Vector3(0.5f, 0, 3.5f));  // the top row is the scene's far row
  EXPECT_EQ(human->Position(), first);
  EXPECT_EQ(human->Path().size(), 3u);
  EXPECT_TRUE(obstacles->IsTargetOnHumanPath({1.5f, 7, 3.5f}));
  ASSERT_EQ(obstacles->GetHumanIsVisible().size(), 1u);
  human->gameObject()->SetActive(false);  // as the black-hole booster leaves it
  EXPECT_TRUE(obstacles->GetHumanIsVisible().empty());
}

TEST_F(ObstacleManagerTest, ClearingLeavesAnotherBoardsObstaclesAlone) {
  Build();
  obstacles->GenObstacle(level);
  auto* swipe = engine::GameObject::Create("SwipeFence")->AddComponent<ObstacleController>();
  engine::Ref<HumanControllerQZ> human = obstacles->_lsHuman[0];
  obstacles->ClearObstacle();
  engine::Driver::Frames(1);
  EXPECT_FALSE(human);
  EXPECT_TRUE(obstacles->_listBoulder.empty() && obstacles->_listEndRoadCheckPoint.empty());
  EXPECT_NE(engine::Ref<ObstacleController>(swipe).Get(), nullptr);
}

TEST_F(ObstacleManagerTest, TheGridSeesBouldersAndLateCheckPointsLive) {
  Build();
  LevelController builder;
  GridSystem& grid = builder.BuildGrid(level);  // before any obstacle exists
  CarConfig car;
  car.GridPos = {3, 3};
  car.Size = 1;
  EXPECT_EQ(grid.PlanTap(car).Result, GridSystem::PathResult::Success);
  obstacles->GenObstacle(level);
  EXPECT_EQ(grid.PlanTap(car).Result, GridSystem::PathResult::HitBoulder);
  BoulderObstacle* boulder = obstacles->_listBoulder[0].Get();
  obstacles->RemoveBoulder(boulder);
  obstacles->RemoveBoulder(boulder);  // already gone: nothing happens
  EXPECT_EQ(grid.PlanTap(car).Result, GridSystem::PathResult::Success);
  GridSystem::PathResult result;
  int32_t hit;
  const auto route = grid.GetWorldPosPathCanBeMoveToEndRoadCheckPoint(car, result, hit);
  ASSERT_EQ(result, GridSystem::PathResult::Success);
  // The route stops on the top checkpoint of column 3, which stands on the map's top cell itself.
  EXPECT_EQ(route.back(), grid.ConvertPosGridToWorldPos(3, 0));
  EXPECT_NE(obstacles->GetAnyEndRoadTop(), nullptr);
}

TEST_F(ObstacleManagerTest, BadRecordsCreateNothingAndAreLogged) {
  Build();
  testsupport::LogCapture log;
  EXPECT_EQ(obstacles->CloneObstacle({-1, 3}, obstacles->_boulderTemplate, nullptr), nullptr);
  HumanConfig lone;
  lone.ListPosMove = {{1, 0}};
  obstacles->GenHuman({lone}, true);
  EXPECT_TRUE(obstacles->_lsHuman.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "two cells"));
}

TEST_F(ObstacleManagerTest, DustOnlyForACarWhoseRouteIsNotSuccess) {
  Build();
  obstacles->GenObstacle(level);
  BoulderObstacle* boulder = obstacles->_listBoulder[0].Get();
  engine::GameObject* carObject = engine::GameObject::Create("Car");
  auto* car = carObject->AddComponent<CarObject>();
  carObject->AddComponent<CarObjectLinker>()->car = car;
  engine::Collision contact;
  contact.collider = carObject->AddComponent<engine::BoxCollider>();
  contact.contacts = {engine::ContactPoint{}, engine::ContactPoint{}, engine::ContactPoint{}};
  contact.contacts[0].point = {0, 0.5f, 0};
  contact.contacts[1].point = {0, 0.5f, 0};
  contact.contacts[2].point = {0, 0.8f, 0};
  car->PathResult = GridSystem::PathResult::Success;
  boulder->OnCollisionEnter(contact);
  EXPECT_FALSE(boulder->_hitParticle->isPlaying());
  car->PathResult = GridSystem::PathResult::HitBoulder;
  boulder->OnCollisionEnter(contact);
  ASSERT_TRUE(boulder->_hitParticle);
  ASSERT_EQ(contact.gameObject(), carObject);
  EXPECT_TRUE(boulder->_hitParticle->isPlaying());
  EXPECT_NEAR(boulder->_hitParticle->transform()->position().y, 0.15f, 1e-5f);
  boulder->Collide(car, {1, 0, 0});
  EXPECT_FALSE(boulder->IsTilting);
}

class PedestrianWalkTest : public ObstacleManagerTest {
 protected:
  void SetUp() override {
    ObstacleManagerTest::SetUp();
    testsupport::StartRemoteConfig({{"HumanTimeMovePerBlock", 0.6}}, DataDir());
    Build();
  }
  float X() const { return obstacles->_lsHuman[0]->movablePart->transform()->position().x; }
};

TEST_F(PedestrianWalkTest, AGrannyWalksACellInPThenPauses) {
  obstacles->GenObstacle(level);
  engine::Driver::Seconds(0.5);
  EXPECT_LT(X(), 1.5f);
  EXPECT_GT(X(), 0.5f);
  engine::Driver::Seconds(0.25);
  EXPECT_FLOAT_EQ(X(), 1.5f);  // arrived after 0.6 s
  engine::Driver::Seconds(0.25);
  EXPECT_FLOAT_EQ(X(), 1.5f);  // still in its 0.4 s pause
  engine::Driver::Seconds(0.3);
  EXPECT_GT(X(), 1.5f);
}

TEST_F(PedestrianWalkTest, ARobotWalksACellInOneSecondWithNoPause) {
  obstacles->GenObstacle(level);
  obstacles->_lsHuman[0]->_idleDuration = 0.0f;  // what a selected robot skin sets
  engine::Driver::Seconds(0.9);
  EXPECT_LT(X(), 1.5f);  // P + 0.4 s per cell, not P
  engine::Driver::Seconds(0.3);
  EXPECT_GT(X(), 1.5f);  // on into the next cell at once
}

TEST_F(PedestrianWalkTest, ATakenNextCellTurnsItBackAndStoppingPausesIt) {
  engine::GameObject* standing = engine::GameObject::Create("StandingCar");
  standing->SetLayer(Vexlo::Layers::kCar);
  standing->transform()->SetPosition({1.5f, 0.5f, 3.5f});
  standing->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
  obstacles->GenObstacle(level);
  engine::Driver::Seconds(2.0);
  EXPECT_FLOAT_EQ(X(), 0.5f);  // never stepped toward the car
  engine::Destroy(standing);
  engine::Driver::Seconds(2.5);
  EXPECT_GT(X(), 0.5f);
  obstacles->StopAllHuman();
  const float stopped = X();
  engine::Driver::Seconds(1.0);
  EXPECT_FLOAT_EQ(X(), stopped);
  obstacles->StartMoveAllHumans();
  engine::Driver::Seconds(1.0);
  EXPECT_NE(X(), stopped);
}

TEST_F(PedestrianWalkTest, ItWaitsWhileTheSwipeSpawnerSpawns) {
  Vexlo::LevelObjectsSpawner::IsSpawningCar = true;
  obstacles->GenObstacle(level);
  engine::Driver::Seconds(1.5);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  Vexlo::LevelObjectsSpawner::IsSpawningCar = false;
  engine::Driver::Seconds(1.0);
  EXPECT_GT(X(), 0.5f);
}

}  // namespace roadgridtest
