#include "engine/Rigidbody.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Seconds a body must stay under the sleep threshold before it falls asleep (a little less than
// 0.4 s so that 24 steps of 1/60 s reach it despite rounding).
constexpr float kRestBeforeSleep = 0.3999f;

// The solid bounds of the body's non-trigger colliders; false when it has none.
bool MassBounds(const Rigidbody* body, Bounds& out) {
  bool any = false;
  for (Collider* c : PhysicsWorld::CollidersOf(body)) {
    if (c->isTrigger) continue;
    Bounds b = c->bounds();
    if (any) out.Encapsulate(b);
    else out = b;
    any = true;
  }
  return any;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (inWorld_) PhysicsWorld::Remove(this);
}

void Rigidbody::SetMass(float m) {
  if (!std::isfinite(m) || !(m > 0.0f)) {
    Log::Error("Rigidbody mass must be finite and above 0 on " + name());
    return;
  }
  mass_ = m;
}

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (v != Vector3::zero()) WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  ClampAngular();
  if (w != Vector3::zero()) WakeUp();
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(Vector3 p) {
  transform()->SetPosition(p);
  // A teleport is no motion: it must not show up as relative velocity.
  stepPosition_ = transform()->position();
}

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(Vector3 p) {
  movePosition_ = p;
  hasMovePosition_ = true;
  WakeUp();
}

void Rigidbody::MoveRotation(Quaternion q) {
  moveRotation_ = q;
  hasMoveRotation_ = true;
  WakeUp();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
  WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (isKinematic) return;
  AddForce(force, mode);
  // A velocity change at a point spins the body as the impulse that would cause it.
  Vector3 f = mode == ForceMode::VelocityChange ? force * mass_ : force;
  Vector3 dw = AngularChange(Vector3::Cross(position - worldCenterOfMass(), f));
  if (mode == ForceMode::Force) pendingAngularForce_ += dw;
  else angularVelocity_ += dw;
  ClampAngular();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  Bounds b;
  return MassBounds(this, b) ? b.center : position();
}

// Inverse inertia of a solid box filling the colliders' bounds (a unit cube without colliders).
Vector3 Rigidbody::AngularChange(Vector3 torque) const {
  Bounds b;
  Vector3 s = MassBounds(this, b) ? b.size() : Vector3::one();
  Vector3 inertia{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y};
  inertia *= mass_ / 12.0f;
  Vector3 out;
  // A flat body has no inertia about its thin axes; it does not spin about them.
  for (int k = 0; k < 3; ++k) out[k] = inertia[k] > 1e-9f ? torque[k] / inertia[k] : 0.0f;
  return out;
}

void Rigidbody::ClampAngular() {
  float w = angularVelocity_.Magnitude();
  float top = std::fmax(maxAngularVelocity, 0.0f);
  if (w > top) angularVelocity_ = angularVelocity_ * (top / w);
}

void Rigidbody::Sleep() {
  velocity_ = angularVelocity_ = pendingForce_ = pendingAngularForce_ = Vector3::zero();
  sleeping_ = true;
  restTime_ = 0.0f;
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  restTime_ = 0.0f;
}

bool Rigidbody::GravityMoves() const {
  if (!useGravity) return false;
  const Vector3 g = Physics::gravity;
  return (g.x != 0.0f && !HasConstraint(constraints, RigidbodyConstraints::FreezePositionX)) ||
         (g.y != 0.0f && !HasConstraint(constraints, RigidbodyConstraints::FreezePositionY)) ||
         (g.z != 0.0f && !HasConstraint(constraints, RigidbodyConstraints::FreezePositionZ));
}

void Rigidbody::Step(float dt) {
  Transform* t = transform();
  if (hasMovePosition_) t->SetPosition(movePosition_);
  if (hasMoveRotation_) t->SetRotation(moveRotation_);
  hasMovePosition_ = hasMoveRotation_ = false;
  if (!isKinematic) Integrate(dt);
  Vector3 p = t->position();
  stepVelocity_ = hasStepPosition_ ? (p - stepPosition_) / dt : Vector3::zero();
  stepPosition_ = p;
  hasStepPosition_ = true;
}

void Rigidbody::Integrate(float dt) {
  const bool gravityMoves = GravityMoves();
  if (sleeping_) {
    if (!gravityMoves) return;
    WakeUp();
  }
  // Semi-implicit Euler: velocities first, then the pose from the new velocities.
  if (useGravity) velocity_ += Physics::gravity * dt;
  velocity_ += pendingForce_ * (dt / mass_);
  angularVelocity_ += pendingAngularForce_ * dt;
  pendingForce_ = pendingAngularForce_ = Vector3::zero();
  const RigidbodyConstraints c = constraints;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) velocity_.x = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) velocity_.y = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) velocity_.z = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) angularVelocity_.x = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) angularVelocity_.y = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) angularVelocity_.z = 0.0f;
  ClampAngular();

  Transform* t = transform();
  if (velocity_ != Vector3::zero()) t->SetPosition(t->position() + velocity_ * dt);
  float w = angularVelocity_.Magnitude();
  if (w > 0.0f)
    t->SetRotation(Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity_ / w) * t->rotation());

  float energy = 0.5f * (velocity_.SqrMagnitude() + angularVelocity_.SqrMagnitude());
  if (gravityMoves || energy >= sleepThreshold) {
    restTime_ = 0.0f;
    return;
  }
  restTime_ += dt;
  if (restTime_ >= kRestBeforeSleep) Sleep();
}

void Rigidbody::OnEnable() { PhysicsWorld::Add(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Remove(this); }

}  // namespace engine
