#pragma once
// The dialog manager: a persistent singleton whose object will carry the canvas of every dialog.
// It relays the app's focus changes to the game clock. (The dialog cache, the pop-up stack, the
// dimming image and the HUD fade join this class with the dialog framework.)
#include "core/Singleton.h"

namespace Vexlo {

class UIDialogController : public SingletonMonoPersistent<UIDialogController> {
 public:
  /// Focus lost: the clock notes the time; focus regained: the clock adds the time away.
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Vexlo
