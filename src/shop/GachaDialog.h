#pragma once
// The gacha machine's dialog; its spin buttons join with the gacha machine.
#include "ui/TitledDialog.h"

namespace Vexlo {

class GachaDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
