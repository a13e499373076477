#pragma once
// The boom gate before the scanner: a swipe car driving in swings the boom up; once the gate has
// been empty for `duration` seconds the boom swings down and re-arms the scanner's win effect. The
// same component serves a gate with two side booms that road-grid cars raise (the home variant).
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/Transform.h"

namespace Game::Barrier {
enum class State { Up = 0, Down = 1 };
enum class Side { Left = 0, Right = 1 };
}  // namespace Game::Barrier

namespace Vexlo {

class MovableController;
class RoadController;

class BarrierController : public engine::Component {
 public:
  using State = Game::Barrier::State;
  using Side = Game::Barrier::Side;

  /// The swipe board's boom.
  engine::Ref<engine::Transform> _barrier;
  State currState = State::Down;
  /// The state whose boom move last completed.
  State lastState = State::Down;
  /// Seconds without a car inside before the boom lowers.
  float duration = 1.0f;
  /// The swipe cars inside the gate.
  std::vector<engine::Ref<MovableController>> MovableList;
  /// The road whose cars pass beside the gate: they do not raise it.
  engine::Ref<RoadController> topRoadController;
  /// The home variant's side booms; either may be missing.
  engine::Ref<engine::Transform> _leftBarrier, _rightBarrier;
  Side barrierSide = Side::Left;
  Side _sideTriggered = Side::Left;

  /// The gate of the loaded scene, or nullptr.
  static BarrierController* Instance() { return instance_.Get(); }
  void Awake() override { instance_ = this; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// Moves the swipe boom to the state (killing a move in progress); a raise starts the lowering
  /// wait unless one runs.
  engine::Tween PlayAnim(State state);
  /// The same for the side boom of that side; nothing moves when that boom is missing.
  void PlayAnimAtHome(Side side, State state);
  /// Drops the car from MovableList (first occurrence).
  void Forget(const MovableController* car);
  /// A lowering wait of the swipe boom runs.
  bool IsWaitingToLower() const { return _waitCorou.IsRunning(); }

  /// (origin.x, origin.y, newZ).
  static engine::Vector3 CustomZ(engine::Vector3 origin, float newZ) { return {origin.x, origin.y, newZ}; }

 private:
  /// Waits until the gate has been empty for longer than duration, lowers the boom (the swipe boom,
  /// or the last raised side boom at home) and re-arms the scanner.
  engine::Routine WaitToChangeStateDown(bool atHome);
  static engine::Tween Swing(engine::Transform* boom, float z, float seconds, bool up);

  engine::Tween _currTween, _homeTween;
  engine::RoutineHandle _waitCorou, _waitHomeCorou;
  static inline engine::Ref<BarrierController> instance_;
};

}  // namespace Vexlo
