/*
 * Keeps a pool of reusable game objects for each element type, with cars in one map and obstacles
 * and pedestrians in another. Setting up a pool only stores how to make its objects; they are made
 * when Take finds none waiting. A pool lists everything it made and, separately, what is waiting,
 * so it can take back objects still in use. Setting the pools up again destroys their old objects,
 * so live lists should be emptied first.
 */
#include "swipeboard/LevelPoolHandler.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/SwipeBoardTemplates.h"

namespace Vexlo {
namespace {

// The pools belong to the run: a fresh engine starts them empty.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    LevelPoolHandler::movablePools.clear();
    LevelPoolHandler::obstaclePools.clear();
  });
  return true;
}();

void ClearAll(LevelPoolHandler::Pools& pools) {
  // Destroys the objects, also those in use, and then drops the pools, so a pool pointer fetched
  // earlier is no longer valid.
  for (auto& [type, pool] : pools) pool.Clear();
  pools.clear();
}

void ReturnAll(LevelPoolHandler::Pools& pools) {
  for (auto& [type, pool] : pools) pool.ReturnAll();
}

void Prune(std::vector<engine::Ref<engine::GameObject>>& list) {
  std::erase_if(list, [](const engine::Ref<engine::GameObject>& o) { return !o; });
}

}  // namespace

engine::GameObject* ObjectPool::Take() {
  // The object returned last is reused first.
  while (!pooled.empty()) {
    engine::GameObject* object = pooled.back().Get();
    pooled.pop_back();
    if (object == nullptr || object->IsDestroyed()) continue;  // destroyed while pooled
    object->SetActive(true);
    return object;
  }
  // A builder takes precedence over the template name.
  engine::GameObject* object = make ? make() : engine::Instantiate(templateName);
  if (object == nullptr) return nullptr;
  object->transform()->SetParent(nullptr);
  object->SetActive(true);
  // The colour is applied once, at creation; a reused object keeps it.
  if (!colour.empty())
    if (auto* renderer = object->GetComponentInChildren<engine::Renderer>(true))
      renderer->SetSharedMaterial(std::make_shared<engine::Material>(colour));
  // Dropping dead references here keeps the list from growing when objects are destroyed outside
  // the pool.
  Prune(made);
  made.emplace_back(object);
  return object;
}

void ObjectPool::Return(engine::GameObject* object) {
  if (object == nullptr) return;
  object->SetActive(false);
  const auto same = [object](const engine::Ref<engine::GameObject>& o) { return o.Get() == object; };
  // Returning twice must not list the object twice, or two later takes would get the same one.
  if (std::none_of(pooled.begin(), pooled.end(), same)) pooled.emplace_back(object);
}

void ObjectPool::ReturnAll() {
  Prune(made);
  // Return changes only the waiting list, so looping over made stays valid.
  for (auto& object : made) Return(object.Get());
}

void ObjectPool::Clear() {
  // Waiting objects are in made as well, so this loop covers both lists.
  for (auto& object : made)
    if (object) engine::Destroy(object.Get());
  made.clear();
  pooled.clear();
}

int32_t ObjectPool::MadeCount() const {
  return static_cast<int32_t>(std::count_if(made.begin(), made.end(), [](const auto& o) { return static_cast<bool>(o); }));
}

int32_t ObjectPool::LiveCount() const {
  const auto waiting = std::count_if(pooled.begin(), pooled.end(), [](const auto& o) { return static_cast<bool>(o); });
  // Five objects made with two waiting leave three in use.
  return MadeCount() - static_cast<int32_t>(waiting);
}

void LevelPoolHandler::InitPools() {
  ClearAll(obstaclePools);
  ClearAll(movablePools);
  InitObstaclePools();
  InitMovablePools();
}

void LevelPoolHandler::InitMovablePools() {
  const GameController* game = GameController::Instance();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  // The bus-out mode (the boot's mode) plays no swipe cars; its pools come when a swipe mode starts.
  if (game == nullptr || db == nullptr || ModeRules::Current().carSkin == CarSkin::None) return;
  for (const Dravolin::MovableObject& element : db->movableObjects) {
    const GameController::CarTemplate car = game->GetCarTemplate(element.ShopIndex());
    if (car.name.empty()) continue;  // logged by the lookup
    // Checked up front so that a type without a template gets no pool; the getter then returns
    // null and the spawner skips its records.
    if (!engine::HasTemplate(car.name)) {
      engine::Log::Warn("[Spawner] no template " + car.name + " for " + element.NameType());
      continue;
    }
    // Elements sharing a type name share one pool, and the last one sets its template and colour.
    ObjectPool& pool = movablePools[element.NameType()];
    pool.templateName = car.name;
    pool.colour = car.colour;
  }
}

void LevelPoolHandler::InitObstaclePools() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  if (shop == nullptr || db == nullptr) return;
  const VornEnvironmentItemData* env = shop->GetCurEnvironmentUsing();
  const std::string pedestrian = shop->SkinGrannySelected();
  for (const Dravolin::Obstacle& element : db->obstacles) {
    const bool human = element.NameType() == "Human";
    // Pedestrians use the selected skin and the other types the current environment. Without an
    // environment the name stays empty, and the type is logged and skipped.
    const std::string name = human ? pedestrian : env != nullptr ? env->GetObstacleObject(element.shopIndex) : "";
    if (name.empty() || !engine::HasTemplate(name)) {
      engine::Log::Warn("[Spawner] no template '" + name + "' for " + element.NameType());
      continue;
    }
    ObjectPool& pool = obstaclePools[element.NameType()];
    pool.templateName = name;
    // The name is captured by value because the builder runs long after this loop.
    if (human) pool.make = [name] { return BuildSwipePedestrian(name); };
  }
}

void LevelPoolHandler::DeleteMovablesPools() { ClearAll(movablePools); }

void LevelPoolHandler::DeleteObstaclePools() { ClearAll(obstaclePools); }

void LevelPoolHandler::ReturnObstaclesToPool() { ReturnAll(obstaclePools); }

void LevelPoolHandler::ReturnMovablesToPool() { ReturnAll(movablePools); }

void LevelPoolHandler::ReturnEverythingToPool() {
  ReturnObstaclesToPool();
  ReturnMovablesToPool();
}

ObjectPool* LevelPoolHandler::GetMovablePool(const std::string& type) {
  auto found = movablePools.find(type);
  // Points into the map, so fetch it again for each use instead of keeping it across a new setup
  // or deletion.
  return found != movablePools.end() ? &found->second : nullptr;
}

ObjectPool* LevelPoolHandler::GetObstaclePool(const std::string& type) {
  auto found = obstaclePools.find(type);
  return found != obstaclePools.end() ? &found->second : nullptr;
}

// Counts objects that still exist, in use or waiting, over both maps.
int32_t LevelPoolHandler::MadeCount() {
  int32_t n = 0;
  for (const Pools* pools : {&movablePools, &obstaclePools})
    for (const auto& [type, pool] : *pools) n += pool.MadeCount();
  return n;
}

int32_t LevelPoolHandler::LiveCount() {
  int32_t n = 0;
  for (const Pools* pools : {&movablePools, &obstaclePools})
    for (const auto& [type, pool] : *pools) n += pool.LiveCount();
  return n;
}

}  // namespace Vexlo
