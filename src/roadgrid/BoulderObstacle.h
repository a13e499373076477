#pragma once
// Boulders and exit checkpoints, as far as the obstacle manager lists them: the boulder's extended
// cell and the side of the map an exit checkpoint closes. (Their contacts join them later.)
#include <cstdint>

#include "engine/Component.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class BoulderObstacle : public engine::Component {
 public:
  /// The extended-grid cell of the boulder.
  Cell coordinate;
};

class EndRoadCheckPoinObstacle : public engine::Component {
 public:
  /// The side of the map the checkpoint lies on, seen from the map's centre.
  enum class eDirectionToCenter : int32_t { Left = 0, Right = 1, top = 2, Down = 3 };
  eDirectionToCenter DirectionToCenter = eDirectionToCenter::Left;
};

}  // namespace Quazzle
