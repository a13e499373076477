// The shipped boss levels under the one-hit rule: each can be lost by a first tap that bumps, and
// each can be won without a single bump by the solver's order.
#include <gtest/gtest.h>

#include <string>

#include "engine/Paths.h"
#include "levels/GridSystem.h"
#include "levels/LevelCheck.h"

namespace bosslevelstest {

using namespace Quazzle;

TEST(BossLevelsTest, EveryBossLevelHasAFirstTapThatBumpsAndABumpFreeWin) {
  std::string error;
  const auto set = LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/boss.json", error);
  ASSERT_TRUE(set.has_value()) << error;
  ASSERT_GT(set->GetLength(), 0);
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    const LevelConfig level = WithCarIndices(*set->GetLevel(i));
    RecordObstacleLookup board(level);
    const GridSystem grid({}, level, &board);
    bool bumps = false;
    for (const CarConfig& car : level._listCars) bumps = bumps || grid.PlanTap(car).Result == GridSystem::PathResult::HitCar;
    EXPECT_TRUE(bumps) << "boss " << i << ": no car's first tap bumps into another";
    const SolveResult solved = SolveLevel(level);
    EXPECT_TRUE(solved.Winnable) << "boss " << i;
    // Every tap of the order leaves the board, so the win never needs a bump.
    EXPECT_EQ(CheckTapOrder(level, solved.Order), std::nullopt) << "boss " << i;
  }
}

}  // namespace bosslevelstest
