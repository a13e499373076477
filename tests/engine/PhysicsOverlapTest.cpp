// Exact overlap tests, contact manifolds and collider geometry.
#include <gtest/gtest.h>

#include "engine/NarrowPhase.h"
#include "engine/Transform.h"
#include "engine/PhysicsTestUtil.h"
#include "support/EngineTest.h"

using namespace engine;
using physicstest::Box;

namespace {

class PhysicsOverlapTest : public testsupport::EngineTest {};

struct BoxCase {
  const char* what;
  Vector3 position;  // of B; A is the unit cube at the origin
  Vector3 euler;     // of B
  bool overlaps;
};

// With a 45 degree yaw the unit cube reaches 0.7071 along x, so against A's 0.5 the limit is
// 1.2071: 1.2 overlaps and 1.25 does not. At (1.1, 0, 1.1) each world axis still shows overlap,
// but along the turned box's own diagonal axis the centres are 1.556 apart and the reaches add up
// to only 0.7071 + 0.5. At 0.8 that distance is 1.131, so the boxes meet.
TEST_F(PhysicsOverlapTest, OrientedBoxesBySeparatingAxes) {
  const BoxCase cases[] = {
      {"apart on x", {1.5f, 0, 0}, {0, 0, 0}, false},
      {"faces touching", {1.0f, 0, 0}, {0, 0, 0}, false},
      {"faces overlapping", {0.9f, 0, 0}, {0, 0, 0}, true},
      {"corners overlapping", {0.9f, 0.9f, 0.9f}, {0, 0, 0}, true},
      {"edges touching diagonally", {1.0f, 1.0f, 0}, {0, 0, 0}, false},
      {"45 yaw corner inside", {1.2f, 0, 0}, {0, 45, 0}, true},
      {"45 yaw corner outside", {1.25f, 0, 0}, {0, 45, 0}, false},
      // The bounding boxes overlap here; only an axis of the turned box separates them.
      {"45 yaw diagonal apart", {1.1f, 0, 1.1f}, {0, 45, 0}, false},
      {"45 yaw diagonal inside", {0.8f, 0, 0.8f}, {0, 45, 0}, true},
      {"45 roll corner inside", {1.2f, 0, 0}, {0, 0, 45}, true},
      {"45 roll corner outside", {0, 1.25f, 0}, {0, 0, 45}, false},
  };
  Collider* a = Box("A", Vector3::zero())->GetComponent<BoxCollider>();
  for (const BoxCase& c : cases) {
    GameObject* bo = Box("B", c.position);
    // Box only takes a yaw, so the full rotation, roll included, is set here before the shape is
    // read.
    bo->transform()->SetEulerAngles(c.euler);
    Collider* b = bo->GetComponent<BoxCollider>();
    EXPECT_EQ(NarrowPhase::Overlaps(a->Shape(), b->Shape()), c.overlaps) << c.what;
    // The answer must not depend on argument order, so a test that tries the axes of only one box
    // fails here.
    EXPECT_EQ(NarrowPhase::Overlaps(b->Shape(), a->Shape()), c.overlaps) << c.what << " (swapped)";
    Manifold m;
    // Contact has to agree with Overlaps in every row, which means that merely touching boxes
    // produce no manifold.
    EXPECT_EQ(NarrowPhase::Contact(a->Shape(), b->Shape(), m), c.overlaps) << c.what << " (contact)";
    DestroyImmediate(bo);
  }
}

TEST_F(PhysicsOverlapTest, SpheresAndBoxSphere) {
  // Each call leaves one more sphere object in the world. That does not disturb the results,
  // because these checks compare two given shapes and never query the world.
  auto sphere = [](Vector3 p, float r) {
    auto* g = GameObject::Create("S");
    g->transform()->SetPosition(p);
    auto* s = g->AddComponent<SphereCollider>();
    s->SetRadius(r);
    return s->Shape();
  };
  WorldShape box = Box("A", Vector3::zero())->GetComponent<BoxCollider>()->Shape();
  EXPECT_TRUE(NarrowPhase::Overlaps(box, sphere({0.99f, 0, 0}, 0.5f)));
  EXPECT_FALSE(NarrowPhase::Overlaps(box, sphere({1.0f, 0, 0}, 0.5f)));
  // Each axis alone shows overlap, since 0.9 is less than 0.5 + 0.5. The box corner at (0.5, 0.5)
  // is 0.566 from the centre, though, which is more than the radius.
  EXPECT_FALSE(NarrowPhase::Overlaps(box, sphere({0.9f, 0.9f, 0}, 0.5f)));  // beyond the corner
  // The nearest face is 0.3 away and the radius is 0.1, so a test against the surface alone would
  // miss this sphere.
  EXPECT_TRUE(NarrowPhase::Overlaps(box, sphere({0.1f, 0.2f, 0}, 0.1f)));    // wholly inside
  EXPECT_TRUE(NarrowPhase::Overlaps(sphere({0, 0, 0}, 0.5f), sphere({0.99f, 0, 0}, 0.5f)));
  EXPECT_FALSE(NarrowPhase::Overlaps(sphere({0, 0, 0}, 0.5f), sphere({1.0f, 0, 0}, 0.5f)));

  Manifold m;
  // The sphere reaches back to x = 0.4 and the box face is at 0.5. The contact point lies midway
  // at 0.45 and the separation is minus the 0.1 overlap.
  ASSERT_TRUE(NarrowPhase::Contact(sphere({0.9f, 0, 0}, 0.5f), box, m));
  EXPECT_EQ(m.count, 1);
  EXPECT_NEAR(m.normal.x, 1.0f, 1e-6f);  // from the box toward the sphere
  EXPECT_NEAR(m.points[0].x, 0.45f, 1e-6f);
  EXPECT_NEAR(m.separation[0], -0.1f, 1e-6f);
}

TEST_F(PhysicsOverlapTest, ManifoldOfFaceAndOfTurnedBox) {
  WorldShape a = Box("A", Vector3::zero())->GetComponent<BoxCollider>()->Shape();
  // Averaging the points keeps the checks free of their order in the manifold. It divides by
  // count, so it is called only after Contact has returned true.
  auto mean = [](const Manifold& m) {
    Vector3 s;
    for (int i = 0; i < m.count; ++i) s += m.points[i];
    return s / static_cast<float>(m.count);
  };

  Manifold face;
  // B's near face is at 0.4 and A's at 0.5, so the four points lie on the plane x = 0.45 and their
  // y values cancel out.
  ASSERT_TRUE(NarrowPhase::Contact(a, Box("B", {0.9f, 0, 0})->GetComponent<BoxCollider>()->Shape(), face));
  EXPECT_EQ(face.count, 4);
  EXPECT_NEAR(face.normal.x, -1.0f, 1e-6f);  // from B toward A
  EXPECT_NEAR(mean(face).x, 0.45f, 1e-5f);
  EXPECT_NEAR(mean(face).y, 0.0f, 1e-5f);
  EXPECT_NEAR(face.separation[0], -0.1f, 1e-5f);

  // B's vertical edge pokes into A's +x face.
  Manifold edge;
  ASSERT_TRUE(NarrowPhase::Contact(a, Box("C", {1.1f, 0, 0}, Vector3::one(), 45.0f)->GetComponent<BoxCollider>()->Shape(), edge));
  // B's leading edge is at 1.1 - 0.7071 = 0.3929, which puts it 0.1071 inside A's face at 0.5. The
  // two contact points belong to that upright edge, and their mean x is half the depth behind the
  // face, about 0.4464.
  float depth = 0.5f - (1.1f - 0.70710678f);
  EXPECT_EQ(edge.count, 2);
  EXPECT_NEAR(edge.normal.x, -1.0f, 1e-5f);
  EXPECT_NEAR(mean(edge).x, 0.5f - depth / 2, 1e-4f);
  EXPECT_NEAR(mean(edge).y, 0.0f, 1e-5f);
  EXPECT_NEAR(mean(edge).z, 0.0f, 1e-4f);
  EXPECT_NEAR(edge.separation[0], -depth, 1e-4f);
}

TEST_F(PhysicsOverlapTest, ColliderBoundsClosestPointAndContains) {
  GameObject* g = Box("Turned", {10, 0, 0}, {2, 1, 1}, 90.0f);
  // The centre offset turns with the object: (1, 0, 0) becomes (0, 0, -1), so the box sits at (10,
  // 0, -1). The long side now runs along z, giving half sizes of 0.5 in x and 1 in z.
  g->GetComponent<BoxCollider>()->SetCenter({1, 0, 0});  // local x turns to world -z
  auto* box = g->GetComponent<BoxCollider>();
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.center.z, -1.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
  EXPECT_TRUE(b.Contains({10.5f, 0.5f, -2.0f}));  // on the surface counts
  EXPECT_FALSE(b.Contains({10.6f, 0, -1.0f}));
  Vector3 cp = box->ClosestPoint({20, 0, -1});
  EXPECT_NEAR(cp.x, 10.5f, 1e-5f);
  EXPECT_NEAR(cp.z, -1.0f, 1e-5f);
  EXPECT_EQ(box->ClosestPoint({10, 0, -1}), Vector3(10, 0, -1));  // inside: the point itself

  // Scaled sphere: the largest scale axis scales the radius.
  auto* sg = GameObject::Create("Ball");
  sg->transform()->SetLocalScale({1, 3, 2});
  auto* sphere = sg->AddComponent<SphereCollider>();
  // The default radius of 0.5 times the largest scale, 3, gives 1.5.
  EXPECT_NEAR(sphere->bounds().extents.y, 1.5f, 1e-6f);
  EXPECT_NEAR(sphere->ClosestPoint({0, 10, 0}).y, 1.5f, 1e-5f);

  // Bounds grow to hold points and other bounds.
  Bounds grow({0, 0, 0}, {2, 2, 2});
  grow.Encapsulate(Vector3(3, 0, 0));
  // Bounds take a centre and a full size, so this one spans y from -4.5 to -3.5 and pulls the
  // minimum down to -4.5.
  grow.Encapsulate(Bounds({0, -4, 0}, {1, 1, 1}));
  EXPECT_EQ(grow.min(), Vector3(-1, -4.5f, -1));
  EXPECT_EQ(grow.max(), Vector3(3, 1, 1));
  EXPECT_TRUE(grow.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching counts for bounds
}

TEST_F(PhysicsOverlapTest, MeshAndPolygonCollidersAnswerByBounds) {
  auto* mg = GameObject::Create("Mesh");
  mg->transform()->SetPosition({0, 0, 5});
  auto* mesh = mg->AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));  // no mesh yet: no part in queries
  mesh->SetMeshBounds(Bounds({0, 1, 0}, {4, 2, 4}));
  // The mesh bounds are local and move with the object: z runs from -2 to 2 around 5, so the near
  // side is at 3, where the ray below hits.
  EXPECT_EQ(mesh->bounds().min(), Vector3(-2, 0, 3));
  auto hit = Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);

  auto* pg = GameObject::Create("Ground");
  pg->transform()->SetPosition({0, 20, 0});
  auto* poly = pg->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{-1, -1}, {3, -1}, {3, 2}});
  poly->offset = {1, 0};
  // Both the offset and the position are added to the path: x from -1 to 3 becomes 0 to 4, and y
  // from -1 to 2 becomes 19 to 22. The bounds are flat at z = 0.
  EXPECT_EQ(poly->bounds().min(), Vector3(0, 19, 0));
  EXPECT_EQ(poly->bounds().max(), Vector3(4, 22, 0));
  EXPECT_EQ(poly->ClosestPoint({10, 20, 5}), Vector3(4, 20, 0));
  poly->SetPath(1, {{0, 0}});  // out of range until the count grows: refused
  EXPECT_EQ(poly->pathCount(), 1);
  poly->SetPathCount(2);
  poly->SetPath(1, {{9, 0}});
  EXPECT_EQ(poly->bounds().max().x, 10.0f);
  // The query box covers the polygon, while the mesh lies far below it, so an empty result can
  // only mean that the polygon was left out.
  EXPECT_TRUE(Physics::OverlapBox({2, 20, 0}, {5, 5, 5}).empty());  // 2D colliders stay out of the 3D world
}

TEST_F(PhysicsOverlapTest, InvalidSizesAreRefused) {
  auto* box = Box("B", Vector3::zero())->GetComponent<BoxCollider>();
  box->SetSize({1, -2, 1});
  box->SetSize({1, std::numeric_limits<float>::quiet_NaN(), 1});
  // A refused size leaves the old one whole; the two valid components are not taken over either.
  EXPECT_EQ(box->size(), Vector3::one());
  auto* sphere = GameObject::Create("S")->AddComponent<SphereCollider>();
  sphere->SetRadius(-1.0f);
  EXPECT_EQ(sphere->radius(), 0.5f);
  int errors = 0;
  for (auto& line : TranscriptKinds())
    if (line.rfind("log error", 0) == 0) ++errors;
  // One error is logged for each refused call: the negative size, the NaN size and the negative
  // radius.
  EXPECT_EQ(errors, 3);
}

}  // namespace
