#pragma once
// The free-the-emergency offer: play the variant's next level now, or go on with the classic
// level. Registered at boot with the swipe board's dialogs; nothing in the game opens it.
#include "engine/Button.h"
#include "engine/Object.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class FTECDialog : public TitledDialog {
 public:
  engine::Ref<engine::Button> _btnPlay, _btnNoThanks;

  /// Wires both buttons (the close button is the base's).
  void Awake() override;
  /// The variant's level counter goes up by one, then the base show.
  void Show() override;
  /// Button sound, the classic free-the-emergency game type, the level started, hidden.
  void OnClick_BtnPlay();
  /// Button sound, the next classic level, hidden.
  void OnClick_BtnNoThanks();
  /// The gameplay HUD fades back in over 0.5 s, then the base action.
  void OnHideAction() override;
  /// Registers the dialog's template under its type name.
  static void RegisterTemplate();
};

}  // namespace Vexlo
