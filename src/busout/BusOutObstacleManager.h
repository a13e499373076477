#pragma once
// The bus-out obstacle manager: the road-grid one, with the side and bottom exit checkpoints placed
// by the screen's shape, far enough out that a leaving car is off the screen before it stops.
#include <cstdint>

#include "roadgrid/ObstacleManager.h"

namespace Vexlo {

class BusOutObstacleManager : public Quazzle::ObstacleManager {
 public:
  /// The horizontal extra cells of the current screen's shape.
  int32_t GetHorizontalExtraCellsAmount() const override;
  /// The vertical extra cells of the current screen's shape.
  int32_t GetVerticalExtraCellsAmount() const override;
  /// The current screen's width / height in single precision.
  static float ScreenAspect();
};

}  // namespace Vexlo
