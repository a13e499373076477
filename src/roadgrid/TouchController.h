#pragma once
// The road-grid and bus-out tap controller: a press on the gameplay screen becomes a car start, a
// bus-out car move or a parking-slot unlock. The touch input hands it every press outside challenge mode.
#include "engine/EventSystem.h"

namespace Quazzle {

class TouchController {
 public:
  /// How far the tap's ray reaches, world units.
  static constexpr float kRayLength = 200.0f;
  /// Road-grid and bus-out taps are accepted only while true.
  static inline bool IsEnableTouch = true;
  /// A press: the car or parking slot under it, through the current scene's camera. A car is
  /// refused while a car-hit animation plays; the car itself refuses what its state forbids.
  void TouchBegan(engine::PointerEventData& data);
};

}  // namespace Quazzle
