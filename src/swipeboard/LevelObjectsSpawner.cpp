#include "swipeboard/LevelObjectsSpawner.h"

#include "engine/Engine.h"

namespace Vexlo {
namespace {

// The lists belong to the run: a fresh engine starts them empty.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    LevelObjectsSpawner::movables.clear();
    LevelObjectsSpawner::BoardOrigin = {};
    LevelObjectsSpawner::LevelHeight = 0;
  });
  return true;
}();

}  // namespace

MovableController* LevelObjectsSpawner::GetCar(int32_t index) {
  if (index < 0 || index >= MovablesCount()) return nullptr;
  return movables[static_cast<size_t>(index)].Get();
}

MovableController* LevelObjectsSpawner::GetCarById(int32_t id) {
  for (const auto& car : movables)
    if (MovableController* live = car.Get(); live != nullptr && live->CarId == id) return live;
  return nullptr;
}

void LevelObjectsSpawner::SetInteractables(bool interactable) {
  for (auto& car : movables)
    if (MovableController* live = car.Get()) live->IsInteractable = interactable;
}

}  // namespace Vexlo
