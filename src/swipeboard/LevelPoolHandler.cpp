#include "swipeboard/LevelPoolHandler.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "game/GameController.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace Vexlo {
namespace {

// The pools belong to the run: a fresh engine starts them empty.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    LevelPoolHandler::movablePools.clear();
    LevelPoolHandler::obstaclePools.clear();
    LevelPoolHandler::humanPool = {};
  });
  return true;
}();

void ClearAll(std::map<int32_t, ObjectPool>& pools) {
  for (auto& [index, pool] : pools) pool.Clear();
  pools.clear();
}

}  // namespace

engine::GameObject* ObjectPool::Take() {
  while (!pooled.empty()) {
    engine::GameObject* object = pooled.back().Get();
    pooled.pop_back();
    if (object == nullptr) continue;  // destroyed while pooled
    object->SetActive(true);
    return object;
  }
  engine::GameObject* object = engine::HasTemplate(templateName) ? engine::Instantiate(templateName)
                                                                  : engine::GameObject::Create(templateName);
  if (!colour.empty())
    if (auto* renderer = object->GetComponentInChildren<engine::Renderer>(true))
      renderer->SetSharedMaterial(std::make_shared<engine::Material>(colour));
  return object;
}

void ObjectPool::Return(engine::GameObject* object) {
  if (object == nullptr) return;
  object->SetActive(false);
  pooled.emplace_back(object);
}

void ObjectPool::Clear() {
  for (auto& object : pooled)
    if (object) engine::Destroy(object.Get());
  pooled.clear();
}

void LevelPoolHandler::InitPools() {
  InitObstaclePools();
  InitMovablePools();
}

void LevelPoolHandler::InitMovablePools() {
  const GameController* game = GameController::Instance();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  // The bus-out mode (the boot's mode) plays no swipe cars; its pools come when a swipe mode starts.
  if (game == nullptr || db == nullptr || GameController::Session().GameMode == EGameMode::BusOut) return;
  for (const Dravolin::MovableObject& element : db->movableObjects) {
    const GameController::CarTemplate car = game->GetCarTemplate(element.ShopIndex());
    if (car.name.empty()) continue;  // the mode has no swipe cars; logged by the lookup
    ObjectPool& pool = movablePools[element.ShopIndex()];
    pool.templateName = car.name;
    pool.colour = car.colour;
  }
}

void LevelPoolHandler::InitObstaclePools() {
  ShopDatabase* shop = ShopDatabase::Ins();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  if (shop == nullptr) return;
  if (const VornEnvironmentItemData* env = shop->GetCurEnvironmentUsing(); env != nullptr && db != nullptr)
    for (const Dravolin::Obstacle& element : db->obstacles)
      obstaclePools[element.shopIndex].templateName = env->GetObstacleObject(element.shopIndex);
  humanPool.templateName = shop->SkinGrannySelected();
}

void LevelPoolHandler::DeleteMovablesPools() { ClearAll(movablePools); }

void LevelPoolHandler::DeleteObstaclePools() {
  ClearAll(obstaclePools);
  humanPool.Clear();
  humanPool = {};
}

void LevelPoolHandler::ReturnEverythingToPool() {
  for (auto& car : LevelObjectsSpawner::movables) {
    MovableController* live = car.Get();
    if (live == nullptr) continue;
    auto pool = movablePools.find(live->Data.element.ShopIndex());
    if (pool != movablePools.end()) pool->second.Return(live->gameObject());
    else engine::Destroy(live->gameObject());
  }
  LevelObjectsSpawner::movables.clear();
}

engine::GameObject* LevelPoolHandler::TakeMovable(int32_t shopIndex) {
  auto pool = movablePools.find(shopIndex);
  if (pool != movablePools.end()) return pool->second.Take();
  return engine::GameObject::Create("Car");
}

}  // namespace Vexlo
