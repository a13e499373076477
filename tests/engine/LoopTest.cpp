// The frame loop: fixed steps, routines and their waits, delayed calls, the main-thread queue,
// focus and headless time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Counts the engine callbacks it receives, so tests can tell how often and in which order the loop
// called it. It is also the owner for the routines started below, which makes its enabled and
// active state decide whether they run.
class Counter : public Component {
 public:
  int fixed = 0, updates = 0;
  // Keeps every notification in order, so a loss followed by a return reads as false, true.
  std::vector<bool> focus;
  int quits = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
  void OnApplicationQuit() override { ++quits; }
};

class LoopTest : public testsupport::EngineTest {
 protected:
  Counter* counter = nullptr;
  // The base set-up has to run before the component is created. The pointer does not own it: a
  // test that destroys the object must not read counter afterwards.
  void SetUp() override {
    EngineTest::SetUp();
    counter = GameObject::Create("counter")->AddComponent<Counter>();
  }
};

// Each case covers one second of frames, so the expected step total is 60 whatever the frame rate.
struct StepCase {
  float frameTime;
  int frames;
  int expectedSteps;
};

TEST_F(LoopTest, FixedStepsPerFrameFollowTheAccumulator) {
  for (StepCase c : {StepCase{1.0f / 30.0f, 30, 60}, StepCase{1.0f / 60.0f, 60, 60}, StepCase{1.0f / 120.0f, 120, 60}}) {
    SCOPED_TRACE(c.frameTime);
    // The same component serves all cases, so its count starts again for each.
    counter->fixed = 0;
    int perFrameMax = 0;
    for (int i = 0; i < c.frames; ++i) {
      int before = counter->fixed;
      Engine::Frame(c.frameTime);
      perFrameMax = std::max(perFrameMax, counter->fixed - before);
    }
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    // A 1/30 s frame holds two 1/60 s steps. At 1/120 s a step falls due only every second frame,
    // so the most in one frame is one.
    EXPECT_EQ(perFrameMax, c.frameTime > 0.02f ? 2 : 1);
  }
}

TEST_F(LoopTest, FixedStepsAreCappedPerFrame) {
  // Ten seconds would need 600 steps; the cap lets only the maximum run.
  Engine::Frame(10.0f);
  EXPECT_EQ(counter->fixed, Time::maximumFixedStepsPerFrame);
  counter->fixed = 0;
  Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(counter->fixed, 1);  // the dropped backlog does not come back
}

TEST_F(LoopTest, TimeScaleSlowsGameTimeOnly) {
  Time::timeScale = 0.5f;
  Driver::Frames(60);
  EXPECT_NEAR(Time::time, 0.5, 1e-6);
  EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-6);
  // At half speed, 60 frames make half a second of game time and so 30 steps, while the frame
  // count is unaffected.
  EXPECT_EQ(counter->fixed, 30);
  EXPECT_EQ(Time::frameCount, 60);
}

// Logs the frame in which each wait resumes. The log is held by reference, so it must outlive the
// routine.
Routine WaitKinds(std::vector<std::string>& log) {
  log.push_back("start@" + std::to_string(Time::frameCount));
  co_await NextFrame();
  log.push_back("next@" + std::to_string(Time::frameCount));
  co_await Frames(3);
  log.push_back("frames3@" + std::to_string(Time::frameCount));
  // Frame 4's fixed steps are already over when this wait begins, so it resumes in frame 5, inside
  // the fixed step, which the f suffix records.
  co_await FixedStep();
  log.push_back(std::string("fixed@") + std::to_string(Time::frameCount) + (Time::inFixedTimeStep ? "f" : ""));
  co_await EndOfFrame();
  log.push_back("end@" + std::to_string(Time::frameCount));
  int polled = 0;
  // The predicate is polled once per frame, starting in the frame after the wait began: frame 6
  // makes the count 1 and frame 7 makes it 2, hence until@7.
  co_await Until([&polled] { return ++polled == 2; });
  log.push_back("until@" + std::to_string(Time::frameCount));
}

TEST_F(LoopTest, EveryWaitKindResumesAtItsPointOfTheFrame) {
  std::vector<std::string> log;
  auto h = counter->StartRoutine(WaitKinds(log));
  // StartRoutine runs the body up to its first wait before it returns.
  EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
  Driver::Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "frames3@4", "fixed@5f", "end@5", "until@7"}));
  EXPECT_TRUE(h.IsFinished());
  EXPECT_FALSE(h.IsRunning());
}

Routine Timed(double& gameDone, double& realDone) {
  co_await Seconds(1.0f);
  gameDone = Time::unscaledTime;
  co_await RealSeconds(1.0f);
  realDone = Time::unscaledTime;
}

TEST_F(LoopTest, SecondsCountGameTimeAndRealSecondsUnscaledTime) {
  Time::timeScale = 0.5f;
  // Minus one marks a wait that never finished. The 300 frames make 5 s, enough for the 2 s and 1
  // s waits.
  double gameDone = -1, realDone = -1;
  counter->StartRoutine(Timed(gameDone, realDone));
  Driver::Frames(300);
  EXPECT_NEAR(gameDone, 2.0, 1.0 / 60 + 1e-6);           // 1 s of game time at half speed
  EXPECT_NEAR(realDone - gameDone, 1.0, 1.0 / 60 + 1e-6);  // 1 s of real time
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await Frames(2);
  log.push_back("child end");
}
Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  // Awaiting a routine starts it at once, so both start lines are logged before any frame. The
  // child ends in frame 2 and the parent resumes one frame later, in frame 3.
  co_await Child(log);
  log.push_back("parent end@" + std::to_string(Time::frameCount));
}

TEST_F(LoopTest, NestedRoutinesWaitForTheirChild) {
  std::vector<std::string> log;
  counter->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Driver::Frames(4);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "child end");
  EXPECT_EQ(log[3], "parent end@3");
}

// Ticks once when started and then once per resumed frame, so a count of n means n - 1 frames.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(LoopTest, RoutinesStopWithTheirOwnerAndByHandle) {
  int a = 0, b = 0;
  auto ha = counter->StartRoutine(Forever(a));
  auto hb = counter->StartRoutine(Forever(b));
  Driver::Frames(2);
  counter->StopRoutine(hb);
  EXPECT_TRUE(hb.IsStopped());
  Driver::Frames(2);
  // One tick at the start and two frames make 3, then the stop by handle freezes it. The other
  // routine goes on through four frames to 5.
  EXPECT_EQ(b, 3);
  EXPECT_EQ(a, 5);

  counter->SetEnabled(false);  // disabling the owner stops its routines
  Driver::Frames(2);
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(ha.IsStopped());
  // Enabled again, so that the refusal below comes from the inactive object and not from a
  // disabled component.
  counter->SetEnabled(true);
  // An inactive owner cannot start routines.
  counter->gameObject()->SetActive(false);
  int c = 0;
  auto hc = counter->StartRoutine(Forever(c));
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(hc.IsDone());
}

TEST_F(LoopTest, RoutinesStopWhenTheOwnerIsDestroyed) {
  int ticks = 0;
  auto h = counter->StartRoutine(Forever(ticks));
  Destroy(counter->gameObject());
  Driver::Frames(3);
  EXPECT_EQ(ticks, 2);  // ran in the frame of the destroy, then stopped
  EXPECT_TRUE(h.IsStopped());
}

// The stop marks the routine while its body is still running. It goes on to the next wait and is
// never resumed, so steps stays at 1.
Routine StopsItsOwner(Component* owner, int& steps) {
  ++steps;
  owner->StopAllRoutines();  // ends this routine too, while it runs
  co_await NextFrame();
  ++steps;
}

TEST_F(LoopTest, AnOwnersEndedRoutinesNeverHideALiveOneFromItsStop) {
  // Each way a routine ends: inside its own step, finished with a child, stopped by its handle.
  int selfStopped = 0, forever = 0;
  // Stops everything during its own start, before the other routines exist, so it cannot end them.
  counter->StartRoutine(StopsItsOwner(counter, selfStopped));
  std::vector<std::string> log;
  counter->StartRoutine(Parent(log));
  counter->StopRoutine(counter->StartRoutine(Forever(forever)));
  Driver::Frames(5);
  ASSERT_EQ(log.size(), 4u);
  int ticks = 0;
  auto live = counter->StartRoutine(Forever(ticks));
  // Must still find the live routine among those that ended in three different ways. If it missed
  // it, ticks would grow past the 1 from the start.
  counter->StopAllRoutines();
  EXPECT_TRUE(live.IsStopped());
  Driver::Frames(2);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(selfStopped, 1);
}

// Starts its routines while the frame is walking the list of running ones, so the list grows under
// that walk.
Routine StartsMany(Component* owner, int count, int& ticks) {
  co_await NextFrame();
  for (int i = 0; i < count; ++i) owner->StartRoutine(Forever(ticks));
}

Routine EndsNextFrame(int& ended) {
  co_await NextFrame();
  ++ended;
}

TEST_F(LoopTest, EndedRoutinesAreSweptBetweenFramesButNeverUnderAWalk) {
  // Forty routines end in the frame's walk just before one that starts 200 more: sweeping them
  // then would move the routine after it out of the walk's way.
  int ended = 0, spawned = 0, after = 0;
  for (int i = 0; i < 40; ++i) counter->StartRoutine(EndsNextFrame(ended));
  counter->StartRoutine(StartsMany(counter, 200, spawned));
  counter->StartRoutine(Forever(after));
  Driver::Frames(1);
  EXPECT_EQ(ended, 40);
  EXPECT_EQ(spawned, 200);
  EXPECT_EQ(after, 2);  // resumed in the frame its neighbour started 200 more
  // The 200 spawned ones plus the neighbour; the 40 short ones and the starter have finished.
  EXPECT_EQ(Routines::RunningCount(), 201);

  // A board built again and again before a frame starts and stops its routines each time: what
  // ended is not kept, or every later stop would scan it all.
  counter->StopAllRoutines();
  int stopped = 0;
  // No frame runs in this loop, so ended routines have to be swept by the starts and stops
  // themselves.
  for (int i = 0; i < 1000; ++i) counter->StopRoutine(counter->StartRoutine(Forever(stopped)));
  EXPECT_EQ(stopped, 1000);
  EXPECT_LT(Routines::HeldCount(), 100u);
}

TEST_F(LoopTest, DelayedCallsCountUnscaledTimeByDefault) {
  Time::timeScale = 0.0f;
  int unscaled = 0, scaled = 0;
  DelayedCall(0.5f, [&] { ++unscaled; });
  // False makes the delay count scaled time, which stands still while timeScale is 0.
  DelayedCall(0.5f, [&] { ++scaled; }, false);
  Handle cancelled = DelayedCall(0.25f, [&] { ADD_FAILURE() << "cancelled call ran"; }, true, "later");
  EXPECT_EQ(cancelled.Id(), "later");
  // Returns how many calls it cancelled.
  EXPECT_EQ(Scheduler::KillById("later"), 1);
  EXPECT_FALSE(cancelled.IsActive());
  // Forty frames are about 0.67 s, past the 0.5 s delay, so only the clock in use decides which
  // call runs.
  Driver::Frames(40);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 0);
  Time::timeScale = 1.0f;
  Driver::Frames(40);
  EXPECT_EQ(scaled, 1);
}

// Only the queued functions touch the vector, and Engine::Frame runs them on this thread, so it
// needs no lock.
TEST_F(LoopTest, MainThreadQueueFromFourThreadsLosesNothing) {
  constexpr int kPerThread = 5000;
  std::vector<int> seen;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &seen] {
      for (int i = 0; i < kPerThread; ++i) MainThread::Post([t, i, &seen] { seen.push_back(t * kPerThread + i); });
    });
  for (int f = 0; f < 20; ++f) Engine::Frame(1.0f / 60.0f);
  for (auto& th : threads) th.join();
  // Picks up what was posted after the twenty frames. It has to follow the joins, or a thread
  // could still be posting.
  Engine::Frame(1.0f / 60.0f);
  ASSERT_EQ(seen.size(), 4u * kPerThread);
  // Each post has its own number, t * 5000 + i, so a call run twice would make the set smaller
  // than the vector.
  std::set<int> unique(seen.begin(), seen.end());
  EXPECT_EQ(unique.size(), seen.size());
}

TEST_F(LoopTest, QueuedWorkRunsBeforeUpdate) {
  int updatesSeen = -1;
  // Stays -1 if the work never runs; 0 means it ran before the first Update.
  MainThread::Post([&] { updatesSeen = counter->updates; });
  Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(updatesSeen, 0);
}

TEST_F(LoopTest, HeadlessClockAdvancesWithFramesAndFocusLoss) {
  auto start = WallClock::UtcNow();
  Driver::Frames(120);
  // Compared exactly, so 120 frames of 1/60 s must add up to 2 s without rounding drift.
  EXPECT_EQ(WallClock::UtcNow() - start, std::chrono::seconds(2));
  auto before = WallClock::UtcNow();
  int64_t frames = Time::frameCount;
  // Moves the clock by 700 s without running a frame, and reports the loss and the return of
  // focus.
  Driver::LoseFocus(700);
  EXPECT_EQ(WallClock::UtcNow() - before, std::chrono::seconds(700));
  EXPECT_EQ(Time::frameCount, frames);
  EXPECT_EQ(counter->focus, (std::vector<bool>{false, true}));
}

TEST_F(LoopTest, QuitReachesEveryLiveComponentOnce) {
  auto* other = GameObject::Create("other")->AddComponent<Counter>();
  // An inactive object must still hear of the quit, and the second Quit must not notify anyone
  // again.
  other->gameObject()->SetActive(false);
  Engine::Quit();
  Engine::Quit();
  EXPECT_EQ(counter->quits, 1);
  EXPECT_EQ(other->quits, 1);
  EXPECT_TRUE(Engine::IsQuitting());
}

TEST(WallClockText, CivilTimesRoundTrip) {
  auto t = WallClock::ParseCivil("2026-12-27 23:59:58");
  ASSERT_TRUE(t);
  // Three seconds carry over midnight into the next day.
  EXPECT_EQ(WallClock::FormatCivil(*t + 3), "2026-12-28 00:00:01");
  // A day the month does not have is rejected instead of rolling over into March.
  EXPECT_FALSE(WallClock::ParseCivil("2026-02-30 10:00:00"));
  EXPECT_FALSE(WallClock::ParseCivil("yesterday"));
}

}  // namespace

namespace {
// The parameter and the predicate each hold a reference to the shared value, so its count shows
// whether the finished routine released them.
engine::Routine WaitOnShared(std::shared_ptr<int> p, int& seen) {
  auto ready = [p] { return *p > 0; };  // named: see Until
  co_await engine::Until(ready);
  seen = *p;
}

TEST_F(LoopTest, AwaitedPredicatesReleaseWhatTheyOwnExactlyOnce) {
  auto value = std::make_shared<int>(0);
  int seen = -1;
  counter->StartRoutine(WaitOnShared(value, seen));
  *value = 7;
  engine::Driver::Frames(3);
  EXPECT_EQ(seen, 7);
  // Only the test's own pointer is left. A higher count would mean that some copy of the predicate
  // was never destroyed.
  EXPECT_EQ(value.use_count(), 1);
}
}  // namespace
