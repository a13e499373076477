#pragma once
// A half-line in world space, as cameras produce and physics queries consume.
#include "engine/Math.h"

namespace engine {

struct Ray {
  /// Start point, world units.
  Vector3 origin;
  /// Unit direction when made by a camera; callers building their own should normalise it.
  Vector3 direction = Vector3::forward();
  /// The point `distance` world units along the direction.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
