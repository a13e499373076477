/*
 * Checks how a level number becomes a database and an index, and the bounds of the randomly drawn
 * move budgets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/LevelSources.h"

namespace {

TEST(LevelSources, ClassicLevelsComeFromTheTutorialThenTheLoopedMainSet) {
  struct Case {
    int32_t level;
    bool tutorial;
    // With two tutorial levels the main set starts at level 2, so 52 gives 50. A negative level is
    // passed through as a tutorial index instead of being clamped.
    int32_t index;
  } cases[] = {{0, true, 0}, {1, true, 1}, {2, false, 0}, {52, false, 50}, {-1, true, -1}};
  for (const Case& c : cases) {
    const auto pick = Vexlo::ClassicLevelIndex(c.level, 2);
    EXPECT_EQ(pick.Tutorial, c.tutorial) << c.level;
    EXPECT_EQ(pick.Index, c.index) << c.level;
  }
  EXPECT_FALSE(Vexlo::ClassicLevelIndex(0, 0).Tutorial);
}

TEST(LevelSources, SequenceReadsEachDatabaseInItsOwnOrder) {
  const std::vector<int32_t> seq = {0, 1, 0};
  struct Case {
    int32_t level, database, index;
  } cases[] = {{14, 0, 0}, {15, 1, 0}, {16, 0, 1}, {17, 0, 2}, {18, 1, 1}};
  for (const Case& c : cases) {
    const auto pick = Vexlo::PickFromSequence(c.level, 10, seq, 2);
    ASSERT_TRUE(pick) << c.level;
    EXPECT_EQ(pick->Database, c.database) << c.level;
    EXPECT_EQ(pick->Index, c.index) << c.level;
  }
  EXPECT_FALSE(Vexlo::PickFromSequence(13, 10, seq, 2));                        // still hand-made
  EXPECT_FALSE(Vexlo::PickFromSequence(14, 10, {}, 2));                         // no sequence
  EXPECT_FALSE(Vexlo::PickFromSequence(14, 10, std::vector<int32_t>{2}, 2));    // past the databases
  EXPECT_FALSE(Vexlo::PickFromSequence(14, 10, std::vector<int32_t>{-1}, 2));
}

TEST(LevelSources, MoveBudgets) {
  engine::Rng rng(7);
  for (int32_t level = 0; level < 4; ++level) EXPECT_EQ(Vexlo::ClassicMoveBudget(level, 5, 8, rng), 0) << level;
  for (int i = 0; i < 50; ++i) {
    const int32_t classic = Vexlo::ClassicMoveBudget(4, 5, 8, rng);
    EXPECT_GE(classic, 14);
    EXPECT_LE(classic, 17);
    const int32_t boss = Vexlo::BossMoveBudget(8, 3, 6, rng);
    EXPECT_GE(boss, 11);
    EXPECT_LE(boss, 13);
  }
  // The upper bound is left out, so 3 to 6 adds at most 5. An empty or reversed range adds its
  // first bound: 8 + 4 and 8 + 5.
  EXPECT_EQ(Vexlo::BossMoveBudget(8, 4, 4, rng), 12);
  EXPECT_EQ(Vexlo::BossMoveBudget(8, 5, 2, rng), 13);
}

}  // namespace
