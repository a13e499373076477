#pragma once
// The race bars of the win and fail dialogs, as far as the results re-rank them: the player's race
// progress follows the classic level and the places follow the progress.
#include <cstdint>

namespace Vexlo {

class RaceProgress {
 public:
  /// classic level - race start level + 1, within the furthest level either way: the start comes
  /// from a saved record, which a damaged file may fill with any number.
  static int32_t RacedLevels(int32_t classicLevel, int32_t startLevel);
  /// racingLevel = classic level - race start level + 1 (not below 0); the player's place is the
  /// number of opponents ahead.
  static void UpdateRacingRank();
};

}  // namespace Vexlo
