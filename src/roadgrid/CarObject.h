#pragma once
// The road-grid car: its record and id from the spawner, the tap that plans its route, charges the
// move, frees its cells and drives the route as one path in the physics step, the exit through a
// checkpoint and off the screen, the play-back to its start, and the way back to its start cell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "levels/GridSystem.h"
#include "levels/LevelConfig.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "roadgrid/CarDirectionUI.h"
#include "roadgrid/CarHitSide.h"
#include "roadgrid/CarPhysic.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/CarTrail.h"
#include "roadgrid/Skidmarks.h"
#include "roadgrid/SpeedUpEffect.h"
#include "roadgrid/MapController.h"

namespace Quazzle {

/// The base of every board car: its id, which hint hands are matched by.
class MovableObjectBase : public engine::Component {
 public:
  std::string _id;
  Cell _gridPos;
  /// The car's id ("car_1" for the first car spawned).
  const std::string& ID() const { return _id; }
};

class CarObject : public MovableObjectBase {
 public:
  enum class CarMoveStatus : int32_t { Idle = 0, MoveStraight = 1, MoveBack = 2, IdleHit = 3, HitHuman = 4, Broken = 5 };
  using eCarDirectionOnScreen = Quazzle::eCarDirectionOnScreen;
  using eHitDirection = Quazzle::eHitDirection;
  /// A press (the hit car squashed) is drawn below this share of hits between two short cars.
  static constexpr float kPressChance = 0.2f;

  /// Length in cells (template): 2 or 3; it picks the drive's duration factors.
  int32_t _size = 2;
  /// The body renderer (template).
  engine::Ref<CarSkinColorRender> _carSkinColorRender;
  /// The collider that touches the board and that a tap's ray finds (template).
  engine::Ref<engine::BoxCollider> boxCollider;
  /// The idle bob (template; may be absent).
  engine::Ref<engine::Animator> _animation;
  /// The arrow above the car (template).
  engine::Ref<CarDirectionUI> _carDirectionUI;
  /// The tumble of a knock (template).
  engine::Ref<CarPhysic> _carPhysic;
  /// The speed-up flames (template; may be absent).
  engine::Ref<SpeedUpEffect> _speedUpEffect;
  /// The contact burst and the crash smoke (template).
  engine::Ref<engine::ParticleSystem> hitParticle, smokeParticle;
  /// Plays its "Play" state when the car is hit (template).
  engine::Ref<engine::Animator> armAnimator;
  /// The body's own collider, off until a bump hangs the body on its pivot.
  engine::Ref<engine::BoxCollider> _CarSkinBox;
  /// The pivot the body hangs on while a bump tilts it (template).
  engine::Ref<engine::Transform> transHitParent;
  /// The body container the bumps slide; the body itself when the template names none.
  engine::Ref<engine::Transform> _skinContain;
  /// Where this car was last hit.
  eHitDirection curHitDirection = eHitDirection::None;
  /// The trail; found among the children when missing.
  engine::Ref<TrailController> Trail;
  /// The children were searched for the trail, or the template made none: a car's trail comes
  /// with its template, so one search is enough.
  bool trailSought = false;
  /// The template of one corner's pair of skid marks, and the pairs made for this car.
  std::string SkidmarkTrailObject;
  std::vector<engine::Ref<SkidmarksController>> _skidMarks;
  LevelConfig::eCarType CarType = LevelConfig::eCarType::Standard;
  /// The record's cell.
  Cell GridPos;
  /// CarIdx of the car the current route hits; -1 for none.
  int32_t CarIdHit = -1;
  /// The result of the current route.
  GridSystem::PathResult PathResult = GridSystem::PathResult::Success;
  /// Where its body was hit.
  engine::Vector3 hitPos;
  /// A pedestrian knocked it.
  bool isHitByGrandma = false;
  /// Off the grid after a Success route; counts as gone for the win.
  bool IsRemoved = false;
  /// The tap that removed it emptied the board.
  bool IsLastCarOnMap = false;
  /// The drive has had its one car or boulder contact; the car shakes from a hit; it crosses a light.
  bool IsHitCollision = false, isHited = false, isGoingThroughTrafficLight = false;
  /// Run with this car when it has left the real map (the spawner's win check).
  std::function<void(CarObject*)> ActionMoveOutOfRealMap;
  /// The current route in world positions, its point count and last point.
  std::vector<engine::Vector3> pathMove;
  int32_t _pathLenght = 0;
  engine::Vector3 pathEnd;
  /// The corner points that got skid marks, one per sharp corner of each tap's route, never reused.
  std::vector<engine::Vector3> skidCornerPoints;
  /// The car's motion over the last frame; it points the way the nose points, also on the way back.
  engine::Vector3 _movementDirection;

  /// Length in cells.
  int32_t Size() const { return _size; }
  /// The car's record; CarIdx is its spawn index.
  const CarConfig& GetCarConfig() const { return _carConfig; }
  /// The spawn index, from 0.
  int32_t CarIdx() const { return _carConfig.CarIdx; }
  /// The move state.
  CarMoveStatus CarStatus() const { return _carMoveStatus; }
  /// Sets the move state; the hit handling moves a car to HitHuman, MoveBack and back to Idle.
  void SetCarStatus(CarMoveStatus status) { _carMoveStatus = status; }
  /// The body renderer, or null.
  CarSkinColorRender* GetCarSkinColorRender() const { return _carSkinColorRender.Get(); }
  /// The collider a tap's ray hits.
  engine::BoxCollider* TapCollider() const { return boxCollider.Get(); }
  /// Seconds the current route's drive takes (0 before a tap or for a HitWall-free size).
  float MoveDuration() const { return _moveDuration; }
  /// A drive has started and not been ended by a play-back.
  bool IsStartMove() const { return _isStartMove; }
  /// The drive of the current route; kept once complete so that it can play backwards.
  const engine::Tween& TweenMove() const { return _tweenMove; }
  /// Entered an exit checkpoint: the screen-exit test runs every frame.
  bool CanCheckOutOfScreen() const { return _CanCheckOutOfScreen; }
  /// The play-back to the start runs.
  bool IsPlayingBack() const { return _isPlayingBack; }
  /// The side a leaving car has left the screen by, from its viewport point; bottom and top first.
  static CarExitSide ExitSideAt(engine::Vector3 viewport);
  /// The unit axis nearest to the car's motion, as the obstacles' hit-side test expects.
  engine::Vector3 AxisOfMotion() const;
  /// What an obstacle is handed on a contact or zone entry: that axis negated, the side it is hit from.
  engine::Vector3 ObstacleHitDirection() const { return AxisOfMotion() * -1.0f; }
  /// World Euler angles in degrees.
  engine::Vector3 Euler() const { return transform()->eulerAngles(); }

  /// Once, right after spawning: id, record, rotation, colour, cell and the start pose.
  virtual void SetCarConfig(const CarConfig& carConfig, engine::Quaternion rotate, const std::string& id);
  /// The tap: refused while a bump plays, once removed, while the black hole chooses, before the
  /// level is ready or outside the road-grid scene; else the grid's answer to the tap (route, result,
  /// cells freed), the move charge and the win check, and the drive that shows it.
  virtual void StartMove();
  /// Its record's cells become road in the level's grid.
  virtual void RemoveFromGrid();
  /// Drives the route backwards at 2.5 times the speed, then stands Idle at its start as configured.
  virtual void PlayBack();
  /// Trigger zones on the obstacle layer while moving: lights, boulders, exit checkpoints, obstacles.
  void OnTriggerEnter(engine::Collider& other) override;
  /// Leaving an exit checkpoint's zone once off the grid hands the car to the spawner.
  void OnTriggerExit(engine::Collider& other) override;
  /// The contact hook: pedestrians on the route, the boulder of a HitBoulder route, other obstacles,
  /// the car this drive was sent to hit, and the chain contacts of a shaking car.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Being hit by collidingCar: this car shakes by the side it was hit on while the hitter bumps.
  virtual engine::Routine Collide(engine::Collision collision, CarObject* collidingCar);
  /// The hitting car's bumps; each ends in the play-back (or the one-hit loss) and then actionCompleted.
  void PlayAnimHitNormal(engine::Vector3 skidValue, engine::Vector3 wheelieValue, float delayTime,
                         std::function<void()> actionCompleted = {});
  void PlayAnimHitWheelieOnly(engine::Vector3 wheelieValue, float delayTime, std::function<void()> actionCompleted = {});
  void PlayAnimHitPress(engine::Vector3 skidValue, engine::Vector3 wheelieValue, engine::Vector3 wheelieValueForce,
                        float delayTime, std::function<void()> actionCompleted = {});
  /// This shaking car touched idle car carHit: that car shakes by the chain table's side.
  void StartMultiHitCar(CarObject* carHit);
  /// The chain shake of this car by hitDirection; actionCompleted runs at its end (at once for None).
  engine::Routine ListenMultiHitCar(eHitDirection hitDirection, std::function<void()> actionCompleted);
  /// Boss levels with the "LoseOnCarHit" rule on: the first car crash loses.
  static bool IsOneHitModeActive();
  /// The one-hit loss: the smoke, the camera on it, then GameOver(HitCar).
  void DetectLoseForOneHitCar();
  /// The hit burst at the contact points' mean, 0.45 lower, looking at target.
  void PlayHitParticle(const engine::Collision& collision, engine::Transform* target);
  /// Shows and plays the smoke.
  void PlaySmokeParticle();
  /// Releases the bump lock of the scene's spawner.
  void HandleAnimHitCompleted();
  /// A bump is over: the one-hit loss (when oneHitTest and the rule holds) or the play-back.
  void EndBump(bool oneHitTest);
  /// The side of this car that car m drives into.
  eHitDirection CalculateHitTargetOnCar(const CarObject& m) const;
  /// The running bump or being-hit sequence.
  const engine::Tween& SeqCarHitAnim() const { return _seqCarHitAnim; }
  /// Its facing on the screen from its exact world yaw: 90 Right, 180 Down, 270 Left, else Top.
  virtual eCarDirectionOnScreen FindCarDirectionOnScreen() const;
  /// Back to its start cell and Idle (the revives); with no move left past the move-count level, one move.
  virtual void Reset();

  /// Finds the trail and switches the body's own collider off.
  void Awake() override;
  /// Every frame: the screen-exit test, then it turns to face its motion.
  void Update() override;
  void OnDestroy() override;
  /// The boulder bump: the drive stays paused, the body tips forward and rights itself, then the play-back.
  void PlayAnimHitBoulderObstacle();
  /// What a tap would do now, changing nothing: the route and its result.
  GridSystem::Tap PlanRoute() const;
  /// Frees its cells, then destroys its object.
  void Destroy();
  /// Knocked by a pedestrian at the hit position: the drive pauses and the body tumbles.
  void HitGranny(engine::Vector3 position);
  /// Makes the car's collider a trigger or a solid collider.
  void SetBoxColliderTrigger(bool state) {
    if (boxCollider) boxCollider->isTrigger = state;
  }
  /// Sets the arrow to a turn route.
  void SetDirectionCar(int32_t direction) {
    if (_carDirectionUI) _carDirectionUI->SetDirection(direction);
  }
  /// A hint hand of the HUD pool is in use for this car's id.
  bool IsHint() const;
  /// The idle bob plays, when the car has one.
  void StartIdleAnim();
  /// The idle bob stops and the car scales back to 1 over 0.05 s.
  void StopIdleAnim();
  /// The replay farewell: the body swells to 1.2, then shrinks away and the car is destroyed.
  void HideBounceThenDisable();

 protected:
  CarConfig _carConfig;
  CarMoveStatus _carMoveStatus = CarMoveStatus::Idle;
  engine::Quaternion _initRotation;
  engine::Vector3 _startPos, _curPos;
  bool _isStartMove = false;
  bool _CanCheckOutOfScreen = false;
  bool _isPlayingBack = false;
  /// It has left the real map since its tap (or its last reset).
  bool _hasLeftRealMap = false;
  float _moveDuration = 0.0f;
  engine::Tween _tweenMove;
  engine::Sequence _seqCarHitAnim;
  engine::Ref<engine::AudioSource> _curAudioCarDriving;
  /// The body's parent and local pose as built, to hang it back exactly.
  engine::Ref<engine::Transform> _bodyHome;
  engine::Vector3 _bodyLocalPos, _bodyLocalEuler;
  /// The pivot's local position a bump returns to, and the body's slide origin while hung.
  engine::Vector3 _pivotReturn, _slideBase;
  /// Trail from the children unless set or already searched for.
  void FindTrail();

 protected:
  /// The sent-to-hit car met: the count, the task, the target's Collide, the drive paused.
  void HitTargetCar(CarObject* target, const engine::Collision& collision);
  /// The bump's daily-task count at the contact ("hit_cars").
  virtual void ReportBumpAtContact();
  /// The route's boulder met: once per drive, the task, the sounds, the drive paused, the bump.
  void HitRouteBoulder();
  /// The body hangs on the pivot placed at local z; the running sequence is killed.
  void HangBodyOnPivot(float pivotZ);
  /// The body back under its own parent at its built pose.
  void HangBodyBack();
  /// The end of a being-hit shake: body back, collider on, Idle, the count and the lock released.
  virtual void EndBeingHit();
  /// A new sequence for this car's shake or bump.
  engine::Sequence& NewHitSequence();
  /// The body hung at pivotZ and a new sequence whose end runs finish; null (finish run at once)
  /// when the car has no pivot or body.
  engine::Sequence* BeginBump(float pivotZ, std::function<void()> finish);
  /// The transform the slides move.
  engine::Transform* SlideNode() const;
  /// The body's transform, or null.
  engine::Transform* Body() const;
  /// The current route ends at this world point (exact x and z).
  bool RouteHolds(engine::Vector3 point) const;
  /// The drive stops for a contact: the driving sound (short routes), the hit sound, the trail, the path.
  void StopDriveForContact();
  /// A drive that completed with its contact never handled: handled now; false when none was due.
  bool HandleMissedContact();
  /// A layer-9 object touched: a pedestrian on the route, the route's boulder, or another obstacle.
  void ObstacleContact(engine::GameObject& other);
  /// The spawner's crash pair: this car, then the hitter.
  void RecordCollisionPair(CarObject& hitter);
  /// Hangs the body, starts the hitter's bump, then this car's shake (cut after its first step unless toTheEnd).
  void PlayBeingHit(CarObject& hitter, const HitShake& shake, const HitBump& bump, float impact, bool toTheEnd);
  /// The shake's sequence on the hung body; end runs at its end (never when cut short).
  void PlayShake(const HitShake& shake, bool toTheEnd, std::function<void()> end);

  /// Starts the path tween of the route's points in the drive's duration.
  void Drive(std::vector<engine::Vector3> points);
  /// The end of an unpaused drive: a contact that never fired is handled now; cars that did not leave drive back.
  virtual void OnDriveComplete();
  /// Back at its start after a play-back.
  virtual void OnPlayBackDone();
  /// The grid answered the tap: what the drive needs beyond the route is readied here.
  virtual void PrepareDrive(const GridSystem::Tap&) {}
  /// The step the drive advances in.
  virtual engine::UpdateKind DriveUpdate() const { return engine::UpdateKind::Fixed; }
  /// A way-point of the drive was reached, by the index the path reports.
  virtual void OnDriveWaypoint(int) {}
  /// Projects the car to the screen; once past an edge, the exit emoji pops.
  void CheckOutOfScreen();
  /// Faces its motion since the last frame.
  void Steer();
  /// The duration factors of its size: success and fail, seconds per route point.
  virtual std::pair<float, float> DurationFactors() const;
  /// Charges one move of the route's result (nothing for HitWall); Success also runs the win check.
  void ChargeRoute();
  /// A pair of skid marks at each sharp corner of the new route.
  void MarkSkidCorners();
  /// The flames and the jet sound when sped up and the car has flames, else the driving-away sound.
  void StartDriveEffects(bool speedUp);
  /// Stops the trail, when the car has one.
  void StopTrail() {
    if (Trail) Trail->Stop();
  }
};

/// Hangs on a car's collider objects and leads to the car; a collider the car does not hear
/// itself relays its contacts and zones to the car.
class CarObjectLinker : public engine::Component {
 public:
  engine::Ref<CarObject> car;
  /// The car this collider belongs to, or null.
  CarObject* GetCarObject() const { return car.Get(); }
  /// To the car's contact hook.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// To the car's trigger-entry hook.
  void OnTriggerEnter(engine::Collider& other) override;
  /// To the car's trigger-exit hook.
  void OnTriggerExit(engine::Collider& other) override;

 private:
  /// The car to relay to: none when the car's own object hears these events already.
  CarObject* RelayTarget() const;
};

}  // namespace Quazzle
