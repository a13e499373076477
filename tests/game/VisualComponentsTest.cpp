// The small visual components: billboard, timed effect, inside-out sphere and press highlight.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Billboard.h"
#include "game/InvertObjectNormals.h"
#include "game/OnMouseHover.h"
#include "game/ShowEmojiEffect.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;
using engine::Vector3;

class VisualComponentsTest : public testsupport::EngineTest {};

// The board must copy the camera's direction, not turn towards its position. Standing off to the
// side at (5, 1, -3), it would get a different forward vector if it looked at the camera.
TEST_F(VisualComponentsTest, BillboardFacesTheWayTheCameraFaces) {
  auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  camera->transform()->SetEulerAngles({30, 45, 0});
  auto* board = engine::GameObject::Create("Label")->AddComponent<Billboard>();
  board->transform()->SetPosition({5, 1, -3});
  engine::Engine::Frame(1.0f / 60.0f);
  const Vector3 a = board->transform()->forward(), b = camera->transform()->forward();
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(VisualComponentsTest, EmojiEffectRemovesItsObjectAfterTheDelay) {
  auto* effect = engine::GameObject::Create("Emoji")->AddComponent<ShowEmojiEffect>();
  // Half a second is 30 frames at 1/60 s. The checks fall well to either side, after 20 frames
  // (0.33 s) and after 40 (0.67 s), so rounding in the summed time cannot decide them.
  effect->_delayTimeToDetroy = 0.5f;
  // Ref tests false once the object is destroyed. The raw effect pointer could not be asked that,
  // as it dangles after the removal.
  engine::Ref<engine::GameObject> object(effect->gameObject());
  for (int i = 0; i < 20; ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(object);
  for (int i = 0; i < 20; ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(object);
}

/// A unit cube of 8 corners with outward normals and 12 outward-wound triangles.
std::shared_ptr<MeshData> Cube() {
  auto mesh = std::make_shared<MeshData>();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (0.5,
    // -0.5, 0.5).
    Vector3 v{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    mesh->vertices.push_back(v);
    mesh->normals.push_back(v / v.Magnitude());
  }
  mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return mesh;
}

TEST_F(VisualComponentsTest, InvertedCubeHasReversedWindingInwardNormalsAndACollider) {
  const auto original = Cube();
  auto* object = engine::GameObject::Create("Sphere");
  // The mesh has to be in place before InvertObjectNormals is added: the test reads the result
  // with no frame in between, so the work is done while the component is added.
  object->AddComponent<MeshFilter>()->sharedMesh = original;
  object->AddComponent<InvertObjectNormals>();
  const MeshData& turned = *object->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(turned.triangles.size(), 36u);
  for (size_t t = 0; t < 36; t += 3) {
    // Swapping the first and third index reverses the winding: the first triangle 0, 2, 1 becomes
    // 1, 2, 0.
    EXPECT_EQ(turned.triangles[t], original->triangles[t + 2]);
    EXPECT_EQ(turned.triangles[t + 1], original->triangles[t + 1]);
    EXPECT_EQ(turned.triangles[t + 2], original->triangles[t]);
  }
  for (size_t i = 0; i < turned.vertices.size(); ++i)
    EXPECT_LT(engine::Vector3::Dot(turned.normals[i], turned.vertices[i]), 0.0f) << i;  // inwards
  // The component must work on its own copy, since other objects may use the same mesh. Turned in
  // place, this index would read 1.
  EXPECT_EQ(original->triangles[0], 0);  // the shared mesh is left alone
  auto* collider = object->GetComponent<engine::MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_NEAR(collider->meshBounds().size().x, 1.0f, 1e-6f);
}

TEST_F(VisualComponentsTest, PressDimsTheGroupAndReleaseRestoresIt) {
  auto* object = engine::GameObject::Create("Button");
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* hover = object->AddComponent<OnMouseHover>();
  engine::PointerEventData data;
  // The handlers are called directly, and the alpha must change within the call, without waiting
  // for a frame.
  hover->OnPointerDown(data);
  EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
  hover->OnPointerUp(data);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
