// The road-grid car's collisions: the contact hook, the being-hit shakes, the hitting car's bumps,
// the chain hits of a shaking car, and the boss one-hit loss.
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/ModeRules.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "ui/FailDialog.h"

namespace Quazzle {
namespace {

using engine::EaseType;
using engine::Vector3;
using D = eHitDirection;
constexpr Vector3 kZero{};
constexpr EaseType IOQ = EaseType::InOutQuad;

/// Longer routes keep their driving sound through the bump.
constexpr int32_t kQuietRoutePoints = 18;
/// The being-hit routine's length, seconds.
constexpr float kBeingHitSeconds = 0.5f;
/// The one-hit camera looks down on the smoke from this height and depth offset.
constexpr float kFocusHeight = 15.0f, kFocusZOffset = -4.5f;
/// The boulder bump tips the body about its front end.
constexpr float kBoulderTilt = 15.0f, kBoulderTipSeconds = 0.1f, kBoulderHold = 0.2f;

// Adds one point to the task named by message; without a task controller nothing is counted.
void UpdateTask(const char* message) {
  if (Vexlo::DailyTaskController* tasks = Vexlo::DailyTaskController::Ins()) tasks->UpdateTaskPoint(message, 1);
}

// Searches the spawner's list for a spawn index. The list may hold empty references, so each is
// tested before use; no spawner or no match gives null.
CarObject* CarByIdx(int32_t carIdx) {
  MovableController* spawner = MovableController::Ins();
  if (spawner == nullptr) return nullptr;
  for (const engine::Ref<CarObject>& car : spawner->ListCars)
    if (car && car->CarIdx() == carIdx) return car.Get();
  return nullptr;
}

}  // namespace

bool CarObject::IsOneHitModeActive() {
  return Vexlo::ModeRules::Current().CarHitLoses();
}

engine::Transform* CarObject::Body() const { return _carSkinColorRender ? _carSkinColorRender->transform() : nullptr; }

engine::Transform* CarObject::SlideNode() const { return _skinContain ? _skinContain.Get() : Body(); }

// Every point of the route is compared, not just the last one. The match has no tolerance, so a
// point that differs by a rounding error in x or z does not count; y is ignored.
bool CarObject::RouteHolds(Vector3 point) const {
  for (const Vector3& p : pathMove)
    if (p.x == point.x && p.z == point.z) return true;
  return false;
}

// This car is the one being hit and m the hitter: the side comes from this car's screen direction
// and length, the hitter's yaw and both positions.
eHitDirection CarObject::CalculateHitTargetOnCar(const CarObject& m) const {
  const Vector3 h = transform()->position(), at = m.transform()->position();
  return HitSideOnCar(FindCarDirectionOnScreen(), _size, h.x, h.z, m.Euler().y, at.x, at.z);
}

// Sorts a contact by what was touched. A collider with no car behind it can only be an obstacle;
// another car is either the one this route was sent to hit, or an idle car touched while this one
// shakes. Other car contacts have no effect.
void CarObject::OnCollisionEnter(const engine::Collision& collision) {
  if (Vexlo::LevelController::isExiting) return;
  engine::GameObject* other = collision.gameObject();
  if (other == nullptr) return;
  const auto* linker = other->GetComponent<CarObjectLinker>();
  CarObject* car = linker != nullptr ? linker->GetCarObject() : nullptr;
  if (car == nullptr) {
    // A car driving back ignores obstacles, so its return cannot set off a second hit.
    if (other->layer() == Vexlo::Layers::kObstacle && _carMoveStatus != CarMoveStatus::MoveBack) ObstacleContact(*other);
    return;
  }
  // The linker leads from any collider to its car, so a touch between two parts of the same car
  // ends here.
  if (car == this) return;
  // CarIdHit is -1 when the route hits no car, and spawn indices start at 0, so such a route never
  // matches here.
  if (!IsRemoved && _carMoveStatus != CarMoveStatus::Idle && CarIdHit == car->CarIdx()) {
    // A collider of the target on the obstacle layer (a bulldozer's blade) is not its body: the
    // body contact that follows is the hit.
    if (other->layer() == Vexlo::Layers::kObstacle) return;
    Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    if (IsOneHitModeActive() && manager != nullptr) manager->detectCarHitCarForOneHit = true;
    // One hit per drive. HandleMissedContact tests the same flag, so a hit handled here is not
    // handled again when the drive ends.
    if (IsHitCollision) return;
    IsHitCollision = true;
    HitTargetCar(car, collision);
    return;
  }
  // The chain case: both cars stand Idle and this one is shaking from a hit. It is left out under
  // the one-hit rule, where the first crash already decides the level.
  if (isHited && _carMoveStatus == CarMoveStatus::Idle && car->CarStatus() == CarMoveStatus::Idle && !IsOneHitModeActive()) {
    car->PlayHitParticle(collision, transform());
    StartMultiHitCar(car);
  }
}

// Tries pedestrian, then boulder, then other obstacles. The first two return even when the touch
// has no effect, so neither reaches the general obstacle lookup.
void CarObject::ObstacleContact(engine::GameObject& other) {
  if (auto* human = other.GetComponent<HumanControllerQZ>()) {
    if (Vexlo::GameController::Session().isReplayCurrentLevel || !human->CanBeHit() || human->IsTilting) return;
    bool onRoute = false;
    // The pedestrian counts only if some step of its own path is also a point of this car's route;
    // a touch from beside the route is ignored.
    for (const auto& step : human->Path()) onRoute = onRoute || RouteHolds(step.position);
    if (!onRoute) return;
    UpdateTask(Vexlo::TaskDefines::HIT_OBSTACLE);
    if (Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins()) manager->detectCarHitHuman = true;
    _carMoveStatus = CarMoveStatus::HitHuman;
    human->Collide(this, ObstacleHitDirection());
    return;
  }
  // Only the boulder this route was planned to hit causes a bump, only while driving forward and
  // only once per drive.
  if (other.GetComponent<BoulderObstacle>() != nullptr) {
    if (PathResult == GridSystem::PathResult::HitBoulder && _carMoveStatus == CarMoveStatus::MoveStraight &&
        !IsHitCollision)
      HitRouteBoulder();
    return;
  }
  // Obstacles compare the hit side with the exact axes, so they get the motion snapped to one.
  Vexlo::iObstacleCollition* obstacle = other.GetComponent<TrafficLightDirectionLinker>();
  // The traffic light's linker is asked first; the general obstacle controller is the fallback.
  if (obstacle == nullptr) obstacle = other.GetComponent<Vexlo::ObstacleController>();
  if (obstacle != nullptr) obstacle->Collide(this, ObstacleHitDirection());
}

// Shared by the car and boulder hits. A route of 18 points or fewer goes quiet, one of 19 keeps
// its driving sound. The path is paused, not killed, because the play-back runs the same tween
// backwards.
void CarObject::StopDriveForContact() {
  if (_pathLenght <= kQuietRoutePoints && _curAudioCarDriving) _curAudioCarDriving->Stop();
  Vexlo::GameAudioController::PlayCarHitAudio();
  StopTrail();
  _tweenMove.Pause();
}

// Runs on the hitter, from a real contact or from HandleMissedContact; both set IsHitCollision
// before calling it.
void CarObject::HitTargetCar(CarObject* target, const engine::Collision& collision) {
  if (_speedUpEffect) _speedUpEffect->StopEffect();
  Vexlo::GameController::ListenSomeCarPlayAnimHit();
  ReportBumpAtContact();
  if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->isLeveBumCar = true;
  // Paused first: a target with nothing to shake sends this car straight back.
  StopDriveForContact();
  // The routine belongs to the target but is started on this car.
  StartRoutine(target->Collide(collision, this));
}

void CarObject::ReportBumpAtContact() { UpdateTask(Vexlo::TaskDefines::HIT_CARS); }

// The flag is set first, so a later contact or the end of the drive finds this boulder already
// handled.
void CarObject::HitRouteBoulder() {
  IsHitCollision = true;
  UpdateTask(Vexlo::TaskDefines::HIT_OBSTACLE);
  // Whichever of the zone and the contact comes first, the level had a bump.
  if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->isLeveBumCar = true;
  StopDriveForContact();
  Vexlo::GameAudioController::VibrateShort();
  PlayAnimHitBoulderObstacle();
}

// Gives the same result as a physics contact would have: the route's boulder first, else the car
// named by CarIdHit. It returns false when the hit was handled before, when the route hits
// neither, or when the target is no longer listed.
bool CarObject::HandleMissedContact() {
  if (IsHitCollision) return false;
  if (PathResult == GridSystem::PathResult::HitBoulder) {
    HitRouteBoulder();
    return true;
  }
  CarObject* target = PathResult == GridSystem::PathResult::HitCar ? CarByIdx(CarIdHit) : nullptr;
  if (target == nullptr) return false;
  IsHitCollision = true;
  // No physics contact took place, so the target is given an empty collision.
  HitTargetCar(target, {});
  return true;
}

// The collision is taken by value because a coroutine stores only the reference of a reference
// parameter, which may dangle once the caller has returned. It picks the shake for this car and
// the matching bump for the hitter, then hands both to PlayBeingHit.
engine::Routine CarObject::Collide(engine::Collision collision, CarObject* collidingCar) {
  engine::Ref<CarObject> m(collidingCar);
  if (!m) co_return;
  curHitDirection = CalculateHitTargetOnCar(*m);
  if (isHited) {
    m->PlayBack();  // this car shakes already: the hitter still drives back, so its lock comes back
    co_return;
  }
  // From here on a second hitter is sent straight back, and the bump methods refuse to run on this
  // car until EndBeingHit clears the flag.
  isHited = true;
  StopIdleAnim();
  Vexlo::GameController::ListenSomeCarPlayAnimHit();
  PlayHitParticle(collision, m->transform());
  const bool oneHit = IsOneHitModeActive();
  if (oneHit) RecordCollisionPair(*m);
  if (boxCollider) boxCollider->SetEnabled(false);
  // Half the collider's length. The shake tables give the pivot as a share of it; without a
  // collider it is 0 and the pivot stays at the origin.
  const float impact = boxCollider ? boxCollider->size().z / 2 : 0.0f;
  if (armAnimator) armAnimator->Play("Play");
  // Draws 0 to 19 pass: 19 / 100 is below 0.2, 20 / 100 is not.
  const bool draw = static_cast<float>(engine::Random::Range(0, 100)) / 100.0f < kPressChance;
  // A press needs two cars of size 2 and the one-hit rule off, which is why PlayAnimHitPress can
  // go to the play-back without a loss test.
  const bool press = draw && _size == 2 && m->_size == 2 && !oneHit;
  const bool hitterIsBulldozer = m->CarType == LevelConfig::eCarType::Bulldozer;
  const D d = curHitDirection;
  HitShake shake;
  HitBump bump;
  // Presses exist only for front and back hits, and a bulldozer hitting the back gets the ordinary
  // shake instead.
  if (press && (d == D::Front || (d == D::Back && !hitterIsBulldozer))) {
    shake = PressShakeFor(d, hitterIsBulldozer);
    bump = PressBumpFor(d, hitterIsBulldozer);
  } else if (CarShake(d, shake)) {
    bump = CarBumpFor(d);
  } else {
    EndBeingHit();  // no side to shake: over at once, and the hitter still bumps back
    m->EndBump(true);
    co_return;
  }
  // Under the one-hit rule the shake stops in its first pose, except for the two centre sides,
  // which still play to the end.
  const bool endsEarly = oneHit && d != D::Center_Left && d != D::Center_Right;
  PlayBeingHit(*m, shake, bump, impact, !endsEarly);
  // Nothing follows this wait. The hit is ended by the callback of the shake's sequence, so
  // changing this time does not change when the car is free again.
  co_await engine::Seconds(kBeingHitSeconds);
}

// The pair holds only the latest crash, the hit car first and the hitter second.
void CarObject::RecordCollisionPair(CarObject& hitter) {
  MovableController* spawner = MovableController::Ins();
  if (spawner == nullptr) return;
  spawner->CollisionPair.clear();
  spawner->CollisionPair.emplace_back(this);
  spawner->CollisionPair.emplace_back(&hitter);
}

void CarObject::PlayBeingHit(CarObject& hitter, const HitShake& shake, const HitBump& bump, float impact, bool toTheEnd) {
  // With a collider 4 long, impact is 2, so a pivotZ of -0.5 hangs the body at z -1.
  HangBodyOnPivot(shake.pivotZ * impact);
  if (boxCollider) boxCollider->SetEnabled(false);
  // The body's own collider stands in for boxCollider during the shake; EndBeingHit swaps them
  // back.
  if (_CarSkinBox) _CarSkinBox->SetEnabled(true);
  const bool hitterIdles = bump.kind != HitBump::Kind::Wheelie;
  switch (bump.kind) {
    case HitBump::Kind::Wheelie: hitter.PlayAnimHitWheelieOnly(bump.wheelie, bump.delay); break;
    case HitBump::Kind::Normal: hitter.PlayAnimHitNormal(bump.skid, bump.wheelie, bump.delay); break;
    case HitBump::Kind::Press: hitter.PlayAnimHitPress(bump.skid, bump.wheelie, bump.force, bump.delay); break;
  }
  // Either car may be gone when the shake ends, so both references are tested inside the callback.
  engine::Ref<CarObject> self(this), other(&hitter);
  PlayShake(shake, toTheEnd, [self, other, hitterIdles] {
    if (!self) return;
    self->EndBeingHit();
    if (hitterIdles && other) other->StartIdleAnim();
  });
}

// Plays slide and tilt together, an optional second tilt, a hold, then the way back.
// HangBodyOnPivot must run first, as it sets _slideBase. Without a pivot or a slide node the end
// runs at once, so the caller's clean-up still happens.
void CarObject::PlayShake(const HitShake& shake, bool toTheEnd, std::function<void()> end) {
  engine::Transform* pivot = transHitParent.Get();
  engine::Transform* slide = SlideNode();
  if (pivot == nullptr || slide == nullptr) {
    if (end) end();
    return;
  }
  engine::Sequence& seq = NewHitSequence();
  const bool slides = shake.bodySeconds > 0.0f;
  if (slides) seq.Append(engine::Tweens::LocalMove(slide, _slideBase + shake.body, shake.bodySeconds).SetEase(shake.bodyEase));
  engine::Tween tilt = engine::Tweens::LocalRotate(pivot, shake.tilt, shake.tiltSeconds).SetEase(IOQ);
  if (shake.tiltDelay > 0.0f) tilt.SetDelay(shake.tiltDelay);
  // With no slide there is no step to join, so the tilt becomes the first step itself.
  if (slides) seq.Join(tilt);
  else seq.Append(tilt);
  // The second tilt starts when the first ends: a delay of 0.05 and a tilt of 0.1 put it at 0.15
  // s. It is a separate tween started by the callback, so it adds nothing to the sequence's
  // length.
  if (shake.followUp) {
    engine::Ref<engine::Transform> ref(pivot);
    // The values are copied because shake refers to a local of the calling routine, which may have
    // finished before the callback fires.
    const Vector3 to = shake.tilt2;
    const float seconds = shake.tilt2Seconds;
    const EaseType ease = shake.tilt2Ease;
    seq.InsertCallback(shake.tiltDelay + shake.tiltSeconds, [ref, to, seconds, ease] {
      if (ref) engine::Tweens::LocalRotate(ref.Get(), to, seconds).SetEase(ease).SetTarget(ref.Get());
    });
  }
  if (shake.sequenceEase) seq.SetEase(IOQ);
  // Under the one-hit rule the crash stays frozen in its first pose.
  if (!toTheEnd) return;
  seq.AppendInterval(shake.hold);
  if (slides) seq.Append(engine::Tweens::LocalMove(slide, _slideBase, shake.bodyBack).SetEase(shake.bodyBackEase));
  // With tiltBack at 0 the pivot stays tilted here, and HangBodyBack levels it.
  if (shake.tiltBack > 0.0f) {
    engine::Tween back = engine::Tweens::LocalRotate(pivot, kZero, shake.tiltBack).SetEase(IOQ);
    if (slides) seq.Join(back);
    else seq.Append(back);
  }
  seq.AppendCallback(std::move(end));
}

// Shakes and bumps share one member, so the old sequence is killed before a new one can move the
// same pivot. The returned reference shows whatever sequence the member holds, so a later call
// replaces it.
engine::Sequence& CarObject::NewHitSequence() {
  _seqCarHitAnim.Kill();
  _seqCarHitAnim = engine::Sequence::Create();
  _seqCarHitAnim.SetTarget(transform());
  return _seqCarHitAnim;
}

// The pivot is placed before the body is hung on it with its world pose kept, so the body does not
// jump. The slide base is read last, because a new parent changes the body's local position.
void CarObject::HangBodyOnPivot(float pivotZ) {
  _seqCarHitAnim.Kill();
  engine::Transform* body = Body();
  if (!transHitParent || body == nullptr) return;
  transHitParent->SetLocalPosition({0.0f, 0.0f, pivotZ});
  _pivotReturn = transHitParent->localPosition();
  if (body->parent() != transHitParent.Get()) body->SetParent(transHitParent.Get(), true);
  engine::Transform* slide = SlideNode();
  _slideBase = slide != nullptr ? slide->localPosition() : Vector3();
}

// The built pose is written back outright rather than worked out from the tilted one, so repeated
// bumps leave no drift.
void CarObject::HangBodyBack() {
  engine::Transform* body = Body();
  if (body == nullptr || !_bodyHome) return;
  if (transHitParent) transHitParent->SetLocalRotation(engine::Quaternion::identity());
  body->SetParent(_bodyHome.Get(), false);
  body->SetLocalPosition(_bodyLocalPos);
  body->SetLocalEulerAngles(_bodyLocalEuler);
}

// Undoes what Collide and PlayBeingHit changed on this car. A shake cut short under the one-hit
// rule never gets here, so that car stays hit with its collider off.
void CarObject::EndBeingHit() {
  HangBodyBack();
  if (_CarSkinBox) _CarSkinBox->SetEnabled(false);
  if (boxCollider) boxCollider->SetEnabled(true);
  isHited = false;
  _carMoveStatus = CarMoveStatus::Idle;
  curHitDirection = D::None;
  StartIdleAnim();
  Vexlo::GameController::ListenSomeCarCompletedAnimHit();
  HandleAnimHitCompleted();
}

// Ends the wheelie and normal bumps; the press and boulder bumps call PlayBack directly, so they
// never lead to the one-hit loss.
void CarObject::EndBump(bool oneHitTest) {
  if (oneHitTest && IsOneHitModeActive()) DetectLoseForOneHitCar();
  else PlayBack();
}

// When it returns null, finish has already run and the car may be driving back, so callers must
// stop there. Otherwise they add their steps to the returned sequence, and finish runs when it
// completes.
engine::Sequence* CarObject::BeginBump(float pivotZ, std::function<void()> finish) {
  HangBodyOnPivot(pivotZ);
  if (!transHitParent || Body() == nullptr) {
    finish();  // nothing to tilt: the bump is over at once
    return nullptr;
  }
  engine::Sequence& seq = NewHitSequence();
  seq.OnComplete(std::move(finish));
  return &seq;
}

// Tips the body up, waits and lets it down: a delay of 0.1 makes 0.05 + 0.1 + 0.05 = 0.2 s. The
// pivot sits a quarter length back, at z -0.5 for size 2 and -0.75 for size 3.
void CarObject::PlayAnimHitWheelieOnly(Vector3 wheelieValue, float delayTime, std::function<void()> actionCompleted) {
  if (isHited) return;
  engine::Ref<CarObject> self(this);
  engine::Sequence* seq = BeginBump(-static_cast<float>(_size) / 4, [self, actionCompleted] {
    if (!self) return;
    self->HangBodyBack();
    self->EndBump(true);
    if (actionCompleted) actionCompleted();
  });
  if (seq == nullptr) return;
  engine::Transform* pivot = transHitParent.Get();
  seq->Append(engine::Tweens::LocalRotate(pivot, wheelieValue, 0.05f).SetEase(EaseType::OutQuad))
      .AppendInterval(delayTime)
      .Append(engine::Tweens::LocalRotate(pivot, kZero, 0.05f).SetEase(EaseType::Linear));
}

// Slides the pivot and tips the body at once. skidValue is the pivot's local target, not an offset
// from where it stands.
void CarObject::PlayAnimHitNormal(Vector3 skidValue, Vector3 wheelieValue, float delayTime,
                                  std::function<void()> actionCompleted) {
  if (isHited) return;
  engine::Ref<CarObject> self(this);
  engine::Sequence* seq = BeginBump(-static_cast<float>(_size) / 4, [self, actionCompleted] {
    if (!self) return;
    self->HangBodyBack();
    if (actionCompleted) actionCompleted();
    self->EndBump(true);
  });
  if (seq == nullptr) return;
  engine::Transform* pivot = transHitParent.Get();
  // The tilt runs 0.1 s out and 0.1 s back, so it is level again as the 0.2 s slide ends; only the
  // position needs a way back.
  seq->Append(engine::Tweens::LocalMove(pivot, skidValue, 0.2f).SetEase(EaseType::OutQuad))
      .Join(engine::Tweens::LocalRotate(pivot, wheelieValue, 0.1f).SetEase(EaseType::OutQuad).SetLoops(2, engine::LoopType::Yoyo))
      .AppendInterval(delayTime)
      .Append(engine::Tweens::LocalMove(pivot, _pivotReturn, 0.05f).SetEase(EaseType::Linear));
}

// The strongest bump, with the pivot half a length back, at z -1 for size 2.
void CarObject::PlayAnimHitPress(Vector3 skidValue, Vector3 wheelieValue, Vector3 wheelieValueForce, float delayTime,
                                 std::function<void()> actionCompleted) {
  if (isHited) return;
  engine::Ref<CarObject> self(this);
  engine::Sequence* seq = BeginBump(-static_cast<float>(_size) / 2, [self, actionCompleted] {
    if (!self) return;
    self->HangBodyBack();
    self->PlayBack();  // a press never loses: it only happens with the one-hit rule off
    if (actionCompleted) actionCompleted();
  });
  if (seq == nullptr) return;
  engine::Transform* pivot = transHitParent.Get();
  engine::Ref<engine::Transform> ref(pivot);
  // The strong tilt fills the first 0.2 s, the weaker one follows until 0.3, and the slide lasts
  // until 0.4. After delayTime the pivot returns in 0.1 s, so a delay of 0.1 gives 0.6 s in all.
  seq->Append(engine::Tweens::LocalMove(pivot, skidValue, 0.4f).SetEase(EaseType::OutQuad))
      .Join(engine::Tweens::LocalRotate(pivot, wheelieValueForce, 0.2f).SetEase(EaseType::OutQuad))
      .InsertCallback(0.2f, [ref, wheelieValue] {
        if (ref) engine::Tweens::LocalRotate(ref.Get(), wheelieValue, 0.1f).SetEase(EaseType::Linear).SetTarget(ref.Get());
      })
      .AppendInterval(delayTime)
      .Append(engine::Tweens::LocalMove(pivot, _pivotReturn, 0.1f).SetEase(EaseType::Linear))
      .Join(engine::Tweens::LocalRotate(pivot, kZero, 0.04f).SetEase(EaseType::Linear));
}

// Here the pivot lies ahead of the origin, at z 1 for size 2, unlike the bumps against cars. The
// whole bump takes 0.1 + 0.2 + 0.1 = 0.4 s.
void CarObject::PlayAnimHitBoulderObstacle() {
  if (isHited) return;
  Vexlo::GameController::ListenSomeCarPlayAnimHit();
  engine::Ref<CarObject> self(this);
  engine::Sequence* seq = BeginBump(static_cast<float>(_size) / 2, [self] {
    if (!self) return;
    self->HangBodyBack();
    self->_carMoveStatus = CarMoveStatus::Idle;
    self->PlayBack();
  });
  if (seq == nullptr) return;
  engine::Transform* pivot = transHitParent.Get();
  seq->Append(engine::Tweens::LocalRotate(pivot, {kBoulderTilt, 0, 0}, kBoulderTipSeconds).SetEase(EaseType::OutQuad))
      .AppendInterval(kBoulderHold)
      .Append(engine::Tweens::LocalRotate(pivot, kZero, kBoulderTipSeconds).SetEase(EaseType::OutQuad))
      .Join(engine::Tweens::LocalMove(pivot, _pivotReturn, kBoulderTipSeconds).SetEase(EaseType::Linear));
}

// Each start reported here is matched by one completion: at once when no side fits, else from the
// callback at the end of the other car's shake.
void CarObject::StartMultiHitCar(CarObject* carHit) {
  if (carHit == nullptr) return;
  Vexlo::GameController::ListenSomeCarPlayAnimHit();
  const Vector3 a = transform()->position(), b = carHit->transform()->position();
  // Uses the side this car itself was hit on, so it has to run before EndBeingHit resets that to
  // None.
  const D d = ChainHitSide(FindCarDirectionOnScreen(), curHitDirection, carHit->FindCarDirectionOnScreen(), a.x, a.z,
                           b.x, b.z);
  if (d == D::None) {
    Vexlo::GameController::ListenSomeCarCompletedAnimHit();
    return;
  }
  StartRoutine(carHit->ListenMultiHitCar(d, [] { Vexlo::GameController::ListenSomeCarCompletedAnimHit(); }));
}

// Leaves isHited unset, so a car shaken by a chain hit does not pass the hit on to a third one.
// The routine never waits; the sequence it starts does the rest.
engine::Routine CarObject::ListenMultiHitCar(eHitDirection hitDirection, std::function<void()> actionCompleted) {
  HitShake shake;
  if (!CarShake(hitDirection, shake)) {
    if (actionCompleted) actionCompleted();
    co_return;
  }
  const float impact = boxCollider ? boxCollider->size().z / 2 : 0.0f;
  HangBodyOnPivot(shake.pivotZ * impact);
  if (boxCollider) boxCollider->SetEnabled(false);
  engine::Ref<CarObject> self(this);
  PlayShake(shake, true, [self, actionCompleted] {
    if (self) {
      self->HangBodyBack();
      if (self->boxCollider) self->boxCollider->SetEnabled(true);
      self->StartIdleAnim();
      self->HandleAnimHitCompleted();
    }
    // Outside the test on self, so the completion is reported even if the car is gone.
    if (actionCompleted) actionCompleted();
  });
}

// The camera looks at the smoke, or at the car when it has none. The loss does not depend on the
// map: without one, only the camera move is skipped.
void CarObject::DetectLoseForOneHitCar() {
  PlaySmokeParticle();
  if (MapController* map = MapController::Ins()) {
    const Vector3 at = smokeParticle ? smokeParticle->transform()->position() : transform()->position();
    map->SetTargetCameraFocus(at, kFocusHeight, kFocusZOffset, true);
  }
  if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->GameOver(Vexlo::FailDialog::LoseReason::HitCar);
}

void CarObject::PlayHitParticle(const engine::Collision& collision, engine::Transform* target) {
  PlayContactBurst(hitParticle.Get(), collision, target);
}

void CarObject::PlaySmokeParticle() {
  if (!smokeParticle) return;
  // The object is activated first, because particles on an inactive object would not show.
  smokeParticle->gameObject()->SetActive(true);
  smokeParticle->Play();
}

void CarObject::HandleAnimHitCompleted() {
  if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = false;
}

}  // namespace Quazzle
