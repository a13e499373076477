// The city camera over the city scene: focusing a house, pinch limits, the drag threshold, the
// coasting pan and the bounds of the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Canvas.h"

#include "city/CitySceneFixture.h"

namespace citytest {
namespace {

using namespace Vexlo;
using engine::PointerEvent;
using engine::Vector3;

// Drives the camera with queued pointer frames and direct calls, then reads its size, position and
// flags. Each queued frame is consumed by a later engine frame, so a test must queue input first
// and run frames before it checks. DragBy leaves pointer 1 down, which lets a test look at the
// camera mid-drag before Release ends it. House sizes are edited in place in the city definitions
// and put back on teardown.
class CityCameraTest : public CitySceneTest {
 protected:
  void TearDown() override {
    if (saved_) const_cast<CityDefinesData&>(Defines()).ListHouseData[1].OrthographicSize = *saved_;
    CitySceneTest::TearDown();
  }
  void SetHouseSize(float size) {
    auto& definition = const_cast<CityDefinesData&>(Defines()).ListHouseData[1];
    // Only the first call saves, so after the sizes 20, 1, 7.5 and 6.5 the value restored is still
    // the original one.
    if (!saved_) saved_ = definition.OrthographicSize;
    definition.OrthographicSize = size;
  }
  /// Frames until the focus ends; false when it runs on.
  static bool FocusEnds(int maxFrames = 600) {
    // The flag is tested before each frame: a focus already over runs no frame, and one that never
    // ends stops after maxFrames.
    for (int i = 0; i < maxFrames && Cam().zoomingToObject; ++i) engine::Driver::Frames(1);
    return !Cam().zoomingToObject;
  }
  static float Size() { return Cam().Camera()->orthographicSize; }
  /// A press, one move by dx pixels, and the camera's view of it before the release.
  static void DragBy(float dx) {
    Manager()->IsInteractable = false;  // the drag is the camera's alone, whatever it starts on
    const engine::Vector2 from{40.0f, 2300.0f};
    engine::Input::QueueFrame({{PointerEvent::Kind::Press, 1, from}});
    engine::Input::QueueFrame({{PointerEvent::Kind::Move, 1, {from.x + dx, from.y}}});
    // One frame for the press and one for the move; the pointer is still down afterwards.
    engine::Driver::Frames(2);
  }
  static void Release() {
    engine::Input::QueueFrame({{PointerEvent::Kind::Release, 1, {0, 0}}});
    engine::Driver::Frames(1);
  }
  std::optional<float> saved_;
};

TEST_F(CityCameraTest, AHouseIsFocusedAtItsSizeRoundedAndHeldToTheLimits) {
  struct Case {
    float houseSize, focused;
  };
  // 20 is cut to 13 and 1 is raised to 3. The two halves round to the even neighbour: 7.5 gives 8,
  // but 6.5 gives 6, not 7.
  for (const Case& c : {Case{20.0f, 13.0f}, Case{1.0f, 3.0f}, Case{7.5f, 8.0f}, Case{6.5f, 6.0f}}) {
    SCOPED_TRACE(c.houseSize);
    Settle();
    SetHouseSize(c.houseSize);
    Cam().ZoomToHouse(&House(1));
    // The target is already rounded and limited when ZoomToHouse returns, before any frame runs.
    EXPECT_EQ(Cam().targetOrthographicSize, c.focused);
    ASSERT_TRUE(FocusEnds()) << "the focus never ended";
    EXPECT_NEAR(Size(), c.focused, 0.5f);
    // The camera stops on a line from the house along kOverviewDirection, scaled by the house's
    // distance over kOverviewLength. A distance equal to kOverviewLength would give exactly
    // kOverviewDirection as the offset.
    const Vector3 expected = House(1).transform()->position() +
                             CameraTouchMovement::kOverviewDirection *
                                 (Defines().ListHouseData[1].DistanceFromCamera / CameraTouchMovement::kOverviewLength);
    EXPECT_LT((Cam().CameraHolder()->position() - expected).Magnitude(), 0.001f);
  }
}

TEST_F(CityCameraTest, APinchNeverLeavesThreeToThirteen) {
  // A positive amount zooms in, towards the smaller size; 100 either way is far more than the
  // range of 10.
  Cam().Zoom(100.0f);
  EXPECT_EQ(Size(), CameraTouchMovement::kMinSize);
  Cam().Zoom(-100.0f);
  EXPECT_EQ(Size(), CameraTouchMovement::kMaxSize);
  engine::Input::multiTouchEnabled = true;
  Cam()._zooming = false;
  // The fingers go from 200 to 800 pixels apart. The view starts at its largest size, so zooming
  // in must show as a smaller one.
  engine::Input::QueueFrame({{PointerEvent::Kind::Press, 1, {400, 1200}}, {PointerEvent::Kind::Press, 2, {600, 1200}}});
  engine::Input::QueueFrame({{PointerEvent::Kind::Move, 1, {100, 1200}}, {PointerEvent::Kind::Move, 2, {900, 1200}}});
  engine::Driver::Frames(3);
  EXPECT_LT(Size(), CameraTouchMovement::kMaxSize) << "spreading the fingers zooms in";
  EXPECT_GE(Size(), CameraTouchMovement::kMinSize);
}

TEST_F(CityCameraTest, ADragCountsAsMovingOnlyPastTheThreshold) {
  Cam().Camera()->orthographicSize = Cam().camOrthoSizeDefault;  // the pan is then the drag itself
  Cam()._speedCamera = {-0.36f, -0.36f};
  const float half = static_cast<float>(engine::Screen::width) / 2.0f;  // half the viewport: a step of 0.18
  DragBy(half);
  // Half the viewport times 0.36 is 0.18, the threshold itself, and reaching it does not yet count
  // as moving.
  EXPECT_NEAR(Cam()._dragLength, CameraTouchMovement::kDragThreshold, 1e-6f);
  EXPECT_FALSE(Cam().movingCamera);
  Release();
  EXPECT_FALSE(Cam().movingCamera);
  DragBy(half + 20.0f);
  EXPECT_TRUE(Cam().movingCamera);
  Release();
  EXPECT_FALSE(Cam().movingCamera);
}

TEST_F(CityCameraTest, AfterADragTheViewCoastsAndStops) {
  DragBy(300.0f);
  Release();
  float last = Cam().dragOffset.Magnitude();
  // Stops the test here if there is no pan to coast, since the loop divides by this length.
  ASSERT_GT(last, CameraTouchMovement::kMinPan);
  for (int i = 0; i < 5; ++i) {
    engine::Driver::Frames(1);
    const float now = Cam().dragOffset.Magnitude();
    // Each frame keeps the same fraction of the pan, so the ratio is constant while the length
    // shrinks.
    EXPECT_NEAR(now / last, 1.0f - CameraTouchMovement::kPanDecay, 1e-3f);
    last = now;
  }
  engine::Driver::Frames(120);
  EXPECT_LT(Cam().dragOffset.Magnitude(), CameraTouchMovement::kMinPan);
  const Vector3 rest = Cam().CameraHolder()->position();
  engine::Driver::Frames(5);
  // Below kMinPan the holder no longer moves at all, hence the exact comparison.
  EXPECT_EQ(Cam().CameraHolder()->position(), rest);
}

TEST_F(CityCameraTest, TheViewStaysOverTheGroundAndCentresOnAGroundSmallerThanItself) {
  // Out past the right and the lower edge at once, so one maximum and one minimum bound are
  // tested.
  const Vector3 far{1000.0f, 0.0f, -1000.0f};
  const Vector3 held = Cam().ClampCamera(far);
  const float s = Size(), a = Cam().Camera()->aspect();
  // The orthographic size is half the view's height, and times the aspect half its width. The
  // centre therefore stops that far inside the bound, with the view's edge on it.
  EXPECT_FLOAT_EQ(held.x, Cam()._boundMaxX - s * a);
  EXPECT_FLOAT_EQ(held.z, Cam()._boundMinZ + s);
  Cam()._renderer->sprite.size = {4.0f, 4.0f};
  // The bounds are stored, so they must be computed again after the sprite shrinks.
  Cam().ComputeBounds();
  const Vector3 ground = Cam()._renderer->transform()->position();
  const Vector3 centred = Cam().ClampCamera(far);
  EXPECT_FLOAT_EQ(centred.x, ground.x);
  EXPECT_FLOAT_EQ(centred.z, ground.z);
}

TEST_F(CityCameraTest, AFingerOnACityButtonIsNotTheCameras) {
  engine::Canvas::RefreshAll();
  const Vector3 at = engine::RectOf(Hud()._btnBack->gameObject())->WorldCenter();
  const Vector3 rest = Cam().CameraHolder()->position();
  engine::Input::QueueFrame({{PointerEvent::Kind::Press, 1, {at.x, at.y}}});
  // A 300 pixel move, the same length that pans the view in the coasting test.
  engine::Input::QueueFrame({{PointerEvent::Kind::Move, 1, {at.x + 300.0f, at.y}}});
  engine::Driver::Frames(3);
  EXPECT_TRUE(Cam().pressingOnButton);
  EXPECT_EQ(Cam().CameraHolder()->position(), rest);
  Release();
  engine::Driver::Frames(1);
  EXPECT_FALSE(Cam().pressingOnButton);
}

TEST_F(CityCameraTest, ZoomingOutEndsAtTheWholeSizeBeforeTheFocus) {
  Cam().Camera()->orthographicSize = 6.1f;
  Cam().previousOrthographicSize = 12.6f;  // rounds to 13
  Cam().zoomingOut = true;
  // The size must land on 13, the rounded value, rather than on the stored 12.6.
  for (int i = 0; i < 120 && Cam().zoomingOut; ++i) engine::Driver::Frames(1);
  EXPECT_FALSE(Cam().zoomingOut);
  EXPECT_FLOAT_EQ(Size(), 13.0f);
}

}  // namespace
}  // namespace citytest
