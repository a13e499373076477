#pragma once
// The tap controller of the road-grid and bus-out boards: a press on the gameplay screen finds the
// board object under it and hands it to the current mode's tap handler. The touch input hands it
// every press outside challenge mode.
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
  /// The road-grid modes' tap on a board object: a car starts, unless a car-hit animation plays.
  static void TapRoadGrid(engine::GameObject& hit);
};

}  // namespace Quazzle
