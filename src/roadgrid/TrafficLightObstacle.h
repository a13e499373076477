#pragma once
// The road-grid traffic light, as far as the map builder needs it: the extended cell it stands on
// and its world position. (Its light heads and switching join it with the traffic lights.)
#include "engine/Component.h"
#include "engine/Transform.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class TrafficLightObstacle : public engine::Component {
 public:
  /// The extended-grid cell of the light.
  Cell Coordinate;
  /// World position of the light.
  engine::Vector3 Position() const { return transform()->position(); }
};

}  // namespace Quazzle
