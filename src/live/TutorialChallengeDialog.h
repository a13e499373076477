#pragma once
// The challenge tutorial's dialog, shown once before the first challenge.
#include "ui/TitledDialog.h"

namespace Vexlo {

class TutorialChallengeDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
