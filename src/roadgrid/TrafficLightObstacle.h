#pragma once
// The road-grid traffic light, as far as the obstacle manager needs it: the extended cell it stands
// on and the record its heads are set up from.
#include "game/ObstacleController.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class TrafficLightObstacle : public Vexlo::ObstacleController {
 public:
  /// The extended-grid cell of the light.
  Cell Coordinate;
  /// The record its heads come from.
  TrafficLightConfig refData;

  /// Keeps the record the heads are set up from.
  void SetUpLightDirection(const TrafficLightConfig& data) { refData = data; }
};

}  // namespace Quazzle
