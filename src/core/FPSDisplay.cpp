/*
 * Moves deltaTime a tenth of the way toward each real frame time and shows its truncated inverse:
 * 0.016 seconds reads "62 FPS".
 */
#include "core/FPSDisplay.h"

#include <string>

#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

void FPSDisplay::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
  engine::Text* label = fpsText.Get();
  if (label == nullptr || deltaTime <= 0.0f) return;
  const int fps = static_cast<int>(1.0f / deltaTime);
  if (fps == _lastFPS) return;
  _lastFPS = fps;
  label->SetText(std::to_string(fps) + " FPS");
}

}  // namespace Vexlo
