#pragma once
// The gacha machine's dialog: its titled frame and template.
#include "ui/TitledDialog.h"

namespace Vexlo {

class GachaDialog : public TitledDialog {
 public:
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
  /// Set while a coin prize flies into the counter: the back button is refused meanwhile. Cleared at
  /// the landing and when the dialog hides, so the back button is never refused for good.
  bool IsAnimCoinPlaying = false;

  /// The first showing of a day notes the day, so the offer waits for the next one; then the base.
  void Show() override;
  /// The back button: refused while coins fly in, else the base close.
  void OnClickClose() override;
  /// Clears IsAnimCoinPlaying, then the base.
  void OnHideAction() override;
};

}  // namespace Vexlo
