#pragma once
// The base of every obstacle and pedestrian of both boards: swipe-board placement, a looping movement
// path, the reaction to a car's hit (animator trigger by side, particle, timed tilt) and the contact
// interface road-grid cars report through.
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Effects.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "levels/ObstacleKinds.h"
#include "levels/SwipeLevel.h"

namespace Quazzle {
class CarObject;
class ObstacleManager;
}  // namespace Quazzle

namespace Vexlo {

class MovableController;

/// What a road-grid car can touch on the obstacle layer; callers pass their own motion negated.
class iObstacleCollition {
 public:
  virtual ~iObstacleCollition() = default;
  /// The car's collider touched the object.
  virtual void Collide(Quazzle::CarObject* movable, engine::Vector3 direction) = 0;
  /// The car's collider entered the object's trigger zone.
  virtual void Trigger(Quazzle::CarObject* movable, engine::Vector3 direction) = 0;
};

/// Plays the hit animation of the side that was hit.
class ObstacleCollisionAnimation : public engine::Component {
 public:
  static constexpr std::string_view collidedId = "Collided Trigger";
  static constexpr std::string_view collided90DegreesId = "Collided 90 Degrees Trigger";
  static constexpr std::string_view collided180DegreesId = "Collided 180 Degrees Trigger";
  static constexpr std::string_view collided270DegreesId = "Collided 270 Degrees Trigger";
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  /// The trigger of the axis the direction equals; none for another direction.
  void Collide(engine::Vector3 direction);
  /// The trigger name for a hit side in the obstacle's frame; empty off the four axes.
  static std::string_view TriggerFor(engine::Vector3 direction);
};

/// Plays the hit particle, turned toward the hit unless told not to.
class ObstacleCollisionParticle : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  bool changeRotation = true;
  engine::Vector3 initialRotation;

  void Awake() override;
  /// Turns the particle to rotation + initialRotation (when changeRotation) and plays it.
  void Collide(engine::Vector3 rotation);
};

class ObstacleController : public engine::Component, public iObstacleCollition {
 public:
  static constexpr std::string_view ConcreteFenceId = "ConcreteFence";
  static constexpr std::string_view BollardId = "Bollard";

  /// One step of the movement path.
  struct MovementData {
    engine::EaseType easeFunction = engine::EaseType::Linear;
    float duration = 1.0f;
    engine::Vector3 position;
    bool isInteractable = true;
    engine::EaseType EaseFunction() const { return easeFunction; }
    float Duration() const { return duration; }
    engine::Vector3 Position() const { return position; }
    bool IsInteractable() const { return isInteractable; }
  };

  /// The body the tilt turns.
  engine::Ref<engine::GameObject> collidablePart;
  engine::Ref<ObstacleCollisionAnimation> collisionAnimation;
  engine::Ref<ObstacleCollisionParticle> collisionParticle;
  /// The obstacle may move (for road-grid pedestrians: may walk).
  bool isMoving = false;
  /// The part the movement path moves.
  engine::Ref<engine::GameObject> movablePart;
  /// The collider each movement step switches.
  engine::Ref<engine::BoxCollider> blockingCollider;
  std::vector<MovementData> movementData;
  /// A hit reaction is running; further hits are ignored meanwhile.
  bool IsTilting = false;
  /// The placement record.
  Dravolin::ObstacleData Data;
  /// The road board's kind of this obstacle, whose rule cars and routes read; none for most.
  Quazzle::ObstacleKind Kind = Quazzle::kNoObstacle;
  /// Half the rotated footprint, set by the swipe placement.
  engine::Vector3 offset;

  engine::Vector3 Position() const { return transform()->position(); }
  void SetPosition(engine::Vector3 p) { transform()->SetPosition(p); }
  engine::Quaternion Rotation() const { return transform()->rotation(); }
  engine::Vector3 EulerAngles() const { return transform()->eulerAngles(); }
  void SetEulerAngles(engine::Vector3 e) { transform()->SetEulerAngles(e); }

  /// The road-car hit reaction (through the contact interface too).
  void Collide(Quazzle::CarObject* movable, engine::Vector3 direction) override;
  /// A road car entered the trigger zone; nothing by default.
  void Trigger(Quazzle::CarObject*, engine::Vector3) override {}
  /// Stops every routine and clears IsTilting.
  virtual void Disable();
  /// The road-grid placement; nothing by default.
  virtual void Init(const Dravolin::HumanData& obstacleData, Quazzle::ObstacleManager* obstacleManager);
  /// The movement path, looping while the component is enabled.
  engine::Routine Move();
  /// The tilt after a swipe car's hit.
  virtual engine::Routine Collision(MovableController* movable, float xRotation, float zRotation);
  /// The tilt after a road car's hit.
  virtual engine::Routine Collision(Quazzle::CarObject* movable, float xRotation, float zRotation);

  /// The swipe-board placement from an obstacle record; the record's angle is snapped in place.
  void Init(Dravolin::ObstacleData& obstacleData);
  /// The swipe-board hit reaction.
  void Collide(MovableController* movable, engine::Vector3 direction);
  /// True when the record's element is a concrete fence.
  bool IsConcreteFence() const;

  /// 90 for 90, 270, -90 and -270; 0 for every other angle.
  static int32_t SnapAngle(int32_t angle);
  /// The hit angle of a direction: x 1 -> 90, x -1 -> 270, z 1 -> 0, else 180.
  static float HitAngle(engine::Vector3 direction);

 protected:
  /// The tilt: each collision entry eases the body toward its target, then the body is restored.
  engine::Routine Tilt(float xRotation, float zRotation);
  /// True when no layer-8 collider overlaps the blocking collider's box placed at the world position.
  bool IsBlockingBoxFree(engine::Vector3 at) const;

 private:
  /// Shared by both hit forms: flags, animation, particle; gives the tilt's x and z rotations.
  engine::Vector2 React(engine::Vector3 direction);
};

}  // namespace Vexlo
