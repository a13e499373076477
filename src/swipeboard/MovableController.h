#pragma once
// The swipe car: what the puzzle model reads of a live car on the swipe board (its placement
// record, its id in the level, whether it is moving or leaving, and the grid cell it stands on).
// (Driving, collisions and the swipe handling join this class with the swipe board.)
#include <cstdint>

#include "engine/Component.h"
#include "levels/PuzzleTypes.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class MovableController : public engine::Component {
 public:
  /// Set while the car drives to the finish road.
  bool IsFinishing = false;
  /// True while the car slides or drives out.
  bool isMoving = false;
  /// Its placement record; the element's footprint y is its length.
  Dravolin::MovableObjectData Data;
  /// The car's id within the level.
  int32_t CarId = 0;

  /// The puzzle-grid cell of the car's top-left corner: its world position less the board origin
  /// names its anchor cell (x along world x, y = the level's height less the depth, both truncated
  /// toward zero), turned into the top-left cell by the placement's angle.
  PPoint PositionInGridLevel2D() const;
};

}  // namespace Vexlo
