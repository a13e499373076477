// Scene-object extensions (showing, finding, clearing at the end of the frame), the jump and move
// tweens, world hit rectangles and the frame-rate label.
#include <gtest/gtest.h>

#include <string>

#include "core/FPSDisplay.h"
#include "core/RectEx.h"
#include "core/SceneObjectExt.h"
#include "core/TweenExt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/UiWidgets.h"
#include "support/EngineTest.h"

namespace coretest {

using namespace Vexlo;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Builds small object trees, calls one helper on them and steps the engine by hand with chosen
// frame times. Removals are checked on both sides of a frame, because they take effect only when
// the frame ends. The tween checks rely on the same stepping to land on known points of a path.
// Hit rectangles are compared with worked world coordinates, and the frame-rate label is fed known
// frame times. The two empty component types here exist only to be added, counted and removed.
class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

class SceneObjectExtTest : public testsupport::EngineTest {
 protected:
  static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Frame(dt); }
  static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
};

TEST_F(SceneObjectExtTest, RemoveAllChildrenKeepsThemListedUntilTheEndOfTheFrame) {
  GameObject* box = Make("Box");
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, when a
  // raw pointer would dangle.
  engine::Ref<GameObject> a = Make("A", box), b = Make("B", box);
  GameObject* empty = Make("Empty");
  ASSERT_EQ(SceneObjectExt::FindAllChildren(box), (std::vector<GameObject*>{a.Get(), b.Get()}));

  SceneObjectExt::RemoveAllChildren(box);
  // An object without children must be accepted and left as it is.
  SceneObjectExt::RemoveAllChildren(empty);
  // Code that runs later in the same frame still sees both children and must not take the count
  // for the result of the removal.
  EXPECT_EQ(box->transform()->childCount(), 2);
  EXPECT_TRUE(a && b);
  Frame();
  EXPECT_EQ(box->transform()->childCount(), 0);
  EXPECT_FALSE(a || b);
  EXPECT_FALSE(box->IsDestroyed());

  // The component form clears the component's object the same way.
  engine::Ref<GameObject> c = Make("C", box);
  SceneObjectExt::RemoveAllChildren(box->AddComponent<Marker>());
  EXPECT_TRUE(c);
  Frame();
  EXPECT_FALSE(c);
}

TEST_F(SceneObjectExtTest, ComponentRemovalSparesTheTransformAndWaitsForTheFrameEnd) {
  GameObject* g = Make("G");
  g->AddComponent<Marker>();
  g->AddComponent<Marker>();
  g->AddComponent<OtherMarker>();
  // One of the two markers goes and the other stays. The plural form below takes all that remain,
  // again only at the end of the frame.
  SceneObjectExt::RemoveComponent<Marker>(g);
  Frame();
  EXPECT_EQ(g->GetComponents<Marker>().size(), 1u);
  SceneObjectExt::RemoveComponents<Marker>(g);
  EXPECT_EQ(g->GetComponents<Marker>().size(), 1u);
  Frame();
  EXPECT_TRUE(g->GetComponents<Marker>().empty());
  EXPECT_NE(g->GetComponent<OtherMarker>(), nullptr);

  SceneObjectExt::RemoveAllComponents(g);
  Frame();
  // Every component but the transform is gone.
  EXPECT_EQ(g->GetComponents<engine::Component>(), (std::vector<engine::Component*>{g->transform()}));

  engine::Ref<GameObject> owner = Make("Owner");
  // Given a component, Destroy removes the object that owns it, not just the component.
  SceneObjectExt::Destroy(owner->AddComponent<Marker>());
  EXPECT_TRUE(owner);
  Frame();
  EXPECT_FALSE(owner);
}

TEST_F(SceneObjectExtTest, VisibilityIsTheObjectsOwnFlagAndFindFollowsPaths) {
  GameObject* root = Make("Root");
  GameObject* panel = Make("Panel", root);
  GameObject* button = Make("Button", panel);
  button->transform()->SetPosition({1, 2, 3});
  // The path starts at the root's children and leaves out the root's own name; a slash goes one
  // level down.
  EXPECT_EQ(SceneObjectExt::Find(root, "Panel/Button"), button);
  EXPECT_EQ(SceneObjectExt::Find(root, "Panel"), panel);
  EXPECT_EQ(SceneObjectExt::Find(root, "Panel/Nothing"), nullptr);
  EXPECT_EQ(SceneObjectExt::GetPosition(button), Vector3(1, 2, 3));

  SceneObjectExt::SetVisible(panel->transform(), false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(SceneObjectExt::IsVisible(button->transform()));  // an inactive parent does not count
  EXPECT_FALSE(button->activeInHierarchy());
  SceneObjectExt::SetVisible(panel->transform(), true);
  EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(SceneObjectExtTest, JumpsPassThroughTheirWayPoints) {
  engine::Transform* t = Make("Jumper")->transform();
  // With linear easing the 3 units are covered evenly, so three frames of a third of a second stop
  // at x = 1, 2 and 3. The two zero vectors add no height.
  TweenExt::DOJump3D(t, {3, 0, 0}, 1.0f, Vector3(), Vector3()).SetEase(engine::EaseType::Linear);
  for (float x : {1.0f, 2.0f, 3.0f}) {
    Frame(1.0f / 3.0f);
    EXPECT_NEAR(t->position().x, x, 1e-3f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
  }

  t->SetPosition({0, 0, 0});
  // Jump power 2 over one second. Half-way through, x is half of 4 and y has risen by the full 2.
  TweenExt::DOJump3D(t, {4, 0, 0}, 2.0f, 1.0f).SetEase(engine::EaseType::Linear);
  Frame(0.5f);
  EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-3f);  // the apex, raised by the jump power
  Frame(0.5f);
  EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);

  t->SetPosition({0, 1, 0});
  // The distance is relative: the object starts at y = 1, moves by 2 and ends at 3.
  TweenExt::DOMoveByY(t, 2.0f, 1.0f);
  Frame(1.0f);
  EXPECT_FLOAT_EQ(t->position().y, 3.0f);

  t->SetPosition({0, 0, 0});
  t->SetRotation(engine::Quaternion::Euler(0, 0, 30));
  // The target's z of 7 is ignored and z stays 0. The object was turned by 30 degrees beforehand
  // so that any rotation by the jump would show.
  TweenExt::DOJump2D(t, {0, 0, 0}, {2, 2, 7}, 1.0f, {0, 1, 0});
  Frame(1.0f);
  EXPECT_EQ(t->position(), Vector3(2, 2, 0));
  EXPECT_NEAR(t->eulerAngles().z, 30.0f, 1e-3f);  // a 2D jump never turns the object
}

// One row of the hit-test table; the name is shown when that row fails.
struct HitCase {
  const char* name;
  Vector3 scale;
  Vector2 scaleTouch;
  Vector3 offset;
  Vector2 point;
  bool inside;
};

// A 2 by 1 rectangle centred on its object covers x from -1 to 1 and y from -0.5 to 0.5. In the
// scaled rows the width is 2 * 2 * 1 = 4 and the height 1 * 1 * 0.5 = 0.5. The offset is scaled
// too, which puts the centre at x = 2, so x runs from 0 to 4 and y from -0.25 to 0.25.
TEST_F(SceneObjectExtTest, RectHitTestsIncludeMinimumEdgesOnly) {
  const HitCase cases[] = {
      {"max x edge excluded", {1, 1, 1}, {1, 1}, {}, {1, 0}, false},
      {"min corner included", {1, 1, 1}, {1, 1}, {}, {-1, -0.5f}, true},
      {"max y edge excluded", {1, 1, 1}, {1, 1}, {}, {0, 0.5f}, false},
      {"scaled and offset: inside", {2, 1, 1}, {1, 0.5f}, {1, 0, 0}, {3.9f, 0.2f}, true},
      {"scaled and offset: left of it", {2, 1, 1}, {1, 0.5f}, {1, 0, 0}, {-0.1f, 0}, false},
      {"scaled and offset: above it", {2, 1, 1}, {1, 0.5f}, {1, 0, 0}, {1, 0.3f}, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = Make("Rect");
    g->transform()->SetLocalScale(c.scale);
    auto* r = g->AddComponent<RectEx>();
    r->SetSize(2, 1);
    r->SetScaleTouch(c.scaleTouch);
    r->_offset = c.offset;
    // The z of 42 must have no effect, as the test is flat.
    EXPECT_EQ(r->IsHitTest({c.point.x, c.point.y, 42}), c.inside);
    engine::DestroyImmediate(g);
  }
}

TEST_F(SceneObjectExtTest, RectsFollowTheirObjectAndOverlapOnlyWithArea) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* a = Make("A", parent)->AddComponent<RectEx>();
  a->SetSize(1, 1);  // 2 x 2 in the world, centred at the origin
  auto* b = Make("B")->AddComponent<RectEx>();
  b->SetSize(2, 2);
  // b spans x from 1 to 3 while a ends at 1, so they share an edge but no area. At 1.9 b starts at
  // 0.9 and the overlap is 0.1 wide.
  b->transform()->SetPosition({2, 0, 0});  // touches a's right edge
  EXPECT_EQ(a->GetRect(), engine::Rect(-1, -1, 2, 2));
  EXPECT_FALSE(a->IsIntersect(*b));
  b->transform()->SetPosition({1.9f, 0, 0});
  EXPECT_TRUE(a->IsIntersect(*b));
  EXPECT_TRUE(b->IsIntersectRect(a->GetRect()));

  // A fixed seed makes the 50 samples the same on each run.
  engine::Random::InitState(3);
  for (int i = 0; i < 50; ++i) {
    Vector2 p = a->GetRandomPos();
    // Both ends are allowed here, unlike in the hit test, so a random position exactly on the
    // maximum edge would not count as a hit.
    EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1) << p.x << "," << p.y;
  }
}

TEST_F(SceneObjectExtTest, FrameRateLabelWaitsForAFrameTimeAndChangesOnlyWithTheRate) {
  auto* label = engine::CreateUi("Label")->AddComponent<engine::Text>();
  auto* fps = Make("Fps")->AddComponent<FPSDisplay>();
  fps->fpsText = label;
  Frame(0.0f);  // a zero frame time: no rate yet, nothing divided
  EXPECT_EQ(label->text(), "");
  // Five seconds of steady frames, after which the rate must be within 1 of 60.
  for (int i = 0; i < 300; ++i) Frame(1.0f / 60.0f);
  EXPECT_EQ(label->text(), std::to_string(fps->_lastFPS) + " FPS");
  EXPECT_NEAR(fps->_lastFPS, 60, 1);

  // Foreign text reveals a rewrite: an unchanged rate must leave the label alone, while one frame
  // of a tenth of a second changes the rate and replaces the text.
  label->SetText("kept");
  Frame(1.0f / 60.0f);
  EXPECT_EQ(label->text(), "kept");
  Frame(1.0f / 10.0f);
  EXPECT_NE(label->text(), "kept");
}

}  // namespace coretest
