/*
 * Moves transforms along way-point paths and checks where they are after a known number of frames,
 * which way-points were reported and what the tween handle says. The first test asks the path
 * geometry directly; the others start a tween, step the driver at 60 frames a second and compare
 * positions. A tween's path begins at the object's current position, so reported index 0 is that
 * start and index 1 the first point passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TweenPath.h"
#include "support/EngineTest.h"

namespace {
using namespace engine;

class PathTweenTest : public testsupport::EngineTest {
 protected:
  static Transform* MakeObject(const char* name = "Car") { return GameObject::Create(name)->transform(); }
  static PathOptions CatmullRom() {
    PathOptions o;
    o.type = PathType::CatmullRom;
    o.resolution = 10;
    return o;
  }
};

TEST_F(PathTweenTest, GeometryMeetsEveryWayPointExactly) {
  std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 3}, {4, 0, 3}};
  TweenPath linear(points, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(linear.Length(), 1 + 1 + 2 + 3);
  TweenPath curve(points, PathType::CatmullRom, 10);
  EXPECT_GT(curve.Length(), 0.0f);
  for (int i = 0; i < curve.WaypointCount(); ++i) {
    EXPECT_EQ(curve.PointAtDistance(curve.WaypointDistance(i)), points[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(linear.PointAtDistance(linear.WaypointDistance(i)), points[static_cast<size_t>(i)]) << i;
  }
  // Distances outside the path give its nearest end, and a path without points gives a default
  // vector.
  EXPECT_EQ(curve.PointAtDistance(-1.0f), points.front());
  EXPECT_EQ(curve.PointAtDistance(1e6f), points.back());
  EXPECT_EQ(TweenPath({}, PathType::CatmullRom, 10).PointAtDistance(1.0f), Vector3());
}

TEST_F(PathTweenTest, SpeedIsConstantAlongUnevenSegments) {
  // Segments of 1, 3 and 6 units: the same speed on each.
  Transform* car = MakeObject();
  // The object starts at the origin, so the path is 10 units long and each of the 60 frames must
  // cover a sixth of a unit.
  Tweens::Path(car, {{1, 0, 0}, {4, 0, 0}, {10, 0, 0}}, 1.0f).SetEase(EaseType::Linear);
  float last = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Driver::Frames(1);
    EXPECT_NEAR(car->position().x - last, 10.0f / 60.0f, 1e-4f) << "frame " << i + 1;
    last = car->position().x;
  }

  // On a curve the table is linear between its samples: the step per frame stays within 10 %
  // (timing each segment alike would double it on the long last segment).
  Transform* bend = MakeObject("Bend");
  Tweens::Path(bend, {{2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0, 0, 6}}, 1.0f, CatmullRom()).SetEase(EaseType::Linear);
  std::vector<float> steps;
  Vector3 previous = bend->position();
  for (int i = 0; i < 60; ++i) {
    Driver::Frames(1);
    steps.push_back(Vector3::Distance(previous, bend->position()));
    previous = bend->position();
  }
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  // Compares the longest step with the shortest over the whole run, so one uneven frame is enough
  // to fail.
  EXPECT_LT(*hi / *lo, 1.1f);
  EXPECT_EQ(bend->position(), Vector3(0, 0, 6));
}

TEST_F(PathTweenTest, WayPointsForwardsThenBackwardsAtTimeScale2p5ReturnExactlyToTheStart) {
  Transform* car = MakeObject();
  // A start away from the origin, so that coming back to it cannot be mistaken for a reset to
  // zero.
  car->SetPosition({0.5f, 0, -0.25f});
  const Vector3 start = car->position();
  std::vector<int> reached;
  int rewinds = 0, completes = 0;
  // Declared before it is assigned because the rewind callback refers to it by name.
  Tween drive;
  // 1.2 s are 72 steps. Auto-kill is off so that the tween outlives its completion and can be
  // played back.
  drive = Tweens::Path(car, {{0.5f, 0, 1}, {0.5f, 0, 2}, {1.5f, 0, 2}, {2.5f, 0, 2}, {2.5f, 0, 3}}, 1.2f,
                       CatmullRom())
              .SetUpdate(UpdateKind::Fixed)
              .SetAutoKill(false)
              .OnWaypointChange([&](int i) { reached.push_back(i); })
              .OnComplete([&] { ++completes; })
              .OnRewind([&] {
                ++rewinds;
                drive.SetTimeScale(1.0f);
              });
  Driver::Frames(72);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(car->position(), Vector3(2.5f, 0, 3));
  EXPECT_TRUE(drive.IsActive());

  reached.clear();
  drive.SetTimeScale(2.5f);
  drive.PlayBackwards();
  // After 28 steps 0.8 of a step is still missing; step 29 overshoots and must stop exactly on the
  // start.
  Driver::Frames(28);  // 1.2 s back at 2.5 times takes 28.8 steps
  EXPECT_EQ(rewinds, 0);
  Driver::Frames(1);
  EXPECT_EQ(rewinds, 1);
  // Point 5 is not reported again, since the way back begins there.
  EXPECT_EQ(reached, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(car->position(), start);
  // Set by the rewind callback, which shows that a tween may be changed from inside its own
  // callback.
  EXPECT_FLOAT_EQ(drive.TimeScale(), 1.0f);
  EXPECT_FALSE(drive.IsPlaying());
  Driver::Frames(10);
  EXPECT_EQ(car->position(), start);
}

TEST_F(PathTweenTest, PausedMidwayThenPlayedBackReportsOnlyThePassedWayPoints) {
  Transform* car = MakeObject();
  std::vector<int> reached;
  Tween drive = Tweens::Path(car, {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}, 1.0f, CatmullRom())
                    .SetEase(EaseType::Linear)
                    .SetAutoKill(false)
                    .OnWaypointChange([&](int i) { reached.push_back(i); });
  // 33 frames are 0.55 s, which is about 2.2 of the 4 units.
  Driver::Frames(33);  // just past way-point 2
  drive.Pause();
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  reached.clear();
  Driver::Frames(5);
  drive.SetTimeScale(2.5f);
  drive.PlayBackwards();
  // Going back 0.55 s at 2.5 times takes 13.2 frames, so 14 suffice. Had the five paused frames
  // counted, the way back would need 15.2 and the object would not be at the start yet.
  Driver::Frames(14);
  EXPECT_EQ(reached, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(car->position(), Vector3(0, 0, 0));
}

TEST_F(PathTweenTest, LookAheadTurnsTheTransformAlongThePath) {
  Transform* walker = MakeObject("Walker");
  PathOptions look;
  look.lookAhead = 0.1f;
  Tweens::Path(walker, {{5, 0, 0}, {5, 0, 5}}, 1.0f, look).SetEase(EaseType::Linear);
  // A fifth of the 10 units: the walker is near x = 2, well before the corner at x = 5.
  Driver::Frames(12);  // on the first leg, looking along +x
  EXPECT_NEAR(walker->forward().x, 1.0f, 1e-4f);
  Driver::Frames(48);  // past the corner and at the end: facing +z
  EXPECT_NEAR(walker->forward().z, 1.0f, 1e-4f);

  Transform* still = MakeObject("Still");
  // Keeps the look-ahead and changes only the mode, so the unturned object shows the effect of the
  // mode alone.
  PathOptions ignore = look;
  ignore.mode = PathMode::Ignore;
  Tweens::Path(still, {{5, 0, 0}}, 0.5f, ignore);
  Driver::Frames(30);
  EXPECT_EQ(still->rotation(), Quaternion::identity());
}

TEST_F(PathTweenTest, RelativeSpeedBasedAndLocalPaths) {
  Transform* coin = MakeObject("Coin");
  coin->SetPosition({1, 1, 1});
  // Speed-based makes 7 a speed in units per second. The legs are 3 and 4 units long, so the tween
  // lasts 1 s. Relative points are offsets from the start, so the last one ends at (1,1,1) +
  // (3,4,0) = (4,5,1).
  Tween t = Tweens::Path(coin, {{3, 0, 0}, {3, 4, 0}}, 7.0f).SetRelative().SetSpeedBased().SetEase(EaseType::Linear);
  Driver::Frames(30);
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
  Driver::Frames(30);
  EXPECT_EQ(coin->position(), Vector3(4, 5, 1));

  Transform* parent = MakeObject("Parent");
  parent->SetPosition({10, 0, 0});
  Transform* child = GameObject::Create("Child", parent)->transform();
  Tweens::LocalPath(child, {{0, 2, 0}}, 0.5f);
  Driver::Frames(30);
  EXPECT_EQ(child->localPosition(), Vector3(0, 2, 0));
  // The local target plus the parent's offset of 10 along x.
  EXPECT_EQ(child->position(), Vector3(10, 2, 0));
}

// Walks start every few frames, each on a core its last owner dropped: the core must come back as a
// new one (no settings, no callbacks) and its callbacks' captures go when it is dropped, as before.
TEST_F(PathTweenTest, ADroppedCoreIsReusedAsANewOneAndAHeldOneIsNot) {
  Transform* walker = MakeObject("Walker");
  auto capture = std::make_shared<int>(0);
  std::weak_ptr<int> captured = capture;
  int oldCalls = 0;
  // Kept only to compare addresses; it is never dereferenced, as the core may have a new owner by
  // then.
  Scheduled* oldCore = nullptr;
  {
    // Sets many options and both callbacks, so that anything left over on the reused core would
    // show in the next tween.
    Tween old = Tweens::Path(walker, {{1, 0, 0}, {1, 0, 1}}, 0.5f)
                    .SetRelative()
                    .SetDelay(0.25f)
                    .SetLoops(2, LoopType::Yoyo)
                    .SetId("old walk")
                    .OnComplete([&oldCalls, capture] { oldCalls += 1 + *capture; })
                    .OnWaypointChange([&oldCalls](int) { ++oldCalls; });
    oldCore = old.Get();
    // The callback's copy is now the only owner, so the weak pointer tells when the callback is
    // destroyed.
    capture.reset();
    // The delay of 0.25 s and two loops of 0.5 s take 75 frames. The second loop runs back, so the
    // walker ends at the origin, where the next tween starts.
    Driver::Frames(90);
    EXPECT_TRUE(old.IsComplete());
    EXPECT_FALSE(captured.expired());  // the handle still owns it
  }
  EXPECT_TRUE(captured.expired());
  const int oldTotal = oldCalls;

  Tween held = Tweens::Path(walker, {{2, 0, 0}}, 0.5f).SetEase(EaseType::Linear).SetAutoKill(false);
  EXPECT_EQ(held.Get(), oldCore);
  Driver::Frames(15);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-4f);  // not relative, no delay: halfway from 0 to 2
  Driver::Frames(15);
  EXPECT_EQ(walker->position(), Vector3(2, 0, 0));
  // An unchanged total shows that no callback of the old walk fired on the reused core.
  EXPECT_EQ(oldCalls, oldTotal);
  EXPECT_TRUE(Scheduler::FindById("old walk").empty());

  Tween next = Tweens::Path(walker, {{0, 0, 0}}, 0.5f);
  // The finished tween still has a handle, so its core must not be given out, and its state stays
  // readable.
  EXPECT_NE(next.Get(), held.Get());
  EXPECT_TRUE(held.IsComplete());
  EXPECT_EQ(held.Duration(), 0.5f);
}

}  // namespace
