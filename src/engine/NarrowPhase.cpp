#include "engine/NarrowPhase.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
using Kind = WorldShape::Kind;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Cross products of nearly parallel edges give no usable axis.
constexpr float kMinAxisSq = 1e-6f;

float Radius(const WorldShape& b, Vector3 axis) {
  return b.half.x * std::fabs(Vector3::Dot(b.axis[0], axis)) + b.half.y * std::fabs(Vector3::Dot(b.axis[1], axis)) +
         b.half.z * std::fabs(Vector3::Dot(b.axis[2], axis));
}

Vector3 Local(const WorldShape& b, Vector3 p) {
  Vector3 d = p - b.center;
  return {Vector3::Dot(d, b.axis[0]), Vector3::Dot(d, b.axis[1]), Vector3::Dot(d, b.axis[2])};
}

Vector3 ClosestOnBox(const WorldShape& b, Vector3 p) {
  Vector3 l = Local(b, p);
  Vector3 out = b.center;
  for (int k = 0; k < 3; ++k) out += b.axis[k] * Mathf::Clamp(l[k], -b.half[k], b.half[k]);
  return out;
}

// The separating-axis candidate of least penetration.
struct Axis {
  Vector3 n;  // unit, from a toward b
  float depth = kInf;
  int i = -1, j = -1;  // face of a (j < 0), face of b (i < 0), or edge i of a with edge j of b
};

// Tests the 15 axes of two boxes; false as soon as one separates. Fills the best face and edge axes.
bool BoxBoxAxes(const WorldShape& a, const WorldShape& b, Axis* faceBest, Axis* edgeBest) {
  Vector3 d = b.center - a.center;
  auto test = [&](Vector3 axis, int i, int j, Axis* best) {
    float dist = Vector3::Dot(d, axis);
    float depth = Radius(a, axis) + Radius(b, axis) - std::fabs(dist);
    if (!(depth > 0.0f)) return false;
    if (best && depth < best->depth) *best = {dist < 0.0f ? -axis : axis, depth, i, j};
    return true;
  };
  for (int k = 0; k < 3; ++k)
    if (!test(a.axis[k], k, -1, faceBest)) return false;
  for (int k = 0; k < 3; ++k)
    if (!test(b.axis[k], -1, k, faceBest)) return false;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
      float sq = c.SqrMagnitude();
      if (sq < kMinAxisSq) continue;
      if (!test(c / std::sqrt(sq), i, j, edgeBest)) return false;
    }
  }
  return true;
}

int ClipPolygon(const Vector3* in, int n, Vector3 planeNormal, float offset, Vector3* out) {
  // Keeps the part with dot(p, planeNormal) <= offset.
  int m = 0;
  for (int k = 0; k < n; ++k) {
    Vector3 p = in[k], q = in[(k + 1) % n];
    float dp = Vector3::Dot(p, planeNormal) - offset, dq = Vector3::Dot(q, planeNormal) - offset;
    if (dp <= 0.0f) out[m++] = p;
    if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f)) out[m++] = p + (q - p) * (dp / (dp - dq));
  }
  return m;
}

// Face contact: the incident box's face nearest the reference face, clipped to the reference face.
// n points from the reference box r toward the incident box inc.
void FaceManifold(const WorldShape& r, int k, Vector3 n, const WorldShape& inc, float depth, Manifold& m) {
  int j = 0;
  float bestDot = -1.0f;
  for (int t = 0; t < 3; ++t) {
    float dt = std::fabs(Vector3::Dot(inc.axis[t], n));
    if (dt > bestDot) bestDot = dt, j = t;
  }
  Vector3 faceN = Vector3::Dot(inc.axis[j], n) > 0.0f ? -inc.axis[j] : inc.axis[j];
  Vector3 fc = inc.center + faceN * inc.half[j];
  Vector3 u = inc.axis[(j + 1) % 3] * inc.half[(j + 1) % 3], v = inc.axis[(j + 2) % 3] * inc.half[(j + 2) % 3];
  Vector3 bufA[8] = {fc + u + v, fc - u + v, fc - u - v, fc + u - v};
  Vector3 bufB[8];
  int count = 4;
  Vector3 rc = r.center + n * r.half[k];
  for (int side = 1; side <= 2; ++side) {
    Vector3 t = r.axis[(k + side) % 3];
    float h = r.half[(k + side) % 3];
    float along = Vector3::Dot(rc, t);
    count = ClipPolygon(bufA, count, t, along + h, bufB);
    count = ClipPolygon(bufB, count, -t, -(along - h), bufA);
  }
  m.count = 0;
  for (int p = 0; p < count; ++p) {
    float sep = Vector3::Dot(bufA[p] - rc, n);
    if (sep >= 0.0f) continue;
    m.points[m.count] = bufA[p] - n * (sep * 0.5f);
    m.separation[m.count++] = sep;
  }
  if (m.count == 0) {
    // Rounding left nothing below the face: report the incident face centre at the axis depth.
    m.points[0] = fc + n * (depth * 0.5f);
    m.separation[0] = -depth;
    m.count = 1;
  }
}

// Edge contact: midpoint of the closest points of the two crossing edges. n points from a toward b.
void EdgeManifold(const WorldShape& a, int i, const WorldShape& b, int j, Vector3 n, float depth, Manifold& m) {
  auto sgn = [](float v) { return v < 0.0f ? -1.0f : 1.0f; };
  Vector3 pa = a.center, pb = b.center;
  for (int k = 0; k < 3; ++k) {
    if (k != i) pa += a.axis[k] * (sgn(Vector3::Dot(a.axis[k], n)) * a.half[k]);
    if (k != j) pb -= b.axis[k] * (sgn(Vector3::Dot(b.axis[k], n)) * b.half[k]);
  }
  Vector3 ua = a.axis[i], ub = b.axis[j];
  Vector3 r = pa - pb;
  float bdot = Vector3::Dot(ua, ub), c = Vector3::Dot(ua, r), f = Vector3::Dot(ub, r);
  float denom = 1.0f - bdot * bdot;
  float s = denom > 1e-6f ? (bdot * f - c) / denom : 0.0f;
  s = Mathf::Clamp(s, -a.half[i], a.half[i]);
  float t = Mathf::Clamp(bdot * s + f, -b.half[j], b.half[j]);
  m.points[0] = ((pa + ua * s) + (pb + ub * t)) * 0.5f;
  m.separation[0] = -depth;
  m.count = 1;
}

bool BoxBoxContact(const WorldShape& a, const WorldShape& b, Manifold& m) {
  Axis face, edge;
  if (!BoxBoxAxes(a, b, &face, &edge)) return false;
  // Prefer a face: edge axes win only when clearly shallower, which keeps resting contacts stable.
  if (edge.depth < 0.95f * face.depth - 1e-3f) {
    EdgeManifold(a, edge.i, b, edge.j, edge.n, edge.depth, m);
    m.normal = -edge.n;
  } else if (face.j < 0) {
    FaceManifold(a, face.i, face.n, b, face.depth, m);
    m.normal = -face.n;
  } else {
    FaceManifold(b, face.j, -face.n, a, face.depth, m);
    m.normal = -face.n;
  }
  return true;
}

bool SphereSphereContact(const WorldShape& a, const WorldShape& b, Manifold& m) {
  Vector3 d = a.center - b.center;
  float dist = d.Magnitude();
  float depth = a.radius + b.radius - dist;
  if (!(depth > 0.0f)) return false;
  m.normal = dist > 1e-6f ? d / dist : Vector3::up();
  m.points[0] = b.center + m.normal * (b.radius - depth * 0.5f);
  m.separation[0] = -depth;
  m.count = 1;
  return true;
}

// Normal from the box toward the sphere.
bool BoxSphereContact(const WorldShape& box, const WorldShape& s, Manifold& m) {
  Vector3 q = ClosestOnBox(box, s.center);
  Vector3 v = s.center - q;
  float distSq = v.SqrMagnitude();
  if (distSq > 0.0f) {
    if (!(distSq < s.radius * s.radius)) return false;
    float dist = std::sqrt(distSq);
    float depth = s.radius - dist;
    m.normal = v / dist;
    m.points[0] = q - m.normal * (depth * 0.5f);
    m.separation[0] = -depth;
    m.count = 1;
    return true;
  }
  // Centre inside (or on) the box: leave through the nearest face.
  Vector3 l = Local(box, s.center);
  int k = 0;
  float best = kInf;
  for (int t = 0; t < 3; ++t) {
    float gap = box.half[t] - std::fabs(l[t]);
    if (gap < best) best = gap, k = t;
  }
  float depth = best + s.radius;
  if (!(depth > 0.0f)) return false;
  m.normal = l[k] < 0.0f ? -box.axis[k] : box.axis[k];
  m.points[0] = s.center + m.normal * (best - depth * 0.5f);
  m.separation[0] = -depth;
  m.count = 1;
  return true;
}

// A sphere seen by a box cast: its cube turned like the box.
WorldShape CubeLike(const WorldShape& sphere, const WorldShape& box) {
  WorldShape c = box;
  c.kind = Kind::Box;
  c.center = sphere.center;
  c.half = {sphere.radius, sphere.radius, sphere.radius};
  return c;
}
}  // namespace

bool NarrowPhase::Overlaps(const WorldShape& a, const WorldShape& b) {
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBoxAxes(a, b, nullptr, nullptr);
  Manifold m;
  return Contact(a, b, m);
}

bool NarrowPhase::Contact(const WorldShape& a, const WorldShape& b, Manifold& m) {
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBoxContact(a, b, m);
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return SphereSphereContact(a, b, m);
  if (a.kind == Kind::Box) {
    if (!BoxSphereContact(a, b, m)) return false;
    m.normal = -m.normal;
    return true;
  }
  return BoxSphereContact(b, a, m);
}

std::optional<CastHit> NarrowPhase::Ray(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance) {
  if (s.kind == Kind::Sphere) {
    Vector3 m = origin - s.center;
    float b = Vector3::Dot(m, direction);
    float c = m.SqrMagnitude() - s.radius * s.radius;
    if (c < 0.0f || (c >= 0.0f && b >= 0.0f)) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float t = std::fmax(-b - std::sqrt(disc), 0.0f);
    if (t > maxDistance) return std::nullopt;
    Vector3 n = (origin + direction * t - s.center).Normalized();
    return CastHit{t, n, false};
  }
  Vector3 o = Local(s, origin);
  Vector3 d{Vector3::Dot(direction, s.axis[0]), Vector3::Dot(direction, s.axis[1]), Vector3::Dot(direction, s.axis[2])};
  float enter = -kInf, exit = kInf;
  int enterAxis = -1;
  bool inside = true;
  for (int k = 0; k < 3; ++k) {
    if (!(std::fabs(o[k]) < s.half[k])) inside = false;
    if (std::fabs(d[k]) < 1e-12f) {
      if (!(std::fabs(o[k]) < s.half[k])) return std::nullopt;
      continue;
    }
    float t1 = (-s.half[k] - o[k]) / d[k], t2 = (s.half[k] - o[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, enterAxis = k;
    exit = std::fmin(exit, t2);
  }
  if (inside || enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return std::nullopt;
  Vector3 n = d[enterAxis] > 0.0f ? -s.axis[enterAxis] : s.axis[enterAxis];
  return CastHit{enter, n, false};
}

std::optional<CastHit> NarrowPhase::SweepBox(const WorldShape& box, Vector3 direction, float maxDistance,
                                             const WorldShape& target) {
  const WorldShape t = target.kind == Kind::Sphere ? CubeLike(target, box) : target;
  Vector3 rel = t.center - box.center;
  float enter = -kInf, exit = kInf;
  Vector3 enterAxis;
  float enterSide = 0.0f;
  // Each axis keeps the boxes apart except over an open interval of travel; the boxes touch first
  // where the latest interval opens.
  // Returns false as soon as the travel interval is empty: no touch within reach.
  auto axis = [&](Vector3 n) {
    float r = Radius(box, n) + Radius(t, n);
    float s0 = Vector3::Dot(rel, n), v = Vector3::Dot(direction, n);
    if (std::fabs(v) < 1e-12f) return std::fabs(s0) < r;
    float t1 = (s0 - r) / v, t2 = (s0 + r) / v;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = n;
      enterSide = s0 - v * t1;
    }
    exit = std::fmin(exit, t2);
    return enter < exit && exit > 0.0f && enter <= maxDistance;
  };
  for (int k = 0; k < 3; ++k)
    if (!axis(box.axis[k])) return std::nullopt;
  for (int k = 0; k < 3; ++k)
    if (!axis(t.axis[k])) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vector3 c = Vector3::Cross(box.axis[i], t.axis[j]);
      float sq = c.SqrMagnitude();
      if (sq >= kMinAxisSq && !axis(c / std::sqrt(sq))) return std::nullopt;
    }
  }
  if (enter < 0.0f) return CastHit{0.0f, -direction, true};
  return CastHit{enter, enterSide > 0.0f ? -enterAxis : enterAxis, false};
}

Vector3 NarrowPhase::ClosestPoint(const WorldShape& s, Vector3 p) {
  if (s.kind == Kind::Box) return ClosestOnBox(s, p);
  Vector3 d = p - s.center;
  float dist = d.Magnitude();
  if (dist <= s.radius) return p;
  return s.center + d * (s.radius / dist);
}

}  // namespace engine
