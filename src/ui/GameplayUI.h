#pragma once
// What every HUD label and clock shares: label writes that the transcript records, the "mm:ss"
// clock text and the clock shake that starts once per level at 5 shown seconds; and the base of the
// variant panels (level, time and moves labels with a clock of their own).
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// Writes text into label; a change of text is written to the transcript as hud <object> "<text>".
void SetHudText(engine::Text* label, const std::string& text);
/// Whole seconds as "mm:ss" (two digits each; negative as 0).
std::string FormatClock(int seconds);

/// The clock of a timer label: its shake, created once and kept, and the time-out colour switch.
struct HudClock {
  /// Shown seconds at or below which the clock shakes and turns to the time-out colour.
  static constexpr int kTimeOutSeconds = 5;
  static constexpr float kPunchDegrees = 10.0f, kPunchSeconds = 0.2f, kPauseSeconds = 0.2f;
  static constexpr int kPunchVibrato = 10;

  /// Writes the shown seconds into label; at 5 or fewer, once, the shake plays and the colour turns.
  static void Show(engine::Text* label, engine::Image* clock, engine::Sequence& shake, bool& changed, int seconds,
                   engine::Color timeOutColor);
  /// The shake rewound, the free colour back, the flag cleared.
  static void Reset(engine::Text* label, engine::Sequence& shake, bool& changed, engine::Color timeFreeColor);
};

/// The base of the variant panels; its colours are the HUD's.
class GameplayUI : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLevel, txtTimeLeft, txtMoveLeft;
  engine::Ref<engine::Image> imgClock;
  engine::Sequence _seqClock;
  bool isChangedTimeOutColor = false;

  /// Timer reset, level (from 1) after TextLevel, whole seconds when timeLeft >= 0, moves unless -1.
  virtual void Setup(int level, float timeLeft, int moveLeft);
  /// Shake rewound, free colour back, flag cleared.
  void ResetTimerUI();
  /// The time rounded up, then the clock rule.
  void SetTimerText(float seconds);
  /// "Hard Level " in Boss, "Find Level " in FindCar, "Level " otherwise.
  static std::string TextLevel();
};

/// The classic variant panel: nothing beyond the base.
class ClassicUI : public GameplayUI {};

}  // namespace Vexlo
