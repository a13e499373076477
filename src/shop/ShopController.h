#pragma once
// The shop's rules the level flow and the win dialog ask after a win.
#include <cstdint>
#include <vector>

namespace Vexlo {

class ShopController {
 public:
  /// The current classic level is one of the environment gift target levels.
  static bool CheckUnlockEnvi();

  // ---- steps reached by wins ----
  /// The next trail (step TrailUnlockScreen) exists in the catalogue and its boss-win threshold is met.
  static bool CheckUnlockTrailByLevelBoss();
  /// The next pedestrian skin exists and the won normal challenges meet its threshold.
  static bool CheckUnlockGrannyByNormalChallengeWins();
};

/// Step s is reached when s is below both the skins on offer and the thresholds and count meets
/// thresholds[s].
bool IsUnlockStepReached(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count);

}  // namespace Vexlo
