/*
 * Raises gate booms when cars enter the trigger and lowers them after a wait. Cars with a
 * MovableController raise the swipe boom, and those with a CarObjectLinker raise the boom on the
 * gate's side; each path has its own tween and its own wait routine. Both share currState, the
 * state last asked for, and lastState, the state a swing has reached. Listed movable cars keep
 * either wait from running out.
 */
#include "swipeboard/BarrierController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "roadgrid/CarObject.h"
#include "swipeboard/ExitRoads.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {
namespace {

constexpr float kUpAngle = 90.0f, kDownAngle = 0.0f;
constexpr float kSwipeUpSeconds = 0.2f, kDownSeconds = 0.4f, kHomeUpSeconds = 0.4f;

}  // namespace

// The raise eases with InOutBack, which swings slightly past both ends; the lowering keeps the
// tween's default ease.
engine::Tween BarrierController::Swing(engine::Transform* boom, float z, float seconds, bool up) {
  engine::Tween tween = engine::Tweens::LocalRotate(boom, CustomZ(boom->localEulerAngles(), z), seconds);
  if (up) tween.SetEase(engine::EaseType::InOutBack);
  return tween;
}

engine::Tween BarrierController::PlayAnim(State state) {
  // A swing still under way is dropped first, so two tweens don't turn the same boom at once.
  if (_currTween.IsActive()) _currTween.Kill();
  // Compared before currState is overwritten, so a second car entering under a raised gate writes
  // no further line.
  if (state != currState) engine::Transcript::Write("board", state == State::Up ? "gate up" : "gate down");
  currState = state;
  if (_barrier) {
    const bool up = state == State::Up;
    _currTween = Swing(_barrier.Get(), up ? kUpAngle : kDownAngle, up ? kSwipeUpSeconds : kDownSeconds, up);
    engine::Ref<BarrierController> self(this);
    // Until the swing completes the two states differ: currState Up with lastState Down means the
    // boom is still rising.
    _currTween.OnComplete([self, state] {
      if (self) self->lastState = state;
    });
  } else {
    // Without a boom there is no swing to wait for, so the state counts as reached at once.
    lastState = state;
  }
  if (state == State::Up && !_waitCorou.IsRunning()) _waitCorou = StartRoutine(WaitToChangeStateDown(false));
  return _currTween;
}

void BarrierController::PlayAnimAtHome(Side side, State state) {
  engine::Transform* boom = (side == Side::Left ? _leftBarrier : _rightBarrier).Get();
  // A gate without that side boom has nothing to move, and its swipe boom's state stays its own.
  if (boom != nullptr) {
    if (_homeTween.IsActive()) _homeTween.Kill();
    currState = state;
    const bool up = state == State::Up;
    _homeTween = Swing(boom, up ? kUpAngle : kDownAngle, up ? kHomeUpSeconds : kDownSeconds, up);
    engine::Ref<BarrierController> self(this);
    _homeTween.OnComplete([self, state] {
      if (self) self->lastState = state;
    });
  }
  // Started even when that side has no boom; the lowering at its end then moves nothing.
  if (state == State::Up && !_waitHomeCorou.IsRunning()) _waitHomeCorou = StartRoutine(WaitToChangeStateDown(true));
}

void BarrierController::OnTriggerEnter(engine::Collider& other) {
  if (other.isTrigger) return;
  if (MovableController* car = other.gameObject()->GetComponentInParent<MovableController>()) {
    if (topRoadController && topRoadController->Holds(car)) return;
    // Listed once per entering collider, and Forget removes one entry per exit, so a car that
    // entered with two colliders counts as inside until both have left.
    MovableList.emplace_back(car);
    PlayAnim(State::Up);
    return;
  }
  if (other.GetComponent<Quazzle::CarObjectLinker>() != nullptr) {
    // Remembered because the wait is told only that it is a home wait, not which side to lower.
    _sideTriggered = barrierSide;
    PlayAnimAtHome(barrierSide, State::Up);
  }
}

void BarrierController::OnTriggerExit(engine::Collider& other) {
  if (other.isTrigger) return;
  if (MovableController* car = other.gameObject()->GetComponentInParent<MovableController>()) Forget(car);
  // One lowering wait per boom: a raise already started it, so an exit only starts a missing one.
  if (currState == State::Up && lastState == State::Up && !_waitHomeCorou.IsRunning())
    _waitHomeCorou = StartRoutine(WaitToChangeStateDown(true));
}

void BarrierController::Forget(const MovableController* car) {
  auto found = std::find_if(MovableList.begin(), MovableList.end(), [car](const auto& r) { return r.Get() == car; });
  if (found != MovableList.end()) MovableList.erase(found);
}

// Counts duration down by frame time and starts over while a car is listed. With a duration of 1
// and frames of 0.25 s, an empty gate lowers after five frames, as 0 still passes the loop test.
engine::Routine BarrierController::WaitToChangeStateDown(bool atHome) {
  float w = duration;
  while (w >= 0.0f) {
    w -= engine::Time::deltaTime;
    // A car destroyed inside the trigger may leave its entry behind; without this it would hold
    // the gate up for good.
    std::erase_if(MovableList, [](const engine::Ref<MovableController>& car) { return !car; });
    if (!MovableList.empty()) w = duration;
    co_await engine::NextFrame();
  }
  if (atHome) PlayAnimAtHome(_sideTriggered, State::Down);
  else PlayAnim(State::Down);
  if (CarScanner* scanner = CarScanner::Instance()) scanner->isFired = false;
}

}  // namespace Vexlo
