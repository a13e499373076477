// Touch objects: scripted presses, drags and releases of the primary pointer, hit-tested in world
// space through an orthographic main camera; the drag keeps its grab offset; the camera scaler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RectEx.h"
#include "core/TouchObject2D.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace coretest {

using engine::PointerEvent;
using engine::Vector2;
using engine::Vector3;

// Logs every phase the base reports.
class Recorder : public Zandrel::TouchObject2D {
 public:
  // Holds the phases in the order they were reported; the tests compare the whole list, so an
  // extra or a missing phase fails as well as a wrong one.
  std::vector<std::string> log;

 protected:
  void OnTouchBegan(Vector2) override { log.push_back("began"); }
  void OnTouchMove(Vector2) override { log.push_back("move"); }
  void OnTouchReleased(Vector2) override { log.push_back("release"); }
  void OnTouchCancel(Vector2) override { log.push_back("cancel"); }
};

// Screen 1000 x 2000 under an orthographic camera of size 5 at the origin: 200 pixels per world
// unit, the screen centre (500, 1000) on world (0, 0).
class TouchTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Pixels() has this resolution and the camera size below written into its numbers, so all
    // three must change together.
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the visible height: 10 world units over 2000 pixels. The width then shows 5 units, x
    // from -2.5 to 2.5.
    camera->orthographicSize = 5;
  }
  /// A 2 x 2 world rectangle centred at (0, 0, 5) with touch component T.
  template <class T>
  static T* Touchable() {
    engine::GameObject* g = engine::GameObject::Create("Touchable");
    g->transform()->SetPosition({0, 0, 5});
    // Centred on the object, the rectangle covers x and y from -1 to 1; the scripts choose their
    // points inside or outside by these limits.
    g->AddComponent<Vexlo::RectEx>()->SetSize(2, 2);
    return g->AddComponent<T>();
  }
  // The camera's mapping written out by hand: world (0.5, 0) becomes pixel (600, 1000).
  static Vector2 Pixels(float worldX, float worldY) { return {500 + worldX * 200, 1000 + worldY * 200}; }
  /// Runs one frame per batch of pointer events.
  static void Play(const std::vector<std::vector<PointerEvent>>& frames) {
    // An empty batch still runs its frame, which is how a script holds the finger still.
    for (const auto& batch : frames) {
      engine::Input::QueueFrame(batch);
      engine::Engine::Frame(1.0f / 60.0f);
    }
  }
  static PointerEvent Press(float x, float y) { return {PointerEvent::Kind::Press, 0, Pixels(x, y)}; }
  static PointerEvent Move(float x, float y) { return {PointerEvent::Kind::Move, 0, Pixels(x, y)}; }
  static PointerEvent Release(float x, float y) { return {PointerEvent::Kind::Release, 0, Pixels(x, y)}; }
};

struct Script {
  const char* name;
  std::vector<std::vector<PointerEvent>> frames;
  std::vector<std::string> log;
};

// A press counts only if it starts inside the rectangle, and the place of the release decides
// between "release" and "cancel".
TEST_F(TouchTest, PressesBecomeBeganMovesAndReleaseOrCancel) {
  using P = TouchTest;
  // In the second script the finger goes on from x = 2 to x = 3 in the release frame, so a second
  // "move" precedes the "cancel". In the last one the position stays the same and no "move"
  // appears.
  const Script scripts[] = {
      {"outside, sliding in: nothing", {{P::Press(3, 0)}, {P::Move(0, 0)}, {P::Release(0, 0)}}, {}},
      {"inside, dragged out, released out", {{P::Press(0, 0)}, {P::Move(2, 0)}, {P::Release(3, 0)}},
       {"began", "move", "move", "cancel"}},
      {"a move in the release frame comes first", {{P::Press(0.5f, 0)}, {P::Move(0.2f, 0), P::Release(0.2f, 0)}},
       {"began", "move", "release"}},
      {"held still: no moves", {{P::Press(0, 0)}, {}, {}, {P::Release(0, 0)}}, {"began", "release"}},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    auto* r = Touchable<Recorder>();
    Play(s.frames);
    EXPECT_EQ(r->log, s.log);
    // The flag has to be down again after each way a touch can end, and also when it never began.
    EXPECT_FALSE(r->_isTouchBegan);
    // Removed at once, so the next script's press meets one rectangle instead of two in the same
    // place.
    engine::DestroyImmediate(r->gameObject());
  }
}

// The grab at x = 0.5 on an object at 0 fixes an offset of -0.5, which is added to every later
// finger position: 2 - 0.5 = 1.5.
TEST_F(TouchTest, DragKeepsTheGrabOffsetAndItsOwnDepth) {
  auto* drag = Touchable<Zandrel::TouchDrag>();
  std::vector<Vector2> began;
  engine::GameObject* releasedWith = nullptr;
  drag->_onTouchBegan = [&](Vector2 p) { began.push_back(p); };
  drag->_onTouchReleased = [&](Vector2, engine::GameObject* g) { releasedWith = g; };

  Play({{Press(0.5f, 0)}, {Move(2, 1)}});
  // The callback gets screen pixels, here (600, 1000), and runs once for the press.
  ASSERT_EQ(began, (std::vector<Vector2>{Pixels(0.5f, 0)}));
  Vector3 p = drag->transform()->position();
  EXPECT_NEAR(p.x, 1.5f, 1e-4f);  // still half a unit left of the finger
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  EXPECT_EQ(p.z, 5.0f);

  // Continues the same press, as this batch has no new one: -1 - 0.5 = -1.5.
  Play({{Move(-1, -2)}, {Release(-1, -2)}});
  p = drag->transform()->position();
  EXPECT_NEAR(p.x, -1.5f, 1e-4f);
  EXPECT_NEAR(p.y, -2.0f, 1e-4f);
  EXPECT_EQ(p.z, 5.0f);
  // The release point (-1, -2) is outside the starting square but inside the dragged one, and the
  // callback gets the dragged object.
  EXPECT_EQ(releasedWith, drag->gameObject());
}

TEST_F(TouchTest, HandleReportsWorldPointsAtTheObjectsDepth) {
  auto* handle = Touchable<Zandrel::TouchHandle2D>();
  std::vector<Zandrel::TouchData> seen;
  // One recorder serves all three phases, so entries 0, 1 and 2 are began, move and release. The
  // release repeats the last position and therefore adds no second move.
  handle->_onTouchBegan = handle->_onTouchMove = handle->_onTouchReleased =
      [&](const Zandrel::TouchData& d) { seen.push_back(d); };
  Play({{Press(-0.5f, 0.5f)}, {Move(0.25f, -0.75f)}, {Release(0.25f, -0.75f)}});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].SceneObject, handle->gameObject());
  EXPECT_EQ(seen[0].TouchPosition, Pixels(-0.5f, 0.5f));
  EXPECT_NEAR(seen[0].WorldPosition.x, -0.5f, 1e-4f);
  EXPECT_NEAR(seen[0].WorldPosition.y, 0.5f, 1e-4f);
  // The depth is that of the object, not the camera's -10.
  EXPECT_EQ(seen[0].WorldPosition.z, 5.0f);
  EXPECT_NEAR(seen[2].WorldPosition.x, 0.25f, 1e-4f);
  EXPECT_NEAR(seen[2].WorldPosition.y, -0.75f, 1e-4f);
}

// The first release at (0.5, 0.5) is inside and raises the event; the second press also starts
// inside, but ends at x = 4 and raises nothing.
TEST_F(TouchTest, ZoneRaisesItsEventOnAReleaseInside) {
  auto* zone = Touchable<Zandrel::MiniGames::TouchZone>();
  int raised = 0;
  zone->_onTouchReleased.AddListener([&] { ++raised; });
  Play({{Press(0, 0)}, {Release(0.5f, 0.5f)}, {Press(0, 0)}, {Release(4, 0)}});
  EXPECT_EQ(raised, 1);
}

TEST_F(TouchTest, CameraScalerFitsTheOrthographicSizeToTheAspect) {
  struct Case {
    int w, h;
    float size;
  };
  // The size is 7.8 times 16:9 over the screen's aspect. At 1080 x 1920 that is 1.7778 / 0.5625 *
  // 7.8, about 24.65, so the visible world width is the same on both screens.
  for (Case c : {Case{1080, 1920, 16.0f / 9.0f / 0.5625f * 7.8f}, Case{1920, 1080, 7.8f}}) {
    SCOPED_TRACE(c.w);
    engine::Screen::SetResolution(c.w, c.h);
    // Created after the resolution is set and before the frame that lets it act on the camera.
    engine::GameObject::Create("Scaler")->AddComponent<Zandrel::MiniGames::CameraScaler>();
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, c.size, 1e-4f);
  }
}

}  // namespace coretest
