#pragma once
// The trophy league, as far as play reaches it: whether a season runs now and the league points a
// win earns while it does.
#include <cstdint>

namespace Vexlo {

class LeaderboardManager {
 public:
  /// A season's start and end are saved and the game clock lies between them.
  static bool IsInRankProgress();
  /// Adds points to the player's record and saves it, only while a season runs.
  static void TryUpPlayerRankPoint(int32_t points);

  // ---- the win dialog's league pop-ups ----
  /// A season start is saved.
  static bool IsLeaderboardStarted();
  /// The classic level is the league's unlock level and its tutorial has not been shown.
  static bool CheckShowLeaderboardTutorial();
  /// Queues the league tutorial dialog.
  static void SetShowTutorial();
};

}  // namespace Vexlo
