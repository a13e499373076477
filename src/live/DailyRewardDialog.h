#pragma once
// The daily login reward's dialog; its day rows join with the daily reward.
#include "ui/TitledDialog.h"

namespace Vexlo {

class DailyRewardDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
