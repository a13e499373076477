// The rule record naming the classic levels that are free-the-emergency levels: the entry with
// the largest From at or below the level decides, whatever order the record lists them in.
#include <gtest/gtest.h>

#include "core/FreeTheEmergency.h"

namespace ftecruletest {

using Vexlo::FreeTheEmergency;
using Vexlo::LevelShift;

FreeTheEmergency Rule(std::vector<LevelShift> entries) {
  FreeTheEmergency r;
  r.rule = std::move(entries);
  return r;
}

TEST(FreeTheEmergencyRuleTest, TheDecidingEntryCoversItsLevelsAndNumbersThem) {
  // Listed out of order on purpose: level 12 alone, every 4th from 5, every level from 20.
  const FreeTheEmergency r = Rule({{20, -1}, {5, 4}, {12, 0}});
  struct Case {
    int32_t levelClassic;  // 0-based
    bool covered;
    int32_t index;
  };
  const Case cases[] = {
      {0, false, -1},  // before every entry
      {3, false, -1},  {4, true, 0},  {7, false, 0}, {8, true, 1},  // From 5, Shift 4: 5, 9
      {10, false, 1},                                              // 11: still Shift 4, not on the step
      {11, true, 0},   {12, false, 0}, {15, false, 0},             // 12 alone, then nothing until 20
      {19, true, 0},   {24, true, -5},                             // Shift -1: From - n
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.IsFreeTheEmergencyLevel(c.levelClassic), c.covered) << "level " << c.levelClassic;
    EXPECT_EQ(r.GetFtecLevelIndex(c.levelClassic), c.index) << "level " << c.levelClassic;
  }
  EXPECT_EQ(r.GetFirstLevelAppearFtec(), 5);
}

TEST(FreeTheEmergencyRuleTest, ValidOnlyWithEntriesOfPositiveFromAndShift) {
  EXPECT_FALSE(Rule({}).IsValid());
  EXPECT_TRUE(Rule({{3, 2}, {10, 5}}).IsValid());
  EXPECT_FALSE(Rule({{3, 2}, {0, 5}}).IsValid());
  EXPECT_FALSE(Rule({{3, 0}}).IsValid());
  EXPECT_FALSE(Rule({{3, -1}}).IsValid());
  EXPECT_FALSE(Rule({}).IsFreeTheEmergencyLevel(0));
  EXPECT_EQ(Rule({}).GetFtecLevelIndex(0), -1);
}

}  // namespace ftecruletest
