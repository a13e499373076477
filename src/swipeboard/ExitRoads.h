#pragma once
// The exit roads round the swipe board: each road's trigger lists the cars driving on it, and the
// scanner on the finish road takes every passing car off the board and asks the mode's row whether
// the level is won.
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace Vexlo {

class MovableController;

/// True while the car's own body box overlaps the trigger: a car's look-ahead box is a trigger of
/// its own, so an enter or exit of that box alone says nothing about where the car is.
bool CarBodyTouches(const MovableController& car, const engine::Collider& trigger);

/// The trigger over the strip beyond one board edge; its collider is tagged "Road".
class RoadController : public engine::Component {
 public:
  static constexpr const char* kTag = "Road";
  /// The road a car entering this trigger drives on (the surroundings' ring road).
  engine::Ref<engine::Transform> road;
  /// The side of the board, as the transcript names it ("Top", "Right", "Bottom", "Left").
  std::string side;
  /// The swipe cars inside the trigger now, in the order they entered.
  std::vector<engine::Ref<MovableController>> MovableList;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// The car is in MovableList.
  bool Holds(const MovableController* car) const;
};

/// The finish road's scanner.
class CarScanner : public engine::Component {
 public:
  /// The first car through played the win particle; the gate clears it when its boom lowers.
  bool isFired = false;
  /// The cars that passed since the last pop-out, in passing order.
  std::vector<engine::Ref<MovableController>> ListCarPassedScanner;

  /// The scanner of the main scene, or nullptr.
  static CarScanner* Instance() { return instance_.Get(); }
  void Awake() override { instance_ = this; }
  void OnTriggerEnter(engine::Collider& other) override;
  /// Takes the car off the gate's list and the board (it keeps driving); outside a replay or an
  /// exit, the car-finish sound, then the mode's row decides whether the level is won.
  void RemoveCar(MovableController* car);
  /// Drops the car from ListCarPassedScanner.
  void Forget(const MovableController* car);

 private:
  static inline engine::Ref<CarScanner> instance_;
};

}  // namespace Vexlo
