// Ray casts, box casts, overlap queries and layer names.
#include <gtest/gtest.h>

#include "engine/PhysicsTestUtil.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

using namespace engine;
using physicstest::Box;

namespace {

class PhysicsQueryTest : public testsupport::EngineTest {
 protected:
  // Reducing hits to names lets one assertion check both which objects were found and in what
  // order.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.transform()->gameObject()->name());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  }
};

// The boxes are created out of distance order, so a query that returned them in creation order
// would fail.
TEST_F(PhysicsQueryTest, RayFindsNearestOfThreeAndMissesBeyondItsLength) {
  Box("Far", {15, 0, 0});
  Box("Near", {5, 0, 0});
  Box("Middle", {10, 0, 0});

  auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 200.0f);  // the direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform()->gameObject()->name(), "Near");
  // Near's face is at 5 - 0.5 = 4.5. The direction has length 2, yet the distance comes back in
  // world units and not in multiples of the direction.
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_EQ(hit->point, Vector3(4.5f, 0, 0));
  EXPECT_EQ(hit->normal, Vector3(-1, 0, 0));
  EXPECT_EQ(hit->rigidbody(), nullptr);

  // The length limit is inclusive: 4.4 stops short of the face and 4.5 just reaches it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.5f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 200.0f));
  // A zero direction and a negative length both count as a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 200.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.0f));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 200.0f)), (std::vector<std::string>{"Near", "Middle", "Far"}));
  // A ray from inside a box does not hit that box.
  EXPECT_EQ(Names(Physics::RaycastAll({5, 0, 0}, {1, 0, 0}, 200.0f)), (std::vector<std::string>{"Middle", "Far"}));
}

TEST_F(PhysicsQueryTest, RayHitsTurnedBoxesAndSpheres) {
  Box("Diamond", {5, 0, 0}, Vector3::one(), 45.0f);
  auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f - 0.70710678f, 1e-5f);
  // The ray meets the edge where two faces join. Both normals have an x component of size 0.7071,
  // so it does not matter which face is reported.
  EXPECT_NEAR(std::fabs(hit->normal.x), 0.70710678f, 1e-5f);

  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 0, 8});
  ball->AddComponent<SphereCollider>()->SetRadius(2.0f);
  hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The ball's centre is at 8 and its radius is 2, so the ray enters at 6.
  EXPECT_FLOAT_EQ(hit->distance, 6.0f);
  EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
}

// The four boxes stand in one line, so the name of the first hit shows exactly which nearer ones a
// filter skipped.
TEST_F(PhysicsQueryTest, MasksAndTriggersFilterQueries) {
  LayerMask::SetLayerName(8, "Car");
  Box("Ghost", {3, 0, 0})->GetComponent<BoxCollider>()->isTrigger = true;
  Box("Hidden", {4, 0, 0})->SetLayer(2);
  Box("Car", {5, 0, 0})->SetLayer(8);
  Box("Plain", {6, 0, 0});
  // A miss returns "-", which lets hits and misses be compared in the same way.
  auto first = [](int32_t mask, QueryTriggerInteraction q) {
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 200.0f, mask, q);
    return hit ? hit->transform()->gameObject()->name() : std::string("-");
  };
  using Q = QueryTriggerInteraction;
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::UseGlobal), "Ghost");
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::Ignore), "Car");  // "Ignore Raycast" is left out by default
  // AllLayers includes layer 2, so Hidden shows up; only the trigger in front of it is skipped.
  EXPECT_EQ(first(Physics::AllLayers, Q::Ignore), "Hidden");
  EXPECT_EQ(first(LayerMask::GetMask({"Car"}), Q::Collide), "Car");
  // Ghost is on the default layer too, but it is a trigger, and both filters must pass. The first
  // box to pass both is Plain.
  EXPECT_EQ(first(LayerMask::GetMask({"Default"}), Q::Ignore), "Plain");
  EXPECT_EQ(first(0, Q::Collide), "-");
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::UseGlobal), "Car");
  // The global switch decides only for UseGlobal. An explicit Collide still finds triggers while
  // the switch is off.
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::Collide), "Ghost");
}

TEST_F(PhysicsQueryTest, BoxCastHitsSortedByDistance) {
  Box("Beyond", {25, 0, 0});
  Box("Second", {8, 0, 0});
  Box("Aside", {5, 0, 2});
  Box("First", {3, 0, 0});
  Box("AtStart", {0.2f, 0, 0});
  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({12, 0.4f, 0});
  ball->AddComponent<SphereCollider>();

  // The cast box spans 0.5 either side of its centre, so a hit's distance is the target's near
  // face minus 0.5: First gives 2.5 - 0.5 = 2 and Second 7.5 - 0.5 = 7. Aside starts at z = 1.5
  // and is never reached. Beyond would need a travel of 24, more than the 20 allowed.
  auto hits = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, Quaternion::identity(), 20.0f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"AtStart", "First", "Second", "Ball"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vector3(0, 0, 0));  // started inside: the cast's centre
  EXPECT_FLOAT_EQ(hits[1].distance, 2.0f);
  EXPECT_EQ(hits[1].normal, Vector3(-1, 0, 0));
  EXPECT_FLOAT_EQ(hits[1].point.x, 2.5f);
  EXPECT_FLOAT_EQ(hits[2].distance, 7.0f);
  // The ball is 0.4 above the axis, still within the cast box's half height, so the flat front
  // meets it at x = 11.5 after travelling 11.
  EXPECT_FLOAT_EQ(hits[3].distance, 11.0f);

  // A cast box turned 45 degrees reaches further ahead.
  auto turned = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, Quaternion::Euler(0, 45, 0), 20.0f);
  // AtStart overlaps the turned box as well and takes index 0, so First is expected at index 1.
  // The size check stops the test before that index could be out of range.
  ASSERT_GE(turned.size(), 2u);
  EXPECT_EQ(Names(turned)[1], "First");
  // The turned box leads with an edge 0.7071 ahead of its centre, so it travels 2.5 - 0.7071 =
  // 1.7929 instead of 2.
  EXPECT_NEAR(turned[1].distance, 3.0f - 0.5f - 0.70710678f, 1e-5f);
  // Sliding along the row, touching every box's side, hits none: touching is not overlapping.
  EXPECT_TRUE(Physics::BoxCastAll({0, 0, 1}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, Quaternion::identity(), 20.0f).empty());
  // A negative half size finds nothing, even though AtStart covers the starting point.
  EXPECT_TRUE(Physics::BoxCastAll({0, 0, 0}, {-1, 1, 1}, {1, 0, 0}).empty());
}

TEST_F(PhysicsQueryTest, OverlapBoxAndSphereInCreationOrder) {
  Box("B", {2, 0, 0});
  Box("A", {0, 0, 0});
  Box("Touching", {0, 2, 0});
  auto* trig = Box("Zone", {1, 0, 0})->GetComponent<BoxCollider>();
  trig->isTrigger = true;
  // The query box spans x from 0 to 2 and y from -1 to 1, which leaves out Touching, whose lower
  // face is at 1.5. The results follow creation order, not distance or name.
  EXPECT_EQ(Names(Physics::OverlapBox({1, 0, 0}, {1, 1, 1})), (std::vector<std::string>{"B", "A", "Zone"}));
  EXPECT_EQ(Names(Physics::OverlapBox({1, 0, 0}, {1, 1, 1}, Quaternion::identity(), Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"B", "A"}));
  // A box turned 45 degrees about y no longer reaches B's near face at x = 1.5.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {1, 0.5f, 0.1f}, Quaternion::Euler(0, 45, 0))),
            (std::vector<std::string>{"A", "Zone"}));
  EXPECT_TRUE(Physics::CheckBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}));
  EXPECT_FALSE(Physics::CheckBox({0, 10, 0}, {0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 0.5f)), (std::vector<std::string>{}));  // touches A and Touching
  // A's top is at 0.5 and Touching's bottom at 1.5, both exactly 0.5 from the centre. The larger
  // radius reaches 0.1 into each.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 0.6f)), (std::vector<std::string>{"A", "Touching"}));
}

// No frame runs between a change and the next query, so each query must pick up moves, sizes and
// enabled state by itself.
TEST_F(PhysicsQueryTest, QueriesSeeMovesAtOnce) {
  GameObject* g = Box("Mover", {5, 0, 0});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  g->transform()->SetPosition({5, 3, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  // The box is centred at y = 3, so a height of 7 spans -0.5 to 6.5 and covers the ray again.
  g->GetComponent<BoxCollider>()->SetSize({1, 7, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  g->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(PhysicsQueryTest, QueriesSeeEveryWayAColliderIsCarried) {
  // Two boxes under one parent, the parent under a grandparent; a still box stays found between moves.
  GameObject* grand = GameObject::Create("Grand");
  GameObject* parent = GameObject::Create("Parent", grand->transform());
  GameObject* left = Box("Left", {0, 0, 0});
  GameObject* right = Box("Right", {2, 0, 0});
  left->transform()->SetParent(parent->transform());
  right->transform()->SetParent(parent->transform());
  Box("Still", {0, 0, 10});
  // The probe is only 0.2 wide, so it names the collider at one spot without touching its
  // neighbours.
  auto at = [](Vector3 p) { return Names(Physics::OverlapBox(p, {0.1f, 0.1f, 0.1f})); };
  using Names_ = std::vector<std::string>;
  EXPECT_EQ(at({2, 0, 0}), Names_{"Right"});
  grand->transform()->SetPosition({0, 5, 0});  // only the grandparent moves
  EXPECT_EQ(at({2, 5, 0}), Names_{"Right"});
  EXPECT_EQ(at({0, 5, 0}), Names_{"Left"});
  EXPECT_EQ(at({0, 0, 10}), Names_{"Still"});
  parent->transform()->SetEulerAngles({0, 90, 0});  // turns both children about the parent
  // A yaw of 90 degrees carries the offset (2, 0, 0) to (0, 0, -2), and the grandparent still adds
  // 5 in y.
  EXPECT_EQ(at({0, 5, -2}), Names_{"Right"});
  grand->transform()->SetLocalScale({2, 2, 2});
  EXPECT_EQ(at({0, 5, -4}), Names_{"Right"});
  // Doubling the scale moves Right to z = -4 and doubles its size as well. Right now spans -5 to
  // -3 and Left -1 to 1, which leaves -2 in the gap.
  EXPECT_TRUE(at({0, 5, -2}).empty());
  right->transform()->SetParent(nullptr);  // keeps its world pose, then moves on its own
  EXPECT_EQ(at({0, 5, -4}), Names_{"Right"});
  grand->transform()->SetPosition({0, 0, 0});
  // Right no longer has a parent, so moving its former grandparent must leave it where it is,
  // while Left follows.
  EXPECT_EQ(at({0, 5, -4}), Names_{"Right"});
  EXPECT_EQ(at({0, 0, 0}), Names_{"Left"});
  right->transform()->SetParent(grand->transform(), false);  // local pose kept: moves with its new parent
  // The local position (0, 5, -4) is now read under a parent scaled by 2, which puts Right at (0,
  // 10, -8).
  EXPECT_TRUE(at({0, 5, -4}).empty());
}

TEST_F(PhysicsQueryTest, StillCollidersStayRightAsOthersComeAndGo) {
  auto at = [](Vector3 p) { return Names(Physics::OverlapBox(p, {0.1f, 0.1f, 0.1f})); };
  using Names_ = std::vector<std::string>;
  GameObject* still = Box("Still", {0, 0, 0});
  // Querying before the later changes matters: it shows that answers given once do not linger when
  // colliders then move, join or leave.
  EXPECT_EQ(at({0, 0, 0}), Names_{"Still"});
  // Sized while out of the world, then joining: found at its new size.
  GameObject* late = GameObject::Create("Late");
  late->SetActive(false);
  late->transform()->SetPosition({10, 0, 0});
  late->AddComponent<BoxCollider>()->SetSize({5, 1, 1});
  late->SetActive(true);
  // A width of 5 around x = 10 reaches 12.5. With the default width the box would end at 10.5 and
  // this probe would miss.
  EXPECT_EQ(at({12, 0, 0}), Names_{"Late"});
  EXPECT_EQ(at({0, 0, 0}), Names_{"Still"});
  // Moved, or resized, in the same breath as another collider joins or leaves.
  still->transform()->SetPosition({0, 4, 0});
  Box("Joiner", {20, 0, 0});
  EXPECT_TRUE(at({0, 0, 0}).empty());
  EXPECT_EQ(at({0, 4, 0}), Names_{"Still"});
  still->GetComponent<BoxCollider>()->SetSize({1, 9, 1});
  late->SetActive(false);
  // A height of 9 around y = 4 spans -0.5 to 8.5, so y = 8 is found only if the new size was
  // noticed although Late left at the same time.
  EXPECT_EQ(at({0, 8, 0}), Names_{"Still"});
  EXPECT_TRUE(at({12, 0, 0}).empty());
}

TEST_F(PhysicsQueryTest, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
  EXPECT_TRUE(LayerMask::SetLayerName(8, "Car"));
  EXPECT_TRUE(LayerMask::SetLayerName(9, "Obstacle"));
  EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
  // Each layer contributes the bit of its number: 256 + 512 + 1 = 769.
  EXPECT_EQ(LayerMask::GetMask({"Car", "Obstacle", "Default"}), (1 << 8) | (1 << 9) | 1);

  EXPECT_FALSE(LayerMask::SetLayerName(0, "Ground"));  // built-in names stay
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Car"));    // taken by 8
  // Layer numbers index the bits of a 32-bit mask, so 31 is the highest that fits.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  EXPECT_FALSE(LayerMask::SetLayerName(11, ""));
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  // Clearing the transcript here keeps anything logged by the calls above out of the exact
  // comparison below.
  Transcript::Clear();
  // An unknown name is skipped with a warning, and the known names still count.
  EXPECT_EQ(LayerMask::GetMask({"Car", "Nope"}), 1 << 8);
  EXPECT_EQ(TranscriptKinds(), (std::vector<std::string>{"log warn No layer named Nope"}));

  // A reset drops the names given at run time.
  Engine::Reset();
  EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
}

}  // namespace
