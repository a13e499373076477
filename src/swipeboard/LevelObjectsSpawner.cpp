#include "swipeboard/LevelObjectsSpawner.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/LevelController.h"
#include "swipeboard/LevelPoolHandler.h"

namespace Vexlo {
namespace {

constexpr float kBounceInTime = 0.5f;
constexpr float kPropBounceDelay = 0.25f;

float CarStagger(int32_t count) { return count < 5 ? 0.05f : count < 10 ? 0.03f : 0.016f; }

void ScaleAll(float scale) {
  for (auto& car : LevelObjectsSpawner::movables)
    if (MovableController* live = car.Get()) live->transform()->SetLocalScale({scale, scale, scale});
}

// The lists belong to the run: a fresh engine starts them empty.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    LevelObjectsSpawner::movables.clear();
    LevelObjectsSpawner::BoardOrigin = {};
    LevelObjectsSpawner::LevelHeight = 0;
    LevelObjectsSpawner::IsSpawningCar = false;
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

bool LevelObjectsSpawner::IsAnyCarMoving() {
  for (auto& car : movables)
    if (MovableController* live = car.Get(); live != nullptr && live->isMoving) return true;
  return false;
}

void LevelObjectsSpawner::SpawnCars(bool scaled) {
  const Dravolin::Level* level = LevelController::CurrentLevel.get();
  if (level == nullptr || !level->movableObjects) return;
  const float scale = scaled ? 1.0f : 0.0f;
  int32_t index = 0;
  for (const Dravolin::MovableObjectData& data : *level->movableObjects) {
    engine::GameObject* object = LevelPoolHandler::TakeMovable(data.element.ShopIndex());
    object->SetName("Car" + std::to_string(index));
    auto* car = object->GetComponent<MovableController>();
    if (car == nullptr) car = object->AddComponent<MovableController>();
    car->Data = data;
    car->CarId = index++;
    car->transform()->SetLocalScale({scale, scale, scale});
    movables.emplace_back(car);
  }
}

void LevelObjectsSpawner::ReturnEverythingToPool() { LevelPoolHandler::ReturnEverythingToPool(); }

void LevelObjectsSpawner::DisableMovables() {
  for (auto& car : movables)
    if (MovableController* live = car.Get()) engine::Destroy(live->gameObject());
  movables.clear();
}

engine::Routine LevelObjectsSpawner::SpawnBounceCars(bool, std::function<void()> actionOnInitCar,
                                                     std::function<void()> actionOnComplete) {
  if (actionOnInitCar) actionOnInitCar();
  const float stagger = CarStagger(MovablesCount());
  for (size_t i = 0; i < movables.size(); ++i) {
    if (MovableController* live = movables[i].Get()) live->transform()->SetLocalScale({1, 1, 1});
    if (i + 1 < movables.size()) co_await engine::Seconds(stagger);
  }
  co_await engine::Seconds(kBounceInTime);
  if (actionOnComplete) actionOnComplete();
}

engine::Routine LevelObjectsSpawner::SpawnBounceObstacles(bool) { co_await engine::Seconds(kPropBounceDelay); }

engine::Routine LevelObjectsSpawner::SpawnBounceHumans(bool) { co_await engine::Seconds(kPropBounceDelay); }

engine::Routine LevelObjectsSpawner::HideBounceCars(bool) {
  ScaleAll(0.0f);
  co_await engine::Seconds(kBounceInTime);
  DisableMovables();
}

engine::Routine LevelObjectsSpawner::HideBounceObstacles(bool) { co_return; }

engine::Routine LevelObjectsSpawner::HideBounceHumans(bool) { co_return; }

}  // namespace Vexlo
