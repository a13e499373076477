#pragma once
// The swipe car: what the puzzle model reads of a live car (its placement record, its id in the
// level, whether it is moving or leaving, the grid cell it stands on) and what the touch input
// needs (the switch that lets it take swipes, the move request, the action run when it rests).
#include <cstdint>
#include <functional>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "levels/PuzzleTypes.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class MovableController : public engine::Component {
 public:
  /// Units the look-ahead cast of a move reaches.
  static constexpr float kLookAhead = 20.0f;

  /// Set while the car drives to the finish road.
  bool IsFinishing = false;
  /// True while the car slides or drives out.
  bool isMoving = false;
  /// Stopped on its exit road behind another leaving car.
  bool IsWaitingForOtherCarToPass = false;
  /// The exit road it drives on; null before it reaches one.
  engine::Ref<engine::Transform> Road;
  /// Accepts swipes.
  bool IsInteractable = true;
  /// Its placement record; the element's footprint y is its length.
  Dravolin::MovableObjectData Data;
  /// The car's id within the level (its position in the level's car list).
  int32_t CarId = 0;
  /// Run whenever the car comes to rest (after a move or a bounce-back); stays set.
  std::function<void()> OnStopMoving;

  /// World position.
  engine::Vector3 Position() const { return transform()->position(); }
  /// Its length in cells: its element's footprint y.
  int32_t Length() const { return Data.element.Size().y; }
  /// Off the board: deactivated, no longer moving, finishing or waiting, its routines stopped.
  void Disable();
  /// The puzzle-grid cell of the car's top-left corner: its world position less the board origin
  /// names its anchor cell (x along world x, y = the level's height less the depth, both truncated
  /// toward zero), turned into the top-left cell by the placement's angle.
  PPoint PositionInGridLevel2D() const;
  /// The world point of the car's front: half its length ahead of its centre along its forward axis.
  engine::Vector3 ForwardPosition() const;
  /// The world point of the car's back.
  engine::Vector3 BackPosition() const;
  /// The world bounds of its box collider; a point box at its position without one.
  engine::Bounds ColliderBounds() const;
  /// The world direction a swipe moves the car: along its right axis when its yaw modulo 180 is
  /// not 0, else its forward axis; negative when the delta's component on that screen axis is positive.
  engine::Vector3 MoveDirection(engine::Vector2 inputDelta) const;
  /// False (nothing moves) while moving or while a pedestrian is chosen for the black hole; otherwise whether the look-ahead box cast along
  /// MoveDirection meets nothing but the car itself.
  bool TryMove(engine::Vector2 inputDelta);
};

}  // namespace Vexlo
