#pragma once
// A label showing the smoothed frame rate, "<fps> FPS", rewritten only when the whole number changes.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace Vexlo {

class FPSDisplay : public engine::Component {
 public:
  /// The smoothed frame time in seconds (each frame moves it a tenth of the way to the frame's real time).
  float deltaTime = 0.0f;
  /// The rate shown last.
  int _lastFPS = 0;
  /// The target label.
  engine::Ref<engine::Text> fpsText;

  /// Smooths the frame time and rewrites the label when the truncated rate changed; nothing is
  /// shown while the smoothed frame time is still 0 (no rate is known yet).
  void Update() override;
};

}  // namespace Vexlo
