#pragma once
// The league's pop-ups queued after a win: the first-time explanation, whose confirmation sends the
// home screen straight to the league tab, and the season's result.
#include "ui/TitledDialog.h"

namespace Vexlo {

class TrophyLeagueTutorialDialog : public TitledDialog {
 public:
  /// The close button also confirms: the tutorial counts as shown and the home screen opens the league.
  void Awake() override;
  /// Marks the tutorial shown (saved) and asks the home screen to open the league.
  void OnConfirm();
  static void RegisterTemplate();
};

class LeaderboardCompletedDialog : public TitledDialog {
 public:
  static void RegisterTemplate();
};

}  // namespace Vexlo
