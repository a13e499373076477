#pragma once
// The general 2D, 3D and 4D vector toolkit. Angles are degrees unless a useRadians argument says
// otherwise; a 2D angle runs from +x toward +y. "Normalised" divides by the length when it is
// above 0.00001 and gives the zero vector otherwise. Forms taking a pointer change the vector in place.
#include <limits>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Vexlo {

struct VectorUtils {
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;
  using Vector4 = engine::Vector4;

  // ---- special vectors and tests
  static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  /// Every component NaN.
  static constexpr Vector2 NaNVector2{kNaN, kNaN};
  static constexpr Vector3 NaNVector3{kNaN, kNaN, kNaN};
  /// Every component +infinity.
  static constexpr Vector2 PosInfVector2{kInf, kInf};
  static constexpr Vector3 PosInfVector3{kInf, kInf, kInf};
  /// Every component -infinity.
  static constexpr Vector2 NegInfVector2{-kInf, -kInf};
  static constexpr Vector3 NegInfVector3{-kInf, -kInf, -kInf};

  /// Some component is NaN.
  static bool IsNaN(Vector2 v);
  static bool IsNaN(Vector3 v);
  static bool IsNaN(Vector4 v);
  /// The squared length is within EPSILON_SQR of 0.
  static bool NearZeroVector(Vector2 v);
  static bool NearZeroVector(Vector3 v);
  static bool NearZeroVector(Vector4 v);
  /// The squared distance is below EPSILON_SQR.
  static bool FuzzyEquals(Vector2 a, Vector2 b);
  static bool FuzzyEquals(Vector3 a, Vector3 b);
  static bool FuzzyEquals(Vector4 a, Vector4 b);
  /// The squared distance is below epsilon (epsilon bounds the squared distance).
  static bool FuzzyEquals(Vector2 a, Vector2 b, float epsilon);
  static bool FuzzyEquals(Vector3 a, Vector3 b, float epsilon);
  static bool FuzzyEquals(Vector4 a, Vector4 b, float epsilon);
  /// Parallel or anti-parallel: |dot of the normalised vectors| within epsilon of 1.
  static bool NearSameAxis(Vector3 a, Vector3 b, float epsilon);
  /// c lies strictly between the planes through a and b perpendicular to the segment ab.
  static bool IsCBetweenAB(Vector3 a, Vector3 b, Vector3 c);
  static float SqrDistance(Vector2 a, Vector2 b);
  static float SqrDistance(Vector3 a, Vector3 b);

  // ---- texts (shortest round-trip float texts)
  /// Components joined with "," and no blanks.
  static std::string Stringify(Vector2 v);
  static std::string Stringify(Vector3 v);
  static std::string Stringify(Vector4 v);
  /// "<x, y>", "<x, y, z>" or "<x, y, z, w>".
  static std::string ToDetailedString(Vector2 v);
  static std::string ToDetailedString(Vector3 v);
  static std::string ToDetailedString(Vector4 v);

  // ---- 2D angles and rotations
  /// (cos t, sin t), or (sin t, cos t) when yDominant.
  static Vector2 AngleToVector2(float a, bool useRadians, bool yDominant);
  /// atan2(y, x) in degrees.
  static float Angle(Vector2 v);
  static float Angle(float x, float y);
  /// Unsigned angle in degrees (0..180); NaN when either vector is zero.
  static float AngleBetween(Vector2 a, Vector2 b);
  /// AngleBetween signed + when v lies counter-clockwise of axis; NaN for an axis shorter than EPSILON squared.
  static float AngleOff(Vector2 v, Vector2 axis);
  /// v - 2 dot(normal, v) normal, normal of unit length.
  static Vector2 Reflect(Vector2 v, Vector2 normal);
  static void Reflect(Vector2* v, Vector2 normal);
  /// v mirrored across the line of axis.
  static Vector2 Mirror(Vector2 v, Vector2 axis);
  static void Mirror(Vector2* v, Vector2 axis);
  /// v rotated counter-clockwise by a (computed in double precision).
  static Vector2 RotateBy(Vector2 v, float a, bool bUseRadians = false);
  static void RotateBy(Vector2* v, float a, bool bUseRadians = false);
  /// from turned by a toward to, keeping its length; it may pass beyond to.
  static Vector2 RotateToward(Vector2 from, Vector2 to, float a, bool bUseRadians = false);
  /// As RotateToward, never passing beyond to.
  static Vector2 RotateTowardClamped(Vector2 from, Vector2 to, float a, bool bUseRadians = false);
  /// Direction and length interpolated by t (clamped 0..1) over the raw angle difference.
  static Vector2 Slerp(Vector2 from, Vector2 to, float t);
  /// (-v.y, v.x).
  static Vector2 Orth(Vector2 v);
  static Vector2 Normalize(Vector2 v);
  /// Divided by its length without the zero test (zero gives NaN components).
  static Vector2 Normalize(float x, float y);
  /// The projection of v onto the line of axis; v itself for a zero axis.
  static Vector2 ClampToAxis(Vector2 v, Vector2 axis);
  /// v with its component along axis set to len.
  static Vector2 SetLengthOnAxis(Vector2 v, Vector2 axis, float len);

  // ---- 3D angles and rotations
  /// Unsigned angle in degrees; 0 when a length product is below DOUBLE_EPSILON.
  static float AngleBetween(Vector3 a, Vector3 b);
  /// Angle in degrees, + when dot(axis, cross(a, b)) >= 0.
  static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
  /// cross(cross(up, forward), up): forward without its part along up, not normalised.
  static Vector3 GetForwardTangent(Vector3 forward, Vector3 up);
  /// Angle in degrees of v about axis measured from forward, positive toward the right.
  static float AngleOffAroundAxis(Vector3 v, Vector3 forward, Vector3 axis, bool clockwise = false);
  /// v turned about axis by a (clockwise: the engine's positive angle-axis rotation).
  static Vector3 RotateAroundAxis(Vector3 v, float a, Vector3 axis, bool clockwise = false, bool bUseRadians = false);
  /// Divided by its length without the zero test.
  static Vector3 Normalize(float x, float y, float z);
  static Vector3 SetLengthOnAxis(Vector3 v, Vector3 axis, float len);

  // ---- averages, extremes, interpolation, components
  static Vector2 Average(Vector2 a, Vector2 b);
  static Vector2 Average(Vector2 a, Vector2 b, Vector2 c);
  static Vector2 Average(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
  static Vector3 Average(Vector3 a, Vector3 b);
  static Vector3 Average(Vector3 a, Vector3 b, Vector3 c);
  static Vector3 Average(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
  /// Sum over count; the zero vector for none.
  static Vector2 Average(const std::vector<Vector2>& values);
  static Vector3 Average(const std::vector<Vector3>& values);
  static float GetMaxScalar(Vector2 v);
  static float GetMaxScalar(Vector3 v);
  static float GetMaxScalar(Vector4 v);
  static float GetMinScalar(Vector2 v);
  static float GetMinScalar(Vector3 v);
  static float GetMinScalar(Vector4 v);
  /// a + (b - a) t, t not clamped.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  /// A step of speed x dt from a toward b, ending on b when the step reaches it.
  static Vector2 SpeedLerp(Vector2 a, Vector2 b, float speed, float dt);
  static Vector3 SpeedLerp(Vector3 a, Vector3 b, float speed, float dt);
  static Vector2 SetX(Vector2 v, float value) { return {value, v.y}; }
  static Vector2 SetY(Vector2 v, float value) { return {v.x, value}; }
  static Vector3 SetX(Vector3 v, float value) { return {value, v.y, v.z}; }
  static Vector3 SetY(Vector3 v, float value) { return {v.x, value, v.z}; }
  static Vector3 SetZ(Vector3 v, float value) { return {v.x, v.y, value}; }
  static Vector2 IncrementX(Vector2 v, float value) { return {v.x + value, v.y}; }
  static Vector2 IncrementY(Vector2 v, float value) { return {v.x, v.y + value}; }
  static Vector3 IncrementX(Vector3 v, float value) { return {v.x + value, v.y, v.z}; }
  static Vector3 IncrementY(Vector3 v, float value) { return {v.x, v.y + value, v.z}; }
  static Vector3 IncrementZ(Vector3 v, float value) { return {v.x, v.y, v.z + value}; }
  /// Each component through MathUtil::Clamp (min wins when min > max).
  static Vector3 Clamp(Vector3 input, Vector3 max, Vector3 min);
  /// The 2D components clamped, returned with z = 0.
  static Vector3 Clamp(Vector2 input, Vector2 max, Vector2 min);

  /// The crossing of two coplanar, non-parallel lines: true and the point; otherwise false and zero.
  static bool LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineDirection1,
                                   Vector3 linePoint2, Vector3 lineDirection2);
};

}  // namespace Vexlo
