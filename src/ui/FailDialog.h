#pragma once
// The level-failed dialog of every board mode, as far as the game flow opens it: the reasons the
// level was lost (read once, duplicates dropped), the lose sound, the countdown restart queued for
// its hide in timed modes, and the replay.
#include <vector>

#include "game/LoseReason.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class FailDialog : public UIDialogBase {
 public:
  /// Why a level was lost, shared by all modes.
  using LoseReason = Vexlo::LoseReason;

  /// The reasons of the showing, in first-arrival order without repeats.
  std::vector<LoseReason> reasons;

  /// Copies the reasons (the caller empties its list right after), queues the countdown restart in
  /// challenge, boss and multi-stage play, plays the lose sound once per showing, fades the HUD out
  /// and shows the dialog.
  virtual void ShowWithParams(const std::vector<LoseReason>& loseReasons);
  /// Hides the banner while the dialog shows.
  void Show() override;
  /// The replay button: hides the dialog and replays the level.
  void OnClickReplay();
};

/// Registers the fail dialog's template under its type name.
void RegisterFailDialogTemplate();

}  // namespace Vexlo
