/*
 * Places an obstacle on the swipe board, loops its optional movement path and answers a car's hit.
 * Both Collide forms go through React, which starts the animation and particle and turns the hit
 * direction into two tilt components; these pass through the virtual Collision to Tilt, which runs
 * over several frames. IsTilting spans that time: React sets it, and the end of Tilt or Disable
 * clears it. Collide does not test the flag itself, so ignoring hits meanwhile is up to the
 * caller.
 */
#include "game/ObstacleController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"

namespace Vexlo {

using engine::Vector3;

namespace {
constexpr float kAxisSqrEpsilon = 1e-10f;

const std::vector<CollisionData>& CollisionList() {
  // Gives the returned reference something that outlives the call when there is no game
  // controller; Tilt then has no entries and only restores the body.
  static const std::vector<CollisionData> kNone;
  const GameController* game = GameController::Instance();
  return game != nullptr ? game->GameConfigurations().CollisionData() : kNone;
}
}  // namespace

void ObstacleCollisionAnimation::Awake() { animator = GetComponent<engine::Animator>(); }

std::string_view ObstacleCollisionAnimation::TriggerFor(Vector3 direction) {
  // The limit is on the squared length, so a direction matches within about 0.00001 of an axis.
  auto is = [direction](Vector3 axis) { return (direction - axis).SqrMagnitude() < kAxisSqrEpsilon; };
  if (is({0, 0, -1})) return collided180DegreesId;
  if (is({0, 0, 1})) return collidedId;
  if (is({-1, 0, 0})) return collided90DegreesId;
  if (is({1, 0, 0})) return collided270DegreesId;
  return {};
}

void ObstacleCollisionAnimation::Collide(Vector3 direction) {
  const std::string_view trigger = TriggerFor(direction);
  if (!trigger.empty() && animator) animator->SetTrigger(std::string(trigger));
}

void ObstacleCollisionParticle::Awake() {
  // Kept once, so each hit adds its angle to the starting pose and turns do not pile up over
  // repeated hits.
  if (particle) initialRotation = particle->transform()->localEulerAngles();
}

void ObstacleCollisionParticle::Collide(Vector3 rotation) {
  if (!particle) return;
  if (changeRotation) particle->transform()->SetEulerAngles(rotation + initialRotation);
  particle->Play();
}

int32_t ObstacleController::SnapAngle(int32_t angle) {
  // Half turns cover the same cells, so two results are enough: -270 gives 90, while 180 and 45
  // give 0.
  return angle == 90 || angle == 270 || angle == -90 || angle == -270 ? 90 : 0;
}

float ObstacleController::HitAngle(Vector3 direction) {
  // The comparisons are exact and x is tested before z, so callers pass unit axis directions; z -1
  // and anything unmatched end at 180.
  if (direction.x == 1.0f) return 90.0f;
  if (direction.x == -1.0f) return 270.0f;
  if (direction.z == 1.0f) return 0.0f;
  return 180.0f;
}

void ObstacleController::Init(Dravolin::ObstacleData& obstacleData) {
  // Snapped before the copy, so the caller's record and Data hold the same angle.
  obstacleData.angle = SnapAngle(obstacleData.angle);
  Data = obstacleData;
  const float angle = static_cast<float>(Data.angle);
  SetEulerAngles({0.0f, angle, 0.0f});
  const Dravolin::Vector2Int size = Data.element.Size();
  // Size y is negated because board rows grow toward smaller z. At angle 0 a 2 x 1 element at (3,
  // 4) on 10 rows has offset (1, 0, -0.5) and lands at (4, 0, 5.5).
  offset = Rotation() * Vector3(static_cast<float>(size.x), 0.0f, static_cast<float>(-size.y)) * 0.5f;
  const auto& level = LevelController::CurrentLevel;
  const float rows = level ? static_cast<float>(level->Size().y) : 0.0f;
  Vector3 pos(offset.x + static_cast<float>(Data.position.x), offset.y,
              offset.z + (rows - static_cast<float>(Data.position.y)));  // board rows count from the far edge
  // Applied to the position only; offset stays half the rotated footprint without this shift.
  if (Data.angle == 90) pos = pos + Vector3(1, 0, 0);
  SetPosition(pos);
  // Does not end a path that is already running; Disable does that.
  if (isMoving && !movementData.empty()) StartRoutine(Move());
  IsTilting = false;
}

void ObstacleController::Init(const Dravolin::HumanData&, Quazzle::ObstacleManager*) {}

void ObstacleController::Disable() {
  // A stopped Tilt never reaches its own reset, so the flag is cleared here.
  IsTilting = false;
  StopAllRoutines();
}

bool ObstacleController::IsConcreteFence() const { return Data.element.NameType() == ConcreteFenceId; }

engine::Vector2 ObstacleController::React(Vector3 direction) {
  IsTilting = true;
  const float yaw = EulerAngles().y;
  // The signs depend on the yaw and are matched by Tilt's turn of yaw + 180. At yaw 0 a hit along
  // +z gives (-1, 0), which Tilt turns into (1, 0, 0) before scaling by the entry's offset.
  const float a = yaw == 90.0f || yaw == 270.0f ? 1.0f : -1.0f;
  const float b = yaw == 180.0f || yaw == 0.0f ? 1.0f : -1.0f;
  const float theta = HitAngle(direction);
  if (collisionAnimation) {
    // The side of the hit in the obstacle's own frame.
    const Vector3 local = engine::Quaternion::Euler(Vector3(0, theta, 0) - EulerAngles()) * Vector3(0, 0, -1);
    // Rounding to five decimals removes the rotation's float noise, so TriggerFor sees a clean
    // axis. When the yaw equals the hit angle the result is (0, 0, -1), the 180 degree trigger.
    collisionAnimation->Collide({std::round(local.x * 1e5f) / 1e5f, std::round(local.y * 1e5f) / 1e5f,
                                 std::round(local.z * 1e5f) / 1e5f});
  }
  if (collisionParticle) collisionParticle->Collide({0, theta, 0});
  return {direction.z * a, direction.x * b};
}

void ObstacleController::Collide(MovableController* movable, Vector3 direction) {
  const engine::Vector2 tilt = React(direction);
  StartRoutine(Collision(movable, tilt.x, tilt.y));
}

void ObstacleController::Collide(Quazzle::CarObject* movable, Vector3 direction) {
  const engine::Vector2 tilt = React(direction);
  StartRoutine(Collision(movable, tilt.x, tilt.y));
}

// The base ignores who hit it. An override that does not run Tilt has to clear IsTilting itself.
engine::Routine ObstacleController::Collision(MovableController*, float xRotation, float zRotation) {
  return Tilt(xRotation, zRotation);
}

engine::Routine ObstacleController::Collision(Quazzle::CarObject*, float xRotation, float zRotation) {
  return Tilt(xRotation, zRotation);
}

engine::Routine ObstacleController::Tilt(float xRotation, float zRotation) {
  // Used only before the first wait; after each wait collidablePart is tested again, since the
  // part may be gone by then. Without a part the routine still runs its full time and IsTilting
  // stays set.
  engine::Transform* body = collidablePart ? collidablePart->transform() : nullptr;
  const Vector3 saved = body != nullptr ? body->localEulerAngles() : Vector3();
  Vector3 start = saved;
  const std::vector<CollisionData> entries = CollisionList();  // a copy: settings may reload mid-tilt
  for (const CollisionData& entry : entries) {
    // A local angle in its own right, not added to the saved pose; each entry eases from where the
    // previous one ended.
    const Vector3 target =
        engine::Quaternion::Euler(0, EulerAngles().y + 180.0f, 0) * Vector3(xRotation, 0, zRotation) * entry.Offset();
    Vector3 reached = start;
    // An entry with a duration of 0 or less is skipped whole, which also keeps the division below
    // from meeting zero.
    for (float clock = 0.0f; clock < entry.Duration();) {
      co_await engine::NextFrame();
      clock += engine::Time::deltaTime;
      const float e = engine::Ease(entry.EaseFunction(), clock / entry.Duration());
      reached = start + (target - start) * e;
      if (collidablePart) collidablePart->transform()->SetLocalEulerAngles(reached);
    }
    start = reached;
  }
  if (collidablePart) collidablePart->transform()->SetLocalEulerAngles(saved);
  IsTilting = false;
}

bool ObstacleController::IsBlockingBoxFree(Vector3 at) const {
  if (!blockingCollider) return true;
  // The overlap test takes half extents, hence the halved size; only the car layer counts.
  const Vector3 half = blockingCollider->size() * 0.5f;
  return !engine::Physics::CheckBox(at + blockingCollider->center(), half, Rotation(), Layers::MaskOf(Layers::kCar));
}

engine::Routine ObstacleController::Move() {
  for (size_t i = 0; isActiveAndEnabled() && !movementData.empty(); i = (i + 1) % movementData.size()) {
    // A copy, so the step stays the same across the waits below even if the path is edited.
    const MovementData step = movementData[i];
    // Only a step that switches the collider from off to on waits, checking every 0.1 seconds, so
    // it does not turn solid around a car. The part's next move is held back as well.
    if (blockingCollider && !blockingCollider->enabled() && step.IsInteractable())
      while (!IsBlockingBoxFree(Position())) co_await engine::Seconds(0.1f);
    if (movablePart) engine::Tweens::LocalMove(movablePart->transform(), step.Position(), step.Duration()).SetEase(step.EaseFunction());
    if (blockingCollider) blockingCollider->SetEnabled(step.IsInteractable());
    co_await engine::Seconds(step.Duration());
    // Even a step of zero duration gives up a frame here, so the endless loop cannot spin within
    // one frame.
    co_await engine::NextFrame();
  }
}

}  // namespace Vexlo
