#pragma once
// Path tweens: a transform moves through way-points at constant speed along the path (an
// arc-length table), optionally facing a point further ahead. The path starts where the
// transform stands when the tween first plays: that point is way-point 0, the given points
// follow as way-points 1..n. OnWaypointChange reports each way-point reached, in either direction.
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments between way-points
  CatmullRom,  // a smooth curve through every way-point
};

enum class PathMode {
  Full3D,  // orientation (with a look-ahead) turns freely in three dimensions
  Ignore,  // the path never turns the transform
};

struct PathOptions {
  PathType type = PathType::Linear;
  PathMode mode = PathMode::Full3D;
  /// Curve samples per segment for the arc-length table (Catmull-Rom); at least 1.
  int resolution = 10;
  /// Faces the point this fraction of the path ahead (0..1); negative: no orientation.
  float lookAhead = -1.0f;
  Vector3 up = Vector3::up();
};

/// The geometry of a path: its points, its length and positions by distance along it. A closed
/// path runs on from its last point back to its first (the first point is repeated as the last
/// way-point) and distances wrap around it; an open one clamps them to its ends.
class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::span<const Vector3> points, PathType type, int resolution, bool closed = false) {
    Assign(points, type, resolution, closed);
  }
  /// Rebuilds on new points, reusing its buffers.
  void Assign(std::span<const Vector3> points, PathType type, int resolution, bool closed = false);
  /// Total length in units (0 for fewer than two points), the closing segment included.
  float Length() const { return length_; }
  bool IsClosed() const { return closed_; }
  /// Distance along the path at way-point i.
  float WaypointDistance(int i) const { return waypointDistance_[static_cast<size_t>(i)]; }
  int WaypointCount() const { return static_cast<int>(points_.size()); }
  /// The point at `distance` along the path: clamped to its ends, or wrapped on a closed path;
  /// way-points are met exactly.
  Vector3 PointAtDistance(float distance) const;
  /// The way the path heads at `distance`, facing along it with `up` kept upright; identity on a
  /// path without length.
  Quaternion RotationAtDistance(float distance, Vector3 up = Vector3::up()) const;

 private:
  Vector3 Evaluate(double u) const;
  float Wrap(float distance) const;
  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  bool closed_ = false;
  std::vector<double> sampleU_;     // curve parameter (segment index + fraction) of each sample
  std::vector<float> sampleDist_;   // distance along the path at each sample
  std::vector<float> waypointDistance_;
  float length_ = 0.0f;
};

namespace Tweens {
/// World position along the points (relative: offsets from the start). The points are copied into
/// a recycled core: starting a walk costs no allocation once enough cores have been made.
Tween Path(Transform* t, std::span<const Vector3> points, float duration, PathOptions options = {});
Tween Path(Transform* t, std::initializer_list<Vector3> points, float duration, PathOptions options = {});
/// Local position along the points; the look-ahead sets the local rotation.
Tween LocalPath(Transform* t, std::span<const Vector3> points, float duration, PathOptions options = {});
Tween LocalPath(Transform* t, std::initializer_list<Vector3> points, float duration, PathOptions options = {});
}  // namespace Tweens

}  // namespace engine
