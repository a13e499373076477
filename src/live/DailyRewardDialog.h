#pragma once
// The daily login reward's titled dialog.
#include "ui/TitledDialog.h"

namespace Vexlo {

class DailyRewardDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
