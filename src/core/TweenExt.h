#pragma once
// Jump and move tweens on a transform's world position, built on the path tweens. Each starts at
// once and returns its tween; durations are seconds. The paths are Catmull-Rom curves with 10
// samples per segment and begin where the transform stands (the path's way-point 0).
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Transform;
}

namespace Vexlo {

struct TweenExt {
  /// An arc to target through the midpoint raised by jumpPower on the world y axis.
  static engine::Tween DOJump3D(engine::Transform* transform, engine::Vector3 target, float jumpPower, float duration);
  /// An arc to target through the midpoint moved by midPointOffset.
  static engine::Tween DOJump3D(engine::Transform* transform, engine::Vector3 target, float duration,
                                engine::Vector3 midPointOffset);
  /// A curve to target through the one-third and two-thirds points, each moved by its offset.
  static engine::Tween DOJump3D(engine::Transform* transform, engine::Vector3 target, float duration,
                                engine::Vector3 midPointOffset1, engine::Vector3 midPointOffset2);
  /// A flat (z = 0) arc through (from.x, from.y, 0), the offset midpoint (its z = offset.z) and target;
  /// the path never turns the transform.
  static engine::Tween DOJump2D(engine::Transform* transform, engine::Vector3 from, engine::Vector3 target,
                                float duration, engine::Vector3 midPointOffset);
  /// Moves the world y to the current y + y.
  static engine::Tween DOMoveByY(engine::Transform* transform, float y, float duration);
};

}  // namespace Vexlo
