/*
 * Drives tweens and delayed calls through simulated frames and checks the values they write, the
 * order and number of their callbacks, and when they stop being active. Driver::Frames advances
 * the engine by a count of frames, 1/60 s each unless a step length is passed, so a duration of d
 * seconds is expected to end on frame 60·d. Nothing moves until a frame runs, so each test creates
 * its tweens first, steps, then compares. Tweens write through setters into locals or through
 * transforms, while Scheduler finds, completes and kills them by id or target and reports how many
 * it still holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "support/EngineTest.h"

namespace {
using namespace engine;

class TweenTest : public testsupport::EngineTest {
 protected:
  static Transform* MakeObject(const char* name = "Box") { return GameObject::Create(name)->transform(); }
  // A float tween over `value` with a linear ease.
  static Tween Linear(float& value, float to, float duration) {
    // Both lambdas hold `value` by reference, so the float has to outlive every update of the
    // tween. With a linear ease the expected value is just the travelled share of the way: 30
    // frames of a 1 s tween to 10 give 5.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(EaseType::Linear);
  }
};

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, RunsItsCourseFrameByFrameWithCallbacks) {
  float v = 0.0f;
  int starts = 0, updates = 0, steps = 0, completes = 0, kills = 0;
  Tween t = Linear(v, 10.0f, 1.0f)
                .OnStart([&] { ++starts; })
                .OnUpdate([&] { ++updates; })
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  // Creating the tween and attaching callbacks must not write the value. The first write comes
  // with the first frame.
  EXPECT_EQ(v, 0.0f);  // nothing moves before the first update
  Driver::Frames(30);
  EXPECT_NEAR(v, 5.0f, 1e-4f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updates, 30);
  EXPECT_TRUE(t.IsPlaying());
  // Stops one frame short, at 59 of 60, so that a tween finishing early is caught here and one
  // finishing late is caught after the next frame.
  Driver::Frames(29);
  EXPECT_EQ(completes, 0);
  Driver::Frames(1);  // a 1 s tween ends on frame 60 exactly
  EXPECT_EQ(v, 10.0f);
  // A single pass still counts as one step. Completing also kills the tween by default, which is
  // why OnKill has run and the handle reads complete but no longer active.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheStartIsReadAfterTheDelay) {
  float v = 0.0f;
  // No ease is set here, as the default is what is being measured. The 0.5 s delay takes 30
  // frames, so the change to `v` at frame 15 falls inside it.
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 1.0f).SetDelay(0.5f);
  Driver::Frames(15);
  EXPECT_EQ(v, 0.0f);
  v = 2.0f;  // changed while the tween waits: it starts from here
  Driver::Frames(45);
  // Frame 60 is 0.5 s into the tween proper. Quadratic ease-out at one half gives 1 - 0.5² = 0.75,
  // so the value is 2 + (4 - 2) · 0.75 = 3.5. Had the start been read at creation, it would be 3.
  EXPECT_NEAR(v, 2.0f + 2.0f * 0.75f, 1e-3f);
}

TEST_F(TweenTest, RelativeAndFromValues) {
  Transform* box = MakeObject();
  box->SetPosition({2, 0, 0});
  // Relative turns the target into an offset: from x = 2, a move of 1 ends at 3.
  Tweens::Move(box, {1, 0, 0}, 0.5f).SetRelative();
  Driver::Frames(30);
  EXPECT_EQ(box->position(), Vector3(3, 0, 0));

  // From: shown at the given value at once, then back to where it stood.
  Tweens::Scale(box, 3.0f, 0.5f).From();
  EXPECT_EQ(box->localScale(), Vector3(3, 3, 3));
  Driver::Frames(30);
  EXPECT_EQ(box->localScale(), Vector3(1, 1, 1));

  // A relative from-value is an offset from where it stands.
  Tweens::MoveY(box, 2.0f, 0.5f).From(true);
  EXPECT_EQ(box->position(), Vector3(3, 2, 0));
  Driver::Frames(30);
  EXPECT_EQ(box->position(), Vector3(3, 0, 0));
}

// Thirty whole numbers over 30 frames is one per frame. Comparing the full set catches a number
// skipped by rounding, and also a write of the starting 100, which is not among the expected
// values.
TEST_F(TweenTest, IntTweenWritesEveryWholeNumberOnTheWay) {
  int shown = 100;
  std::set<int> seen;
  Tweens::To([&] { return shown; }, [&](int v) { shown = v; seen.insert(v); }, 130, 0.5f).SetEase(EaseType::Linear);
  Driver::Frames(30);
  EXPECT_EQ(shown, 130);
  std::set<int> all;
  for (int i = 101; i <= 130; ++i) all.insert(i);
  EXPECT_EQ(seen, all);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    float atThreeQuarters;  // value 0.75 s in (the middle of the second loop)
    float atEnd;
  };
  // At 0.75 s the second 0.5 s loop is half done. Restart is again at 5, Yoyo is on its way back
  // from 10 at 5, and Incremental adds to the first loop's end: 10 + 5 = 15. A Yoyo ends at 0
  // after an even number of loops and at 10 after an odd one.
  const Case cases[] = {
      {LoopType::Restart, 3, 5.0f, 10.0f},
      {LoopType::Yoyo, 2, 5.0f, 0.0f},
      {LoopType::Yoyo, 3, 5.0f, 10.0f},
      {LoopType::Incremental, 3, 15.0f, 30.0f},
  };
  for (const Case& c : cases) {
    // Packs loop type and count into one number, so a failure tells the two Yoyo rows apart.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    float v = 0.0f;
    int starts = 0, steps = 0, completes = 0;
    Linear(v, 10.0f, 0.5f)
        .SetLoops(c.loops, c.type)
        .OnStart([&] { ++starts; })
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Driver::Frames(45);
    EXPECT_NEAR(v, c.atThreeQuarters, 1e-3f);
    // The rest of the run: 15 frames for two loops, 45 for three.
    Driver::Frames(30 * c.loops - 45);
    EXPECT_NEAR(v, c.atEnd, 1e-4f);
    // OnStart runs once for the whole tween, not once per loop, while OnStepComplete runs at the
    // end of each loop, the last included.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  float v = 0.0f;
  Tween t = Linear(v, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  Driver::Frames(600);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(v, 0.0f, 1e-3f);  // an even number of half-second legs
  t.Kill();
  // Fifteen more frames would bring a living tween to the middle of a leg, 0.5, so a value still
  // at 0 shows that the kill held.
  Driver::Frames(15);
  EXPECT_NEAR(v, 0.0f, 1e-3f);
}

// Ids may be numbers or strings, and several tweens may share one. KillById returns how many it
// ended; with `true` it first takes them to their end values and runs OnComplete, otherwise the
// value stays where it was.
TEST_F(TweenTest, KillAndCompleteById) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int killedA = 0, completedB = 0;
  Linear(a, 1.0f, 1.0f).SetId(1227).OnKill([&] { ++killedA; });
  Linear(b, 1.0f, 1.0f).SetId("1989").OnComplete([&] { ++completedB; });
  Linear(c, 1.0f, 1.0f).SetId("1989");
  Driver::Frames(6);
  EXPECT_EQ(Scheduler::FindById("1989").size(), 2u);
  EXPECT_EQ(Scheduler::KillById(1227), 1);
  EXPECT_EQ(killedA, 1);
  float frozen = a;
  EXPECT_EQ(Scheduler::KillById("1989", true), 2);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(completedB, 1);
  Driver::Frames(6);
  EXPECT_EQ(a, frozen);
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
  EXPECT_EQ(Scheduler::KillById("1989"), 0);
}

TEST_F(TweenTest, TweensDieWithTheirTargetAndAnswerByTarget) {
  Transform* car = MakeObject("Car");
  int killed = 0;
  Tween move = Tweens::Move(car, {10, 0, 0}, 1.0f).OnKill([&] { ++killed; });
  float v = 0.0f;
  // This tween writes a plain float, so only SetTarget ties it to the object's life.
  Tween onObject = Linear(v, 1.0f, 1.0f).SetTarget(car->gameObject());
  Driver::Frames(6);
  Destroy(car->gameObject());
  Driver::Frames(1);  // destroyed at the end of this frame
  // The object goes at the end of the frame, after the tweens have had their update, so they
  // notice the loss only on the next frame.
  EXPECT_TRUE(move.IsActive());
  Driver::Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(onObject.IsActive());
  EXPECT_EQ(killed, 1);

  Transform* group = MakeObject("Group");
  Tween fade = Tweens::Scale(group, 0.0f, 1.0f);
  Tween other = Tweens::Move(group, {1, 1, 1}, 1.0f);
  Driver::Frames(6);
  // Kill completing: both jump to their ends.
  EXPECT_EQ(Scheduler::KillByTarget(group, true), 2);
  EXPECT_EQ(group->localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(group->position(), Vector3(1, 1, 1));
  EXPECT_FALSE(fade.IsActive());
  // Without auto-kill, completing leaves the tween active, so it can be played again. It is the
  // only one left on `group`, hence the count of 1.
  Tween kept = Tweens::Move(group, {5, 5, 5}, 1.0f).SetAutoKill(false);
  EXPECT_EQ(Scheduler::CompleteByTarget(group), 1);
  EXPECT_EQ(group->position(), Vector3(5, 5, 5));
  EXPECT_TRUE(kept.IsActive());  // kept after completing
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(other.IsActive());
}

// A panel shown and hidden many times before a frame (a script, a benchmark) replaces its tween
// each time: the replaced ones must not stay held, or every later kill scans them all.
TEST_F(TweenTest, ItemsKilledBetweenFramesAreNotKeptAndTheRestKeepTheirOrder) {
  // Each round kills the tween of the round before. The first round finds none, so 1000 rounds
  // make 999 kills and leave one tween, plus the ten delayed calls made at every hundredth round.
  constexpr int kRounds = 1000;
  Transform* panel = MakeObject("Panel");
  std::vector<int> fired;
  int killed = 0;
  for (int i = 0; i < kRounds; ++i) {
    Scheduler::KillByTarget(panel);
    Tweens::Move(panel, {static_cast<float>(i), 0, 0}, 0.2f).OnKill([&] { ++killed; });
    if (i % 100 == 0) DelayedCall(0.1f, [&fired, i] { fired.push_back(i); });
  }
  EXPECT_EQ(killed, kRounds - 1);
  EXPECT_EQ(Scheduler::ActiveCount(), 1 + kRounds / 100);
  // More than a thousand items were made without a single frame running, so the killed ones must
  // be dropped by the scheduling or killing itself, not by a frame's update.
  EXPECT_LT(Scheduler::HeldCount(), 100u);
  // Fifteen frames cover both the calls at 0.1 s (6 frames) and the move of 0.2 s (12 frames). The
  // calls share one due time, so their firing order is the order they were made in.
  Driver::Frames(15);
  EXPECT_EQ(fired, (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
  EXPECT_EQ(panel->position(), Vector3(kRounds - 1, 0, 0));
  EXPECT_EQ(killed, kRounds);  // the last one finished

  // With time held no fixed step runs, yet every frame hands the new fixed-step tweens over.
  Time::timeScale = 0.0f;
  for (int i = 0; i < kRounds; ++i) {
    Scheduler::KillByTarget(panel);
    Tweens::Move(panel, {0, static_cast<float>(i), 0}, 0.2f).SetUpdate(UpdateKind::Fixed);
    Driver::Frames(1);
  }
  EXPECT_LT(Scheduler::HeldCount(), 100u);
  Time::timeScale = 1.0f;
  Driver::Frames(15);
  EXPECT_EQ(panel->position(), Vector3(0, kRounds - 1, 0));
  // Once everything has finished, nothing at all may stay held.
  EXPECT_EQ(Scheduler::HeldCount(), 0u);
}

// SetUpdate(true) puts a tween on unscaled time. A delayed call uses real time unless its third
// argument is false. In 30 frames at time scale 0, only those two kinds move on; the scaled tween
// does not even start.
TEST_F(TweenTest, UnscaledTimeRunsWhileTimeScaleIsZero) {
  Time::timeScale = 0.0f;
  float scaled = 0.0f, unscaled = 0.0f, fixed = 0.0f;
  int scaledStarts = 0, realCalls = 0, gameCalls = 0;
  Linear(scaled, 1.0f, 0.5f).OnStart([&] { ++scaledStarts; });
  Linear(unscaled, 1.0f, 0.5f).SetUpdate(true);
  Linear(fixed, 1.0f, 0.5f).SetUpdate(UpdateKind::Fixed);
  DelayedCall(0.25f, [&] { ++realCalls; });
  DelayedCall(0.25f, [&] { ++gameCalls; }, false);
  Driver::Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(fixed, 0.0f);
  EXPECT_EQ(scaledStarts, 0);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  // The held items resume without catching up: 15 frames are 0.25 s, half of the 0.5 s tweens and
  // just enough for the game-time call.
  Time::timeScale = 1.0f;
  Driver::Frames(15);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_NEAR(fixed, 0.5f, 1e-4f);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, FixedStepTweensAdvanceInPhysicsSteps) {
  float v = 0.0f;
  Linear(v, 1.0f, 0.5f).SetUpdate(UpdateKind::Fixed);
  // A fixed step is 1/60 s, so this frame holds two and moves the value by (2/60) / 0.5 = 2/30.
  // The two half-length frames after it add up to one more step.
  Driver::Frames(1, 1.0f / 30.0f);  // two fixed steps
  EXPECT_NEAR(v, 2.0f / 30.0f, 1e-5f);
  Driver::Frames(1, 1.0f / 120.0f);  // not yet a whole step
  EXPECT_NEAR(v, 2.0f / 30.0f, 1e-5f);
  Driver::Frames(1, 1.0f / 120.0f);
  EXPECT_NEAR(v, 3.0f / 30.0f, 1e-5f);

  // Switched after it already ran: it moves over at its next frame update, then steps with physics.
  float w = 0.0f;
  Tween late = Linear(w, 1.0f, 0.5f);
  Driver::Frames(1);
  late.SetUpdate(UpdateKind::Fixed);
  // This frame only moves the tween to the fixed-step list, without advancing it, so `w` stays at
  // 1/30. The next frame's two steps bring it to 3/30.
  Driver::Frames(1);
  EXPECT_NEAR(w, 1.0f / 30.0f, 1e-5f);
  Driver::Frames(1, 1.0f / 30.0f);
  EXPECT_NEAR(w, 3.0f / 30.0f, 1e-5f);
}

TEST_F(TweenTest, PauseResumeAndItsOwnTimeScale) {
  float v = 0.0f;
  Tween t = Linear(v, 1.0f, 1.0f);
  Driver::Frames(15);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Driver::Frames(30);
  EXPECT_NEAR(v, 0.25f, 1e-4f);
  t.Play();
  Driver::Frames(15);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  // The remaining 0.5 s of the tween pass in 15 frames at double speed.
  t.SetTimeScale(2.0f);
  Driver::Frames(15);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

// Auto-kill is off throughout, as a killed tween can't be played again; the last lines show that
// Restart after Kill does nothing.
TEST_F(TweenTest, KeptTweenPlaysBackwardsRewindsAndRestarts) {
  float v = 0.0f;
  int rewinds = 0, completes = 0;
  Tween t = Linear(v, 10.0f, 0.5f)
                .SetAutoKill(false)
                .OnRewind([&] { ++rewinds; })
                .OnComplete([&] { ++completes; });
  Driver::Frames(30);
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  t.PlayBackwards();
  EXPECT_TRUE(t.IsBackwards());
  Driver::Frames(15);
  EXPECT_NEAR(v, 5.0f, 1e-4f);
  Driver::Frames(15);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t.IsPlaying());
  // Further frames at the start must not report the rewind again.
  Driver::Frames(10);
  EXPECT_EQ(rewinds, 1);

  t.PlayForward();
  Driver::Frames(30);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(completes, 2);

  // Rewind jumps to the start at once, runs OnRewind and leaves the tween paused, so the frames
  // after it change nothing until Restart.
  t.Rewind();
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(rewinds, 2);
  Driver::Frames(10);
  EXPECT_EQ(v, 0.0f);

  t.Restart();
  Driver::Frames(30);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(completes, 3);
  t.Kill();
  t.Restart();
  Driver::Frames(10);
  EXPECT_EQ(v, 10.0f);
}

TEST_F(TweenTest, DelayedCallsShareTheTweenHandle) {
  int fired = 0;
  Handle h = DelayedCall(0.5f, [&] { ++fired; });
  Driver::Frames(29);
  EXPECT_EQ(fired, 0);
  Driver::Frames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.IsActive());

  // A rewound delayed call is cancelled until it is played again.
  Handle pending = DelayedCall(0.5f, [&] { ++fired; });
  Driver::Frames(10);
  pending.Rewind();
  Driver::Frames(60);
  EXPECT_EQ(fired, 1);
  pending.Restart();
  Driver::Frames(30);
  EXPECT_EQ(fired, 2);

  DelayedCall(0.1f, [&] { ++fired; }, true, "hide");
  // Killing a delayed call before its time drops it without running its callback.
  EXPECT_EQ(Scheduler::KillById("hide"), 1);
  Driver::Frames(30);
  EXPECT_EQ(fired, 2);
}

// The handle is taken by value, so the coroutine keeps its own copy after the caller's temporary
// is gone. `resumed` must outlive the wait.
Routine WaitFor(Handle h, int* resumed) {
  co_await h;
  ++*resumed;
}

TEST_F(TweenTest, RoutinesAwaitCompletionOfKeptTweensToo) {
  float v = 0.0f;
  int plain = 0, kept = 0;
  Routines::Start(nullptr, WaitFor(Linear(v, 1.0f, 0.25f), &plain));
  // A kept tween is never killed on finishing, so the wait has to end on completion rather than on
  // the tween becoming inactive.
  Routines::Start(nullptr, WaitFor(Linear(v, 1.0f, 0.25f).SetAutoKill(false), &kept));
  Driver::Frames(14);
  EXPECT_EQ(plain + kept, 0);
  // The tweens end on frame 15. Checking at 14 and 16 leaves the routine one frame to resume.
  Driver::Frames(2);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(kept, 1);
}

TEST_F(TweenTest, EulerRotationBeyond360AndTheShortestWay) {
  Transform* button = MakeObject("Button");
  // A whole turn every 5 s, endlessly, each loop going on from the last.
  Tweens::LocalRotate(button, {0, 0, -360}, 5.0f, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(EaseType::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // At 72 degrees a second, 150 frames turn -180 and 600 turn -720. The Euler angles keep counting
  // past a full turn, while the rotation itself is back at identity.
  Driver::Frames(150);
  EXPECT_NEAR(button->localEulerAngles().z, -180.0f, 1e-2f);
  Driver::Frames(450);
  EXPECT_NEAR(button->localEulerAngles().z, -720.0f, 1e-2f);
  EXPECT_LT(Quaternion::Angle(button->localRotation(), Quaternion::identity()), 0.1f);

  Transform* dial = MakeObject("Dial");
  dial->SetLocalEulerAngles({0, 350, 0});
  // The default mode takes the short way: 350 to 10 is run as 350 to 370, so halfway is 360.
  Tweens::LocalRotate(dial, {0, 10, 0}, 1.0f).SetEase(EaseType::Linear);
  Driver::Frames(30);
  // Through 360, not back through 180.
  EXPECT_NEAR(dial->localEulerAngles().y, 360.0f, 1e-2f);
  Driver::Frames(30);
  EXPECT_LT(Quaternion::Angle(dial->localRotation(), Quaternion::Euler(0, 10, 0)), 0.1f);
}

TEST_F(TweenTest, ColourVectorAndQuaternionValues) {
  Color c = Color::black();
  Vector2 p;
  Quaternion q = Quaternion::identity();
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 0), 1.0f).SetEase(EaseType::Linear);
  Tweens::To([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2(4, -2), 1.0f).SetEase(EaseType::Linear);
  Tweens::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 1.0f)
      .SetEase(EaseType::Linear);
  Driver::Frames(30);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, -1.0f, 1e-4f);
  EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.05f);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
  Transform* box = MakeObject();
  // With SetSpeedBased the third argument is units per second: 10 units at 5 a second last 2 s.
  Tween t = Tweens::Move(box, {10, 0, 0}, 5.0f).SetSpeedBased().SetEase(EaseType::Linear);
  Driver::Frames(60);
  EXPECT_NEAR(box->position().x, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
  Driver::Frames(60);
  EXPECT_EQ(box->position().x, 10.0f);
}

TEST_F(TweenTest, TypewriterTypesCharactersAndKeepsTagsWhole) {
  std::string text;
  auto get = [&] { return text; };
  auto set = [&](const std::string& s) { text = s; };
  // Six visible characters over 30 frames: one every 5 frames.
  Tweens::Text(get, set, "Hi <b>you</b>", 0.5f).SetEase(EaseType::Linear);
  Driver::Frames(5);
  EXPECT_EQ(text, "H");
  Driver::Frames(10);
  // Three characters are due at frame 15: "H", "i" and the space. The opening tag comes whole
  // along with them and uses up no typing time.
  EXPECT_EQ(text, "Hi <b>");
  Driver::Frames(5);
  EXPECT_EQ(text, "Hi <b>y");
  Driver::Frames(10);
  EXPECT_EQ(text, "Hi <b>you</b>");

  // Multi-byte characters are never split; what is not typed yet shows the old text.
  text = "-----";
  Tweens::Text(get, set, "h\xC3\xA9llo", 0.5f).SetEase(EaseType::Linear);
  // Five characters over 30 frames make two by frame 12. The two-byte é counts as one, and the old
  // text shows from its third character on.
  Driver::Frames(12);
  EXPECT_EQ(text, "h\xC3\xA9---");
}

TEST_F(TweenTest, ShakesRepeatWithASeedAndReturnToTheStart) {
  Transform* a = MakeObject("A");
  Transform* b = MakeObject("B");
  Transform* c = MakeObject("C");
  for (Transform* t : {a, b, c}) t->SetLocalPosition({1, 2, 3});
  // Equal seeds in separate generators must give equal shakes; the third seed shows that the seed
  // matters.
  Rng ra(7), rb(7), rc(8);
  Tweens::ShakePosition(a, 0.5f, 1.0f, 10, 90.0f, true, ra);
  Tweens::ShakePosition(b, 0.5f, 1.0f, 10, 90.0f, true, rb);
  Tweens::ShakePosition(c, 0.5f, 1.0f, 10, 90.0f, true, rc);
  float largest = 0.0f;
  bool differs = false;
  // Stops a frame before the end, where all three are back at the start and could not differ.
  for (int i = 0; i < 29; ++i) {
    Driver::Frames(1);
    EXPECT_EQ(a->localPosition(), b->localPosition());
    differs = differs || !(a->localPosition() == c->localPosition());
    largest = std::max(largest, Vector3::Distance(a->localPosition(), {1, 2, 3}));
  }
  EXPECT_TRUE(differs);
  EXPECT_GT(largest, 0.1f);
  // A strength of 1 on each axis can reach at most the diagonal of a unit cube, √3 ≈ 1.7321.
  EXPECT_LE(largest, 1.0f * 1.7321f);
  Driver::Frames(1);
  EXPECT_EQ(a->localPosition(), Vector3(1, 2, 3));

  a->SetLocalEulerAngles({0, 30, 0});
  Quaternion before = a->localRotation();
  Tweens::ShakeRotation(a, 0.3f, 20.0f);
  Tweens::ShakeScale(b, 0.3f, 0.5f);
  Driver::Frames(9);
  EXPECT_GT(Quaternion::Angle(a->localRotation(), before), 0.5f);
  Driver::Frames(9);
  EXPECT_EQ(a->localEulerAngles(), Vector3(0, 30, 0));
  EXPECT_EQ(a->localRotation(), before);
  EXPECT_EQ(b->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, PunchSwingsSmallerEachTimeAndSettles) {
  Transform* label = MakeObject("Label");
  // 0.4 s at vibrato 10: four moves of 6 frames each.
  Tweens::PunchScale(label, {0.9f, 0.9f, 0.9f}, 0.4f, 10, 1.0f).SetEase(EaseType::Linear);
  // The swings around scale 1 shrink by thirds and change sides: +0.9, -0.6, +0.3, then 0.
  const float expected[] = {1.9f, 0.4f, 1.3f, 1.0f};
  for (float e : expected) {
    Driver::Frames(6);
    EXPECT_NEAR(label->localScale().x, e, 1e-4f);
  }
  Tweens::PunchPosition(label, {0, 1, 0}, 0.4f, 10, 0.0f).SetEase(EaseType::Linear);
  Driver::Frames(12);
  ExpectNear(label->localPosition(), {0, 0, 0});  // no swing past the start without elasticity
}

TEST_F(TweenTest, DeadTargetsEmptyHandlesAndSelfKillsAreSafe) {
  int killed = 0;
  // A tween on a null target is accepted, then killed on its first update, with OnKill still run.
  Tween onNothing = Tweens::Move(nullptr, {1, 1, 1}, 1.0f).OnKill([&] { ++killed; });
  Driver::Frames(1);
  EXPECT_FALSE(onNothing.IsActive());
  EXPECT_EQ(killed, 1);

  Tween empty;
  empty.SetEase(EaseType::InBack).SetLoops(3).OnComplete([] {});
  empty.Kill();
  empty.PlayBackwards();
  EXPECT_FALSE(empty.IsActive());

  float v = 0.0f;
  int updates = 0;
  // Declared before it is assigned so that the callback can capture it by reference. No update
  // runs before the first frame, so the handle is filled in by the time the callback kills its own
  // tween.
  Tween self;
  self = Linear(v, 1.0f, 1.0f).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  Driver::Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
}

}  // namespace
