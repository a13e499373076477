#pragma once
// Exact tests between world shapes: overlap (separating axes for oriented boxes), contact
// manifolds, ray and swept-box casts, closest points. Touching without penetrating is no overlap.
#include <optional>

#include "engine/Collider.h"
#include "engine/Math.h"

namespace engine {

/// Where two shapes touch: up to 8 points sharing one normal.
struct Manifold {
  /// Unit normal pointing from the second shape toward the first.
  Vector3 normal;
  int count = 0;
  Vector3 points[8];
  /// Negative penetration depth at each point.
  float separation[8] = {};
};

/// The first touch of a cast.
struct CastHit {
  /// Distance travelled along the (unit) direction; 0 when the cast starts inside.
  float distance = 0.0f;
  /// Unit normal of the hit shape, facing the caster.
  Vector3 normal;
  bool startedInside = false;
};

class NarrowPhase {
 public:
  /// True when a and b penetrate.
  static bool Overlaps(const WorldShape& a, const WorldShape& b);
  /// Fills m and returns true when a and b penetrate.
  static bool Contact(const WorldShape& a, const WorldShape& b, Manifold& m);
  /// The ray's entry into s within maxDistance (unit direction); none when the origin is inside.
  static std::optional<CastHit> Ray(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance);
  /// The first touch of box swept along the unit direction up to maxDistance with target; a sphere
  /// target counts as its cube turned like the box.
  static std::optional<CastHit> SweepBox(const WorldShape& box, Vector3 direction, float maxDistance,
                                         const WorldShape& target);
  /// The point of s nearest to p; p itself when inside.
  static Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
};

}  // namespace engine
