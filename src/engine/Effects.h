#pragma once
// Particle effects and trails. Headless they keep their play state and, for trails, the points
// a trail would be drawn through.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  /// Starts playing each time the component is enabled.
  bool playOnAwake = true;

  /// Starts emitting; withChildren also plays every particle system on active descendants.
  void Play(bool withChildren = true);
  /// Stops emitting; particles already out fade on their own unless the behaviour clears them.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  /// Removes the particles already out, without changing whether it plays.
  void Clear(bool withChildren = true);
  /// Between Play and Stop.
  bool isPlaying() const { return playing_; }
  /// Emitting new particles; the same as playing here.
  bool isEmitting() const { return playing_; }
  /// Playing, or particles still out after a stop that did not clear them.
  bool IsAlive() const { return playing_ || particlesOut_; }

  /// Plays when playOnAwake is set.
  void OnEnable() override;

 private:
  template <class F>
  void ForTree(bool withChildren, F&& f);
  bool playing_ = false;
  bool particlesOut_ = false;
};

class TrailRenderer : public Renderer {
 public:
  /// Whether moving the object adds points.
  bool emitting = true;
  /// Seconds of game time a point lives.
  float time = 5.0f;
  /// World distance the object must move before a new point is added.
  float minVertexDistance = 0.1f;

  /// Removes every point.
  void Clear() { points_.clear(); }
  /// Points the trail runs through.
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// World position of point i, oldest first (0 <= i < positionCount()).
  Vector3 GetPosition(int i) const { return points_[static_cast<size_t>(i)].position; }

  /// Drops points older than `time` and adds the object's position when it moved far enough.
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace engine
