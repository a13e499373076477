/*
 * Keeps the play flags of particle systems and the ageing list of positions behind a trail,
 * without drawing either.
 */
#include "engine/Effects.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  // This system always; descendants only while their objects are active.
  f(*this);
  if (!withChildren) return;
  // The walk starts at the children, so this system isn't visited twice.
  for (auto& child : gameObject()->children())
    for (ParticleSystem* p : child->GetComponentsInChildren<ParticleSystem>()) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    p.playing_ = true;
    p.particlesOut_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.particlesOut_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.particlesOut_ = false; });
}

void ParticleSystem::OnEnable() {
  // Only this system is started, so a child with playOnAwake off stays stopped.
  if (playOnAwake) Play(false);
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time;
  // Points are stored in birth order, so the expired ones form a prefix: with time 5 at now 12,
  // one born at 6 goes and one born at 7.5 stays.
  const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  const Vector3 here = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

}  // namespace engine
