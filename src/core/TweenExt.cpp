/*
 * Builds curved jump tweens and a relative vertical move for a transform. The jump variants differ
 * only in how they choose the way-points and path mode; all pass them to one helper that sets the
 * shared curve options. Positions are read when the method is called, so later movement of the
 * transform does not change the computed points.
 */
#include "core/TweenExt.h"

#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/TweenPath.h"

namespace Vexlo {
namespace {
// The points leave out the starting position, because the path itself begins where the transform
// stands.
engine::Tween CurvedPath(engine::Transform* t, std::vector<engine::Vector3> points, float duration,
                         engine::PathMode mode) {
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.mode = mode;
  options.resolution = 10;
  return engine::Tweens::Path(t, std::move(points), duration, options);
}
}  // namespace

engine::Tween TweenExt::DOJump3D(engine::Transform* transform, engine::Vector3 target, float jumpPower,
                                 float duration) {
  const engine::Vector3 p = transform->position();
  // From (0,0,0) to (4,0,0) with jumpPower 2, the curve passes through (2,2,0).
  const engine::Vector3 mid = (p + target) * 0.5f + engine::Vector3::up() * jumpPower;
  return CurvedPath(transform, {mid, target}, duration, engine::PathMode::Full3D);
}

engine::Tween TweenExt::DOJump3D(engine::Transform* transform, engine::Vector3 target, float duration,
                                 engine::Vector3 midPointOffset) {
  const engine::Vector3 mid = (transform->position() + target) * 0.5f + midPointOffset;
  return CurvedPath(transform, {mid, target}, duration, engine::PathMode::Full3D);
}

engine::Tween TweenExt::DOJump3D(engine::Transform* transform, engine::Vector3 target, float duration,
                                 engine::Vector3 midPointOffset1, engine::Vector3 midPointOffset2) {
  const engine::Vector3 p = transform->position();
  const engine::Vector3 span = target - p;
  // Going from x 0 to x 9 without offsets, the inner points lie at 3 and 6.
  return CurvedPath(transform, {p + span / 3.0f + midPointOffset1, p + span * 2.0f / 3.0f + midPointOffset2, target},
                    duration, engine::PathMode::Full3D);
}

engine::Tween TweenExt::DOJump2D(engine::Transform* transform, engine::Vector3 from, engine::Vector3 target,
                                 float duration, engine::Vector3 midPointOffset) {
  // The path leaves from where the transform stands, so `from` is its first point after that.
  const engine::Vector3 mid((from.x + target.x) / 2.0f + midPointOffset.x, (from.y + target.y) / 2.0f + midPointOffset.y,
                            midPointOffset.z);
  return CurvedPath(transform, {{from.x, from.y, 0.0f}, mid, {target.x, target.y, 0.0f}}, duration,
                    engine::PathMode::Ignore);
}

engine::Tween TweenExt::DOMoveByY(engine::Transform* transform, float y, float duration) {
  // The end is fixed at the call: y 3 moved by 2 ends at 5. A call made during another move adds
  // to the y reached so far.
  return engine::Tweens::MoveY(transform, transform->position().y + y, duration);
}

}  // namespace Vexlo
