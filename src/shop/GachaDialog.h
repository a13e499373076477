#pragma once
// The gacha machine's dialog: its titled frame and template.
#include "ui/TitledDialog.h"

namespace Vexlo {

class GachaDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
  /// The first showing of a day notes the day, so the offer waits for the next one; then the base.
  void Show() override;
};

}  // namespace Vexlo
