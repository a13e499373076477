#pragma once
// The home screen, as far as the dialog framework needs it: a dialog the active-dialog count leaves
// out, with the fades the manager's FadeShowMainMenuUI and FadeHideMainMenuUI delegate to. (Its
// tabs, buttons, red dots and start-up pop-ups join with the home screen.)
#include "engine/Sequence.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class DialogMainMenu : public UIDialogBase {
 public:
  /// Setup, then the screen's canvas group to 1 over `duration`; returns the sequence.
  engine::Sequence DOFadeShowDialog(float duration);
  /// The screen's canvas group to 0 over `duration`; returns the sequence.
  engine::Sequence DOFadeHideDialog(bool isIncludeBottom, float duration);
};

}  // namespace Vexlo
