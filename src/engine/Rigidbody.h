#pragma once
// A minimal rigid body. Kinematic bodies move only where they are put (MovePosition, MoveRotation
// or their transform); dynamic bodies fly ballistically (semi-implicit Euler over the fixed step)
// under gravity, forces and impulses. Nothing resolves penetration or stacking: motion is cosmetic.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// How AddForce changes a dynamic body.
enum class ForceMode : uint8_t {
  Force,           // newtons, acting over the next step: dv = F / mass * dt
  Impulse,         // newton-seconds, at once: dv = J / mass
  VelocityChange,  // units/s, at once, ignoring mass
};

/// Per-axis freezes of a dynamic body's motion, on world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & 126u);
}
/// True when every flag of `flags` is set in c.
constexpr bool HasConstraint(RigidbodyConstraints c, RigidbodyConstraints flags) { return (c & flags) == flags; }

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;
  /// Pulled by Physics::gravity while dynamic and awake.
  bool useGravity = true;
  /// Kinematic bodies ignore forces and gravity; they still count as bodies for contacts.
  bool isKinematic = false;
  /// Off: the colliders of this body take part in no contact or trigger (queries still see them).
  bool detectCollisions = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  /// Upper bound of the angular speed, radians/s.
  float maxAngularVelocity = 7.0f;
  /// Mass-normalised kinetic energy (0.5 v^2 + 0.5 w^2) under which a body falls asleep after 0.4 s.
  float sleepThreshold = 0.005f;

  /// Kilograms (1 by default).
  float mass() const { return mass_; }
  /// Ignored (with a logged error) unless finite and above 0.
  void SetMass(float m);
  /// Linear velocity, units/s.
  Vector3 velocity() const { return velocity_; }
  /// Sets the velocity and wakes the body when it is not zero.
  void SetVelocity(Vector3 v);
  /// Angular velocity, radians/s about world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  /// Sets the angular velocity (bounded by maxAngularVelocity) and wakes the body when it is not zero.
  void SetAngularVelocity(Vector3 w);

  /// The body's world position (its transform's).
  Vector3 position() const;
  /// Moves the body there at once (a teleport).
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  /// The body reaches p at the next physics step (the last call of the step wins).
  void MovePosition(Vector3 p);
  /// The body turns to q at the next physics step.
  void MoveRotation(Quaternion q);

  /// Adds a force, impulse or velocity change through the centre of mass; kinematic bodies ignore it.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// As AddForce, applied at a world point: the lever arm from the centre of mass also spins the body.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// The centre of the attached colliders' world bounds; the body's position when it has none.
  Vector3 worldCenterOfMass() const;

  /// A sleeping body is not integrated. A body that gravity can move (gravity on, a free axis
  /// along it) wakes at the next step.
  bool IsSleeping() const { return sleeping_; }
  /// Stops the body: velocities zero, asleep.
  void Sleep();
  void WakeUp();

  /// Joins the physics world.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  friend class PhysicsWorld;
  /// One physics step of dt seconds: pending moves, then (dynamic) integration, then sleep and motion bookkeeping.
  void Step(float dt);
  void Integrate(float dt);
  /// True when gravity pulls along an axis that is not frozen.
  bool GravityMoves() const;
  /// Angular velocity change from a torque (or torque impulse), through the body's inertia.
  Vector3 AngularChange(Vector3 torque) const;
  void ClampAngular();

  float mass_ = 1.0f;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 pendingForce_;         // newtons to act over the next step
  Vector3 pendingAngularForce_;  // angular velocity change per second, from forces at points
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  bool sleeping_ = false;
  float restTime_ = 0.0f;  // seconds spent under the sleep threshold
  bool hasStepPosition_ = false;
  Vector3 stepPosition_;  // world position at the end of the previous step
  Vector3 stepVelocity_;  // displacement over the last step / step time
  bool inWorld_ = false;
};

}  // namespace engine
