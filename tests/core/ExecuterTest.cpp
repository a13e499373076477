// Delayed execution: by game and real time, by frame count, by condition, as a timed sequence and
// by method name, stopped by id or with the owner; and the wait with a time-out.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Executer.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace coretest {

using namespace Vexlo::LateExe;

namespace {
// Offers methods that an Executer can call by name, with counters that show which of them ran.
class ExecOwner : public engine::Component {
 public:
  int sum = 0;
  int calls = 0;
  static const ExecutableMethodTable<ExecOwner>& ExecuterMethods() {
    // Searched from the top, so the first "Add" wins: it adds 1 without parameters, or p[0] when
    // given one. A sum above 1000 would reveal that the second row ran.
    static const ExecutableMethodTable<ExecOwner> table = {
        {"Add", [](ExecOwner& o, const Parameters& p) { o.sum += p.empty() ? 1 : std::any_cast<int>(p[0]); }},
        {"Add", [](ExecOwner& o, const Parameters&) { o.sum += 1000; }},  // an overload is never reached
        {"Call", [](ExecOwner& o, const Parameters&) { ++o.calls; }},
    };
    return table;
  }
};
}  // namespace

class ExecuterTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fresh owner per test; it must come after the base set-up, since it creates a GameObject.
    owner = engine::GameObject::Create("Owner")->AddComponent<ExecOwner>();
  }
  /// Frames run until flag is set (at most limit); -1 when it never was.
  static int FramesUntil(const bool& flag, int limit = 600) {
    // Counts from 1, so the result is the number of frames run, including the one that set the
    // flag.
    for (int i = 1; i <= limit; ++i) {
      engine::Driver::Frames(1);
      if (flag) return i;
    }
    return -1;
  }
  ExecOwner* owner = nullptr;
};

TEST_F(ExecuterTest, ByGameTimeRunsEveryLambdaInOrderAfterTheDelay) {
  Executer exe(owner);
  std::vector<int> order;
  exe.DelayExecute(0.5f, {[&] { order.push_back(1); }, [&] { order.push_back(2); }});
  // 0.45 s and then 0.55 s in total fall on either side of the 0.5 s delay, with room for
  // whole-frame steps.
  engine::Driver::Seconds(0.45);
  EXPECT_TRUE(order.empty());
  engine::Driver::Seconds(0.1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  bool ran = false;
  exe.DelayExecute(0.0f, {[&] { ran = true; }});
  EXPECT_FALSE(ran);  // never during the call
  EXPECT_EQ(FramesUntil(ran), 1);
}

TEST_F(ExecuterTest, ByFrameCountRunsAtLeastOneFrameLater) {
  Executer exe(owner);
  // Pairs of requested and actual frames: 0 and -2 are both raised to 1, while 3 stays 3.
  for (auto [frames, expected] : {std::pair{0, 1}, {1, 1}, {3, 3}, {-2, 1}}) {
    bool ran = false;
    exe.DelayExecuteByFrame(frames, [&] { ran = true; });
    EXPECT_EQ(FramesUntil(ran), expected) << frames;
    engine::Driver::Frames(2);  // the routine's last frame
  }
}

TEST_F(ExecuterTest, ByConditionAskedOncePerFrameWithTheParameters) {
  Executer exe(owner);
  bool ready = false;
  int asked = 0, got = 0;
  exe.ConditionExecute([&] { ++asked; return ready; }, [&](const Parameters& p) { got = std::any_cast<int>(p[0]); },
                       Parameters{42});
  engine::Driver::Frames(5);
  // Five questions for five frames, so the condition is not asked during the call itself.
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(got, 0);
  ready = true;
  engine::Driver::Frames(1);
  EXPECT_EQ(got, 42);
  engine::Driver::Frames(3);
  // The sixth question got true and ran the action; the three later frames ask nothing more.
  EXPECT_EQ(asked, 6);

  exe.ConditionExecute([] { return true; }, "Add", Parameters{7});
  engine::Driver::Frames(1);
  EXPECT_EQ(owner->sum, 7);
}

TEST_F(ExecuterTest, StopByIdStopsOnlyThatCall) {
  Executer exe(owner);
  bool first = false, second = false, third = false;
  auto firstId = exe.DelayExecute(1.0f, {[&] { first = true; }});
  exe.DelayExecute(1.0f, {[&] { second = true; }});
  // Without an argument it stops the latest call, here the second, and the first still runs.
  exe.StopExecute();
  engine::Driver::Seconds(1.1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);

  first = false;
  firstId = exe.DelayExecute(1.0f, {[&] { first = true; }});
  auto thirdId = exe.DelayExecuteByFrame(2, [&] { third = true; });
  exe.StopExecute(firstId);
  // An explicit empty id stops nothing, unlike the call without an argument, so the frame-counted
  // call goes on to run.
  exe.StopExecute(std::nullopt);
  engine::Driver::Seconds(1.1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(third);
  // Guards the dereference below. The id stays usable after its routine has ended.
  ASSERT_TRUE(thirdId);
  EXPECT_FALSE(thirdId->routine.IsRunning());
}

TEST_F(ExecuterTest, StopAllStopsTheOwnersRoutinesAndADeadOwnerRunsNothing) {
  Executer exe(owner);
  bool a = false, b = false;
  exe.DelayExecute(0.5f, {[&] { a = true; }});
  exe.DelayExecuteUnscale(0.5f, {[&] { b = true; }});
  // Reaches scaled and real-time calls alike.
  exe.StopAllExecute();
  engine::Driver::Seconds(1);
  EXPECT_FALSE(a || b);

  exe.DelayExecute(0.5f, {[&] { a = true; }});
  engine::DestroyImmediate(owner->gameObject());
  engine::Driver::Seconds(1);
  EXPECT_FALSE(a);
  testsupport::LogCapture log;
  // The Executer outlives its owner; a new call then gives an empty id and logs one error instead
  // of starting a routine.
  EXPECT_FALSE(exe.DelayExecute(0.5f, {[&] { a = true; }}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(ExecuterTest, AnOwnerThatIsNoComponentStartsNothing) {
  struct Plain {
  } plain;
  // Routines run on a component, so this owner can start none: both calls below return empty and
  // log one error each.
  Executer exe(&plain);
  testsupport::LogCapture log;
  EXPECT_FALSE(exe.DelayExecuteByFrame(1, [] {}));
  EXPECT_FALSE(exe.ExecuteSequences({}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ExecuterTest, RealTimeIgnoresAFrozenTimeScale) {
  Executer exe(owner);
  bool scaled = false, unscaled = false;
  // Freezes game time only. The real-time call still lands between 0.9 s and 1.1 s, and the scaled
  // one stays pending however long the frames run.
  engine::Time::timeScale = 0.0f;
  exe.DelayExecute(1.0f, {[&] { scaled = true; }});
  exe.DelayExecuteUnscale(1.0f, {[&] { unscaled = true; }});
  engine::Driver::Seconds(0.9);
  EXPECT_FALSE(unscaled);
  engine::Driver::Seconds(0.2);
  EXPECT_TRUE(unscaled);
  engine::Driver::Seconds(5);
  EXPECT_FALSE(scaled);
}

TEST_F(ExecuterTest, ATimedSequenceAddsItsDelays) {
  Executer exe(owner);
  std::vector<double> at;
  std::vector<int64_t> frames;
  auto mark = [&] {
    at.push_back(engine::Time::time);
    frames.push_back(engine::Time::frameCount);
  };
  // Each delay counts from the step before: 1 s, then the next frame for the zero delay, then 2 s
  // more, which ends near 3 s.
  exe.ExecuteSequences({{1.0f, mark}, {0.0f, mark}, {2.0f, mark}});
  engine::Driver::Seconds(3.5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 1.0, 0.02);
  EXPECT_EQ(frames[1], frames[0] + 1);
  // The tolerance is wider than for the first mark because each step ends on a whole frame and the
  // zero delay costs one too.
  EXPECT_NEAR(at[2], 3.0, 0.04);
}

TEST_F(ExecuterTest, MethodsByNameTakeTheFirstMatchAndAnUnknownNameStartsNothing) {
  Executer exe(owner);
  exe.DelayExecute(0.1f, "Add");
  exe.DelayExecute(0.1f, "Add", Parameters{5});
  exe.DelayExecute(0.1f, [this](const Parameters& p) { owner->sum += std::any_cast<int>(p[1]); }, Parameters{0, 20});
  // Names are case-sensitive, so "add" finds nothing and gives an empty id.
  EXPECT_FALSE(exe.DelayExecute(0.1f, "add"));
  EXPECT_FALSE(exe.ConditionExecute([] { return true; }, "Missing", {}));
  engine::Driver::Seconds(0.2);
  // 1 from Add without parameters, 5 from Add with one, and 20 from p[1] of the lambda.
  EXPECT_EQ(owner->sum, 26);
}

TEST_F(ExecuterTest, AThrowingLambdaEndsItsCallBeforeTheNextOne) {
  Executer exe(owner);
  bool after = false;
  testsupport::LogCapture log;
  // Both lambdas belong to one call, so the exception skips the second. It is logged and does not
  // escape into the frame loop.
  exe.DelayExecute(0.0f, {[] { throw std::runtime_error("boom"); }, [&] { after = true; }});
  engine::Driver::Frames(2);
  EXPECT_FALSE(after);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "boom"));
}

TEST_F(ExecuterTest, WaitForDoneEndsAtTheTimeOutOrWhenThePredicateHolds) {
  // The coroutine keeps timeout and predicate by value across its suspension, but endedAt is a
  // reference, so the two doubles must outlive the routines.
  auto waitFor = [](float timeout, std::function<bool()> predicate, double& endedAt) -> engine::Routine {
    co_await WaitForDone(timeout, std::move(predicate));
    endedAt = engine::Time::time;
  };
  double timedOut = -1, satisfied = -1;
  owner->StartRoutine(waitFor(0.5f, [] { return false; }, timedOut));
  owner->StartRoutine(waitFor(5.0f, [] { return engine::Time::time >= 0.2; }, satisfied));
  engine::Driver::Seconds(0.4);
  // At 0.4 s the predicate wait has already ended at 0.2 s, while the wait with a false predicate
  // still has 0.1 s to go.
  EXPECT_EQ(timedOut, -1);
  engine::Driver::Seconds(0.2);
  EXPECT_NEAR(timedOut, 0.5, 0.02);
  EXPECT_NEAR(satisfied, 0.2, 0.02);
}

}  // namespace coretest
