/*
 * Drives one pedestrian from level data: Init turns its path into world points and starts
 * MoveRoutine, a loop that runs while the component is active and obeys two flags, isMoving and
 * isPaused. Collision holds that loop by clearing isMoving instead of stopping it, and Reset lets
 * the same loop go on. Touch events from crossings keep the can-be-hit flag current.
 * UpdateHumanSkin puts a skin in place at scale 0 and PlayAnimShow makes it visible, so they have
 * to run in that order.
 */
#include "roadgrid/HumanControllerQZ.h"

#include "core/GameConfig.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TileItem.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace Quazzle {

using engine::Vector3;
using Vexlo::HumanType;
using Vexlo::ShopDatabase;

namespace {
constexpr float kSamePointSqr = 1e-10f;
constexpr float kShowDelay = 0.2f, kPopStep = 0.15f, kPopScale = 0.8f;

HumanType CurrentHumanType() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  return shop != nullptr ? shop->GetCurrentHumanType() : HumanType::Granny;
}

bool IsCrossing(const engine::GameObject* object) { return object != nullptr && object->GetComponent<CrossRoad>(); }
}  // namespace

void HumanControllerQZ::Awake() {
  ObstacleController::Awake();
  rb = GetComponent<engine::Rigidbody>();
}

void HumanControllerQZ::Init(const Dravolin::HumanData& obstacleData, ObstacleManager* obstacleManager) {
  _obstacleController = obstacleManager;
  Data = obstacleData;
  SetEulerAngles({0.0f, static_cast<float>(obstacleData.angle), 0.0f});
  movementData.clear();
  for (Dravolin::Vector2Int p : obstacleData.Path) {
    MovementData step;
    // With no manager, path point (3, 5) and a PosOffset of 0.5 give (3.5, 0, 5.5).
    step.position = obstacleManager != nullptr ? obstacleManager->GetTargetToMoveOnMap({p.x, p.y})
                                               : Vector3(PosOffset + p.x, 0.0f, PosOffset + p.y);
    movementData.push_back(step);
  }
  // The node stands on the first walk cell itself, so the walk never starts by crossing the map.
  if (!movementData.empty()) SetPosition(movementData.front().position);
  isMoving = true;
  // MoveRoutine measures from the moving part, so this part has to stand on the first point too;
  // point 0 then counts as reached and the walk heads for point 1. It is set after the node,
  // because moving the node would carry a child part along.
  if (movablePart && !movementData.empty()) movablePart->transform()->SetPosition(movementData.front().position);
  PlayAnimShow();
  if (!movementData.empty()) {
    isMoving = true;
    isPaused = false;
    moveCorou = StartRoutine(MoveRoutine(0, false));
  }
  IsTilting = false;
}

void HumanControllerQZ::SetMoveAnimation(bool moving) {
  if (animator) animator->SetBool("isMoveBatton", moving);
}

// The previous turn is killed first so that two tweens don't pull on one rotation. A point
// straight above, below or at the node is skipped, because it gives no direction to face.
void HumanControllerQZ::LookAt(Vector3 point, float duration) {
  engine::Scheduler::KillByTarget(transform());
  Vector3 flat = point - Position();
  flat.y = 0.0f;
  if (flat.SqrMagnitude() < kSamePointSqr) return;
  const float yaw = engine::Quaternion::LookRotation(flat).EulerAngles().y;
  engine::Tweens::Rotate(transform(), {0.0f, yaw, 0.0f}, duration).SetTarget(transform());
}

// Tests the box at the step's target, not at the pedestrian's present place, so a cell is found
// taken before it is entered. Without a blocking collider the box is a cube of side 1 centred on
// the point.
bool HumanControllerQZ::WillHitSomething(Vector3 point) const {
  const Vector3 centre = blockingCollider ? blockingCollider->center() : Vector3();
  const Vector3 half = blockingCollider ? blockingCollider->size() * 0.5f : Vector3(0.5f, 0.5f, 0.5f);
  const int32_t mask = Vexlo::Layers::MaskOf(Vexlo::Layers::kCar);
  if (!engine::Physics::CheckBox(point + centre, half, Rotation(), mask)) return false;
  for (engine::Collider* c : engine::Physics::OverlapBox(point + centre, half, Rotation(), mask)) {
    // A standing car takes its cells; a driving one is gone (or has hit the walker) by the time the
    // step is over, and turning at every passing car would upset the walk's timing.
    if (const CarObject* car = c->gameObject()->GetComponentInParent<CarObject>()) {
      if (!car->IsStartMove() && !car->IsRemoved) return true;
    } else if (c->gameObject()->GetComponentInParent<MovableController>() == nullptr) {
      return true;
    }
  }
  return false;
}

// currIndex holds the last point reached, while i is the point aimed at. With three points,
// reaching point 2 makes i 3, which is out of range: the direction flips, i returns to 2, the body
// already stands there, and the next target is 1. The branches that skip a step wait for a frame,
// so a path of one point idles instead of spinning without end.
engine::Routine HumanControllerQZ::MoveRoutine(int32_t startIndex, bool reverse) {
  int32_t step = reverse ? -1 : 1;
  while (isPaused || Vexlo::LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  const float perCell = Vexlo::GameConfig::GetHumanTimeMovePerBlock();
  int32_t currIndex = startIndex;
  int32_t i = startIndex;
  const auto count = static_cast<int32_t>(movementData.size());
  engine::Transform* body = movablePart ? movablePart->transform() : transform();
  // The body follows the walk when it sits on the moving part (the template's whole pedestrian).
  const bool bodyWalks = rb && rb->gameObject() == body->gameObject();
  while (isActiveAndEnabled()) {
    if (i < 0 || i >= count) {
      co_await engine::NextFrame();
      if (!isActiveAndEnabled()) co_return;
      step = -step;
      i = currIndex;
      continue;
    }
    const Vector3 target = movementData[static_cast<size_t>(i)].position;
    if ((body->position() - target).SqrMagnitude() < kSamePointSqr) {
      co_await engine::NextFrame();
      i += step;
      continue;
    }
    while (isPaused || !isMoving) co_await engine::NextFrame();
    SetMoveAnimation(false);
    // A robot walks its pause away: the same time per cell, no stop.
    const float duration = _idleDuration <= 0.0f ? perCell + kIdleDuration : perCell;
    LookAt(target, duration);
    const Vector3 start = body->position();
    float clock = 0.0f;
    co_await engine::NextFrame();
    bool broke = false;
    for (;;) {
      // Checked again on each frame of the step, since a car can come to rest on the target
      // midway. A pause in mid-step also turns the pedestrian round, and it goes the other way
      // once released.
      if (WillHitSomething(target) || !isMoving || isPaused) {
        step = -step;
        // One step back here and another at the loop's end. On the way from point 2 to a taken
        // point 3, i becomes 2 and then 1, so the body heads straight for 1. Blocked between 0 and
        // 1, i ends at -1, and the range branch sends it back to point 0 to try again.
        i += step;
        SetMoveAnimation(false);
        broke = true;
        break;
      }
      clock += engine::Time::deltaTime;
      // The fraction is capped at 1, so a long frame can't carry the body past the target. The
      // same-point test above relies on this landing.
      const Vector3 at = start + (target - start) * std::min(1.0f, clock / duration);
      body->SetPosition(at);
      if (bodyWalks && rb) rb->MovePosition(at);
      if (clock >= duration) break;
      co_await engine::NextFrame();
    }
    if (!broke) {
      currIndex = i;
      if (blockingCollider) blockingCollider->SetEnabled(movementData[static_cast<size_t>(i)].isInteractable);
      SetMoveAnimation(true);
    }
    if (_idleDuration > 0.0f) co_await engine::Seconds(kIdleDuration);
    i += step;
  }
}

// The walk routine is not stopped: it sees isMoving go false, turns round and waits until the flag
// is set again. This routine ends after one frame without waiting for the shakes, so the body may
// still be shaking when it is over.
engine::Routine HumanControllerQZ::Collision(CarObject* movable, float, float) {
  isMoving = false;
  engine::Scheduler::KillByTarget(transform());
  _humanState = HumanState::HitCar;
  _carHit = movable;
  if (movable != nullptr) movable->HitGranny(movable->hitPos);
  PlayAudioHitting();
  engine::Transform* body = collidablePart ? collidablePart->transform() : nullptr;
  const Vector3 saved = body != nullptr ? body->localEulerAngles() : Vector3();
  if (body != nullptr) {
    const Vexlo::GameController* game = Vexlo::GameController::Instance();
    const size_t shakes = game != nullptr ? game->GameConfigurations().CollisionData().size() : 0;
    // Shakes running together each start from where the previous one left the body, so the body is
    // put back once they are over, else every hit would leave the pedestrian askew.
    engine::Ref<engine::Transform> held = body;
    for (size_t k = 0; k < shakes; ++k)
      engine::Tweens::ShakeRotation(body, 0.25f, -10.0f, 10, 0.0f, true)
          .SetLoops(2, engine::LoopType::Yoyo)
          .OnComplete([held, saved] {
            if (held) held->SetLocalEulerAngles(saved);
          });
    body->SetLocalEulerAngles(saved);
  }
  IsTilting = false;
  co_await engine::NextFrame();
}

// The old skin is switched off, not destroyed, and moves to second place when the new one becomes
// the first child. The new skin stays at scale 0 until PlayAnimShow runs, so a skin changed after
// Init needs that call to be seen.
void HumanControllerQZ::UpdateHumanSkin(const std::string& humanSkin, Vector3 posOffset, Vector3 rosOffset,
                                        Vector3 sizeOffset) {
  if (!_skinContain) return;
  engine::Transform* holder = _skinContain->transform();
  if (holder->childCount() > 0) holder->GetChild(0)->gameObject()->SetActive(false);
  engine::GameObject* skin = engine::Instantiate(humanSkin, holder);
  if (skin == nullptr) return;
  if (auto* linker = skin->GetComponent<HumanSkinLinkerQZ>()) animator = linker->SkinAnimator;
  skin->transform()->SetSiblingIndex(0);  // the show and hide tweens act on the first child
  skin->transform()->SetLocalPosition(posOffset);
  skin->transform()->SetLocalEulerAngles(rosOffset);
  skin->transform()->SetLocalScale(Vector3());
  skin->SetActive(true);
  _curSkinSize = sizeOffset;
}

void HumanControllerQZ::SetIdleDurationByCurrentType() {
  _idleDuration = CurrentHumanType() == HumanType::Robot ? 0.0f : kIdleDuration;
}

void HumanControllerQZ::PlayAnimShow() {
  if (!_skinContain || _skinContain->transform()->childCount() == 0) return;
  engine::Transform* skin = _skinContain->transform()->GetChild(0);
  engine::Scheduler::KillByTarget(skin);
  skin->SetLocalScale(Vector3());
  const Vector3 size = _curSkinSize;
  engine::Tweens::Scale(skin, kPopScale, kPopStep)
      .SetEase(engine::EaseType::OutBack)
      .SetDelay(kShowDelay)
      .SetUpdate(true)
      .SetTarget(skin)
      .OnComplete([skin = engine::Ref<engine::Transform>(skin), size] {
        if (skin) engine::Tweens::Scale(skin.Get(), size, kPopStep).SetEase(engine::EaseType::OutBack).SetTarget(skin.Get());
      });
}

void HumanControllerQZ::PlayAnimHide() {
  if (!_skinContain || _skinContain->transform()->childCount() == 0) return;
  engine::Transform* skin = _skinContain->transform()->GetChild(0);
  engine::Scheduler::KillByTarget(skin);
  engine::Tweens::Scale(skin, kPopScale, kPopStep)
      .SetEase(engine::EaseType::OutBack)
      .SetTarget(skin)
      .OnComplete([skin = engine::Ref<engine::Transform>(skin)] {
        if (skin) engine::Tweens::Scale(skin.Get(), 0.0f, kPopStep).SetEase(engine::EaseType::OutBack).SetTarget(skin.Get());
      });
}

CarObject* HumanControllerQZ::GetCarHit() const {
  return _humanState == HumanState::HitCar ? _carHit.Get() : nullptr;
}

// Setting the flags is enough to resume, since the walk started by Init is still waiting on them;
// a second MoveRoutine would mean two loops moving one body.
void HumanControllerQZ::Reset() {
  _carHit.Reset();
  _humanState = HumanState::Idle;
  isMoving = true;
  isPaused = false;
}

void HumanControllerQZ::SetFallInBlackHole(bool state) {
  engine::Rigidbody* body = rb.Get();
  if (body == nullptr) return;
  using engine::RigidbodyConstraints;
  body->constraints = state ? RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                  RigidbodyConstraints::FreezeRotation
                            : RigidbodyConstraints::FreezeAll;
  body->detectCollisions = !state;
  // A sleeping body isn't simulated, so without this it could hang in place after its constraints
  // are loosened.
  if (state) body->WakeUp();
}

// The comparison is exact, so a target matches when it was computed the same way as the path
// points; a tiny rounding difference makes it fail.
bool HumanControllerQZ::IsOnHumanPath(Vector3 target) const {
  for (const MovementData& p : movementData)
    if (p.position.x == target.x && p.position.z == target.z) return true;
  return false;
}

void HumanControllerQZ::PlayAudioHitting() {
  switch (CurrentHumanType()) {
    case HumanType::Granny: Vexlo::GameAudioController::PlayGrandmaSoundAudio(); break;
    case HumanType::Grandpa: Vexlo::GameAudioController::PlayGrandpaSoundAudio(); break;
    case HumanType::Robot: Vexlo::GameAudioController::PlayRobotSoundAudio(); break;
  }
}

void HumanControllerQZ::OnCollisionEnter(const engine::Collision& c) {
  if (IsCrossing(c.gameObject())) _canBeHit = true;
}
// Repairs the flag when two crossings are touched at once: leaving the first clears it, and the
// next stay event from the second sets it again.
void HumanControllerQZ::OnCollisionStay(const engine::Collision& c) {
  if (!_canBeHit && IsCrossing(c.gameObject())) _canBeHit = true;
}
void HumanControllerQZ::OnCollisionExit(const engine::Collision& c) {
  if (IsCrossing(c.gameObject())) _canBeHit = false;
}
// The crossing's box is a trigger, so its touches arrive as trigger events too.
void HumanControllerQZ::OnTriggerEnter(engine::Collider& other) {
  if (IsCrossing(other.gameObject())) _canBeHit = true;
}
void HumanControllerQZ::OnTriggerStay(engine::Collider& other) {
  if (!_canBeHit && IsCrossing(other.gameObject())) _canBeHit = true;
}
void HumanControllerQZ::OnTriggerExit(engine::Collider& other) {
  if (IsCrossing(other.gameObject())) _canBeHit = false;
}

}  // namespace Quazzle
