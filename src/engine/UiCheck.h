#pragma once
// The layout check of the shown interface, for developers and tests: one line per fault a player
// would meet on this screen size. Texts are measured by the Text size estimate; boxes, hits and
// colours are read from the same state the hit test and a front-end read.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class UiCheck {
 public:
  /// Contrast below this between a text and what lies under it is reported.
  static constexpr float kMinContrast = 3.0f;
  /// Every finding, in drawing order, each "<kind> <path> <details>" with kind one of:
  /// text-fit (the text needs more room than its box at its font size), off-screen / off-safe-area
  /// (an interactive element not wholly inside the screen or the safe area), overlap (two
  /// interactive elements share area), unreached (a press at an element's centre lands on something
  /// else of the same screen), contrast (a text against the colours drawn under its centre).
  /// Elements under a full-screen blocker drawn above them (another screen's shade) are not
  /// interactive for the check.
  static std::vector<std::string> Findings();
  /// WCAG contrast ratio of two opaque colours, from 1 to 21.
  static float Contrast(Color a, Color b);
};

}  // namespace engine
