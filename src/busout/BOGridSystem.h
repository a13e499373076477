#pragma once
// The occupancy grid and route planner of a bus-out level: the road-grid planner, except that a car
// leaving upward stops at the first cell past the map, toward the station above it, while one
// leaving by the other edges runs on past the exit checkpoints beside the map.
#include <cstdint>

#include "levels/GridSystem.h"

namespace Vexlo {

class BOGridSystem : public Quazzle::GridSystem {
 public:
  /// Border width of the bus-out extended grid, in cells.
  static constexpr int32_t kExtraMapIndex = 20;

  /// The bus-out frame: border 20, spacing 1, offset 0.5.
  static Quazzle::GridFrame Frame();
  /// Loads the level; boulders and checkpoints come from obstacles (asked live), or from the record
  /// when none is given. The lookup must outlive the grid.
  explicit BOGridSystem(const Quazzle::LevelConfig& levelConfig, Quazzle::GridObstacleLookup* obstacles = nullptr,
                        const Quazzle::GridFrame& frame = Frame());

 protected:
  /// No tail after an upward exit; the border width after the others (the bulldozer's as the base's).
  int32_t TailPastEdge(bool throughPass, Quazzle::Cell heading) const override;
};

}  // namespace Vexlo
