#pragma once
// The skid marks a car leaves at a sharp corner of its route: one pair per corner, drawn while
// the car passes near the corner, then faded out and removed.
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"

namespace Quazzle {

class CarObject;

/// One mark (a wheel's trail).
class SkidMarks : public engine::Component {
 public:
  /// The car among the parents, and the body on its collider object.
  engine::Ref<CarObject> _carObject;
  engine::Ref<engine::Rigidbody> _car;
  /// The car's rotation when the mark was made.
  engine::Quaternion _carRotation;
  /// The ribbon the wheel leaves.
  engine::Ref<engine::TrailRenderer> _trail;
  /// Set up for a corner.
  bool canBeUsing = false;
  /// The corner it marks.
  engine::Vector3 targetTurnPoint;

  /// Finds its car and its trail, and starts with the emission off.
  void Awake() override;
  /// Switches the mark's emission on or off.
  void SetEmitting(bool on);
};

/// The pair of marks of one corner.
class SkidmarksController : public engine::Component {
 public:
  /// Within this distance of its corner the car draws the marks.
  static constexpr float kDrawDistance = 0.5f;
  /// Seconds after leaving the corner before the fade, and the fade's length.
  static constexpr float kFadeDelay = 1.0f, kFadeSeconds = 1.0f;

  /// The two wheels' marks.
  engine::Ref<SkidMarks> _leftSkidmark, _rightSkidmark;
  /// The car among the parents.
  engine::Ref<CarObject> _carObject;
  /// The body on the car's collider object.
  engine::Ref<engine::Rigidbody> _car;
  /// The corner it marks.
  engine::Vector3 _targetTurnPoint;
  /// The marks are being drawn.
  bool isSteering = false;

  /// Finds its car among the parents.
  void Awake() override;
  /// The corner to mark; both marks may be used.
  void SetUp(engine::Vector3 turnPoint);
  /// Both marks fade to alpha 0 in 1 s, then the object is destroyed.
  void FadeOut();
  /// After every frame's updates: draws near the corner while the car drives forward.
  void LateUpdate() override;

 private:
  void SetEmitting(bool on);
};

}  // namespace Quazzle
