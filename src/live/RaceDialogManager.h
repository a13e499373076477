#pragma once
// The race's dialog: queued after a hide once a race has ended; its rows join with the race.
#include "ui/TitledDialog.h"

namespace Vexlo {

class RaceDialogManager : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
