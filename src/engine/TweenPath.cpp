#include "engine/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/TweenPool.h"

namespace engine {

void TweenPath::Assign(std::span<const Vector3> points, PathType type, int resolution, bool closed) {
  points_.assign(points.begin(), points.end());
  closed_ = closed && points_.size() >= 2;
  if (closed_) points_.push_back(points_.front());
  type_ = type;
  sampleU_.clear();
  sampleDist_.clear();
  length_ = 0.0f;
  const size_t n = points_.size();
  waypointDistance_.assign(n, 0.0f);
  if (n == 0) return;
  const int samples = type == PathType::Linear ? 1 : std::max(1, resolution);
  // Every walk and drive builds one: two buffers of their final size, not a doubling chain each.
  const size_t count = 1 + (n - 1) * static_cast<size_t>(samples);
  sampleU_.reserve(count);
  sampleDist_.reserve(count);
  sampleU_.push_back(0.0);
  sampleDist_.push_back(0.0f);
  Vector3 previous = points_[0];
  double total = 0.0;
  for (size_t seg = 0; seg + 1 < n; ++seg) {
    for (int k = 1; k <= samples; ++k) {
      double u = static_cast<double>(seg) + static_cast<double>(k) / samples;
      Vector3 p = Evaluate(u);
      total += Vector3::Distance(previous, p);
      previous = p;
      sampleU_.push_back(u);
      sampleDist_.push_back(static_cast<float>(total));
    }
    waypointDistance_[seg + 1] = static_cast<float>(total);
  }
  length_ = static_cast<float>(total);
}

Vector3 TweenPath::Evaluate(double u) const {
  const int n = static_cast<int>(points_.size());
  if (n == 1) return points_[0];
  int seg = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
  double f = u - seg;
  // Way-points exactly, not through the cubic's rounding.
  if (f <= 0.0) return points_[static_cast<size_t>(seg)];
  if (f >= 1.0) return points_[static_cast<size_t>(seg + 1)];
  const Vector3 p1 = points_[static_cast<size_t>(seg)];
  const Vector3 p2 = points_[static_cast<size_t>(seg + 1)];
  const float t = static_cast<float>(f);
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
  // Beyond the ends the neighbour is mirrored, so the curve leaves and arrives along its end segments;
  // a closed path takes its neighbours across the seam, so it joins itself smoothly.
  const size_t last = static_cast<size_t>(n - 1);
  const Vector3 p0 = seg > 0 ? points_[static_cast<size_t>(seg - 1)] : closed_ ? points_[last - 1] : p1 * 2.0f - p2;
  const Vector3 p3 = seg + 2 < n ? points_[static_cast<size_t>(seg + 2)] : closed_ ? points_[1] : p2 * 2.0f - p1;
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

float TweenPath::Wrap(float distance) const {
  if (!closed_ || length_ <= 0.0f) return distance;
  const float d = std::fmod(distance, length_);
  return d < 0.0f ? d + length_ : d;
}

Vector3 TweenPath::PointAtDistance(float distance) const {
  if (points_.empty()) return {};
  distance = Wrap(distance);
  if (sampleDist_.size() < 2 || distance <= 0.0f) return points_.front();
  if (distance >= length_) return points_.back();
  auto above = std::upper_bound(sampleDist_.begin(), sampleDist_.end(), distance);
  size_t j = static_cast<size_t>(above - sampleDist_.begin()) - 1;
  float span = sampleDist_[j + 1] - sampleDist_[j];
  double f = span > 0.0f ? (distance - sampleDist_[j]) / span : 0.0;
  return Evaluate(sampleU_[j] + (sampleU_[j + 1] - sampleU_[j]) * f);
}

Quaternion TweenPath::RotationAtDistance(float distance, Vector3 up) const {
  if (length_ <= 0.0f) return Quaternion::identity();
  // A short chord around the point: on a closed path it straddles the seam, an open one keeps it inside.
  const float step = std::min(0.05f, length_ * 0.01f);
  float behind = distance - step, ahead = distance + step;
  if (!closed_) {
    distance = std::clamp(distance, 0.0f, length_);
    behind = std::max(0.0f, distance - step);
    ahead = std::min(length_, distance + step);
  }
  const Vector3 dir = PointAtDistance(ahead) - PointAtDistance(behind);
  if (dir.SqrMagnitude() <= 1e-12f) return Quaternion::identity();
  return Quaternion::LookRotation(dir, up);
}

namespace {

class PathTween final : public TweenCore {
 public:
  Ref<Transform> transform;
  bool local = false;
  /// The points given; from the first play on, the start point first.
  std::vector<Vector3> input;
  PathOptions options;

 protected:
  void Startup() override {
    Vector3 start = Read();
    // The start joins the given points in place, so a recycled core reuses its buffer.
    input.insert(input.begin(), start);
    if (relative)
      for (size_t i = 1; i < input.size(); ++i) input[i] = start + input[i];
    path_.Assign(input, options.type, options.resolution);
  }
  float Distance() const override { return path_.Length(); }
  void Apply(int loop, float t) override {
    if (!transform || path_.WaypointCount() == 0) return;
    const float percent = std::clamp(Progress(loop, t), 0.0f, 1.0f);
    const float distance = percent * path_.Length();
    const Vector3 onPath = path_.PointAtDistance(distance);
    Vector3 offset;
    if (loopType == LoopType::Incremental)
      offset = (path_.PointAtDistance(path_.Length()) - path_.PointAtDistance(0.0f)) * static_cast<float>(loop);
    Write(onPath + offset);
    if (options.mode == PathMode::Full3D && options.lookAhead >= 0.0f) Orient(percent, onPath);
    Waypoints(loop, distance);
  }

 private:
  Vector3 Read() const {
    if (!transform) return {};
    return local ? transform->localPosition() : transform->position();
  }
  void Write(Vector3 p) const { local ? transform->SetLocalPosition(p) : transform->SetPosition(p); }

  void Orient(float percent, Vector3 onPath) const {
    const float length = path_.Length();
    const float ahead = percent + options.lookAhead;
    // Past the end, keep facing the way the path arrives.
    Vector3 dir = ahead <= 1.0f ? path_.PointAtDistance(ahead * length) - onPath
                                : path_.PointAtDistance(length) -
                                      path_.PointAtDistance(std::max(0.0f, 1.0f - options.lookAhead) * length);
    if (dir.SqrMagnitude() < 1e-10f) return;
    Quaternion q = Quaternion::LookRotation(dir, options.up);
    local ? transform->SetLocalRotation(q) : transform->SetRotation(q);
  }

  // Reports the way-points passed since the last apply, in the order of travel.
  void Waypoints(int loop, float distance) {
    if (loop != previousLoop_ && loopType != LoopType::Yoyo)
      previousDistance_ = backwards_ ? path_.Length() + 1.0f : -1.0f;
    previousLoop_ = loop;
    const float from = previousDistance_;
    // After a quiet jump to the start, way-point 0 is reported again when play resumes.
    previousDistance_ = quiet_ && distance <= 0.0f ? -1.0f : distance;
    if (quiet_ || !onWaypointChange) return;
    const int n = path_.WaypointCount();
    if (distance > from) {
      for (int i = 0; i < n && !killed; ++i) {
        float w = path_.WaypointDistance(i);
        if (from < w && w <= distance) onWaypointChange(i);
      }
    } else if (distance < from) {
      for (int i = n - 1; i >= 0 && !killed; --i) {
        float w = path_.WaypointDistance(i);
        if (distance <= w && w < from) onWaypointChange(i);
      }
    }
  }

  TweenPath path_;
  int previousLoop_ = 0;
  float previousDistance_ = -1.0f;
};

Tween MakePath(Transform* t, std::span<const Vector3> points, float duration, PathOptions options, bool local) {
  auto core = NewRecycledCore<PathTween>();
  core->transform = t;
  core->local = local;
  core->input.reserve(points.size() + 1);  // room for the start, added when it first plays
  core->input.assign(points.begin(), points.end());
  core->options = options;
  core->duration = duration > 0.0f ? duration : 0.0f;
  // A null transform is a dead target: the tween is dropped at its first update.
  core->hasTarget = true;
  core->target = t;
  return Tween::Start(core);
}
}  // namespace

namespace Tweens {
Tween Path(Transform* t, std::span<const Vector3> points, float duration, PathOptions options) {
  return MakePath(t, points, duration, options, false);
}
Tween Path(Transform* t, std::initializer_list<Vector3> points, float duration, PathOptions options) {
  return MakePath(t, {points.begin(), points.size()}, duration, options, false);
}
Tween LocalPath(Transform* t, std::span<const Vector3> points, float duration, PathOptions options) {
  return MakePath(t, points, duration, options, true);
}
Tween LocalPath(Transform* t, std::initializer_list<Vector3> points, float duration, PathOptions options) {
  return MakePath(t, {points.begin(), points.size()}, duration, options, true);
}
}  // namespace Tweens

}  // namespace engine
