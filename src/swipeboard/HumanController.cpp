/*
 * Walks a pedestrian back and forth along its path of cells and handles being hit by a car. Init
 * places it, turns the path into world points and starts Move, a routine that polls isPaused and
 * isMoving, turns round when a car occupies the next point and remembers the last point reached in
 * lastIndex. Collision ends the walk and marks the attempt as spoiled; isHit then keeps the
 * scene-shown event from restarting it until Init clears the flag. The walk moves Walker(), which
 * is the movable part when there is one and otherwise this object.
 */
#include "swipeboard/HumanController.h"

#include <algorithm>
#include <cmath>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {
namespace {

using engine::Vector3;

// Compared with a squared distance, so points closer than 0.00001 units count as the same.
constexpr float kSamePointSqr = 1e-10f;

float BoardRows() {
  const auto& level = LevelController::CurrentLevel;
  return level ? static_cast<float>(level->Size().y) : 0.0f;
}

}  // namespace

void HumanController::Awake() {
  rb = Walker()->gameObject()->GetComponent<engine::Rigidbody>();
  if (blockingCollider) blockingCollider->SetSize({kBlockingWidth, kBlockingHeight, kBlockingWidth});
}

void HumanController::OnEnable() {
  // The handler keeps a Ref and tests it, so an event arriving after this object is gone does
  // nothing.
  engine::Ref<HumanController> self(this);
  EventDispatch::AddEvent(this, [self](const std::any&) {
    if (self) self->OnSceneShown();
  }, std::string(Defines::Events::Move));
}

void HumanController::OnDisable() { EventDispatch::UnRegister(this); }

engine::Transform* HumanController::Walker() const {
  return movablePart ? movablePart->transform() : const_cast<engine::Transform*>(transform());
}

void HumanController::SetMoveAnimation(bool on) {
  if (animator) animator->SetBool(kMoveParameter, on);
}

// ---- placement ----

std::vector<ObstacleController::MovementData> HumanController::CoverPathToMovementData(const Dravolin::HumanData& data,
                                                                                         Vector3 offset) {
  // Rows count downwards while world z grows upwards, hence the subtraction. With 10 rows and
  // offset (0.5, 0, -0.5), cell (2, 3) becomes x 2.5, z 6.5.
  const float rows = BoardRows();
  std::vector<MovementData> points;
  points.reserve(data.Path.size());
  for (const Vector2Int cell : data.Path)
    points.push_back({engine::EaseType::Linear, 1.0f,
                      {offset.x + static_cast<float>(cell.x), offset.y, offset.z + rows - static_cast<float>(cell.y)},
                      true});
  return points;
}

void HumanController::Init(const Dravolin::HumanData& data) {
  Data = data;
  humanData = data;
  SetEulerAngles({0.0f, static_cast<float>(data.angle), 0.0f});
  const Vector2Int size = data.element.Size();
  // Half the footprint, turned with the pedestrian, leads from the cell corner to the centre. The
  // rotation must therefore be set before this line; a 1 by 1 element at angle 0 gives (0.5, 0,
  // -0.5).
  offset = Rotation() * Vector3(static_cast<float>(size.x), 0.0f, static_cast<float>(-size.y)) * 0.5f;
  const Vector3 p = offset + TurnedCellCorner(data.position, data.angle, BoardRows());
  StopAllRoutines();
  isHit = false;
  SetPosition(p);
  // An earlier walk may have carried the movable part away from its parent, so it is brought back
  // to the origin.
  if (movablePart) movablePart->transform()->SetLocalPosition({});
  isMoving = true;
  movementData = CoverPathToMovementData(data, offset);
  lastIndex = 0;
  if (!movementData.empty()) {
    isPaused = false;
    moveCorou = StartRoutine(Move(0, false));
  }
  IsTilting = false;
}

// Restores what CreateState saved: position, angles, offset and points come from the state and are
// not computed again from the data.
void HumanController::Init(const State& state, const Dravolin::HumanData& data) {
  Data = data;
  humanData = data;
  StopAllRoutines();
  isMoving = state.isMoving;
  offset = state.offset;
  SetPosition(state.position);
  SetEulerAngles(state.euler);
  movementData = state.movementData;
  if (!movementData.empty()) {
    isPaused = false;
    StartRoutine(ObstacleController::Move());
  }
  IsTilting = false;
}

HumanController::State HumanController::CreateState() const {
  return {Position(), EulerAngles(), offset, isMoving, movementData};
}

// ---- the walk ----

bool HumanController::WillHitSomething(const MovementData& point) const {
  const Vector3 size = blockingCollider ? blockingCollider->size() : Vector3(kBlockingWidth, kBlockingHeight, kBlockingWidth);
  // The box sits at the point being walked to, not at the walker, so the test asks whether the
  // destination is occupied.
  const Vector3 centre = point.Position() + (blockingCollider ? blockingCollider->center() : Vector3());
  for (engine::Collider* collider :
       engine::Physics::OverlapBox(centre, size * 0.5f, Walker()->rotation(), Layers::MaskOf(Layers::kCar))) {
    const MovableController* car = collider->gameObject()->GetComponentInParent<MovableController>();
    // Only a car that is finishing and not waiting for another to pass is ignored; any other hit
    // on the car layer blocks, even a collider without a MovableController.
    if (car == nullptr || !car->IsFinishing || car->IsWaitingForOtherCarToPass) return true;
  }
  return false;
}

engine::Routine HumanController::Move(int32_t startIndex, bool reverse) {
  int32_t step = reverse ? -1 : 1;
  while (isPaused || LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  const float perCell = GameConfig::GetHumanTimeMovePerBlock();
  // Each leg takes perCell plus kIdlePause either way: with an idle duration the pause is spent
  // standing at the point, otherwise it is added to the walking time.
  const float d = _idleDuration > 0.0f ? perCell : perCell + kIdlePause;
  int32_t start = startIndex;
  // Read once, so a changed path needs a new routine; Init stops the running one before replacing
  // the points.
  const int32_t count = static_cast<int32_t>(movementData.size());
  while (isActiveAndEnabled()) {
    for (int32_t i = start; i >= 0 && i < count;) {
      const MovementData point = movementData[static_cast<size_t>(i)];
      engine::Transform* walker = Walker();
      if ((walker->position() - point.Position()).SqrMagnitude() < kSamePointSqr) {
        // The frame's wait keeps a path whose points all coincide from looping without end inside
        // one frame.
        co_await engine::NextFrame();
        i += step;
        continue;
      }
      while (isPaused || !isMoving) co_await engine::NextFrame();
      SetMoveAnimation(false);
      if (_tweenLookForward.IsActive()) _tweenLookForward.Kill();
      const Vector3 from = walker->position(), way = point.Position() - from;
      // The heading is measured from +z: a step towards +x gives 90 degrees, one towards -z gives
      // 180.
      const float yaw = std::atan2(way.x, way.z) * engine::Mathf::Rad2Deg;
      _tweenLookForward = engine::Tweens::Rotate(walker, {0.0f, yaw, 0.0f}, d);
      bool broke = false;
      for (float elapsed = 0.0f; elapsed < d;) {
        co_await engine::NextFrame();
        // Tested on each frame before moving, so the walker stops where it stands. A pause or a
        // stop also breaks the leg, and the walk then resumes in the opposite direction.
        if (WillHitSomething(point) || !isMoving || isPaused) {
          broke = true;
          break;
        }
        elapsed += engine::Time::deltaTime;
        // The last frame usually overshoots d; clamping the fraction to 1 ends the leg on the
        // point itself.
        const Vector3 at = from + way * std::clamp(elapsed / d, 0.0f, 1.0f);
        walker->SetPosition(at);
        if (rb) rb->MovePosition(at);
      }
      if (broke) {  // back the way it came: past the point it came from
        step = -step;
        // Blocked on the way from point 2 to 3, i goes from 3 to 1. Blocked between 0 and 1 it
        // becomes -1, which ends the inner loop; the code after it flips the direction again and
        // starts from lastIndex, so the walker returns to point 0.
        i += 2 * step;
        SetMoveAnimation(false);
        continue;
      }
      lastIndex = i;
      if (blockingCollider) blockingCollider->SetEnabled(point.IsInteractable());
      SetMoveAnimation(true);
      if (_idleDuration > 0.0f) co_await engine::Seconds(kIdlePause);
      i += step;
    }
    co_await engine::NextFrame();
    // With four points the walk goes 0 to 3, turns, finds itself already on point 3, skips it and
    // carries on to 2.
    step = -step;
    start = lastIndex;
  }
}

void HumanController::StartMoving() {
  isMoving = true;
  isPaused = false;
}

// The routine stays alive and only sees the flags on its next frame, so StartMoving can resume it
// without a restart.
void HumanController::StopMoving() {
  isMoving = false;
  isPaused = true;
}

void HumanController::OnSceneShown() {
  if (gameObject()->activeInHierarchy() && !isHit) RestartWalk();
}

// The old routine is stopped first, as two of them would both move the same walker.
void HumanController::RestartWalk() {
  if (moveCorou.IsRunning()) StopRoutine(moveCorou);
  moveCorou = StartRoutine(Move(0, false));
}

// ---- a hit ----

engine::Routine HumanController::Collision(MovableController* movable, float xRotation, float zRotation) {
  isMoving = false;
  isHit = true;
  // A hit pedestrian stays where it fell until the revive or the next level resets it.
  if (moveCorou.IsRunning()) StopRoutine(moveCorou);
  if (_tweenLookForward.IsActive()) _tweenLookForward.Kill();
  // The tilt below takes time, so the car is held in a Ref that can be tested again afterwards.
  engine::Ref<MovableController> car(movable);
  if (GameController::IsClassicFTEC())
    GameControllerFTEC::WillHitGranny = true;
  // Set before the tilt is awaited, so a win check made while the pedestrian is still falling
  // already sees the hit.
  if (GameController::Session().GameMode == EGameMode::FindCar) GameControllerFindCar::WillHitGranny = true;
  if (car) {
    car->isHitByGrandma = true;
    car->PlayCarPhysicAffected(car->hitPos());
  }
  co_await Tilt(xRotation, zRotation);
  // The pair is recorded only once the tilt has ended, and only if the car still exists.
  if (GameController* game = GameController::Instance(); game != nullptr && car)
    game->SetCollisionPair(gameObject(), car->gameObject());
}

void HumanController::Disable() {
  IsTilting = false;
  StopAllRoutines();
  // The turn is a tween rather than a routine, so it is ended separately from StopAllRoutines.
  if (_tweenLookForward.IsActive()) _tweenLookForward.Kill();
  gameObject()->SetActive(false);
  isMoving = false;
}

}  // namespace Vexlo
