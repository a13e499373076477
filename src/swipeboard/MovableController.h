#pragma once
// The swipe-board car, as far as the touch input needs it: its place in the level's car list, the
// switch that lets it take swipes, the move request and the action run when it comes to rest.
// (Its motion, collisions and bounce join with the swipe board.)
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Vexlo {

class MovableController : public engine::Component {
 public:
  /// Units the look-ahead cast of a move reaches.
  static constexpr float kLookAhead = 20.0f;

  /// Its position in the level's car list.
  int32_t CarId = 0;
  bool isMoving = false;
  /// Accepts swipes.
  bool IsInteractable = true;
  /// Run whenever the car comes to rest (after a move or a bounce-back); stays set.
  std::function<void()> OnStopMoving;

  /// The world direction a swipe moves the car: along its right axis when its yaw modulo 180 is
  /// not 0, else its forward axis; negative when the delta's component on that screen axis is positive.
  engine::Vector3 MoveDirection(engine::Vector2 inputDelta) const;
  /// False (nothing moves) while moving; otherwise whether the look-ahead box cast along
  /// MoveDirection meets nothing but the car itself.
  bool TryMove(engine::Vector2 inputDelta);
};

}  // namespace Vexlo
