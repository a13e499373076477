/*
 * Tracks cars on the exit roads and takes them off the board at the scanner. Solid colliders
 * entering or leaving a road trigger update its MovableList; the scanner passes each accepted car
 * to RemoveCar, which also decides the win, then lists it and speeds it up. Trigger colliders are
 * ignored throughout, since a car's look-ahead box reaches places its body has not.
 */
#include "swipeboard/ExitRoads.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transcript.h"
#include "game/EnvironmentController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/ModeRules.h"
#include "swipeboard/BarrierController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {
namespace {

// Searches the parents too, as the collider may sit on a child of the car; null means it belongs
// to no car.
MovableController* CarOf(engine::Collider& collider) {
  return collider.gameObject()->GetComponentInParent<MovableController>();
}

// Compares by identity and does nothing when the car is absent, so callers needn't check first.
void EraseFirst(std::vector<engine::Ref<MovableController>>& list, const MovableController* car) {
  auto found = std::find_if(list.begin(), list.end(), [car](const auto& r) { return r.Get() == car; });
  if (found != list.end()) list.erase(found);
}

}  // namespace

bool CarBodyTouches(const MovableController& car, const engine::Collider& trigger) {
  // A car without a body box counts as not touching.
  if (!car.boxCollider) return false;
  return car.boxCollider->bounds().Intersects(trigger.bounds());
}

// ---- road ----

void RoadController::OnTriggerEnter(engine::Collider& other) {
  MovableController* car = CarOf(other);
  // Holds keeps a car with several solid colliders from being listed twice.
  if (car == nullptr || other.isTrigger || Holds(car)) return;
  MovableList.emplace_back(car);
}

void RoadController::OnTriggerExit(engine::Collider& other) {
  MovableController* car = CarOf(other);
  if (car != nullptr && !other.isTrigger) EraseFirst(MovableList, car);
}

bool RoadController::Holds(const MovableController* car) const {
  return std::any_of(MovableList.begin(), MovableList.end(), [car](const auto& r) { return r.Get() == car; });
}

// ---- scanner ----

void CarScanner::OnTriggerEnter(engine::Collider& other) {
  // Cars being placed during spawning must not count as having driven out.
  if (LevelObjectsSpawner::IsSpawningCar || other.isTrigger) return;
  MovableController* car = CarOf(other);
  if (car == nullptr || car->isHitByGrandma) return;
  engine::Transcript::Write("board", "scanner " + car->gameObject()->name());
  // The win check in here runs before the car joins ListCarPassedScanner, so that list doesn't yet
  // include it.
  RemoveCar(car);
  ListCarPassedScanner.emplace_back(car);
  car->IncreaseMaxSpeed();
  // Later cars skip the particle until isFired is cleared; a win plays it from RemoveCar
  // regardless of this flag.
  if (isFired) return;
  if (EnvironmentController* env = EnvironmentController::Instance()) env->PlayWinParticle();
  isFired = true;
}

void CarScanner::RemoveCar(MovableController* car) {
  if (BarrierController* gate = BarrierController::Instance()) gate->Forget(car);
  LevelObjectsSpawner::RemoveCarWithoutDisable(car, false);
  // In a replay or exit the car still leaves the board, but it makes no sound and can't finish the
  // level.
  if (LevelController::isReplaying || LevelController::isExiting) return;
  const ModeRules& rules = ModeRules::Current();
  if (rules.mode != EGameMode::FindCar) {
    GameAudioController::VibrateShort();
    GameAudioController::PlayCarFinishAudio();
  }
  // A mode with no scannerFinishes function is never won here.
  if (rules.scannerFinishes == nullptr || !rules.scannerFinishes()) return;
  if (EnvironmentController* env = EnvironmentController::Instance()) env->PlayWinParticle();
  if (GameController* game = GameController::Instance()) game->FinishLevel();
  LevelController::FinishLevel();
}

void CarScanner::Forget(const MovableController* car) { EraseFirst(ListCarPassedScanner, car); }

}  // namespace Vexlo
