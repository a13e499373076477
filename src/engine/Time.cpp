/*
 * Puts the clocks back to their start values, but leaves maximumFixedStepsPerFrame as it is.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
  deltaTime = 0.0f;
  unscaledDeltaTime = 0.0f;
  timeScale = 1.0f;
  fixedDeltaTime = 1.0f / 60.0f;
  time = 0.0;
  unscaledTime = 0.0;
  fixedTime = 0.0;
  frameCount = 0;
  realtimeSinceStartup = 0.0;
  inFixedTimeStep = false;
}

}  // namespace engine
