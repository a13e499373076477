#pragma once
// An axis-aligned box given by its centre and half-size.
#include "engine/Math.h"

namespace engine {

struct Bounds {
  Vector3 center;
  /// Half the size on each axis; never negative for boxes the engine builds.
  Vector3 extents;
  constexpr Bounds() = default;
  /// A box of full size `size` around `center`.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
  constexpr bool operator==(const Bounds&) const = default;
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  /// Inclusive of every face.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  /// Grows the box to hold p.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
};

}  // namespace engine
