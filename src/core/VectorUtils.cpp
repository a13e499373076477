/*
 * Stateless vector arithmetic in which the overloads for two, three and four components share a
 * few file-local helpers. Angles come in through Radians, cosines go back to degrees through
 * AcosDegrees, and the 2D turns split a vector into direction and length, change the direction and
 * rebuild it with Polar. Degenerate input is handled per method: some give NaN, some zero, and
 * some return the vector unchanged, so check the method before relying on one of these.
 */
#include "core/VectorUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/MathUtil.h"

namespace Vexlo {
namespace {
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Lengths up to this floor count as zero in both Unit overloads, which avoids dividing by a length
// near 0. A NaN length fails the comparison too, so Unit turns a vector with a NaN component into
// zero.
constexpr float kUnitFloor = 0.00001f;

Vector2 Unit(Vector2 v) {
  const float len = v.Magnitude();
  return len > kUnitFloor ? v / len : Vector2::zero();
}
Vector3 Unit(Vector3 v) {
  const float len = v.Magnitude();
  return len > kUnitFloor ? v / len : Vector3::zero();
}

float SqrLength(Vector4 v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w; }
Vector4 Minus(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

// The shortest text that reads back as the same float, as the invariant culture writes it.
std::string FloatText(float f) {
  // NaN and the infinities are written first because to_chars would spell them "nan" and "inf".
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  std::array<char, 32> buf{};
  // Without a format or precision argument to_chars picks the shortest round-trip form. 32
  // characters hold any float in that form, so the error code needs no check.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
  (void)ec;
  std::string text(buf.data(), end);
  // Only an exponent can hold an 'e' at this point, so 1e+20 becomes 1E+20 and plain decimals stay
  // as they are.
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

// The separator goes before every part but the first, so {1, 2.5} with "," gives "1,2.5" and
// nothing trails.
template <size_t N>
std::string Join(const std::array<float, N>& parts, const char* separator) {
  std::string out;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) out += separator;
    out += FloatText(parts[i]);
  }
  return out;
}

float Radians(float a, bool useRadians) { return useRadians ? a : a * MathUtil::DEG_TO_RAD; }

// Clamps a cosine and turns it into degrees: 0 at or above 1, 180 at or below -1.
float AcosDegrees(double c) {
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN; the
  // two early returns prevent that. A NaN cosine passes both tests and comes out as NaN.
  if (c >= 1.0) return 0.0f;
  if (c <= -1.0) return 180.0f;
  return static_cast<float>(std::acos(c)) * MathUtil::RAD_TO_DEG;
}

// The turn of RotateToward: alpha is from's direction, beta to's direction within half a turn of it.
struct Turn {
  float alpha, beta, step;
};
// atan2 jumps from 180 to -180 degrees, so beta is brought next to alpha before the two are
// compared. With from at 170 degrees and to at -170, beta becomes 190 and the difference is +20
// instead of -340.
Turn TurnOf(Vector2 from, Vector2 to, float a, bool bUseRadians) {
  const float alpha = std::atan2(from.y, from.x);
  const float beta = MathUtil::ShortenAngleToAnother(std::atan2(to.y, to.x), alpha, true);
  return {alpha, beta, Radians(a, bUseRadians)};
}
Vector2 Polar(float length, float angle) { return Vector2(std::cos(angle), std::sin(angle)) * length; }
}  // namespace

// One test covers all components: squares are never negative, so infinities add up to infinity and
// only a NaN component can make the sum NaN.
bool VectorUtils::IsNaN(Vector2 v) { return std::isnan(v.SqrMagnitude()); }
bool VectorUtils::IsNaN(Vector3 v) { return std::isnan(v.SqrMagnitude()); }
bool VectorUtils::IsNaN(Vector4 v) { return std::isnan(SqrLength(v)); }

bool VectorUtils::NearZeroVector(Vector2 v) { return MathUtil::FuzzyEqual(v.SqrMagnitude(), 0.0f, MathUtil::EPSILON_SQR); }
bool VectorUtils::NearZeroVector(Vector3 v) { return MathUtil::FuzzyEqual(v.SqrMagnitude(), 0.0f, MathUtil::EPSILON_SQR); }
bool VectorUtils::NearZeroVector(Vector4 v) { return MathUtil::FuzzyEqual(SqrLength(v), 0.0f, MathUtil::EPSILON_SQR); }

// The default tolerance is already a squared distance, as the overloads with an epsilon expect; no
// square root is taken.
bool VectorUtils::FuzzyEquals(Vector2 a, Vector2 b) { return FuzzyEquals(a, b, MathUtil::EPSILON_SQR); }
bool VectorUtils::FuzzyEquals(Vector3 a, Vector3 b) { return FuzzyEquals(a, b, MathUtil::EPSILON_SQR); }
bool VectorUtils::FuzzyEquals(Vector4 a, Vector4 b) { return FuzzyEquals(a, b, MathUtil::EPSILON_SQR); }
bool VectorUtils::FuzzyEquals(Vector2 a, Vector2 b, float epsilon) {
  return MathUtil::FuzzyEqual((a - b).SqrMagnitude(), 0.0f, epsilon);
}
bool VectorUtils::FuzzyEquals(Vector3 a, Vector3 b, float epsilon) {
  return MathUtil::FuzzyEqual((a - b).SqrMagnitude(), 0.0f, epsilon);
}
bool VectorUtils::FuzzyEquals(Vector4 a, Vector4 b, float epsilon) {
  return MathUtil::FuzzyEqual(SqrLength(Minus(a, b)), 0.0f, epsilon);
}

// The absolute value lets opposite directions match. A zero vector gives a dot product of 0, so it
// matches nothing unless epsilon reaches 1.
bool VectorUtils::NearSameAxis(Vector3 a, Vector3 b, float epsilon) {
  return MathUtil::FuzzyEqual(std::fabs(Vector3::Dot(Unit(a), Unit(b))), 1.0f, epsilon);
}

// The first test puts c on a's side of the plane through b, the second on b's side of the plane
// through a. With a at the origin and b at (10, 0, 0), c = (4, 7, 0) passes although it is off the
// segment. A c equal to a or b gives a zero dot product and fails.
bool VectorUtils::IsCBetweenAB(Vector3 a, Vector3 b, Vector3 c) {
  return Vector3::Dot(Unit(b - a), Unit(c - b)) < 0.0f && Vector3::Dot(Unit(a - b), Unit(c - a)) < 0.0f;
}

float VectorUtils::SqrDistance(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude(); }
float VectorUtils::SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }

std::string VectorUtils::Stringify(Vector2 v) { return Join<2>({v.x, v.y}, ","); }
std::string VectorUtils::Stringify(Vector3 v) { return Join<3>({v.x, v.y, v.z}, ","); }
std::string VectorUtils::Stringify(Vector4 v) { return Join<4>({v.x, v.y, v.z, v.w}, ","); }
std::string VectorUtils::ToDetailedString(Vector2 v) { return "<" + Join<2>({v.x, v.y}, ", ") + ">"; }
std::string VectorUtils::ToDetailedString(Vector3 v) { return "<" + Join<3>({v.x, v.y, v.z}, ", ") + ">"; }
std::string VectorUtils::ToDetailedString(Vector4 v) { return "<" + Join<4>({v.x, v.y, v.z, v.w}, ", ") + ">"; }

Vector2 VectorUtils::AngleToVector2(float a, bool useRadians, bool yDominant) {
  const float t = Radians(a, useRadians);
  return yDominant ? Vector2(std::sin(t), std::cos(t)) : Vector2(std::cos(t), std::sin(t));
}

float VectorUtils::Angle(Vector2 v) { return Angle(v.x, v.y); }
float VectorUtils::Angle(float x, float y) { return std::atan2(y, x) * MathUtil::RAD_TO_DEG; }

// The lengths are multiplied as doubles so that their product can't overflow a float. A zero
// vector makes the quotient 0 / 0, which is the NaN tested below.
float VectorUtils::AngleBetween(Vector2 a, Vector2 b) {
  const double c = static_cast<double>(Vector2::Dot(a, b)) /
                   (static_cast<double>(a.Magnitude()) * static_cast<double>(b.Magnitude()));
  if (std::isnan(c)) return kNaN;
  return AcosDegrees(c);
}

float VectorUtils::AngleOff(Vector2 v, Vector2 axis) {
  if (axis.SqrMagnitude() < MathUtil::EPSILON) return kNaN;
  const float angle = AngleBetween(v, Unit(axis));
  // The sign is that of the 2D cross product of axis and v: axis (1, 0) and v (0, -1) give -1 and
  // so -90. A v exactly opposite to axis gives 0 and stays at +180.
  return axis.x * v.y - axis.y * v.x >= 0.0f ? angle : -angle;
}

// For v = (3, -2) and normal (0, 1) the dot product is -2, so 4 is added along the normal and the
// result is (3, 2). A normal that isn't of unit length scales the correction by its squared
// length.
Vector2 VectorUtils::Reflect(Vector2 v, Vector2 normal) { return v - normal * (2.0f * Vector2::Dot(normal, v)); }
void VectorUtils::Reflect(Vector2* v, Vector2 normal) { *v = Reflect(*v, normal); }

// Dividing by the squared length lets axis have any length but zero, which gives NaN components.
// For v = (1, 3) and axis (2, 0) the factor is 2 * (2 / 4) = 1, and (2, 0) - v is (1, -3).
Vector2 VectorUtils::Mirror(Vector2 v, Vector2 axis) {
  return axis * (2.0f * (Vector2::Dot(axis, v) / axis.SqrMagnitude())) - v;
}
void VectorUtils::Mirror(Vector2* v, Vector2 axis) { *v = Mirror(*v, axis); }

Vector2 VectorUtils::RotateBy(Vector2 v, float a, bool bUseRadians) {
  const double t = Radians(a, bUseRadians);
  const double x = v.x, y = v.y;
  return {static_cast<float>(x * std::cos(t) - y * std::sin(t)), static_cast<float>(x * std::sin(t) + y * std::cos(t))};
}
void VectorUtils::RotateBy(Vector2* v, float a, bool bUseRadians) { *v = RotateBy(*v, a, bUseRadians); }

// Only the sign of the shortened difference matters here, not its size: from at 0 degrees, to at
// 30 and a = 45 end at 45. A negative a turns away from to, and equal directions turn
// counter-clockwise.
Vector2 VectorUtils::RotateToward(Vector2 from, Vector2 to, float a, bool bUseRadians) {
  const Turn turn = TurnOf(from, to, a, bUseRadians);
  const float angle = turn.beta - turn.alpha >= 0.0f ? turn.alpha + turn.step : turn.alpha - turn.step;
  return Polar(from.Magnitude(), angle);
}

Vector2 VectorUtils::RotateTowardClamped(Vector2 from, Vector2 to, float a, bool bUseRadians) {
  const Turn turn = TurnOf(from, to, a, bUseRadians);
  const float diff = turn.beta - turn.alpha;
  // The smaller magnitude wins, so a step of 45 toward a direction 30 degrees away stops at 30.
  // The sign of a is dropped, so unlike in RotateToward a negative a still turns toward to.
  const float amount = std::min(std::fabs(turn.step), std::fabs(diff));
  return Polar(from.Magnitude(), diff >= 0.0f ? turn.alpha + amount : turn.alpha - amount);
}

Vector2 VectorUtils::Slerp(Vector2 from, Vector2 to, float t) {
  t = engine::Mathf::Clamp01(t);
  const float alpha = std::atan2(from.y, from.x);
  const float beta = std::atan2(to.y, to.x);
  // The difference isn't shortened as in TurnOf: from 170 to -170 degrees it is -340, and t = 0.5
  // points at 0 degrees, the long way round.
  const float angle = MathUtil::NormalizeAngle(alpha + t * (beta - alpha), true);
  const float len = from.Magnitude() + t * (to.Magnitude() - from.Magnitude());
  return Polar(len, angle);
}

Vector2 VectorUtils::Orth(Vector2 v) { return {-v.y, v.x}; }
Vector2 VectorUtils::Normalize(Vector2 v) { return Unit(v); }
Vector2 VectorUtils::Normalize(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  return {x / len, y / len};
}

// n is the unit perpendicular of axis, and taking away v's part along it leaves the part along
// axis: v = (3, 4) on axis (1, 0) loses (0, 4) and becomes (3, 0).
Vector2 VectorUtils::ClampToAxis(Vector2 v, Vector2 axis) {
  if (axis == Vector2::zero()) return v;
  const Vector2 n = Unit(Vector2(-axis.y, axis.x));
  return v - n * Vector2::Dot(v, n);
}

// Adds just the missing length along axis, leaving the perpendicular part alone: v = (3, 4), axis
// (0, 2) and len 10 add 6 along (0, 1) and give (3, 10). An axis that normalises to zero leaves v
// unchanged.
Vector2 VectorUtils::SetLengthOnAxis(Vector2 v, Vector2 axis, float len) {
  const Vector2 u = Unit(axis);
  return v + u * (len - Vector2::Dot(v, u));
}

// Unlike the 2D overload, a zero vector gives 0 here, not NaN, because the test comes before the
// division.
float VectorUtils::AngleBetween(Vector3 a, Vector3 b) {
  const double d = std::sqrt(static_cast<double>(a.SqrMagnitude()) * static_cast<double>(b.SqrMagnitude()));
  if (d < MathUtil::DOUBLE_EPSILON) return 0.0f;
  return AcosDegrees(static_cast<double>(Vector3::Dot(a, b)) / d);
}

// The clamp keeps rounding from taking acos out of its range. Axis only decides the sign, so its
// length doesn't matter. A zero a or b has a dot product of 0 and reads as 90 degrees.
float VectorUtils::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
  const Vector3 ua = Unit(a), ub = Unit(b);
  const float angle = std::acos(std::clamp(Vector3::Dot(ua, ub), -1.0f, 1.0f)) * MathUtil::RAD_TO_DEG;
  return Vector3::Dot(axis, Vector3::Cross(ua, ub)) >= 0.0f ? angle : -angle;
}

// With up = (0, 1, 0) and forward = (1, 2, 0) the inner product is (0, 0, -1) and the result (1,
// 0, 0). The result grows with the squared length of up, and is zero when the two are parallel.
Vector3 VectorUtils::GetForwardTangent(Vector3 forward, Vector3 up) {
  return Vector3::Cross(Vector3::Cross(up, forward), up);
}

// Both branches give the same front, forward without its part along axis; only right changes sign.
// For forward +z, axis +y and v +x the angle is 90, or -90 when clockwise. The axis should be of
// unit length, since right scales with its length and front with the square of it, which would
// skew atan2.
float VectorUtils::AngleOffAroundAxis(Vector3 v, Vector3 forward, Vector3 axis, bool clockwise) {
  Vector3 right, front;
  if (clockwise) {
    right = Vector3::Cross(forward, axis);
    front = Vector3::Cross(axis, right);
  } else {
    right = Vector3::Cross(axis, forward);
    front = Vector3::Cross(right, axis);
  }
  return std::atan2(Vector3::Dot(v, right), Vector3::Dot(v, front)) * MathUtil::RAD_TO_DEG;
}

Vector3 VectorUtils::RotateAroundAxis(Vector3 v, float a, Vector3 axis, bool clockwise, bool bUseRadians) {
  // AngleAxis takes degrees, so radians are converted here, the reverse of what Radians does for
  // the 2D methods.
  const float degrees = bUseRadians ? a * MathUtil::RAD_TO_DEG : a;
  return engine::Quaternion::AngleAxis(clockwise ? degrees : -degrees, axis) * v;
}

Vector3 VectorUtils::Normalize(float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  return {x / len, y / len, z / len};
}

Vector3 VectorUtils::SetLengthOnAxis(Vector3 v, Vector3 axis, float len) {
  const Vector3 u = Unit(axis);
  return v + u * (len - Vector3::Dot(v, u));
}

Vector2 VectorUtils::Average(Vector2 a, Vector2 b) { return (a + b) * 0.5f; }
Vector2 VectorUtils::Average(Vector2 a, Vector2 b, Vector2 c) { return (a + b + c) / 3.0f; }
Vector2 VectorUtils::Average(Vector2 a, Vector2 b, Vector2 c, Vector2 d) { return (a + b + c + d) * 0.25f; }
Vector3 VectorUtils::Average(Vector3 a, Vector3 b) { return (a + b) * 0.5f; }
Vector3 VectorUtils::Average(Vector3 a, Vector3 b, Vector3 c) { return (a + b + c) / 3.0f; }
Vector3 VectorUtils::Average(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { return (a + b + c + d) * 0.25f; }

Vector2 VectorUtils::Average(const std::vector<Vector2>& values) {
  // Returns before the division, which would be 0 / 0 for an empty list. The sum below starts from
  // a default-constructed vector, so that default has to be zero.
  if (values.empty()) return Vector2::zero();
  Vector2 sum;
  for (Vector2 v : values) sum += v;
  return sum / static_cast<float>(values.size());
}
Vector3 VectorUtils::Average(const std::vector<Vector3>& values) {
  if (values.empty()) return Vector3::zero();
  Vector3 sum;
  for (Vector3 v : values) sum += v;
  return sum / static_cast<float>(values.size());
}

float VectorUtils::GetMaxScalar(Vector2 v) { return std::max(v.x, v.y); }
float VectorUtils::GetMaxScalar(Vector3 v) { return std::max({v.x, v.y, v.z}); }
float VectorUtils::GetMaxScalar(Vector4 v) { return std::max({v.x, v.y, v.z, v.w}); }
float VectorUtils::GetMinScalar(Vector2 v) { return std::min(v.x, v.y); }
float VectorUtils::GetMinScalar(Vector3 v) { return std::min({v.x, v.y, v.z}); }
float VectorUtils::GetMinScalar(Vector4 v) { return std::min({v.x, v.y, v.z, v.w}); }

Vector2 VectorUtils::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 VectorUtils::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector4 VectorUtils::Lerp(Vector4 a, Vector4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector2 VectorUtils::SpeedLerp(Vector2 a, Vector2 b, float speed, float dt) {
  const float step = speed * dt;
  // Returning b itself avoids overshooting, and a later call from b stays there. From (0, 0) to
  // (10, 0) at speed 4, a dt of 0.5 gives a step of 2 and (2, 0), while a dt of 3 gives 12 and so
  // b. A negative step moves away from b.
  if (step > Vector2::Distance(a, b)) return b;
  return a + Unit(b - a) * step;
}
Vector3 VectorUtils::SpeedLerp(Vector3 a, Vector3 b, float speed, float dt) {
  const float step = speed * dt;
  if (step > Vector3::Distance(a, b)) return b;
  return a + Unit(b - a) * step;
}

// The upper bound comes before the lower one, both here and in MathUtil::Clamp, so keep that order
// when adding a call.
Vector3 VectorUtils::Clamp(Vector3 input, Vector3 max, Vector3 min) {
  return {MathUtil::Clamp(input.x, max.x, min.x), MathUtil::Clamp(input.y, max.y, min.y),
          MathUtil::Clamp(input.z, max.z, min.z)};
}
Vector3 VectorUtils::Clamp(Vector2 input, Vector2 max, Vector2 min) {
  return {MathUtil::Clamp(input.x, max.x, min.x), MathUtil::Clamp(input.y, max.y, min.y), 0.0f};
}

// Solves linePoint1 + lineDirection1 * s for the point on the second line. Crossing with
// lineDirection2 removes the second line's own parameter and leaves c32 = c12 * s. From the origin
// along +x against (3, -2, 0) along +y, c12 is (0, 0, 1), c32 is (0, 0, 3) and s = 3, so they meet
// at (3, 0, 0). The lines are endless: s may be negative or above 1.
bool VectorUtils::LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineDirection1,
                                       Vector3 linePoint2, Vector3 lineDirection2) {
  const Vector3 w = linePoint2 - linePoint1;
  const Vector3 c12 = Vector3::Cross(lineDirection1, lineDirection2);
  const Vector3 c32 = Vector3::Cross(w, lineDirection2);
  // Zero when w lies in the plane of both directions. The limits tested next are absolute, so the
  // lengths of the directions matter: two perpendicular ones of length 0.01 have a squared cross
  // product of 0.00000001 and count as parallel.
  const float planar = Vector3::Dot(w, c12);
  // Coplanar and not parallel: the lines cross at one point.
  if (std::fabs(planar) < 0.0001f && c12.SqrMagnitude() > 0.0001f) {
    const float s = Vector3::Dot(c32, c12) / c12.SqrMagnitude();
    intersection = linePoint1 + lineDirection1 * s;
    return true;
  }
  intersection = Vector3::zero();
  return false;
}

}  // namespace Vexlo
