#pragma once
// The swipe car: placed from its level record at its footprint's centre, it slides along its own
// axis when swiped, snaps back onto the grid and bounces at a blocker, tilts when another car hits
// it, is knocked into the air by a pedestrian, recolours itself from its mode's colour sets and
// reports the grid cell it stands on to the hint search.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "levels/PuzzleTypes.h"
#include "levels/SwipeLevel.h"

namespace Quazzle {
class TrailController;
}

namespace Vexlo {

class EmojiUI;

/// What a slide ran into.
enum class HitCollisionType { None = 0, HitObstacle = 1, HitCar = 2, HitGranny = 3 };

/// The step of a car's drive-out along the exit roads.
enum class FinishStage { WAITING = 0, MOVING_IN_PARKING = 1, ROTATING = 2, FINISHING = 3 };

/// Drive-out progress: the stage in progress, where the car stood when it began, and the finish
/// point of the road it drives to. Each stage saves it as it begins, so a snapshot resumes there.
struct FinishSnap {
  FinishStage stage = FinishStage::WAITING;
  engine::Vector3 position, euler, finishPosition;
  void Save(FinishStage s, engine::Vector3 p, engine::Vector3 e) {
    stage = s;
    position = p;
    euler = e;
  }
};

/// The world corner of the board cell `position` (rows counted down from `rows`), moved by one
/// cell so that a piece turned by `angle` degrees still covers the cells its record names.
engine::Vector3 TurnedCellCorner(Vector2Int position, int32_t angle, float rows);

class MovableController : public engine::Component {
 public:
  /// Units the look-ahead casts reach.
  static constexpr float kLookAhead = 20.0f;
  /// The fixed step the slide and the bounce count in, whatever the frame time.
  static constexpr float kStep = 1.0f / 60.0f;
  /// How far the bounce goes toward the blocker, and each half's length.
  static constexpr float kBounceDistance = 0.3f, kBounceHalf = 0.075f;
  /// Extra gravity of a knocked car, falling and rising.
  static constexpr float kFallGravity = 1.5f, kRiseGravity = 1.1f;

  /// A snapshot of a car on the board.
  struct State {
    engine::Vector3 position, euler;
    float speed = 0;
    engine::Vector3 offset, movementDirection;
    bool isMoving = false, isFinishing = false, isMovingBackwards = false;
    FinishSnap finishSnap;
    /// The exit road a finishing car drives on.
    engine::Ref<engine::Transform> road;
  };

  /// Radius of the forward quarter turn, and the arc length its duration is measured by (r pi / 2).
  static constexpr float kTurnRadius = 1.125f, kTurnArc = 3.5342917f;
  /// The deceleration and acceleration of the backward turn's two arcs.
  static constexpr float kBackTurnAcceleration = 400.0f;
  /// The pause between two honks of a car waiting on its road.
  static constexpr float kHonkInterval = 0.5f;

  // ---- set on the template ----
  /// The body that tilts when hit; its resting local rotation is baseEulerRotation.
  engine::Ref<engine::Transform> collidablePart;
  /// Played where two cars meet; its mirrored local position is the knock's point.
  engine::Ref<engine::ParticleSystem> hitParticle;
  /// The driver's arm; "Play" when the car is hit.
  engine::Ref<engine::Animator> armAnimator;
  engine::Ref<EmojiUI> emojiUI;
  /// Recolouring leaves the car's materials alone.
  bool _ignoreCarSkin = false;
  /// The box in front of the car the second look-ahead casts; made a trigger at creation.
  engine::Ref<engine::BoxCollider> rayCastDirection;
  engine::Vector3 baseEulerRotation{0.0f, 90.0f, 0.0f};

  // ---- found at creation ----
  engine::Ref<engine::MeshRenderer> movableRenderer;
  engine::Ref<Quazzle::TrailController> Trail;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::BoxCollider> boxCollider;
  float acceleration = 0, maxSpeed = 0;

  // ---- run-time state ----
  /// Its placement record, normalised by Init; the element's footprint y is its length.
  Dravolin::MovableObjectData Data;
  /// The car's id within the level (its position in the level's car list).
  int32_t CarId = 0;
  /// From the car's grid anchor to its centre.
  engine::Vector3 offset;
  engine::Vector3 movementDirection;
  float speed = 0;
  /// True while the car slides or drives out.
  bool isMoving = false;
  bool isMovingBackwards = false;
  /// The snap-back bounce runs.
  bool isCollisionMovement = false;
  bool _isStopMoving = false;
  engine::Vector3 _lastFixedUpdatePos;
  bool IsTilting = false;
  bool isHitByGrandma = false;
  /// Accepts swipes.
  bool IsInteractable = true;
  /// Set while the car drives to the finish road.
  bool IsFinishing = false;
  /// Stopped on its exit road behind another leaving car.
  bool IsWaitingForOtherCarToPass = false;
  /// The exit road it drives on; null before it reaches one.
  engine::Ref<engine::Transform> Road;
  FinishSnap finishSnap;
  bool IsMainCarFtec = false;
  /// The mesh its body draws ("fire_truck_mesh" for the fire truck); "" for a shape.
  std::string GetMeshName() const;
  /// The car's find-car colour, from its placement's colour index.
  ECarColor ColorFindCar = ECarColor::UNKNOWN;
  engine::Ref<engine::GameObject> hitCollision;
  std::vector<HitCollisionType> _allHitsOnLastMove;
  /// Run whenever the car has stopped after a blocking contact; stays set.
  std::function<void()> OnStopMoving;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The road entry: a sliding car whose body enters a "Road" trigger starts its drive-out.
  void OnTriggerEnter(engine::Collider& other) override;

  // ---- placement ----
  /// Places the car from its record (normalised in place first), resets every motion flag and recolours it.
  void Init(const Dravolin::MovableObjectData& data);
  /// Restores a snapshot for the record.
  void Init(const State& state, const Dravolin::MovableObjectData& data);
  State CreateState() const;
  /// The record normalised by its angle: 0 becomes 180 and 270 (or -90) becomes 90, the anchor
  /// moved to match; the move direction follows the axis. Normalising twice changes nothing more.
  static void Normalise(Dravolin::MovableObjectData& data);

  // ---- swipes ----
  /// A swipe with the drag delta (press position minus current position): refused (false, nothing
  /// changes) while bouncing, moving, tilting or while a pedestrian is chosen for the black hole;
  /// otherwise the car slides, and the result says whether its path was free.
  bool TryMove(engine::Vector2 inputDelta);
  /// The world direction a swipe with that delta moves the car.
  engine::Vector3 MoveDirection(engine::Vector2 inputDelta) const;
  /// The second look-ahead: a car or obstacle lies ahead of the rayCastDirection box.
  bool IsHitObjects() const;
  /// Hit by a sliding car moving in that direction: the body tilts, the arm waves, the bubble shows.
  void Collide(engine::Vector3 direction);
  /// The knock after a pedestrian hit at that world point: the car flies, every car locks and the level is lost.
  engine::Routine PhysicallyAffected(engine::Vector3 point);
  void PlayCarPhysicAffected(engine::Vector3 point) { StartRoutine(PhysicallyAffected(point)); }

  // ---- the drive-out ----
  /// Saves the waiting stage toward that finish point and runs the stage machine to its end.
  engine::Routine MoveToFinish(engine::Vector3 finishPosition);
  /// The stage machine from the snapshot's stage: wait for the car ahead, drive off the board, turn
  /// onto the road, drive to its finish point, and road by road on to the finish road, where the
  /// car is finished.
  engine::Routine MoveToFinish(FinishSnap snap);
  /// The wait loop: while a close finishing car ahead drives on, square onto the grid and honk
  /// every half second.
  engine::Routine IsOtherFinishingMovableClose();
  /// Straight toward the target by speed / 60 each frame while the moving flag is set; ends within 0.001.
  engine::Routine MoveToTarget(engine::Vector3 target, bool unused = false);
  /// The clockwise forward quarter turn on r = 1.125 over 3.5342917 / speed seconds.
  engine::Routine MoveInCircle();
  /// The backward turn: a 45 degree arc backing out while braking, then one pulling forward.
  engine::Routine BeckwardsCircle();
  /// Every live car of the board is finishing and moving (true for an empty board).
  static bool IsLastCar();
  /// Where a car driving off the board along direction stops before its turn: a = the backward or
  /// forward offset beyond the edge of a board of W x H.
  static engine::Vector3 EdgePoint(engine::Vector3 position, engine::Vector3 direction, float a, Vector2Int board);
  /// The turns measure their time by max(speed, 1): a car restored at rest still turns.
  float TurnSpeed() const { return speed > 1.0f ? speed : 1.0f; }

  // ---- looks ----
  /// Recolours the body from the current mode's colour sets.
  void SetCarColor(int32_t colorIndex);
  void SetCarColorForMaterial(engine::MaterialPtr material);
  void SetInteractable(bool interactable) { IsInteractable = interactable; }
  void PlayEmoji();
  /// Shrinks away, then Disable.
  void HideBounceThenDisable();
  void SetActiveParticalEffect(bool active);
  /// The collidable part and everything under it on the layer (a decorative car off the board).
  void SetLayer_ForCarMode(int32_t layer);

  // ---- body ----
  /// Off the board: deactivated, every flag and routine cleared, the body frozen.
  void Disable();
  void ResetRigidbody();
  void SetDropHole(bool onGround);
  void IncreaseMaxSpeed() { maxSpeed *= 1.2f; }

  // ---- where it is ----
  engine::Vector3 Position() const { return transform()->position(); }
  void SetPosition(engine::Vector3 p);
  Vector2Int Size() const { return Data.element.Size(); }
  /// Its length in cells: its element's footprint y.
  int32_t Length() const { return Data.element.Size().y; }
  engine::Vector3 OffsetPos() const { return offset; }
  engine::Vector3 PositionInGrid() const { return Position() - offset; }
  engine::Vector3 PositionInGridLevel() const;
  /// The puzzle cell of the car's top-left corner.
  PPoint PositionInGridLevel2D() const;
  /// Half the car's length ahead of its centre along its facing.
  engine::Vector3 ForwardPosition() const;
  engine::Vector3 BackPosition() const;
  /// The world bounds of its box collider; a point box at its position without one.
  engine::Bounds ColliderBounds() const;
  /// The knock's point: the hit particle's local position mirrored, in world space.
  engine::Vector3 hitPos() const;
  /// The board height the record's rows count down from.
  static int32_t BoardHeight();

 private:
  engine::Routine Bounce();
  engine::Routine Tilt(float xRotation, float zRotation);
  engine::Routine HideRoutine();
  void BookSwipe(bool blocked, bool pedestrianBlocker);
  void EnterRoad(engine::Transform* road, const std::string& side);
  void SquareOntoGrid();
  void Honk();
  /// The blocker the look-ahead from bounds along the slide finds; null when the path is free.
  engine::GameObject* FirstBlocker(const engine::Bounds& from, bool anyCar) const;
  void OnBlockingContact(engine::GameObject* other, const engine::Collision& collision);
  engine::RoutineHandle tiltingCorou_;
};

}  // namespace Vexlo
