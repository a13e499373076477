#pragma once
// The challenge tutorial's dialog, shown once before the first challenge; its steps join with the challenge tutorials.
#include "ui/TitledDialog.h"

namespace Vexlo {

class TutorialChallengeDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
