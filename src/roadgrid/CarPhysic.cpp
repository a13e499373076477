/*
 * Runs a knocked car body through a timed routine: an impulse, then gravity and a loss check, then
 * a freeze. PlayHitEffect starts the routine, which works on the rigidbody it held at the start.
 * ResetDefault may interrupt it at any wait, and relies on the rotation saved in Awake to put the
 * body back.
 */
#include "roadgrid/CarPhysic.h"

#include "engine/Scheduler.h"
#include "game/GameController.h"
#include "roadgrid/GameQZManager.h"

namespace Quazzle {

void CarPhysic::Awake() {
  const engine::Transform* body = _rigidbody ? _rigidbody->transform() : transform();
  _initRotation = body->localRotation();
}

void CarPhysic::PlayHitEffect(engine::Vector3 contactPoint, engine::Vector3 movementDirection) {
  StartRoutine(Knock(contactPoint, movementDirection));
}

engine::Routine CarPhysic::Knock(engine::Vector3 contactPoint, engine::Vector3 movementDirection) {
  engine::Ref<engine::Rigidbody> body = _rigidbody;
  if (body) {
    body->constraints = engine::RigidbodyConstraints::None;
    const engine::Vector3 at = _boxCollider ? _boxCollider->ClosestPointOnBounds(contactPoint) : body->position();
    // Sideways and forward motion are scaled differently: a direction of (1, 0, 0) gives (-5, 12,
    // 0), while (0, 0, 1) gives (0, 12, -7).
    body->AddForceAtPosition({-kKnockBack * movementDirection.x, kKnockUp, -kKnockSide * movementDirection.z}, at,
                             engine::ForceMode::Impulse);
    body->detectCollisions = false;
    engine::DelayedCall(kNoContactSeconds, [body] {
      if (body) body->detectCollisions = true;
    }, true);
  }
  co_await engine::Seconds(kLoseDelay);
  // Gravity stays off for the first 0.1 s, so the impulse alone lifts the body.
  if (body) body->useGravity = true;
  if (!Vexlo::GameController::Session().isSKipLevel)
    if (Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins()) manager->CheckLose();
  co_await engine::Seconds(kFallSeconds);
  ResetRigidbody();
}

void CarPhysic::ResetRigidbody() {
  if (!_rigidbody) return;
  _rigidbody->constraints = engine::RigidbodyConstraints::FreezeAll;
  _rigidbody->useGravity = false;
  _rigidbody->Sleep();
}

void CarPhysic::ResetDefault() {
  // A revive during the fall must not let the body go on falling.
  StopAllRoutines();
  ResetRigidbody();
  if (_rigidbody) {
    engine::Transform* body = _rigidbody->transform();
    body->SetLocalPosition({});
    body->SetLocalRotation(_initRotation);
    _rigidbody->detectCollisions = true;
  }
  if (_boxCollider) _boxCollider->SetEnabled(true);
}

}  // namespace Quazzle
