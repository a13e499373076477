#pragma once
// The race bars of the win and fail dialogs, as far as the results re-rank them: the player's race
// progress follows the classic level and the places follow the progress.
namespace Vexlo {

class RaceProgress {
 public:
  /// racingLevel = classic level - race start level + 1 (not below 0); the player's place is the
  /// number of opponents ahead.
  static void UpdateRacingRank();
};

}  // namespace Vexlo
