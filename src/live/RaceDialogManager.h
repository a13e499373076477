#pragma once
// The race's dialog: queued after a hide once a race has ended. The
// race update that moves the simulated opponents and ranks them with the player.
#include <cstdint>

#include "ui/TitledDialog.h"

namespace Vexlo {

class RaceDialogManager : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();

  /// Whole seconds from now to the race end; negative after it.
  static int32_t GetTimeLeftInSecond();
};

class RacingContainer {
 public:
  /// The player's race levels from the classic counter, the opponents advanced by the time gone,
  /// the places re-ranked, and a finished race marked ended (its dialog queued unless showing).
  static void UpdateRacingRank();
};

}  // namespace Vexlo
