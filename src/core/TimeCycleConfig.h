#pragma once
// The day and night sky's rule record "TimeCycleData".
#include "engine/Json.h"

namespace Vexlo {

struct TimeCycleConfig {
  /// The cycle runs.
  bool IsEnabled = false;
  /// Real seconds per game hour.
  float Duration = 0.0f;
  /// Real seconds of each light and sky transition.
  float Transition = 0.0f;
  /// Duration > 0, Transition > 0 and Transition <= Duration.
  bool IsValid() const { return Duration > 0.0f && Transition > 0.0f && Transition <= Duration; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TimeCycleConfig, IsEnabled, Duration, Transition)
};

}  // namespace Vexlo
