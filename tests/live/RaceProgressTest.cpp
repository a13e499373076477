// The player's race progress from a race record that may be damaged: any start level gives a
// count within the furthest level, never an overflow.
#include <gtest/gtest.h>

#include <limits>

#include "core/UserProfileData.h"
#include "live/RaceProgress.h"

namespace {

using Vexlo::RaceProgress;

TEST(RaceProgress, RacedLevelsStayWithinTheFurthestLevel) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kFurthest = Vexlo::UserProfileData::kMaxLevel;
  const struct {
    int32_t classic, start, raced;
  } cases[] = {{10, 8, 3}, {8, 8, 1}, {5, 8, -2}, {4, kMin, kFurthest}, {4, kMax, -kFurthest}, {kMax, kMin, kFurthest}};
  for (const auto& c : cases) EXPECT_EQ(RaceProgress::RacedLevels(c.classic, c.start), c.raced) << c.start;
}

}  // namespace
