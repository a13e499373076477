// The city's ambient movers: closed paths that wrap, followers and their walk/pause cycle, the
// animals' schedule, which owned model each container takes, and the path groups that come alive
// with their houses.
#include <gtest/gtest.h>

#include "city/CityAmbient.h"
#include "city/CitySceneFixture.h"
#include "game/Layers.h"
#include "shop/ShopSave.h"
#include "swipeboard/MovableController.h"

namespace citytest {
namespace {

using namespace Vexlo;
using engine::Vector3;

// These tests check the geometry and timing of what moves in the city, then the models and path
// groups of the real scene. Distances along a path become positions and headings, followers add
// speed times seconds to their distance, and an animator flag or an animal's schedule decides
// whether they move at all. The scene tests fill containers from the owned cars and switch path
// groups on as houses are bought. The square of side 4 used throughout has 16 units around, or 12
// without its closing side.
const std::vector<Vector3> kSquare{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CityPathTest, AClosedPathWrapsAndFacesAlongItselfWhereAnOpenOneClamps) {
  const engine::TweenPath closed(kSquare, engine::PathType::Linear, 1, true);
  const engine::TweenPath open(kSquare, engine::PathType::Linear, 1, false);
  EXPECT_FLOAT_EQ(closed.Length(), 16.0f) << "the closing side counts";
  EXPECT_FLOAT_EQ(open.Length(), 12.0f);
  struct Case {
    float distance;
    Vector3 closedAt, openAt;
  };
  // On the closed path 18 is 16 + 2 and lands where 2 does, while -2 counts back from the start
  // like 14, on the closing side at z 2. The open path holds its last corner beyond 12 and its
  // first below 0.
  for (const Case& c : {Case{2, {2, 0, 0}, {2, 0, 0}}, Case{18, {2, 0, 0}, {0, 0, 4}}, Case{-2, {0, 0, 2}, {0, 0, 0}},
                        Case{14, {0, 0, 2}, {0, 0, 4}}}) {
    SCOPED_TRACE(c.distance);
    ExpectNear(closed.PointAtDistance(c.distance), c.closedAt);
    ExpectNear(open.PointAtDistance(c.distance), c.openAt);
  }
  // Facing along each side: +x, then +z, then -x, then -z on the closing side.
  struct Heading {
    float distance;
    Vector3 forward;
  };
  // The distances are the middles of the sides, since at a corner two headings meet.
  for (const Heading& h : {Heading{2, {1, 0, 0}}, Heading{6, {0, 0, 1}}, Heading{10, {-1, 0, 0}}, Heading{14, {0, 0, -1}}})
    ExpectNear(closed.RotationAtDistance(h.distance) * Vector3::forward(), h.forward);
  const engine::TweenPath curve(kSquare, engine::PathType::CatmullRom, 8, true);
  // The curve bulges away from the square, so its own length is used here and not 16. A full lap
  // ends at the first point, and one unit more equals one unit from the start.
  ExpectNear(curve.PointAtDistance(curve.Length()), kSquare[0]);
  ExpectNear(curve.PointAtDistance(curve.Length() + 1.0f), curve.PointAtDistance(1.0f));
}

class CityMoversTest : public CitySceneTest {
 protected:
  /// A follower on the square path at the given speed, under a fresh active object.
  static FollowPathCreator* Follower(float speed) {
    // The path is closed and has one segment per side, so distances on it can be worked out by
    // hand.
    engine::GameObject* path = engine::GameObject::Create("TestPath");
    auto* creator = path->AddComponent<PathCreator>();
    creator->path.Assign(kSquare, engine::PathType::Linear, 1, true);
    auto* mover = engine::GameObject::Create("Follower", path->transform())->AddComponent<FollowPathCreator>();
    mover->_pathCreator = creator;
    mover->_speed = speed;
    return mover;
  }
  static HousePathCreatorManager& Paths() { return *Manager()->_housePathCreatorManager; }
  static MapDecorManager& Decor() { return *Ui()._mapDecorManager; }
  // Gives null when no listed group has the name; entries whose group is unset are passed over.
  static engine::GameObject* Group(const std::string& name) {
    for (const auto& data : Paths()._listHousePath)
      if (data.group && data.group->name() == name) return data.group.Get();
    return nullptr;
  }
};

TEST_F(CityMoversTest, AFollowerWrapsAtThePathsEnd) {
  FollowPathCreator* mover = Follower(5.0f);
  mover->Advance(3.0f);
  // 5 * 3 = 15, one unit before the start on the closing side, hence z 1. Another 5 makes 20, and
  // less the lap of 16 that is 4, the second corner.
  EXPECT_NEAR(mover->_distanceTravelled, 15.0f, 1e-4f);
  ExpectNear(mover->transform()->position(), {0, 0, 1});
  mover->Advance(1.0f);
  EXPECT_NEAR(mover->_distanceTravelled, 4.0f, 1e-4f) << "past the end it starts a new lap";
  ExpectNear(mover->transform()->position(), {4, 0, 0});
}

TEST_F(CityMoversTest, APedestrianWalksAndPausesUnlessItHasNoAnimator) {
  FollowPathCreator* free = Follower(1.0f);
  free->Advance(1.0f);
  EXPECT_NEAR(free->_distanceTravelled, 1.0f, 1e-4f) << "no animator: no pause";

  FollowPathCreator* walker = Follower(1.0f);
  auto* animator = walker->gameObject()->AddComponent<engine::Animator>();
  // Assigned before the cycle starts, because a follower without an animator does not pause.
  walker->_animator = animator;
  walker->PlayAnimation();
  EXPECT_TRUE(animator->GetBool(FollowPathCreator::kMoveFlag));
  // The extra 0.05 seconds carries the time past the switch, so the check does not depend on the
  // exact frame.
  engine::Driver::Seconds(FollowPathCreator::kWalkSeconds + 0.05);
  EXPECT_FALSE(animator->GetBool(FollowPathCreator::kMoveFlag)) << "a pause after 1.15 s";
  // Read only now, because the follower may have moved while the engine ran.
  const float stopped = walker->_distanceTravelled;
  walker->Advance(1.0f);
  EXPECT_EQ(walker->_distanceTravelled, stopped) << "standing still";
  engine::Driver::Seconds(FollowPathCreator::kPauseSeconds + 0.05);
  EXPECT_TRUE(animator->GetBool(FollowPathCreator::kMoveFlag)) << "walking again after 0.2 s";

  // Disabled, its pending switch is cancelled; enabled, a new cycle starts from the flag it has.
  walker->SetEnabled(false);
  // Longer than a walk and a pause together, so a switch still pending would have shown.
  engine::Driver::Seconds(3.0);
  EXPECT_TRUE(animator->GetBool(FollowPathCreator::kMoveFlag));
  walker->SetEnabled(true);
  // Enabling flips the flag at once: it was left at walking, so the new cycle begins with a pause.
  EXPECT_FALSE(animator->GetBool(FollowPathCreator::kMoveFlag));
}

TEST_F(CityMoversTest, AnAnimalWalksAndSleepsByItsSchedule) {
  FollowPathCreator* mover = Follower(1.0f);
  auto* animator = mover->gameObject()->AddComponent<engine::Animator>();
  // Inactive while the parts are added and the times set, so that enabling finds the complete
  // setup.
  mover->gameObject()->SetActive(false);
  auto* animal = mover->gameObject()->AddComponent<AnimalController>();
  animal->animator = animator;
  animal->_walkSeconds = 2.0f;
  animal->_sleepSeconds = 1.0f;
  mover->_checkAnimal = true;
  mover->_animator = animator;
  mover->gameObject()->SetActive(true);
  struct Step {
    float seconds;
    bool moving;
  };
  // The steps add up to 1.9, 2.1, 3.1, 4.6 and 5.2 seconds. With 2 seconds of walking and 1 of
  // sleep, the changes fall at 2, 3 and 5, so the animal walks, sleeps, walks, still walks, then
  // sleeps.
  for (const Step& s : {Step{1.9f, true}, Step{0.2f, false}, Step{1.0f, true}, Step{1.5f, true}, Step{0.6f, false}}) {
    animal->Tick(s.seconds);
    EXPECT_EQ(mover->IsMoving(), s.moving) << s.seconds;
  }
}

TEST_F(CityMoversTest, ContainerKTakesTemplateKModuloTheCollectedList) {
  const std::vector<std::string> three{"a", "b", "c"};
  std::vector<std::string> taken;
  // With three templates, container 3 starts over at the first and container 4 takes the second.
  for (size_t k = 0; k < 5; ++k) taken.push_back(MapDecorManager::TemplateFor(three, k));
  EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
  // An empty list has to be caught before the modulo, which would divide by zero.
  EXPECT_EQ(MapDecorManager::TemplateFor({}, 3), "");
}

TEST_F(CityMoversTest, TheOwnedModelsDressTheContainersOnTheMoversLayerAndASecondCallAddsNothing) {
  EXPECT_EQ(Layers::LayerToName(MapDecorManager::kMoverLayer), "CityMovers");
  EXPECT_EQ(MapDecorManager::kMoverLayer, 6);
  // Ownership is set before the call, because the call collects its models from it.
  ShopSave::Ins()->unlockedCarIds = {0, 1};
  Decor().GenarateCarAndGrannyFollowPath();
  const size_t cars = Decor()._listCarUnlockObj.size(), walkers = Decor()._listGarannyUnlockObj.size();
  // Two owned ids yield more than three entries, so the list holds models and not car ids.
  ASSERT_GT(cars, 3u) << "every swipe-board model of both cars";
  Decor().GenarateCarAndGrannyFollowPath();
  EXPECT_EQ(Decor()._listCarUnlockObj.size(), cars);
  EXPECT_EQ(Decor()._listGarannyUnlockObj.size(), walkers);
  // Counts the containers in list order, so the modulo below can repeat the expected template.
  size_t k = 0;
  for (const auto& container : Paths()._listCarDecorContainer) {
    // One child after two calls, so the second neither added a model beside the first nor left an
    // old one behind.
    ASSERT_EQ(container->transform()->childCount(), 1);
    const auto* car = container->skinClone->GetComponent<MovableController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->collidablePart->gameObject()->layer(), MapDecorManager::kMoverLayer);
    EXPECT_FALSE(car->enabled()) << "a decoration, not a board car";
    EXPECT_EQ(container->skinClone->name(), Decor()._listCarUnlockObj[k++ % cars]);
  }
  ASSERT_FALSE(Paths()._listGrannyDecorContainer.empty());
  for (const auto& container : Paths()._listGrannyDecorContainer) {
    EXPECT_EQ(container->transform()->childCount(), 1);
    EXPECT_EQ(container->skinClone->name(), "human_decor");
  }
}

TEST_F(CityMoversTest, WithoutOwnedModelsNothingIsDressedAndAWarningIsLogged) {
  ShopSave::Ins()->unlockedCarIds.clear();
  Decor().GenarateCarAndGrannyFollowPath();
  EXPECT_TRUE(Decor()._listCarUnlockObj.empty());
  // The whole line is compared, so the level and the wording of the warning are both part of the
  // check.
  const auto logs = Lines("log");
  EXPECT_NE(std::find(logs.begin(), logs.end(), "log warn [MapDecorManager] no owned car model: the city's cars stay empty"),
            logs.end());
}

TEST_F(CityMoversTest, AGroupComesAliveWithItsHouseAndASharedOneWithBoth) {
  struct Case {
    const char* group;
    std::vector<int> bought;
    bool shown;
  };
  ASSERT_NE(Group("HousePath_0_1"), nullptr);
  // The cases build on each other, because bought houses stay bought. The shared group is still
  // hidden with house 0 alone and shows once house 1 joins, so the order of the rows matters.
  for (const Case& c : {Case{"HousePath_0", {}, false}, Case{"HousePath_0_1", {}, false}, Case{"HousePath_0", {0}, true},
                        Case{"HousePath_0_1", {0}, false}, Case{"HousePath_1", {0}, false},
                        Case{"HousePath_0_1", {0, 1}, true}, Case{"HousePath_1", {0, 1}, true}}) {
    SCOPED_TRACE(c.group);
    for (int id : c.bought)
      if (City().FindHouse(std::to_string(id)) == nullptr) {
        Own(id);
        // The paths are told about the house only after it is bought, and the check for an
        // existing record keeps a later case from buying it twice.
        Paths().ShowHousePath(&House(id));
      }
    engine::GameObject* group = Group(c.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->activeInHierarchy(), c.shown);
    // The children are checked as well, since one that is switched off itself would stay hidden
    // under an active group.
    for (const auto& child : group->children()) EXPECT_EQ(child->activeInHierarchy(), c.shown) << child->name();
  }
}

}  // namespace
}  // namespace citytest
