#pragma once
// The tumble of a car body knocked by a pedestrian: thrown up and back, then falling, then frozen.
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"

namespace Quazzle {

class CarPhysic : public engine::Component {
 public:
  /// The throw: back along the motion, and up.
  static constexpr float kKnockBack = 5.0f, kKnockUp = 12.0f, kKnockSide = 7.0f;
  /// The body ignores contacts this long after the knock.
  static constexpr float kNoContactSeconds = 0.75f;
  /// Seconds before gravity and the loss, and of the fall before the body freezes.
  static constexpr float kLoseDelay = 0.1f, kFallSeconds = 2.0f;

  /// The body that tumbles.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// The car's collider; the knock hits the point of its bounds nearest to the contact.
  engine::Ref<engine::BoxCollider> _boxCollider;
  /// The body's local rotation when created.
  engine::Quaternion _initRotation;

  /// Remembers the body's local rotation.
  void Awake() override;
  /// Knocks the body from the contact point along the car's motion; the pedestrian-hit loss follows 0.1 s later.
  void PlayHitEffect(engine::Vector3 contactPoint, engine::Vector3 movementDirection);
  /// Freezes all motion and rotation, gravity off.
  void ResetRigidbody();
  /// The body back in place and at rest, contacts and the car's collider on.
  void ResetDefault();

 private:
  engine::Routine Knock(engine::Vector3 contactPoint, engine::Vector3 movementDirection);
};

}  // namespace Quazzle
