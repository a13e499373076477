#pragma once
// The road-grid pedestrian: walks its crossing cell by cell, back and forth, turns back at a taken
// cell, can be hit only while on a crossing, and wears the selected pedestrian skin.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"
#include "game/ObstacleController.h"

namespace Quazzle {

class CarObject;
class ObstacleManager;

/// Sits on every pedestrian skin and names the animator to drive.
class HumanSkinLinkerQZ : public engine::Component {
 public:
  engine::Ref<engine::Animator> SkinAnimator;
};

class HumanControllerQZ : public Vexlo::ObstacleController {
 public:
  enum class HumanState : int32_t { Idle = 0, HitCar = 1 };
  /// The idle pause after each cell, unless the skin is a robot.
  static constexpr float kIdleDuration = 0.4f;

  engine::Ref<engine::Animator> animator;
  /// The grid place's position offset.
  float PosOffset = 0.5f;
  float _idleDuration = kIdleDuration;
  /// The holder of the skin; the skin is its first child.
  engine::Ref<engine::GameObject> _skinContain;
  bool isPaused = false;
  ObstacleManager* _obstacleController = nullptr;
  /// The pedestrian's own rigid body, looked up when it is created.
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<CarObject> _carHit;
  engine::Vector3 _curSkinSize{0.6f, 0.6f, 0.6f};
  bool _canBeHit = false;
  HumanState _humanState = HumanState::Idle;

  bool CanBeHit() const { return _canBeHit; }
  HumanState State() const { return _humanState; }
  /// The walk points.
  const std::vector<MovementData>& Path() const { return movementData; }

  void Awake() override;
  /// Places the pedestrian on its first walk cell and starts walking.
  void Init(const Dravolin::HumanData& obstacleData, ObstacleManager* obstacleManager) override;
  /// The skin: instantiated under the holder at scale 0, shown later at sizeOffset.
  void UpdateHumanSkin(const std::string& humanSkin, engine::Vector3 posOffset, engine::Vector3 rosOffset,
                       engine::Vector3 sizeOffset);
  /// No idle pause for the robot kind.
  void SetIdleDurationByCurrentType();
  void StartMoving() {
    isMoving = true;
    isPaused = false;
  }
  void StopMoving() {
    isMoving = false;
    isPaused = true;
  }
  void PlayAnimShow();
  void PlayAnimHide();
  /// The car that knocked it over, while it lies knocked over.
  CarObject* GetCarHit() const;
  /// Back on its feet and walking.
  void Reset();
  /// True frees the body's vertical position only (x, z and every rotation stay frozen) and stops its
  /// collisions, so it falls through the ground; false freezes position and rotation entirely.
  void SetFallInBlackHole(bool state);
  /// True when a point of its walk has exactly the target's x and z.
  bool IsOnHumanPath(engine::Vector3 target) const;
  /// The hit cry of the selected pedestrian kind.
  void PlayAudioHitting();
  /// Knocked over: the car is thrown back, the cry, the shakes, then the body restored.
  engine::Routine Collision(CarObject* movable, float xRotation, float zRotation) override;
  /// The walk from a start index, forward or back.
  engine::Routine MoveRoutine(int32_t startIndex, bool reverse);
  /// True when a standing car, or a collider of layer 8 that is not the road-grid car spawner's,
  /// stands in the step's box.
  bool WillHitSomething(engine::Vector3 point) const;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::RoutineHandle moveCorou;
  /// Turns the pedestrian toward the point over the duration.
  void LookAt(engine::Vector3 point, float duration);
  void SetMoveAnimation(bool moving);
};

}  // namespace Quazzle
