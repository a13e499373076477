#pragma once
// The road-grid and bus-out tap controller, as far as the touch input needs it: the gate of
// accepted taps and the receiver of presses. (The car and parking-slot reactions join with the
// road-grid cars and the bus station.)
#include "engine/EventSystem.h"

namespace Quazzle {

class TouchController {
 public:
  /// Road-grid and bus-out taps are accepted only while true.
  static inline bool IsEnableTouch = true;
  /// A road-grid car may start driving: not while a pedestrian is chosen for the black hole.
  static bool CanStartCar();
  /// A press on the gameplay screen; ignored unless IsEnableTouch and a car may start.
  void TouchBegan(engine::PointerEventData& data);
};

}  // namespace Quazzle
