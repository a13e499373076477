// Transforms: world/local conversion through the hierarchy and Euler angles that read back.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class TransformTest : public testsupport::EngineTest {};

// Compares by component with a tolerance, since rotation and scale leave rounding errors that an
// exact comparison would reject.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  child->SetPosition({10, 4, 0});
  // The child is 4 above the parent in the world, and dividing by the parent's scale of 2 gives a
  // local height of 2.
  ExpectNear(child->localPosition(), {0, 2, 0});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// Angles written as Euler values are handed back unchanged, not rebuilt from the rotation. A
// rebuild could not return 450, and at a pitch of 90 degrees many angle triples describe one
// rotation. After a quaternion is set the angles do have to be derived.
TEST_F(TransformTest, EulerAnglesReadBackAsWritten) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetEulerAngles({0, 450, -30});
  EXPECT_EQ(t->eulerAngles(), Vector3(0, 450, -30));
  t->SetLocalEulerAngles({90, 180, 0});
  EXPECT_EQ(t->localEulerAngles(), Vector3(90, 180, 0));
  t->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  ExpectNear(t->localEulerAngles(), {10, 20, 30});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({5, 0, 0});
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({1, 1, 1});
  b->SetParent(a);
  ExpectNear(b->position(), {1, 1, 1});
  // The world position stays and the local one is recomputed: 1 - 5 = -4 on x.
  ExpectNear(b->localPosition(), {-4, 1, 1});
  EXPECT_EQ(a->Find("b"), b);
  // Passing false keeps the local position instead, so it becomes the world position once the
  // parent is gone.
  b->SetParent(nullptr, false);
  ExpectNear(b->position(), {-4, 1, 1});
  a->SetParent(b);
  a->gameObject()->SetActive(true);
  // The object a is already below b here, so accepting this would make each the ancestor of the
  // other and a walk up the parents would not end.
  b->SetParent(a);  // would make a cycle: refused
  EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrder) {
  Transform* root = GameObject::Create("root")->transform();
  for (const char* n : {"x", "y", "z"}) GameObject::Create(n, root);
  // The order x, y, z becomes z, x, y, so the child at place 1 is x and reports the index 1.
  // Asking past the end gives null.
  root->GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0)->name(), "z");
  EXPECT_EQ(root->GetChild(1)->GetSiblingIndex(), 1);
  EXPECT_EQ(root->GetChild(3), nullptr);
}

}  // namespace
