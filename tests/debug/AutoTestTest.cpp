// The automatic test's stop rules with a scripted generator and solver, its log lines and summary;
// the harness component paced over frames on the shipped generator.
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include <map>
#include <stdexcept>

#include "debug/PTestGameLogic.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;

// Runs the automatic test over made-up levels, so each stop rule can be triggered without the real
// generator. Script says what each level returns, and Make wraps it in the generate and solve
// callbacks: generating records the current level, which solving then looks up. The callbacks hold
// a reference to the Script, so it must outlive the AutoTest. The last test instead runs the
// component with the real generator over engine frames.
struct Script {
  /// Per level: cars, and the solver's answer; levels not listed have 3 cars solved in 3 taps.
  std::map<int32_t, std::pair<int32_t, AutoTest::Solve>> levels;
  // -1 matches no level, as the ranges used here start at 0 or above.
  int32_t throwsAt = -1;
  int32_t current = -1, solves = 0;
};

// The log may be null, in which case lines are dropped.
AutoTest Make(Script& s, int32_t first, int32_t last, bool genOne, std::vector<std::string>* log = nullptr) {
  auto generate = [&s](int32_t level, EGameMode) {
    if (level == s.throwsAt) throw std::runtime_error("no room");
    s.current = level;
    auto it = s.levels.find(level);
    return it == s.levels.end() ? 3 : it->second.first;
  };
  auto solve = [&s] {
    ++s.solves;
    auto it = s.levels.find(s.current);
    return it == s.levels.end() ? AutoTest::Solve{true, 3} : it->second.second;
  };
  return AutoTest(first, last, EGameMode::Boss, genOne, generate, solve,
                  [log](const std::string& line) { if (log) log->push_back(line); });
}

TEST(AutoTestTest, StopsAtTheFirstLevelThatBreaksARule) {
  struct Case {
    const char* name;
    Script script;
    int32_t levels;
    const char* stopped;
  };
  // The count includes a level that was built and then broke a rule: a failed solve at level 2
  // gives 3, for levels 0 to 2. A level that could not be built is not counted, so a throw at
  // level 3 also gives 3. More taps than cars is allowed.
  const Case cases[] = {
      {"all cleared", {}, 6, ""},
      {"more taps than cars", {{{2, {3, {true, 7}}}}}, 6, ""},
      {"failed solve", {{{2, {3, {false, 9}}}}}, 3, "solve-failed"},
      {"no tap", {{{1, {3, {true, 0}}}}}, 2, "zero-taps"},
      {"fewer taps than cars", {{{4, {5, {true, 4}}}}}, 5, "fewer-taps-than-cars"},
      {"unbuildable", {{}, 3}, 3, "build-failed no room"},
  };
  for (const Case& c : cases) {
    // The table is const, while the callbacks write into the script, so each case works on its own
    // copy.
    Script s = c.script;
    AutoTest test = Make(s, 0, 5, false);
    test.RunToEnd();
    EXPECT_EQ(test.Levels(), c.levels) << c.name;
    EXPECT_EQ(test.Stopped(), c.stopped) << c.name;
    EXPECT_EQ(test.Summary(), "autotest levels " + std::to_string(c.levels) + " stopped " +
                                  (*c.stopped ? std::string(c.stopped) : std::string("none")))
        << c.name;
  }
}

TEST(AutoTestTest, LogsEachSolvedLevelAndGenOneGeneratesOnlyTheFirst) {
  Script s;
  s.levels[8] = {4, {true, 6}};
  std::vector<std::string> log;
  AutoTest test = Make(s, 7, 8, false, &log);
  test.RunToEnd();
  EXPECT_EQ(log, (std::vector<std::string>{"Level 7 Result is True Cta Count 3", "Level 8 Result is True Cta Count 6"}));
  Script one;
  AutoTest single = Make(one, 20, 30, true);
  single.RunToEnd();
  EXPECT_EQ(single.Levels(), 1);
  // With genOne the solver is never called, and the rest of the range is skipped.
  EXPECT_EQ(one.solves, 0);
  EXPECT_EQ(single.Summary(), "autotest levels 1 stopped none");
}

class HarnessTest : public testsupport::EngineTest {};

TEST_F(HarnessTest, TheComponentPacesTheShippedGeneratorALevelAtATime) {
  auto* harness = engine::GameObject::Create("PTestGameLogic")->AddComponent<PTestGameLogic>();
  EXPECT_EQ(harness->GameMode, EGameMode::Boss);
  EXPECT_EQ(harness->endLevelInAutoTest, 10000);
  harness->startLevelInAutoTest = 0;
  // The default range is far too long for a test, so it is cut to five levels before the run
  // starts.
  harness->endLevelInAutoTest = 4;
  harness->genOne = false;
  harness->RunAutoTest();
  ASSERT_NE(harness->Running(), nullptr);
  const AutoTest& test = *harness->Running();
  int frames = 0;
  // The frame limit keeps a stalled run from hanging the test; the checks below then fail instead.
  for (; frames < 600 && test.Levels() < 5 && test.Stopped().empty(); ++frames) engine::Driver::Frames(1);
  EXPECT_EQ(harness->Running()->Levels(), 5);
  EXPECT_EQ(harness->Running()->Stopped(), "");
  EXPECT_GE(frames, 4);  // one level per pause, not all at once
}

}  // namespace
#endif
