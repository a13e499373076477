#pragma once
// An axis-aligned box in world units, given by its centre and half size.
#include "engine/Math.h"

namespace engine {

struct Bounds {
  Vector3 center;
  /// Half the size on each axis; never negative.
  Vector3 extents;

  constexpr Bounds() = default;
  /// A box of the given centre and full size.
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  constexpr bool operator==(const Bounds&) const = default;

  /// Full size: twice the extents.
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  /// Makes the box span from mn to mx (each component of mx at least that of mn).
  void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  /// True when p lies inside or on the surface.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  /// True when the boxes overlap or touch.
  constexpr bool Intersects(const Bounds& o) const {
    Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  /// The point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  /// Grows the box to hold p.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  /// Grows the box to hold b.
  void Encapsulate(const Bounds& b) { SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max())); }
};

}  // namespace engine
