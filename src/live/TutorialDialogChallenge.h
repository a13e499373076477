#pragma once
// The challenge tutorial overlay the HUD holds, as far as the touch input and the HUD need it: the
// flag of a running tutorial and the fades of its panel. No tutorial runs it today.
#include "engine/Canvas.h"
#include "engine/Component.h"

namespace Vexlo {

class TutorialDialogChallenge : public engine::Component {
 public:
  /// True while its tutorial runs; swipes on the board are ignored meanwhile.
  bool IsInTutorial = false;
  /// The overlay's panel.
  engine::Ref<engine::CanvasGroup> _panel;
  /// The panel to alpha 1 over 1 s.
  void FadeIn();
  /// The panel to alpha 0 over 1 s.
  void FadeOut();
};

}  // namespace Vexlo
