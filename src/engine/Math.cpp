/*
 * Works out scalar, vector, quaternion and colour maths on plain float values. The quaternion
 * functions lean on one another: RotateTowards goes through Angle and Slerp, Slerp hands
 * near-equal inputs to Lerp, and Lerp ends in Normalized. Euler and EulerAngles must keep to one
 * axis order, z then x then y, or a turn would not survive the trip to angles and back.
 * Zero-length axes and directions lead to a zero vector or the identity instead of a division by
 * zero. The only state kept between calls is Euler's per-thread memo.
 */
#include "engine/Math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

namespace engine {

// Signed shortest turn in (-180, 180]: from 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350
// it gives 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Halves follow the floating-point rounding mode, by default to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
float Mathf::Round(float v) { return std::nearbyint(v); }

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // The floor keeps negative t in range: -90 over 360 gives 270. Rounding can still yield length
  // itself for a tiny negative t, so callers must not count on a result strictly below it.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A triangle wave between 0 and length: with length 3, t = 4 stays 4 within the period of 6 and
// gives 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}

// Lengths of 1e-5 or less become exactly zero, which AngleAxis and LookRotation rely on when they
// compare SqrMagnitude() with 0.
Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // The zero test matters when maxDelta is negative, where the first test fails and d / dist would
  // divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1 or -1, where acos returns NaN; hence the clamp.
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Dividing by the squared length lets n have any length. A near-zero n gives zero, so
// ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = n.SqrMagnitude();
  if (sq < 1e-12f) return {};
  return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }

namespace {
// AngleAxis about a unit basis axis, with the same sums; a +0 angle is exactly the identity, so
// the usual one-axis turn skips the sines of the other two.
Quaternion BasisTurn(float degrees, Vector3 axis) {
  // An angle of -0 takes the long way because its sine is -0, and the result keeps that sign.
  if (degrees == 0.0f && !std::signbit(degrees)) return Quaternion::identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The last turns worked out, by the exact bits of their angles: a map turns thousands of objects
// by the same few angles (its markings, its road models' quarter turns), and the sines repeat.
struct EulerMemo {
  std::array<uint32_t, 3> key{};
  Quaternion turn;
  // Without this flag a slot never written could match a query by its initial key.
  bool used = false;
};
constexpr size_t kEulerMemoSlots = 16;

Quaternion EulerTurn(float ex, float ey, float ez) {
  Quaternion qx = BasisTurn(ex, Vector3::right());
  Quaternion qy = BasisTurn(ey, Vector3::up());
  Quaternion qz = BasisTurn(ez, Vector3::forward());
  return qy * qx * qz;
}
}  // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // One table per thread, so no lock is needed. Angles that land on the same slot simply replace
  // each other.
  thread_local std::array<EulerMemo, kEulerMemoSlots> memo;
  const std::array<uint32_t, 3> key{std::bit_cast<uint32_t>(ex), std::bit_cast<uint32_t>(ey), std::bit_cast<uint32_t>(ez)};
  const uint32_t hash = key[0] * 0x9E3779B1u ^ key[1] * 0x85EBCA77u ^ key[2] * 0xC2B2AE3Du;
  // The modulo keeps only the low four bits, and round angles have zeros there (90 is 0x42B40000),
  // which the odd multipliers preserve. Folding in the high half spreads such angles over the
  // slots.
  EulerMemo& slot = memo[(hash ^ hash >> 16) % kEulerMemoSlots];
  if (slot.used && slot.key == key) return slot.turn;
  slot = {key, EulerTurn(ex, ey, ez), true};
  return slot.turn;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward is parallel to up: pick any perpendicular right axis.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f).Normalized();
  }
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component known to be large, avoiding a near-zero divisor.
  // Looking along -z with up +y gives a diagonal of -1, 1, -1 and trace -1, so the m11 branch
  // runs: s = 4 and q = (0, 1, 0, 0), a half turn about y.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have no usable cross product, so a half turn is made about an axis
  // perpendicular to a; up replaces right when a lies along right.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalise to the sine and cosine of
  // the half angle. At 90 degrees, lengths 1 and 1 become 0.707 each.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping b blends along the shorter arc.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Near-equal inputs would make the sine divisor below almost zero.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // Turns under about 0.16 degrees count as 0, so RotateTowards finishes on the exact target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

// The right operand is applied to a vector first.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates v without building a matrix; this is a pure rotation only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz, i.e. rotation matrix R = Ry * Rx * Rz.
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.8 degrees of straight up or down, x snaps to 90 or -90 and y takes up the z
  // turn: y - z at 90, y + z at -90.
  if (std::fabs(sinX) > 0.9999f) {
    // Gimbal lock: fold z into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  auto wrap = [](float a) {
    float r = Mathf::Repeat(a, 360.0f);
    // Values a hair below 360 are reported as 0, and so is a Repeat result of 360 itself.
    return r >= 360.0f - 1e-4f ? 0.0f : r;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// The '#' is optional, six digits mean opaque, and out is written only on success.
bool Color::TryParseHtml(const std::string& text, Color& out) {
  std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (s.size() != 6 && s.size() != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = s[i * 2 + k];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

// Alpha is dropped and no '#' is added. Clamping keeps each channel to two digits, so the text
// fits buf: 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string Color::ToHtmlRGB() const {
  auto byte = [](float c) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(c) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
  return buf;
}

}  // namespace engine
