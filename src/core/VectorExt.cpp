/*
 * Turns directions into headings and angles into directions, with a 2D blend and a facing rotation
 * beside them. The Unit helpers shorten a direction first and turn a tiny one into zero, so the
 * atan2 calls then see (0, 0) and give 0 degrees.
 */
#include "core/VectorExt.h"

#include <cmath>

#include "engine/Transform.h"

namespace Vexlo {
namespace {
constexpr float kUnitFloor = 0.00001f;

engine::Vector3 Unit(engine::Vector3 v) {
  const float len = v.Magnitude();
  return len > kUnitFloor ? v / len : engine::Vector3::zero();
}
engine::Vector2 Unit(engine::Vector2 v) {
  const float len = v.Magnitude();
  return len > kUnitFloor ? v / len : engine::Vector2::zero();
}
}  // namespace

float Vector3Ext::AngleY(engine::Vector3 from, engine::Vector3 to) {
  // A zero direction gives atan2(0, 0) = 0.
  const engine::Vector3 d = Unit(to - from);
  return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

float Vector2Ext::AngleY(engine::Vector2 from, engine::Vector2 to) {
  // With z fixed at 0 the heading depends on the sign of x alone: (0, 0) to (3, 5) gives atan2 of
  // a positive x and 0, which is 90.
  return Vector3Ext::AngleY({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f});
}

engine::Vector2 Vector2Ext::ForAngle(float a) {
  const float t = a * engine::Mathf::Deg2Rad;
  return Unit(engine::Vector2(std::cos(t), std::sin(t)));
}

engine::Vector2 Vector2Ext::Vector2FromAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

engine::Vector2 Vector2Ext::Lerp(engine::Vector2 start, engine::Vector3 end, float time) {
  // Without the clamp a time of 1.5 would land beyond end.
  time = engine::Mathf::Clamp01(time);
  return start + (engine::Vector2(end.x, end.y) - start) * time;
}

void Vector2Ext::RotateWithVector2(engine::Transform* transform, engine::Vector2 direct) {
  const engine::Vector2 d = Unit(direct);
  transform->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
}

}  // namespace Vexlo
