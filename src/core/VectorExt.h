#pragma once
// Small vector conveniences used across the game: distances, headings about the world y axis,
// 2D/3D mixes and a 2D facing rotation.
#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace Vexlo {

struct Vector4Ext {
  /// (v.x, v.y, v.z).
  static engine::Vector3 ToXYZ(engine::Vector4 v) { return {v.x, v.y, v.z}; }
};

struct Vector3Ext {
  static float SqrDistance(engine::Vector3 from, engine::Vector3 to) { return (to - from).SqrMagnitude(); }
  static float Distance(engine::Vector3 from, engine::Vector3 to) { return (to - from).Magnitude(); }
  /// Heading of from -> to about the world y axis in degrees, (-180, 180]: 0 along +z, 90 along +x;
  /// 0 for a direction no longer than 0.00001.
  static float AngleY(engine::Vector3 from, engine::Vector3 to);
  /// (from.x + to.x, from.y + to.y, from.z).
  static engine::Vector3 Add(engine::Vector3 from, engine::Vector2 to) { return {from.x + to.x, from.y + to.y, from.z}; }
};

struct Vector2Ext {
  /// (0.5, 0.5).
  static constexpr engine::Vector2 midVector{0.5f, 0.5f};
  static engine::Vector2 mid() { return midVector; }
  static float SqrDistance(engine::Vector2 from, engine::Vector2 to) { return (to - from).SqrMagnitude(); }
  static float Distance(engine::Vector2 from, engine::Vector2 to) { return (to - from).Magnitude(); }
  /// Vector3Ext::AngleY of the directions taken as (x, y, 0): 90 rightward, -90 leftward, else 0.
  static float AngleY(engine::Vector2 from, engine::Vector2 to);
  /// (from.x, from.y, z).
  static engine::Vector3 ToVector3(engine::Vector2 from, float z) { return {from.x, from.y, z}; }
  /// a in degrees: (cos a, sin a) normalised.
  static engine::Vector2 ForAngle(float a);
  /// angle in radians: (cos angle, sin angle).
  static engine::Vector2 Vector2FromAngle(float angle);
  /// start + ((end.x, end.y) - start) x time, time clamped to 0..1.
  static engine::Vector2 Lerp(engine::Vector2 start, engine::Vector3 end, float time);
  /// Turns the transform's world rotation about z to face direct (0 degrees for a zero direction).
  static void RotateWithVector2(engine::Transform* transform, engine::Vector2 direct);
};

}  // namespace Vexlo
