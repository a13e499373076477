#pragma once
// The road-grid camera controller, as far as the map builder reads it: its world orientation,
// which the focus camera target takes.
#include "engine/Component.h"
#include "engine/Math.h"

namespace Quazzle {

class CameraQZController : public engine::Component {
 public:
  /// The camera's Euler angles in degrees.
  engine::Vector3 _angleCamera;
  engine::Vector3 AngleCamera() const { return _angleCamera; }
};

}  // namespace Quazzle
