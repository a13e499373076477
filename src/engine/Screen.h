#pragma once
// The device screen as the headless engine models it: a setting, not a reading.
#include "engine/Math.h"

namespace engine {

struct Screen {
  /// Pixels; a 1080x2400 portrait phone by default.
  static inline int width = 1080;
  static inline int height = 2400;
  static inline float dpi = 420.0f;
  /// The area not covered by notches or rounded corners, in pixels from the bottom-left.
  static inline Rect safeArea{0, 0, 1080, 2400};
  /// Sets the size and a full-screen safe area.
  static void SetResolution(int w, int h) {
    width = w;
    height = h;
    safeArea = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  }
  static float aspect() { return height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height); }
  static void Reset() { SetResolution(1080, 2400); dpi = 420.0f; }
};

}  // namespace engine
