#pragma once
// The trophy league, as far as play and the home screen reach it: whether a season runs, the league
// points a win earns while it does, the win's league pop-ups, and the league tab's dialog with its
// red dot.
#include <cstdint>

#include "ui/TitledDialog.h"

namespace Vexlo {

/// The league table's titled dialog.
class LeaderBoardDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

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

  // ---- the home screen's league tab and cup dot ----
  /// Takes the season's time left and whether it counts; a season already over re-checks the cup dot.
  static void UpdateLeaderboardInfo();
  /// Unless the league dialog is showing: queued, the table refreshed and the queue shown.
  static void ListenRequestOpenLeaderboardAtHome();
  /// A season was started, no league dialog is showing, and the countdown was running at the last refresh.
  static bool CanBeShowLeaderboardNotify();
  /// Seconds from now to the season end; 0 without a season.
  static float leaderboardTimeLeft();

 private:
  static inline bool _isLeaderboardCounting = false;
};

}  // namespace Vexlo
