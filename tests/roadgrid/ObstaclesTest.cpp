/*
 * Checks how the road grid's obstacles react to hits, move, and are planned, created and cleared.
 * The first tests hang components on bare objects, and the plan tests call a plain function
 * without a fixture. The rest build on ObstacleManagerTest: SetUp loads the scene and fills a 4 x
 * 4 level, Build lays the map, and GenObstacle then places pedestrians, boulders and checkpoints
 * on it, so that order has to be kept. The tests step time themselves through the Driver and judge
 * a walk by the position reached after a given number of seconds.
 */
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "game/AudioSettings.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/ObstacleController.h"
#include "shop/ShopSave.h"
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

/// Puts a gameplay settings holder in the scene whose collision list is the given one.
void UseCollisionList(std::vector<Vexlo::CollisionData> entries) {
  // An entry is an ease, a time in seconds and a tilt in degrees, as in {Linear, 0.25f, 10.0f}.
  // The list hangs on a GameController in the scene, so this has to run before the hit that uses
  // it.
  auto* game = engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
  game->content.gameConfigurations.collisionData = std::move(entries);
}

/// A box on the car layer standing at the point.
engine::GameObject* StandCarBox(Vector3 at) {
  engine::GameObject* car = engine::GameObject::Create("StandingCar");
  // Checks for a standing car go by layer. The 0.8 box reaches 0.4 to each side, so it stays
  // inside a cell when centred on one.
  car->SetLayer(Vexlo::Layers::kCar);
  car->transform()->SetPosition(at);
  car->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
  return car;
}

class ObstacleBaseTest : public testsupport::EngineTest {
 protected:
  // The bare obstacle has no body and no movable part; a test that needs one adds it. The Animator
  // goes on before ObstacleCollisionAnimation, whose animator reference is not set by hand here.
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
  // Theta is the yaw of the negated motion: a car driving along +x passes (-1, 0, 0), which points
  // to 270. The trigger names do not all follow theta: 0 sets the 180 degrees trigger and 180 the
  // plain one, while 90 and 270 keep their numbers.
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
  // The trigger goes by the hit angle relative to the obstacle's own yaw. Here that is 270 - 45 =
  // 225, which is no quarter turn, so no trigger is set.
  ObstacleController* turned = Make(45);
  turned->Collide(static_cast<CarObject*>(nullptr), {-1, 0, 0});
  EXPECT_EQ(SetTrigger(*turned), "");
}

TEST_F(ObstacleBaseTest, SwipeAnglesSnapToZeroOrNinety) {
  for (auto [in, out] : {std::pair{180, 0}, {270, 90}, {90, 90}, {-90, 90}, {-270, 90}, {45, 0}, {0, 0}})
    EXPECT_EQ(ObstacleController::SnapAngle(in), out) << in;
}

TEST_F(ObstacleBaseTest, WithNoCollisionEntriesTheTiltRestoresAtOnce) {
  // UseCollisionList is not called here, so there is no entry to ease through. The tilt still has
  // to finish, clear IsTilting and leave the body at its own 30 degrees.
  ObstacleController* o = Make(0);
  o->collidablePart = engine::GameObject::Create("Body", o->transform());
  o->collidablePart->transform()->SetLocalEulerAngles({0, 30, 0});
  o->Collide(static_cast<CarObject*>(nullptr), {1, 0, 0});
  engine::Driver::Frames(2);
  EXPECT_FALSE(o->IsTilting);
  EXPECT_EQ(o->collidablePart->transform()->localEulerAngles(), Vector3(0, 30, 0));
}

TEST_F(ObstacleBaseTest, TheTiltEasesThroughEachEntryInTurnThenRestores) {
  // Frames of 1/8 s and entries of 2 and 4 frames keep every clock value exact.
  constexpr float kDt = 0.125f;
  UseCollisionList({{engine::EaseType::Linear, 0.25f, 10.0f}, {engine::EaseType::Linear, 0.5f, -5.0f}});
  struct Case {
    float yaw;
    Vector3 passed;  // the car's motion negated
    Vector3 axis;    // the tilt's axis in the body's local angles, unit per degree of offset
  };
  // The axis is in the body's own frame. At yaw 90 a motion along world -x is the body's -z, so it
  // tilts about +x, the reverse of the third case, where the motion is +z and the axis -x.
  for (const Case& c : {Case{0, {-1, 0, 0}, {0, 0, 1}}, Case{90, {1, 0, 0}, {1, 0, 0}}, Case{0, {0, 0, -1}, {-1, 0, 0}}}) {
    SCOPED_TRACE(c.yaw);
    ObstacleController* o = Make(c.yaw);
    o->collidablePart = engine::GameObject::Create("Body", o->transform());
    const Vector3 saved(5, 0, 0);
    o->collidablePart->transform()->SetLocalEulerAngles(saved);
    o->Collide(static_cast<CarObject*>(nullptr), c.passed);
    // In the first case entry 1 goes from (5, 0, 0) to (0, 0, 10) in two frames, with (2.5, 0, 5)
    // halfway. Entry 2 then covers 15 degrees in four frames of 3.75: 6.25, 2.5 and -1.25. The
    // last frame would reach -5, but the restore happens in it, so -5 is not listed.
    const Vector3 first = c.axis * 10.0f;
    // Entry 1 from the saved angles to 10 units, entry 2 from there to -5 units.
    const std::vector<Vector3> expected = {saved + (first - saved) * 0.5f, first, c.axis * 6.25f, c.axis * 2.5f,
                                           c.axis * -1.25f};
    for (const Vector3& e : expected) {
      engine::Driver::Frames(1, kDt);
      EXPECT_TRUE(o->IsTilting);
      const Vector3 got = o->collidablePart->transform()->localEulerAngles();
      EXPECT_NEAR((got - e).Magnitude(), 0.0f, 1e-4f) << got.x << " " << got.y << " " << got.z;
    }
    engine::Driver::Frames(1, kDt);  // entry 2 ends: the body is restored at once
    EXPECT_FALSE(o->IsTilting);
    EXPECT_EQ(o->collidablePart->transform()->localEulerAngles(), saved);
  }
}

TEST_F(ObstacleBaseTest, AMoveStepThatBlocksWaitsForAFreeBoxCheckedEveryTenthOfASecond) {
  ObstacleController* o = Make(0);
  o->movablePart = engine::GameObject::Create("Movable", o->transform());
  engine::GameObject* blocking = engine::GameObject::Create("Blocking", o->transform());
  o->blockingCollider = blocking->AddComponent<engine::BoxCollider>();
  o->blockingCollider->SetEnabled(false);
  // The first step goes out to z 2 with the collider on, the second returns to 0 with it off.
  // Turning it on is what has to wait, since the collider would otherwise appear inside a car.
  o->movementData = {{engine::EaseType::Linear, 0.5f, {0, 0, 2}, true}, {engine::EaseType::Linear, 0.5f, {0, 0, 0}, false}};
  engine::GameObject* car = StandCarBox({0.3f, 0, 0});
  o->StartRoutine(o->Move());
  engine::Driver::Seconds(1.0);
  EXPECT_FALSE(o->blockingCollider->enabled());
  EXPECT_EQ(o->movablePart->transform()->localPosition(), Vector3());  // stalled before the step
  engine::Destroy(car);
  engine::Driver::Frames(1);  // the box is gone after this frame
  engine::Driver::Seconds(0.1);  // the next check finds it free
  EXPECT_TRUE(o->blockingCollider->enabled());
  engine::Driver::Seconds(0.2);
  EXPECT_GT(o->movablePart->transform()->localPosition().z, 0.0f);
  // The step that turns the collider off never waits, car or no car.
  StandCarBox({0.3f, 0, 0});
  // By now more than the first step's 0.5 s have passed since it began, so the return is under way
  // even though a car is back in the box.
  engine::Driver::Seconds(0.4);
  EXPECT_FALSE(o->blockingCollider->enabled());
  EXPECT_LT(o->movablePart->transform()->localPosition().z, 2.0f);
}

TEST(ObstaclePlanTest, CheckPointsOfAMapWithRoadOnAllFourEdgesComeInOrder) {
  LevelConfig level;
  level.SetSize(2, 2);
  // The level's cells start at 12 on the extra map, and the predicate says there is road
  // everywhere. Rows come first, left then right, followed by columns, top then bottom. For two
  // cells the places just outside are 12 - 1 = 11 and 12 + 2 = 14, but the top checkpoint stands
  // on the last map row, 13.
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
  // The one-cell walk is in the middle and gets dropped, so plan.Humans[1] is the third record: an
  // index into the plan is no index into the level. The first step decides the crossing: (3, 0) to
  // (3, 1) changes y, hence Vertical.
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
  // Lays the map without obstacles. Those come from a later GenObstacle, which lets a test look at
  // the board before they exist.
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
  // This obstacle is in none of the manager's lists, which is what saves it: ClearObstacle must
  // not take every ObstacleController it could find in the scene.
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
  // The grid is built before the boulder and kept through its coming and going. The same car gets
  // Success, HitBoulder and Success again, so PlanTap has to see the obstacles as they are at each
  // call; a copy taken in BuildGrid would go stale.
  GridSystem& grid = builder.BuildGrid(level);  // before any obstacle exists
  CarConfig car;
  car.GridPos = {3, 3};
  car.Size = 1;
  EXPECT_EQ(grid.PlanTap(car).Result, GridSystem::PathResult::Success);
  obstacles->GenObstacle(level);
  EXPECT_EQ(grid.PlanTap(car).Result, GridSystem::PathResult::HitBoulder);
  Quazzle::CellObstacle* boulder = obstacles->_listBoulder[0].Get();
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
  EXPECT_EQ(obstacles->CloneObstacle({-1, 3}, obstacles->_templates._boulderTemplate, nullptr), nullptr);
  HumanConfig lone;
  lone.ListPosMove = {{1, 0}};
  obstacles->GenHuman({lone}, true);
  EXPECT_TRUE(obstacles->_lsHuman.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "two cells"));
}

TEST_F(ObstacleManagerTest, DustOnlyForACarWhoseRouteIsNotSuccess) {
  Build();
  obstacles->GenObstacle(level);
  auto* boulder = obstacles->_listBoulder[0]->gameObject()->GetComponent<BoulderObstacle>();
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
    // Sets the walking time per cell to 0.6 s. It replaces the empty config of the base SetUp and
    // is in place before a test calls GenObstacle.
    testsupport::StartRemoteConfig({{"HumanTimeMovePerBlock", 0.6}}, DataDir());
    Build();
  }
  // The walk moves the movable part, so the position is read there and not at the pedestrian's
  // root object.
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
  // The cycle is 0.6 s of walking and 0.4 s of pause, so the second step begins at 1.0 s. The
  // clock now runs on to 1.3 s, well inside that step.
  engine::Driver::Seconds(0.3);
  EXPECT_GT(X(), 1.5f);
}

TEST_F(PedestrianWalkTest, ARobotWalksACellInOneSecondWithNoPause) {
  // The kind has to be selected before GenObstacle, which creates the pedestrian with that kind's
  // timing.
  Vexlo::ShopSave::Ins()->GrannySkinIdSelected = 2;  // the robot skin
  obstacles->GenObstacle(level);
  ASSERT_EQ(obstacles->_lsHuman[0]->_idleDuration, 0.0f);
  // The robot needs 0.6 + 0.4 = 1.0 s per cell, as long as a granny's walk and pause together. At
  // 0.9 s it is just short of the cell, and at 1.2 s already past it.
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
  // Stopping holds it where it is. One second is a full cycle of walk and pause, so a walk that
  // went on would show in the position.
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
  // The flag is static and does not go away with the scene's objects, so it has to be put back
  // here, which also lets the walk begin.
  Vexlo::LevelObjectsSpawner::IsSpawningCar = false;
  engine::Driver::Seconds(1.0);
  EXPECT_GT(X(), 0.5f);
}

TEST_F(PedestrianWalkTest, TheBodyCarsMeetWalksWithThePedestrian) {
  obstacles->GenObstacle(level);
  engine::Driver::Seconds(0.8);  // on the second cell
  ASSERT_FLOAT_EQ(X(), 1.5f);
  const int32_t obstacleMask = Vexlo::Layers::MaskOf(Vexlo::Layers::kObstacle);
  // Looks for a pedestrian's solid collider in a small box half a unit above the cell's centre.
  // Triggers are ignored, and the component is searched upwards because the collider may sit on a
  // child object.
  auto bodyAt = [&](Cell cell) {
    for (engine::Collider* c : engine::Physics::OverlapBox(obstacles->GetTargetToMoveOnMap(cell) + Vector3(0, 0.5f, 0),
                                                           {0.1f, 0.1f, 0.1f}, engine::Quaternion::identity(),
                                                           obstacleMask, engine::QueryTriggerInteraction::Ignore))
      if (c->gameObject()->GetComponentInParent<HumanControllerQZ>() != nullptr) return true;
    return false;
  };
  EXPECT_TRUE(bodyAt({1, 0}));
  EXPECT_FALSE(bodyAt({0, 0}));
}

TEST_F(PedestrianWalkTest, ItCanBeHitOnlyWhileItTouchesACrossing) {
  obstacles->GenObstacle(level);
  HumanControllerQZ* human = obstacles->_lsHuman[0].Get();
  EXPECT_FALSE(human->CanBeHit());  // no contact has been seen yet
  // Contacts are noticed as frames run, so CanBeHit changes after a step and not at the moment the
  // part is placed.
  engine::Driver::Frames(2);
  EXPECT_TRUE(human->CanBeHit());  // its walk is all crossing
  // The walk has to stop first, or it would move the part again after the test places it.
  human->StopMoving();
  engine::Driver::Frames(2);
  // Lifted off the road, as the black hole's fall takes it off the crossing.
  human->movablePart->transform()->SetPosition(human->movablePart->transform()->position() + Vector3(0, -5, 0));
  engine::Driver::Frames(2);
  EXPECT_FALSE(human->CanBeHit());
  // A collider that is no crossing (a boulder's) does not make it hittable.
  human->movablePart->transform()->SetPosition(obstacles->_listBoulder[0]->Position());
  engine::Driver::Frames(2);
  EXPECT_FALSE(human->CanBeHit());
  human->movablePart->transform()->SetPosition(obstacles->GetTargetToMoveOnMap({2, 0}));
  engine::Driver::Frames(2);
  EXPECT_TRUE(human->CanBeHit());
}

/// A pedestrian knocked over by a car, with the shop's pedestrian kind and a collision list.
class PedestrianHitTest : public PedestrianWalkTest {
 protected:
  HumanControllerQZ* Hit(int32_t skinId, size_t entries) {
    // The skin and the collision list are set before GenObstacle and the hit that depend on them.
    // The hit comes 0.3 s into a 0.6 s step, so the pedestrian is caught between two cells. The
    // returned pointer is good until ClearObstacle.
    Vexlo::ShopSave::Ins()->GrannySkinIdSelected = skinId;
    UseCollisionList(std::vector<Vexlo::CollisionData>(entries, {engine::EaseType::Linear, 0.2f, 10.0f}));
    obstacles->GenObstacle(level);
    HumanControllerQZ* human = obstacles->_lsHuman[0].Get();
    engine::Driver::Seconds(0.3);  // under way into its second cell
    car = engine::GameObject::Create("Car")->AddComponent<CarObject>();
    car->hitPos = {1, 2, 3};
    human->collidablePart->transform()->SetLocalEulerAngles(saved);
    // Taken right before the hit, so that PlayedSince leaves out earlier sounds.
    firstRecord = engine::AudioLog::Records().size();
    human->Collide(car, {-1, 0, 0});
    return human;
  }
  std::vector<std::string> PlayedSince() const {
    std::vector<std::string> out;
    const auto& records = engine::AudioLog::Records();
    for (size_t i = firstRecord; i < records.size(); ++i) out.push_back(records[i].clip);
    return out;
  }
  /// True when the clip is one of the sound's.
  static bool IsClipOf(const std::string& clip, int id) {
    // A sound holds a list of clips, so a played clip is looked up in that list and not compared
    // with one name.
    const auto& clips = Vexlo::AudioSettings::Ins()->GetSound(id)->clip;
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  CarObject* car = nullptr;
  const Vector3 saved{0, 20, 0};
  size_t firstRecord = 0;
};

TEST_F(PedestrianHitTest, AHitKnocksItOverThrowsTheCarBackAndStopsTheWalk) {
  HumanControllerQZ* human = Hit(0, 2);
  EXPECT_EQ(human->State(), HumanControllerQZ::HumanState::HitCar);
  EXPECT_EQ(human->GetCarHit(), car);
  EXPECT_TRUE(car->isHitByGrandma);
  EXPECT_EQ(car->hitPos, Vector3(1, 2, 3));  // knocked back from where it was hit
  EXPECT_FALSE(human->isMoving);
  EXPECT_FALSE(human->IsTilting);  // the routine clears it as soon as the shakes are under way
  const float stoppedAt = X();
  // 1.5 s is longer than a full cycle of 1.0 s, so a walk still running would have moved by then.
  engine::Driver::Seconds(1.5);
  EXPECT_FLOAT_EQ(X(), stoppedAt);  // the walk stays where it broke off
  human->Reset();
  EXPECT_EQ(human->State(), HumanControllerQZ::HumanState::Idle);
  EXPECT_EQ(human->GetCarHit(), nullptr);
  engine::Driver::Seconds(1.5);
  EXPECT_NE(X(), stoppedAt);  // walking again after the revive
}

TEST_F(PedestrianHitTest, TheCryFollowsTheSelectedPedestrianKind) {
  using Vexlo::SoundDefines;
  struct Case {
    int32_t skin;
    int voice;
  };
  for (const Case& c : {Case{0, SoundDefines::GrandmaVoice}, Case{1, SoundDefines::Grandpa}, Case{2, SoundDefines::RobotVoice}}) {
    SCOPED_TRACE(c.skin);
    Hit(c.skin, 0);
    const std::vector<std::string> played = PlayedSince();
    // The voice depends on the kind and comes first; GrandmaHit follows it for each of the three
    // kinds.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(IsClipOf(played[0], c.voice)) << played[0];
    EXPECT_TRUE(IsClipOf(played[1], SoundDefines::GrandmaHit)) << played[1];
    // Hit takes the pedestrian at index 0, so the old one has to be gone before the next round.
    obstacles->ClearObstacle();
    engine::Driver::Frames(1);
  }
}

TEST_F(PedestrianHitTest, OneShakePerCollisionEntryThenTheBodyIsBackAsItWas) {
  for (size_t entries : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(entries);
    HumanControllerQZ* human = Hit(0, entries);
    engine::Transform* body = human->collidablePart->transform();
    engine::Driver::Frames(3);
    if (entries == 0) EXPECT_EQ(body->localEulerAngles(), saved);
    else EXPECT_GT((body->localEulerAngles() - saved).Magnitude(), 0.1f);  // shaking
    engine::Driver::Seconds(0.6);  // 0.25 s there and back
    EXPECT_NEAR((body->localEulerAngles() - saved).Magnitude(), 0.0f, 1e-3f);
    // KillByTarget returns how many tweens it ended, so 0 means none was left running on the body.
    EXPECT_EQ(engine::Scheduler::KillByTarget(body), 0);  // every shake is over
    obstacles->ClearObstacle();
    engine::Driver::Frames(1);
  }
}

}  // namespace roadgridtest
