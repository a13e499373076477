/*
 * Draws a pair of skid marks while a driving car is close to one corner, then removes the pair's
 * object. SetUp gives the corner, and LateUpdate compares the car's distance to it each frame,
 * with isSteering recording that drawing is under way. Leaving the range ends the drawing and
 * schedules FadeOut; a car that stops driving straight while drawing destroys the object at once.
 */
#include "roadgrid/Skidmarks.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "roadgrid/CarObject.h"

namespace Quazzle {
namespace {

// The body is looked up on the object of the car's tap collider, not on the car itself; a missing
// car or collider gives null.
engine::Rigidbody* CarBody(const CarObject* car) {
  if (car == nullptr) return nullptr;
  engine::BoxCollider* box = car->TapCollider();
  return box != nullptr ? box->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace

void SkidMarks::Awake() {
  _carObject = gameObject()->GetComponentInParent<CarObject>();
  _car = CarBody(_carObject.Get());
  if (_carObject) _carRotation = _carObject->transform()->rotation();
  _trail = gameObject()->GetComponent<engine::TrailRenderer>();
  SetEmitting(false);
}

void SkidMarks::SetEmitting(bool on) {
  if (_trail) _trail->emitting = on;
}

void SkidmarksController::Awake() {
  _carObject = gameObject()->GetComponentInParent<CarObject>();
  _car = CarBody(_carObject.Get());
}

void SkidmarksController::SetUp(engine::Vector3 turnPoint) {
  _targetTurnPoint = turnPoint;
  for (SkidMarks* mark : {_leftSkidmark.Get(), _rightSkidmark.Get()}) {
    if (mark == nullptr) continue;
    mark->targetTurnPoint = turnPoint;
    mark->canBeUsing = true;
  }
}

void SkidmarksController::SetEmitting(bool on) {
  if (_leftSkidmark) _leftSkidmark->SetEmitting(on);
  if (_rightSkidmark) _rightSkidmark->SetEmitting(on);
}

void SkidmarksController::FadeOut() {
  engine::Ref<engine::GameObject> self(gameObject());
  bool first = true;
  for (SkidMarks* mark : {_leftSkidmark.Get(), _rightSkidmark.Get()}) {
    // A mark without a trail or material is passed over before first is cleared, so the removal is
    // tied to the first mark that really fades.
    if (mark == nullptr || !mark->_trail) continue;
    engine::MaterialPtr material = mark->_trail->material();
    if (!material) continue;
    engine::Tween fade = engine::Tweens::Virtual(material->color.a, 0.0f, kFadeSeconds, [material](float a) {
      material->color.a = a;
    }).SetTarget(gameObject());
    // The object goes once the first fade ends; both run the same second.
    if (first) fade.OnComplete([self] {
      if (self) engine::Destroy(self.Get());
    });
    first = false;
  }
  // Still true here means no fade was started, so no completion callback would ever remove the
  // object.
  if (first) engine::Destroy(gameObject());
}

void SkidmarksController::LateUpdate() {
  const bool driving = _carObject && _carObject->CarStatus() == CarObject::CarMoveStatus::MoveStraight;
  if (!driving) {
    // The car stopped driving forward mid-mark: the marks go at once.
    if (isSteering) engine::Destroy(gameObject());
    // With isSteering already false, a later stop skips the immediate removal, and a fade that is
    // already scheduled runs its course.
    isSteering = false;
    return;
  }
  const float d = engine::Vector3::Distance(_carObject->transform()->position(), _targetTurnPoint);
  if (d < kDrawDistance) {
    isSteering = true;
    SetEmitting(true);
  } else if (isSteering) {
    isSteering = false;
    SetEmitting(false);
    engine::Ref<SkidmarksController> self(this);
    engine::DelayedCall(kFadeDelay, [self] {
      if (self) self->FadeOut();
    }, true);
  }
}


}  // namespace Quazzle
