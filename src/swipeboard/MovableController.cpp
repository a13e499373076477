/*
 * Runs one car of the swipe board from its placement on the grid, through a swipe, to either a
 * bounce off a blocker or the drive out along the roads. TryMove only chooses direction and flags;
 * FixedUpdate then moves the car until OnCollisionEnter finds a blocker or OnTriggerEnter a road.
 * A blocking contact raises _isStopMoving, and the next FixedUpdate rewinds one step and starts
 * Bounce. A road starts MoveToFinish, which takes the position over from FixedUpdate while
 * IsFinishing is set. finishSnap records that drive stage by stage, so CreateState and the second
 * Init can resume it. Cars are reused, so Init and Disable must reset whatever an interrupted run
 * left behind.
 */
#include "swipeboard/MovableController.h"

#include <algorithm>
#include <cmath>

#include "core/GameDefinesData.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "game/BlackHoleBooster.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "game/LevelGeneration.h"
#include "game/ModeRules.h"
#include "game/ObstacleController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarTemplates.h"
#include "roadgrid/CarTrail.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/ExitRoads.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/GameUIController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

using engine::Vector3;

constexpr const char* kWorldSpaceButtonTag = "WorldSpaceButton";
// Compared with a squared distance between unit directions: 0 when the car moves the way it faces,
// 4 when it moves the opposite way. The small margin absorbs rounding in the rotated forward
// vector.
constexpr float kBackwardsSqrEpsilon = 1e-7f;
// The look-ahead box is this much smaller than the footprint on every side: a neighbour resting
// against the car touches it without lying in its way.
constexpr float kLookAheadSkin = 0.01f;

/// Nearest integer, halves to the even one.
float N(float v) { return std::nearbyint(v); }

const GameConfigurations& Settings() {
  // Static because the function returns a reference, which must outlive the call when there is no
  // game controller.
  static const GameConfigurations kNone;
  const GameController* game = GameController::Instance();
  return game != nullptr ? game->GameConfigurations() : kNone;
}

// Names the axis with the larger component; a tie counts as z, and a zero z reads as "-z".
std::string AxisText(Vector3 d) {
  if (std::fabs(d.x) > std::fabs(d.z)) return d.x > 0 ? "+x" : "-x";
  return d.z > 0 ? "+z" : "-z";
}

void WriteSwipe(const MovableController& car, const std::string& what, Vector3 direction) {
  engine::Transcript::Write("swipe", car.gameObject()->name() + " " + what + " " + AxisText(direction));
}

MovableController* CarOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInParent<MovableController>() : nullptr;
}

ObstacleController* ObstacleOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInParent<ObstacleController>() : nullptr;
}

bool IsPedestrian(const ObstacleController* obstacle) {
  return obstacle != nullptr && obstacle->Data.element.NameType() == "Human";
}

void PlayPedestrianVoice() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  // Without a shop the voice falls back to Granny.
  switch (shop != nullptr ? shop->GetCurrentHumanType() : HumanType::Granny) {
    case HumanType::Robot: GameAudioController::PlayRobotSoundAudio(); break;
    case HumanType::Grandpa: GameAudioController::PlayGrandpaSoundAudio(); break;
    case HumanType::Granny: GameAudioController::PlayGrandmaSoundAudio(); break;
  }
}

}  // namespace

void MovableController::Awake() {
  IsInteractable = true;
  acceleration = Settings().Acceleration();
  maxSpeed = Settings().MaxSpeed();
  rb = GetComponent<engine::Rigidbody>();
  boxCollider = GetComponent<engine::BoxCollider>();
  Trail = gameObject()->GetComponentInChildren<Quazzle::TrailController>(true);
  // activeSelf ignores the state of the parents, so the visible body is found even while the car
  // itself is inactive. The first match is the one that SetCarColor and the grayscale reset work
  // on.
  for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (renderer->gameObject()->activeSelf()) {
      movableRenderer = renderer;
      break;
    }
  // As a trigger the look-ahead box pushes nothing, and FirstBlocker skips it like other triggers.
  // It can still set off OnTriggerEnter, which is why that method checks the car body as well.
  if (rayCastDirection) rayCastDirection->isTrigger = true;
}

// A tilt or bounce cut off by deactivation cannot clear its own flag, and TryMove refuses a swipe
// while IsTilting or isCollisionMovement is set.
void MovableController::OnEnable() { IsTilting = IsWaitingForOtherCarToPass = isCollisionMovement = false; }

// ---- placement ----

int32_t MovableController::BoardHeight() {
  const auto& level = LevelController::CurrentLevel;
  return level ? level->Size().y : 0;
}

// Reduces the four placements to two, angle 180 (Down) and angle 90 (Right), by moving the anchor
// to the opposite end of the same cells. A 1x2 car at (3,4) with angle 0 becomes angle 180 at
// (3,5); with angle 270 it becomes angle 90 at (4,4). It must run once on raw data, before
// anything reads Width, Height or MoveDirection.
void MovableController::Normalise(Dravolin::MovableObjectData& data) {
  const Vector2Int s = data.element.Size();
  switch (data.angle) {
    case 0:
      data.angle = 180;
      data.position.x += s.x - 1;
      data.position.y += s.y - 1;
      data.MoveDirection = EMoveDirection::Down;
      break;
    case 90: data.MoveDirection = EMoveDirection::Right; break;
    case 180: data.MoveDirection = EMoveDirection::Down; break;
    case 270:
    case -90:
      data.angle = 90;
      data.position.x += s.y - 1;
      data.position.y -= s.x - 1;
      data.MoveDirection = EMoveDirection::Right;
      break;
    default: break;
  }
  // Width and Height are measured on the board, so a car lying across swaps its element's sides:
  // size 1x2 at angle 90 gives Width 2, Height 1.
  const bool across = data.angle == 90 || data.angle == -270;
  data.Width = across ? s.y : s.x;
  data.Height = across ? s.x : s.y;
  data.CarSize = data.element.CarSize();
}

// Finds the corner of the cell that the car's own top-left corner lands on after the turn. Rows
// count downwards while z grows upwards, hence rows minus y. With 10 rows, (3,5) at angle 180
// gives (3,0,5) + (1,0,-1) = (4,0,4), the cell's lower right corner.
Vector3 TurnedCellCorner(Vector2Int position, int32_t angle, float rows) {
  const Vector3 corner(static_cast<float>(position.x), 0.0f, rows - static_cast<float>(position.y));
  switch (angle) {
    case 90:
    case -270: return corner + Vector3(1, 0, 0);
    case 180:
    case -180: return corner + Vector3(1, 0, -1);
    case 270:
    case -90: return corner + Vector3(0, 0, -1);
    default: return corner;
  }
}

std::string MovableController::GetMeshName() const {
  const engine::Transform* body = collidablePart.Get();
  const auto* look = body != nullptr ? body->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  return look != nullptr ? look->mesh : "";
}

void MovableController::Init(const Dravolin::MovableObjectData& data) {
  Data = data;
  Normalise(Data);
  // The rotation has to be set before offset is worked out, because offset is the half footprint
  // turned by it.
  transform()->SetEulerAngles({0.0f, static_cast<float>(Data.angle), 0.0f});
  const Vector2Int s = Size();
  // offset leads from the turned cell corner to the car's centre. For a 1x2 car at angle 180 it is
  // (-0.5,0,1), so the corner (4,0,4) from TurnedCellCorner gives the centre (3.5,0,5). The
  // snapping code subtracts offset to get whole numbers, rounds, and adds it back.
  offset = transform()->rotation() * Vector3(static_cast<float>(s.x), 0.0f, static_cast<float>(-s.y)) * 0.5f;
  const Vector3 p = offset + TurnedCellCorner(Data.position, Data.angle, static_cast<float>(BoardHeight()));
  if (collidablePart) collidablePart->SetLocalEulerAngles(baseEulerRotation);
  // Routines stop before the flags are reset and the car is placed; a bounce or drive-out left
  // from the last use would otherwise go on writing positions and flags.
  StopAllRoutines();
  tiltingCorou_ = {};
  isMoving = isMovingBackwards = IsTilting = isCollisionMovement = _isStopMoving = false;
  IsFinishing = IsWaitingForOtherCarToPass = isHitByGrandma = false;
  speed = 0;
  movementDirection = {};
  IsInteractable = true;
  _allHitsOnLastMove.clear();
  if (movableRenderer) {
    engine::MaterialPropertyBlock block;
    movableRenderer->GetPropertyBlock(block);
    block.SetFloat("_GrayscaleIntensity", 0.0f);
    movableRenderer->SetPropertyBlock(block);
  }
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    rb->useGravity = false;
  }
  SetPosition(p);
  // Keeps the rewind point in step with the new place, so a stop before the first moving step does
  // not throw the car back to its previous spot.
  _lastFixedUpdatePos = p;
  SetCarColor(Data.ColorIndex);
  ColorFindCar = GameControllerFindCar::IndexToColor(Data.ColorIndex);
  if (Trail) Trail->ChangeTrail();
}

void MovableController::Init(const State& state, const Dravolin::MovableObjectData& data) {
  // The plain Init resets everything first, including running routines; the saved values are then
  // laid over it. Swapping the two would wipe the restored state.
  Init(data);
  speed = state.speed;
  offset = state.offset;
  movementDirection = state.movementDirection;
  isMoving = state.isMoving;
  IsFinishing = state.isFinishing;
  isMovingBackwards = state.isMovingBackwards;
  maxSpeed = Settings().MaxSpeed();
  if (!IsFinishing) {
    transform()->SetEulerAngles(state.euler);
    SetPosition(state.position);
    Road = nullptr;
    return;
  }
  // The road is kept: without it a resumed car would finish short of the scanner.
  Road = state.road;
  // A finishing car resumes from the start of its saved stage, not from state.position. The turns
  // compute their circle from the pose at the start of the stage, so starting halfway would bend
  // the path off the road.
  finishSnap = state.finishSnap;
  transform()->SetEulerAngles(finishSnap.euler);
  SetPosition(finishSnap.position);
  StartRoutine(MoveToFinish(finishSnap));
}

MovableController::State MovableController::CreateState() const {
  return {Position(), transform()->eulerAngles(), speed, offset, movementDirection, isMoving, IsFinishing, isMovingBackwards,
          finishSnap, Road};
}

// Writes both transform and body, so that code reading the transform and the physics engine agree
// on the place within the same step.
void MovableController::SetPosition(Vector3 p) {
  transform()->SetPosition(p);
  if (rb) rb->SetPosition(p);
}

// ---- swipes ----

Vector3 MovableController::MoveDirection(engine::Vector2 inputDelta) const {
  const bool sideways = Data.angle % 180 != 0;
  const Vector3 axis = sideways ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
  const float component = sideways ? inputDelta.x : inputDelta.y;
  return component > 0.0f ? -axis : axis;
}

// Sweeps the box along movementDirection, which the caller must have set beforehand. Triggers, the
// car's own colliders and objects that are neither car nor obstacle are passed over. With anyCar
// false, cars already moving do not count, since they may be gone by the time this one arrives.
engine::GameObject* MovableController::FirstBlocker(const engine::Bounds& from, bool anyCar) const {
  const Vector3 skin{kLookAheadSkin, kLookAheadSkin, kLookAheadSkin};
  // Clamped at zero so that a box thinner than the skin does not get negative extents.
  const Vector3 extents = Vector3::Max(from.extents - skin, Vector3::zero());
  for (const engine::RaycastHit& hit :
       engine::Physics::BoxCastAll(from.center, extents, movementDirection, engine::Quaternion::identity(),
                                   kLookAhead, engine::Physics::DefaultRaycastLayers)) {
    engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr || collider->isTrigger) continue;
    engine::GameObject* object = collider->gameObject();
    if (MovableController* car = CarOf(object)) {
      if (car == this) continue;
      if (anyCar || !car->isMoving) return object;
      continue;
    }
    if (ObstacleOf(object) != nullptr) return object;
  }
  return nullptr;
}

// Returns true only when the way is free. A false result can still mean the car is moving: a
// blocked car sets off, hits the blocker and bounces back, and the swipe is booked either way.
// Only a refused swipe leaves the car and the counters untouched.
bool MovableController::TryMove(engine::Vector2 inputDelta) {
  const Vector3 direction = MoveDirection(inputDelta);
  if (isCollisionMovement || isMoving || IsTilting || BlackHoleBooster::ChoosingGranny) {
    WriteSwipe(*this, "refused", direction);
    return false;
  }
  movementDirection = direction;
  const Vector3 facing = transform()->forward();
  // The facing is compared with the new direction, so this line must follow the assignment of
  // movementDirection. The flag later chooses the edge offset and the kind of turn.
  isMovingBackwards = (movementDirection - facing).SqrMagnitude() >= kBackwardsSqrEpsilon;
  speed = 0;
  GameController* game = GameController::Instance();
  if (game != nullptr && ModeRules::Current().swipeStartsCountdown) game->StartCountDown();
  isMoving = true;
  _lastFixedUpdatePos = Position();
  // Uses the body's bounds and ignores moving cars, unlike IsHitObjects, which looks ahead from
  // the smaller trigger box and counts them.
  engine::GameObject* blocker = FirstBlocker(ColliderBounds(), false);
  if (blocker == nullptr) {
    WriteSwipe(*this, "free", direction);
    BookSwipe(false, false);
    if (game != nullptr) game->CheckHintAfterCarMoveOut(this, isMovingBackwards);
    return true;
  }
  WriteSwipe(*this, "blocked " + blocker->name(), direction);
  const bool pedestrian = IsPedestrian(ObstacleOf(blocker));
  // Pedestrians are halted so that the one in the way is still there when the car reaches it.
  // MoveToFinish sets them walking again when a car drives out.
  if (pedestrian)
    for (auto& ref : LevelObjectsSpawner::humans)
      if (HumanController* human = ref.Get()) human->StopMoving();
  BookSwipe(true, pedestrian);
  return false;
}

// Settles the price of a swipe by the mode's rules. A mode that charges no move returns before
// swipeBooked, so that hook runs only where swipes cost a move.
void MovableController::BookSwipe(bool blocked, bool pedestrian) {
  const ModeRules& rules = ModeRules::Current();
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  if (blocked && rules.blockedSwipeStartsCountdown) game->StartCountDown();
  if (!rules.swipeCostsMove) return;
  const int32_t left = game->AddMove(-1, true);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetTextMoveLeft(left);
  if (rules.swipeBooked != nullptr) rules.swipeBooked(blocked, pedestrian);
}

// Tells a contact ahead from one at the side: a neighbour brushed in passing is not found by the
// sweep from the look-ahead box.
bool MovableController::IsHitObjects() const {
  if (!rayCastDirection) return false;
  return FirstBlocker(rayCastDirection->bounds(), true) != nullptr;
}

// ---- the physics step ----

void MovableController::FixedUpdate() {
  // The stop is carried out one step after the contact, outside the collision callback. The
  // position goes back to that before the last move, so Bounce rounds from a place where the cars
  // do not yet overlap.
  if (_isStopMoving) {
    _isStopMoving = false;
    SetPosition(_lastFixedUpdatePos);
    isMoving = false;
    StartRoutine(Bounce());
    if (OnStopMoving) OnStopMoving();
    return;
  }
  // Only matters while PhysicallyAffected has made the body dynamic; extra gravity on top of the
  // engine's own shapes the rise and the fall separately.
  if (rb && !rb->isKinematic) {
    const float g = engine::Physics::gravity.y;
    Vector3 v = rb->velocity();
    if (v.y < 0.0f) v.y += g * kFallGravity * engine::Time::fixedDeltaTime;
    else if (v.y > 0.0f) v.y += g * kRiseGravity * engine::Time::fixedDeltaTime;
    rb->SetVelocity(v);
  }
  if (!isMoving) return;
  // Speed grows before the check for IsFinishing, because MoveToTarget uses the same speed. A car
  // waiting at the road therefore gathers speed too and leaves with what it has reached.
  if (speed < maxSpeed) speed = std::min(maxSpeed, speed + acceleration * kStep);
  if (IsFinishing || isCollisionMovement) return;
  // Saved before the move, so a rewind undoes exactly one step.
  _lastFixedUpdatePos = Position();
  SetPosition(Position() + movementDirection * (speed * kStep));
}

void MovableController::OnCollisionEnter(const engine::Collision& collision) {
  if (!isMoving || IsFinishing) return;
  engine::GameObject* other = collision.gameObject();
  if (other == nullptr) return;
  // Stored before the checks below, so it may name an object whose contact is then ignored.
  hitCollision = other;
  const bool onObstacleLayer = other->layer() == Layers::kObstacle;
  // The obstacle layer counts from any side, but a car only when something lies ahead.
  if (!onObstacleLayer && !IsHitObjects()) return;
  MovableController* car = onObstacleLayer ? nullptr : CarOf(other);
  // A car already driving out will clear the way and is no reason to stop; one that is waiting for
  // its turn at the road stands still and does block.
  if (car != nullptr && car->isMoving && car->IsFinishing && !car->IsWaitingForOtherCarToPass) return;
  if (!onObstacleLayer && car == nullptr) return;
  OnBlockingContact(other, collision);
}

// Shakes the other object, records the hit for the daily tasks and prepares the bounce. The actual
// stop comes from _isStopMoving in the next FixedUpdate.
void MovableController::OnBlockingContact(engine::GameObject* other, const engine::Collision& collision) {
  _isStopMoving = true;
  ObstacleController* obstacle = ObstacleOf(other);
  MovableController* car = CarOf(other);
  if (other->layer() == Layers::kObstacle) {
    if (obstacle != nullptr && !obstacle->IsTilting) obstacle->Collide(this, movementDirection * -1.0f);
    _allHitsOnLastMove.push_back(HitCollisionType::HitObstacle);
  } else if (collision.collider && !collision.collider->gameObject()->CompareTag(kWorldSpaceButtonTag) && car != nullptr) {
    _allHitsOnLastMove.push_back(HitCollisionType::HitCar);
    // A car that is already tilting is left alone. Tilt takes its rest pose from the body as it
    // stands, so starting in mid-tilt would make the slanted pose permanent.
    if (!car->IsTilting && !car->isMoving) {
      if (GameController* game = GameController::Instance()) game->isLeveBumCar = true;
      car->Collide(movementDirection);
    }
  }
  // A second contact in the same bounce is still recorded and shakes its target, but sound,
  // particles and snapping happen once.
  if (isCollisionMovement) return;
  if (other->layer() == Layers::kObstacle) {
    if (IsPedestrian(obstacle)) PlayPedestrianVoice();
    else GameAudioController::PlayObstacleHitAudio();
  } else {
    if (hitParticle && !collision.contacts.empty()) {
      Vector3 sum;
      for (const auto& contact : collision.contacts) sum = sum + contact.point;
      // The effect sits at the mean of the contact points; the check above keeps the count from
      // being zero.
      hitParticle->transform()->SetPosition(sum * (1.0f / static_cast<float>(collision.contacts.size())));
      hitParticle->Play();
    }
    GameAudioController::PlayCarHitAudio();
  }
  if (rb) rb->SetVelocity({});
  isCollisionMovement = true;
  const Vector3 p = Position(), d = movementDirection;
  // Snaps to a cell, biased a third of a cell against the travel. Moving +x at 4.7, 4.7 - 0.33 =
  // 4.37 rounds to 4, where plain rounding would give 5, the cell of the blocker.
  SetPosition({N(p.x - offset.x - d.x / 3.0f) + offset.x, offset.y, N(p.z - offset.z - d.z / 3.0f) + offset.z});
  GameAudioController::VibrateShort();
}

// Settles on the nearest cell, then nudges the car towards the blocker and back. Until it ends,
// isCollisionMovement keeps TryMove from accepting a new swipe.
engine::Routine MovableController::Bounce() {
  const Vector3 p = Position(), d = movementDirection;
  const float a = N(p.x - offset.x), b = N(p.z - offset.z);
  const Vector3 home(N(a - d.x / 3.0f) + offset.x, offset.y, N(b - d.z / 3.0f) + offset.z);
  SetPosition(home);
  const Vector3 out = home + d * kBounceDistance;
  for (float t = 0.0f; t < kBounceHalf;) {
    co_await engine::NextFrame();
    t += kStep;
    SetPosition(home + (out - home) * (t / kBounceHalf));
  }
  const Vector3 reached = Position();
  for (float t = 0.0f; t < kBounceHalf;) {
    co_await engine::NextFrame();
    t += kStep;
    SetPosition(reached + (home - reached) * (t / kBounceHalf));
  }
  SetPosition(home);
  // Released only once the car stands on its cell again, so the next swipe starts from an aligned
  // position.
  isCollisionMovement = false;
  if (ModeRules::Current().swipeHitTasks)
    if (DailyTaskController* tasks = DailyTaskController::Ins()) {
      // Each kind of hit counts once per move, however many objects of that kind were touched.
      const auto has = [this](HitCollisionType t) {
        return std::find(_allHitsOnLastMove.begin(), _allHitsOnLastMove.end(), t) != _allHitsOnLastMove.end();
      };
      if (has(HitCollisionType::HitObstacle)) tasks->UpdateTaskPoint(TaskDefines::HIT_OBSTACLE, 1);
      if (has(HitCollisionType::HitCar)) tasks->UpdateTaskPoint(TaskDefines::HIT_CARS, 1);
    }
  _allHitsOnLastMove.clear();
}

// ---- the drive-out ----

namespace {

bool SameDirection(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

float EdgeOffset(bool backwards) {
  static const GameDefinesData kDefaults;
  const GameDefinesData* defines = GameDefinesData::Ins();
  const GameDefinesData& d = defines != nullptr ? *defines : kDefaults;
  return backwards ? d.OffsetMovingBack : d.OffsetMovingForward;
}

Vector2Int BoardSize() {
  const auto& level = LevelController::CurrentLevel;
  return level ? level->Size() : Vector2Int{};
}

}  // namespace

// The road counts only while the car is under its own drive, and only once; IsFinishing shuts out
// the road triggers met later on the way.
void MovableController::OnTriggerEnter(engine::Collider& other) {
  if (!isMoving || IsFinishing || isCollisionMovement || !other.gameObject()->CompareTag(RoadController::kTag)) return;
  if (!CarBodyTouches(*this, other)) return;  // only the look-ahead box has reached the road
  const RoadController* road = other.gameObject()->GetComponent<RoadController>();
  EnterRoad(road != nullptr ? road->road.Get() : other.transform(), road != nullptr ? road->side : other.gameObject()->name());
}

// Hands the car over to MoveToFinish. isMoving stays true, because MoveToTarget moves only while
// it is set and FixedUpdate needs it to raise the speed.
void MovableController::EnterRoad(engine::Transform* road, const std::string& side) {
  Road = road;
  StartRoutine(MoveToFinish(LevelController::GetFinishPosition(road)));
  // Must be set before IsLastCar below, which counts this car as leaving only when IsFinishing is
  // true.
  IsFinishing = true;
  engine::Transcript::Write("board", "road " + gameObject()->name() + " " + side);
  const ModeRules& rules = ModeRules::Current();
  if (rules.releaseCarTasks)
    if (DailyTaskController* tasks = DailyTaskController::Ins()) {
      tasks->UpdateTaskPoint(TaskDefines::RELEASE_CAR, 1);
      if (Data.CarSize == ECarSize::Long) tasks->UpdateTaskPoint(TaskDefines::RELEASE_LONG_CAR, 1);
      if (Data.CarSize == ECarSize::Short) tasks->UpdateTaskPoint(TaskDefines::RELEASE_SHORT_CAR, 1);
    }
  if (LevelController::isReplaying || LevelController::isExiting || LevelObjectsSpawner::IsSpawningCar) return;
  GameAudioController::PlayDrivingAwayAudio();
  const bool last = IsLastCar() && !GameController::IsClassicMSL();
  // Evaluated before the test below, so the mode's roadEntry runs for the last car as well.
  const bool modeEndsPlay = rules.roadEntry != nullptr && rules.roadEntry(*this);
  if (!last && !modeEndsPlay) return;
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(false);
  if (GameController* game = GameController::Instance()) game->StopCountDown();
  UITouchHandler::Enabled = false;
}

// True when each car left in the list is on its way out; empty references count as gone, and an
// empty list gives true.
bool MovableController::IsLastCar() {
  return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                     [](const auto& car) { return !car || (car->IsFinishing && car->isMoving); });
}

// The point where the car leaves its lane and starts the turn, a beyond the board's edge. On a 6x8
// board with a = 0.5, +z gives z = 8.5 and -x gives x = -0.5. A direction off the axes returns p,
// so the drive to it ends at once.
Vector3 MovableController::EdgePoint(Vector3 p, Vector3 d, float a, Vector2Int board) {
  const float W = static_cast<float>(board.x), H = static_cast<float>(board.y);
  if (SameDirection(d, {0, 0, 1})) return {p.x, 0, H + a};
  if (SameDirection(d, {0, 0, -1})) return {p.x, 0, -a};
  if (SameDirection(d, {1, 0, 0})) return {W + a, 0, p.z};
  if (SameDirection(d, {-1, 0, 0})) return {-a, 0, p.z};
  return p;
}

engine::Routine MovableController::MoveToFinish(Vector3 finishPosition) {
  finishSnap.finishPosition = finishPosition;
  finishSnap.Save(FinishStage::WAITING, Position(), transform()->eulerAngles());
  co_await MoveToFinish(finishSnap);
}

// Enters at the stage in snap and falls through the later ones: wait, drive to the edge, then turn
// and drive for each road in the chain. The snap is saved at the start of each stage, before
// anything moves, which is what a resumed car relies on. It is taken by value because the routine
// outlives the call.
engine::Routine MovableController::MoveToFinish(FinishSnap snap) {
  finishSnap = snap;
  FinishStage stage = snap.stage;
  if (stage == FinishStage::WAITING) {
    co_await IsOtherFinishingMovableClose();
    stage = FinishStage::MOVING_IN_PARKING;
  }
  if (stage == FinishStage::MOVING_IN_PARKING) {
    if (Trail) Trail->Play();
    GameController* game = GameController::Instance();
    if (game != nullptr && GameController::Session().GameMode == EGameMode::Boss && game->moveLeft <= 0)
      game->IsForceToCheckLoseNow = true;
    for (auto& ref : LevelObjectsSpawner::humans)
      if (HumanController* human = ref.Get()) human->StartMoving();
    finishSnap.Save(FinishStage::MOVING_IN_PARKING, Position(), transform()->eulerAngles());
    co_await MoveToTarget(EdgePoint(Position(), movementDirection, EdgeOffset(isMovingBackwards), BoardSize()));
    stage = FinishStage::ROTATING;
  }
  // A car resumed at FINISHING skips the turn in its first round only; the stage is set back to
  // ROTATING for the next road.
  while (stage == FinishStage::ROTATING || stage == FinishStage::FINISHING) {
    if (stage == FinishStage::ROTATING) {
      finishSnap.Save(FinishStage::ROTATING, Position(), transform()->eulerAngles());
      if (isMovingBackwards) co_await BeckwardsCircle();
      else co_await MoveInCircle();
    }
    finishSnap.Save(FinishStage::FINISHING, Position(), transform()->eulerAngles());
    const bool finishRoad = LevelController::IsFinishRoad(Road.Get());
    co_await MoveToTarget(finishSnap.finishPosition);
    // Only the first turn can be a backwards one; after it the car drives nose first, so later
    // roads use MoveInCircle.
    isMovingBackwards = false;
    if (finishRoad) break;
    Road = LevelController::GetNextRoad(Road.Get());
    if (!Road) break;  // a chain that ends finishes the car where it stands
    finishSnap.finishPosition = LevelController::GetFinishPosition(Road.Get());
    stage = FinishStage::ROTATING;
  }
  LevelController::MovableFinished(this);
  if (Trail) Trail->Stop();
  IsFinishing = false;
}

// Checks again only after each honk interval, so the car may stand for up to one interval after
// the way is clear. With no car close it does not wait at all.
engine::Routine MovableController::IsOtherFinishingMovableClose() {
  while (LevelController::IsOtherFinishingMovableClose(this)) {
    IsWaitingForOtherCarToPass = true;
    SquareOntoGrid();
    Honk();
    co_await engine::Seconds(kHonkInterval);
  }
  IsWaitingForOtherCarToPass = false;
}

void MovableController::SquareOntoGrid() {
  const Vector3 p = Position();
  // Goes back to the cell behind unless the car is within about a quarter cell of the next. Moving
  // +x, 4.7 becomes 4.5 in halves, floor gives 4 and the result is 4; 4.8 becomes 5 and stays 5.
  // Moving the other way, ceil does the same in mirror image.
  auto square = [](float position, float off, float d) {
    const float a = std::nearbyint((position - off) * 2.0f) / 2.0f;
    return N((d == 1.0f ? std::floor(a) : std::ceil(a)) - d / 3.0f) + off;
  };
  const Vector3 to(square(p.x, offset.x, movementDirection.x), p.y, square(p.z, offset.z, movementDirection.z));
  if ((to - p).SqrMagnitude() > 1e-10f) SetPosition(to);
}

void MovableController::Honk() {
  if (engine::Transform* body = collidablePart.Get()) {
    // The rest position is read from the body as it stands. The two tweens last 0.3 seconds
    // together, so kHonkInterval must be longer, or the next honk would take a displaced body as
    // its rest and the car would creep.
    const Vector3 rest = body->localPosition();
    const Vector3 nudge(0.0f, 0.0f, isMovingBackwards ? -kBounceDistance : kBounceDistance);
    // The body may be destroyed before the first tween ends, so the callback holds a checked
    // reference and not the raw pointer.
    engine::Ref<engine::Transform> keep(body);
    engine::Tweens::LocalMove(body, rest + nudge, 0.15f).SetEase(engine::EaseType::OutQuad).OnComplete([keep, rest] {
      if (keep) engine::Tweens::LocalMove(keep.Get(), rest, 0.15f).SetEase(engine::EaseType::InOutSine);
    });
  }
  GameAudioController::PlayHornShortAudio();
  if (armAnimator) armAnimator->Play("Play");
  PlayEmoji();
}

// Leaves the loop within 0.001 of the target. While isMoving is false or speed is zero the routine
// stays suspended here frame by frame and does not give up.
engine::Routine MovableController::MoveToTarget(Vector3 target, bool) {
  while ((Position() - target).Magnitude() > 0.001f) {
    if (isMoving) SetPosition(Vector3::MoveTowards(Position(), target, speed * kStep));
    co_await engine::NextFrame();
  }
}

// Turns 90 degrees to the right on a circle whose centre lies kTurnRadius to the car's right. From
// (0,0) with yaw 0 and radius R, the centre is (R,0) and the car ends at (R,R) with yaw 90. Time
// is clamped to duration, so a long frame does not overshoot.
engine::Routine MovableController::MoveInCircle() {
  const float duration = kTurnArc / TurnSpeed();
  const float theta0 = transform()->eulerAngles().y;
  auto at = [](float degrees) {
    return Vector3(std::cos((degrees + 180.0f) * engine::Mathf::Deg2Rad), 0.0f, std::sin(degrees * engine::Mathf::Deg2Rad)) * kTurnRadius;
  };
  const Vector3 centre = Position() - at(theta0);
  auto place = [&](float angle) {
    SetPosition(centre + at(angle));
    transform()->SetEulerAngles({0.0f, angle, 0.0f});
  };
  for (float t = 0.0f; t < duration;) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime;
    place(theta0 + 90.0f * std::min(t, duration) / duration);
  }
  place(theta0 + 90.0f);
}

// A three-point style turn: the car reverses while braking to a stop, then pulls forward up to the
// same speed, each half taking 45 degrees off the heading, 90 in all. The speed must be above
// zero, as the angles are distances divided by R.
engine::Routine MovableController::BeckwardsCircle() {
  constexpr float k = kBackTurnAcceleration;
  // T is the time to brake from s to zero, D the distance covered, and R is chosen so that D is
  // exactly an eighth of a circle. With s = 4 and k = 2: T = 2, D = 4, R = 5.09, and D / R = 0.785
  // radians, or 45 degrees.
  const float s = TurnSpeed(), T = s / k, D = k * T * T / 2.0f, R = 4.0f * D / engine::Mathf::PI;
  const float theta0 = transform()->eulerAngles().y * engine::Mathf::Deg2Rad;
  auto place = [this](Vector3 p, float theta) {
    SetPosition(p);
    transform()->SetEulerAngles({0.0f, theta * engine::Mathf::Rad2Deg, 0.0f});
  };
  const Vector3 c1 = Position() - Vector3(std::cos(theta0 + engine::Mathf::PI), 0.0f, std::sin(theta0)) * R;
  auto back = [&](float theta) { return c1 + Vector3(std::cos(theta + engine::Mathf::PI), 0.0f, std::sin(theta)) * R; };
  for (float t = 0.0f; t < T;) {
    co_await engine::NextFrame();
    t = std::min(T, t + engine::Time::deltaTime);
    const float theta = theta0 - (s * t - k * t * t / 2.0f) / R;
    place(back(theta), theta);
  }
  const float theta1 = theta0 - D / R;
  place(back(theta1), theta1);
  // The first centre lies to the car's right, this one to its left, taken from the pose reached at
  // the stop. Both arcs share position and heading there, so the path has no jump.
  const Vector3 c2 = Position() - Vector3(std::cos(theta1), 0.0f, std::sin(theta1 + engine::Mathf::PI)) * R;
  auto ahead = [&](float theta) { return c2 + Vector3(std::cos(theta), 0.0f, std::sin(theta + engine::Mathf::PI)) * R; };
  for (float t = 0.0f; t < T;) {
    co_await engine::NextFrame();
    t = std::min(T, t + engine::Time::deltaTime);
    const float theta = theta1 - (k * t * t / 2.0f) / R;
    place(ahead(theta), theta);
  }
  place(ahead(theta1 - D / R), theta1 - D / R);
}

// ---- being hit ----

void MovableController::Collide(Vector3 direction) {
  IsTilting = true;
  const float yaw = transform()->eulerAngles().y;
  const float a = yaw == 90.0f || yaw == 270.0f ? 1.0f : -1.0f;
  const float b = yaw == 0.0f || yaw == 180.0f ? 1.0f : -1.0f;
  if (tiltingCorou_.IsRunning()) engine::Routines::Stop(tiltingCorou_);
  tiltingCorou_ = StartRoutine(Tilt(direction.z * a, direction.x * b));
  if (armAnimator) armAnimator->Play("Play");
  PlayEmoji();
}

engine::Routine MovableController::Tilt(float xRotation, float zRotation) {
  engine::Transform* body = collidablePart.Get();
  const Vector3 rest = body != nullptr ? body->localEulerAngles() : Vector3();
  Vector3 start = rest;
  const std::vector<CollisionData> phases = Settings().CollisionData();  // a copy: settings may reload
  // Each phase starts from the pose the last one reached, so the phases chain without jumps; a
  // phase with zero duration is skipped. The yaw target is held at 90 while x and z tilt.
  for (const CollisionData& phase : phases) {
    const engine::Quaternion q = engine::Quaternion::Euler(0.0f, transform()->eulerAngles().y + 90.0f, 0.0f);
    const Vector3 target = (q * Vector3(xRotation, 0.0f, zRotation)) * phase.Offset() + Vector3(0, 90, 0);
    Vector3 reached = start;
    for (float elapsed = 0.0f; elapsed < phase.Duration();) {
      co_await engine::NextFrame();
      elapsed += engine::Time::deltaTime;
      reached = start + (target - start) * engine::Ease(phase.EaseFunction(), std::min(1.0f, elapsed / phase.Duration()));
      if (body != nullptr) body->SetLocalEulerAngles(reached);
    }
    start = reached;
  }
  // Returns to the pose found at the start whatever the phases end on, so repeated hits do not add
  // up.
  if (body != nullptr) body->SetLocalEulerAngles(rest);
  IsTilting = false;
}

// Throws the car into the air after it has hit a pedestrian, then reports the loss. The impulse
// points against the travel and upwards: a car moving +x gets (-10, 25, 0).
engine::Routine MovableController::PhysicallyAffected(Vector3 point) {
  const Vector3 d = movementDirection;
  if (rb) {
    // A kinematic body ignores forces and a frozen one cannot move, so both are lifted before the
    // impulse.
    rb->isKinematic = false;
    rb->constraints = engine::RigidbodyConstraints::None;
    rb->AddForceAtPosition({-10.0f * d.x, 25.0f, -15.0f * d.z}, ColliderBounds().ClosestPoint(point), engine::ForceMode::Impulse);
    // Collisions are off for the first 0.75 seconds so that the car can leave the ground without
    // striking its surroundings. The reference is checked because the car may be destroyed in the
    // meantime.
    rb->detectCollisions = false;
    engine::Ref<engine::Rigidbody> body(rb);
    engine::DelayedCall(0.75f, [body] {
      if (body) body->detectCollisions = true;
    }, true);
  }
  co_await engine::Seconds(0.1f);
  LevelObjectsSpawner::DisableInteractables();
  if (rb) rb->useGravity = true;
  if (GameController* game = GameController::Instance()) {
    game->GameOver(LoseReason::HitHuman);
    game->StopCountDown();
  }
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(false);
  co_await engine::Seconds(2.0f);
  // Ends the flight by making the body kinematic and frozen again; position and rotation stay as
  // they are until the next Init.
  ResetRigidbody();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(true);
}

// ---- looks ----

void MovableController::SetCarColor(int32_t colorIndex) {
  if (_ignoreCarSkin || !movableRenderer) return;
  for (const CarChroma& set : CarSkinChroma(GameController::Session().GameMode)) {
    const auto& materials = set.GetMaterials();
    if (colorIndex < 0 || colorIndex >= static_cast<int32_t>(materials.size())) return;
    if (std::find(set.size.begin(), set.size.end(), Data.element.CarSize()) == set.size.end()) continue;
    engine::MaterialPtr material = Quazzle::CatalogueMaterial(materials[static_cast<size_t>(colorIndex)]);
    // Fills each material slot of the mesh with the same material, and at least one when the
    // renderer has none.
    std::vector<engine::MaterialPtr> slots(std::max<size_t>(1, movableRenderer->sharedMaterials().size()), material);
    movableRenderer->SetSharedMaterials(std::move(slots));
  }
}

void MovableController::SetCarColorForMaterial(engine::MaterialPtr material) {
  if (!_ignoreCarSkin && movableRenderer) movableRenderer->SetSharedMaterials({std::move(material)});
}

void MovableController::PlayEmoji() {
  if (emojiUI) emojiUI->Show();
}

void MovableController::SetLayer_ForCarMode(int32_t layer) {
  if (!collidablePart) return;
  collidablePart->gameObject()->SetLayer(layer);
  Utils::SetLayerAllChildren(collidablePart.Get(), layer);
}

void MovableController::SetActiveParticalEffect(bool active) {
  const auto& children = gameObject()->children();
  // Starts at 1, so the first child keeps its state.
  for (size_t i = 1; i < children.size(); ++i) children[i]->SetActive(active);
}

void MovableController::HideBounceThenDisable() { StartRoutine(HideRoutine()); }

engine::Routine MovableController::HideRoutine() {
  isMoving = false;
  if (Trail) Trail->Stop();
  engine::Transform* t = transform();
  co_await engine::Tweens::Scale(t, 0.5f, 0.25f).SetEase(engine::EaseType::InBack);
  co_await engine::Tweens::Scale(t, 0.0f, 0.1f);
  gameObject()->SetActive(false);
  // The scale is restored while the car is hidden; a reused car would otherwise appear at size
  // zero.
  t->SetLocalScale({1, 1, 1});
  // Has to be the last step, because Disable stops all routines of the car, including this one.
  Disable();
}

// ---- body ----

void MovableController::Disable() {
  gameObject()->SetActive(false);
  isMoving = IsFinishing = IsTilting = isCollisionMovement = isHitByGrandma = false;
  IsWaitingForOtherCarToPass = _isStopMoving = false;
  hitCollision = nullptr;
  ResetRigidbody();
  StopAllRoutines();
  maxSpeed = Settings().MaxSpeed();
}

// Back to the state in which the car is moved by SetPosition alone: kinematic, frozen and without
// gravity.
void MovableController::ResetRigidbody() {
  if (!rb) return;
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
  rb->isKinematic = true;
  rb->constraints = engine::RigidbodyConstraints::FreezeAll;
  rb->useGravity = false;
}

void MovableController::SetDropHole(bool onGround) {
  // Changes the constraints only; the kinematic and gravity flags stay as they were.
  if (rb) rb->constraints = onGround ? engine::RigidbodyConstraints::FreezeAll : engine::RigidbodyConstraints::None;
}

// ---- where it is ----

engine::Vector3 MovableController::PositionInGridLevel() const {
  const Vector3 p = Position();
  float a = p.x - offset.x, c = p.z - offset.z;
  if (Data.angle == 180) c += 1.0f;
  if (Data.MoveDirection == EMoveDirection::Down) {
    a -= static_cast<float>(Data.Width - 1);
    c += static_cast<float>(Data.Height - 1);
  } else if (Data.MoveDirection == EMoveDirection::Right) {
    a -= static_cast<float>(Data.Width - 1);
  }
  return {a - 0.5f, -offset.y, c - 0.5f};
}

PPoint MovableController::PositionInGridLevel2D() const {
  const Vector3 g = PositionInGridLevel();
  // Turns z back into a row counted from the top: with 10 rows, (3.5, 5.5) gives 3 and 10 - 5.5 =
  // 4.5, cut to 4, so cell (3,4). The cast cuts towards zero, so -0.5 also reads as 0.
  return {static_cast<int32_t>(g.x), static_cast<int32_t>(static_cast<float>(BoardHeight()) - g.z)};
}

namespace {

// Half the car's length in world units: the collider's depth when it has one, else its footprint.
float HalfLength(const MovableController& car) {
  // The collider's size is in local units, so the scale is needed to get world length.
  if (car.boxCollider) return car.boxCollider->size().z * car.transform()->lossyScale().z * 0.5f;
  return static_cast<float>(car.Length()) * 0.5f;
}

}  // namespace

engine::Vector3 MovableController::ForwardPosition() const {
  // Measured from the car's position, which assumes that the collider is centred on it.
  return Position() + transform()->forward() * HalfLength(*this);
}

engine::Vector3 MovableController::BackPosition() const {
  return Position() - transform()->forward() * HalfLength(*this);
}

engine::Bounds MovableController::ColliderBounds() const {
  if (boxCollider) return boxCollider->bounds();
  // Without a collider the box has no size, and a sweep from it becomes a thin line from the car's
  // centre.
  return engine::Bounds(Position(), Vector3::zero());
}

engine::Vector3 MovableController::hitPos() const {
  if (!hitParticle) return Position();
  // Mirrors the particle's place through the car's origin: a particle at local (0,0,1) gives the
  // world point of (0,0,-1).
  return transform()->TransformPoint(hitParticle->transform()->localPosition() * -1.0f);
}

}  // namespace Vexlo
