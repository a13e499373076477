/*
 * Builds a level's cars one after another from their records and later hides or destroys them.
 * GenLevelCar is a coroutine: for each record it picks a template, computes a pose, clones and
 * configures the car, lists it and starts its pop animation, then waits before the next. Each car
 * gets a callback that leads back here when it leaves the real map, where the level may be
 * finished. ListCars is the shared state that the queries and both ways of clearing work on, and
 * its entries may be empty, so each use tests them.
 */
#include "roadgrid/MovableController.h"

#include "app/FirebaseAnalyticsController.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Quazzle {

// Four cars wait 0.05 s each, five to nine 0.03 s, ten or more 0.016 s, so larger levels do not
// take proportionally longer to appear.
float MovableController::SpawnWait(size_t cars) {
  if (cars <= 4) return kSpawnWaitFew;
  return cars < 10 ? kSpawnWaitSome : kSpawnWaitMany;
}

float MovableController::HideWait(size_t cars) {
  if (cars < 5) return kHideWaitFew;
  return cars < 10 ? kHideWaitSome : kHideWaitMany;
}

CarObject* MovableController::GetCar(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= ListCars.size()) return nullptr;
  return ListCars[static_cast<size_t>(index)].Get();
}

// The bulldozer is decided first and ignores the selected skin. For other cars, size 2 takes skin
// entry 0 and any other size entry 1. An empty result means no template, which CloneMovableObject
// turns into null.
std::string MovableController::TemplateFor(const CarConfig& car) const {
  if (static_cast<LevelConfig::eCarType>(car.CarType) == LevelConfig::eCarType::Bulldozer)
    return _carSkinCollection ? _carSkinCollection->GetBoulderCarSkin() : std::string();
  Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins();
  const Vexlo::CarItemData* skin = shop != nullptr ? shop->GetItemDataCar(Vexlo::ShopSave::Ins()->CarSkinSelected) : nullptr;
  return skin != nullptr ? skin->GetCarObject(car.Size == 2 ? 0 : 1) : std::string();
}

engine::Vector3 MovableController::SpawnPosition(const CarConfig& car) const {
  const LevelController* builder = _levelController.Get();
  engine::Vector3 pos = builder != nullptr ? builder->ConvertPosGridToWorldPos(static_cast<float>(car.GridPos.x),
                                                                               static_cast<float>(car.GridPos.y))
                                           : engine::Vector3();
  const Cell step = CarConfig::GetRequireOffset(static_cast<int32_t>(LevelConfig::CarRequireDirection::Straight),
                                                car.GetRotationIndex());
  // The record's cell is one end of the car, while the object is placed at its middle: size 2
  // shifts by 0.5 and size 3 by 1. Grid y runs against world z, hence the subtraction.
  const float half = static_cast<float>(car.Size - 1) * 0.5f;
  pos.x += half * static_cast<float>(step.x);
  pos.z -= half * static_cast<float>(step.y);
  return pos;
}

// The records are taken by value because the coroutine outlives the call that starts it and also
// writes CarIdx into them.
engine::Routine MovableController::GenLevelCar(std::vector<CarConfig> cars) {
  CarSkinColorRender::CarSkinIndex = 0;  // the same colours in the same order on every build
  const float wait = SpawnWait(cars.size());
  int32_t counter = 0;
  for (size_t i = 0; i < cars.size(); ++i) {
    CarConfig& record = cars[i];
    const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, static_cast<float>(record.Rotation), 0.0f);
    engine::GameObject* object = CloneMovableObject(TemplateFor(record), SpawnPosition(record), rotation, _carContainer.Get());
    CarObject* car = object != nullptr ? object->GetComponent<CarObject>() : nullptr;
    if (car == nullptr) {
      engine::Log::Error("[Spawner] no car template for car " + std::to_string(i));
      if (object != nullptr) engine::Destroy(object);
    } else {
      // The counter advances only for cars that spawn, so a failed record leaves no gap in the
      // numbering. The first car gets name suffix 0 and CarIdx 0, but the id "car_1", as the
      // counter has moved on by then.
      object->SetName(object->name() + " " + std::to_string(counter));
      record.CarIdx = counter++;
      car->SetCarConfig(record, rotation, "car_" + std::to_string(counter));
      ListCars.emplace_back(car);
      // The callback holds a reference that is tested on use, so a car leaving after this
      // controller is gone does nothing.
      engine::Ref<MovableController> self(this);
      car->ActionMoveOutOfRealMap = [self](CarObject* leaving) {
        if (self) self->ListenCarMoveOutOfRealMap(leaving);
      };
      OnCarSpawned(car, i, cars.size());
      PlaySpawnPop(car, counter);
    }
    // A record that failed to spawn still takes its wait, and the last record always gets the
    // longer one, even in a level with a single car.
    co_await engine::Seconds(i + 1 == cars.size() ? kSpawnWaitLast : wait);
  }
  OnAllCarsSpawned();
  LevelController* builder = _levelController.Get();
  if (builder != nullptr && builder->isReplaying) {
    // Cleared once used, so the next build counts as a fresh start unless a replay is requested
    // again.
    builder->isReplaying = false;
    Vexlo::FirebaseAnalyticsController::LogEventLevelReplay();
  } else {
    Vexlo::FirebaseAnalyticsController::LogEventLevelStart(-1, "");
  }
}

// Runs as a chain: scale up, play the bounce sound, scale back, then start the idle animation
// after a random delay. The car can be destroyed at any point in between, so each step checks its
// reference first.
void MovableController::PlaySpawnPop(CarObject* car, int32_t counter) {
  CarSkinColorRender* skin = car->GetCarSkinColorRender();
  if (skin == nullptr) return;
  engine::Transform* body = skin->transform();
  engine::Ref<engine::Transform> ref(body);
  engine::Ref<CarObject> owner(car);
  engine::Tweens::Scale(body, kPopScale, kPopUp).SetTarget(body).OnComplete([ref, owner, counter] {
    if (!ref) return;
    // The counter is already 1 for the first car, which therefore plays at 0.75 + 0.1 = 0.85.
    Vexlo::GameAudioController::PlayBounceSpawn(kBasePitch + kPitchStep * static_cast<float>(counter));
    engine::Tweens::Scale(ref.Get(), 1.0f, kPopDown).SetEase(engine::EaseType::OutBack).SetTarget(ref.Get()).OnComplete([owner] {
      // Drawn in hundredths of a second: a draw of 57 gives a delay of 0.57 s.
      const float delay = static_cast<float>(engine::Random::Range(0, kIdleDelayCentis + 1)) / 100.0f;
      engine::DelayedCall(delay, [owner] {
        if (owner) owner->StartIdleAnim();
      }, false);
    });
  });
}

engine::Routine MovableController::HideCurrentCars() {
  for (const engine::Ref<CarObject>& car : ListCars)
    if (car) car->HideBounceThenDisable();
  // The wait covers all cars plus the tail, so six cars take 0.02 * 6 + 0.3 = 0.42 s. It must be
  // computed before the list is cleared, since it depends on the list's size.
  co_await engine::Seconds(HideWait(ListCars.size()) * static_cast<float>(ListCars.size()) + kHideWaitTail);
  ListCars.clear();
  DestroyContainerChildren();
  co_await engine::NextFrame();
}

void MovableController::ClearMovable() {
  // Every board car of the scene is this spawner's: listed, or at least under its container.
  for (const engine::Ref<CarObject>& car : ListCars)
    if (car) engine::Destroy(car->gameObject());
  ListCars.clear();
  DestroyContainerChildren();
}

void MovableController::DestroyContainerChildren() {
  if (!_carContainer) return;
  engine::Transform* container = _carContainer.Get();
  // Counting down keeps the remaining indices valid even if a destroyed child leaves the container
  // at once.
  for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
}

engine::GameObject* MovableController::CloneMovableObject(const std::string& carTemplate, engine::Vector3 position,
                                                          engine::Quaternion rotation, engine::Transform* parent) {
  if (carTemplate.empty()) return nullptr;
  engine::GameObject* object = engine::Instantiate(carTemplate, parent);
  if (object == nullptr) return nullptr;
  object->transform()->SetPosition(position);
  object->transform()->SetRotation(rotation);
  return object;
}

// Entries whose car no longer exists count as removed, so they cannot hold up the end of a level.
bool MovableController::IsRemovedAll() const {
  for (const engine::Ref<CarObject>& car : ListCars)
    if (car && !car->IsRemoved) return false;
  return true;
}

bool MovableController::IsAnyCarDriving() const {
  for (const engine::Ref<CarObject>& car : ListCars)
    if (car && car->TweenMove().IsPlaying()) return true;
  return false;
}

bool MovableController::IsHaveBulldozerCar() const {
  for (const engine::Ref<CarObject>& car : ListCars)
    if (car && car->CarType == LevelConfig::eCarType::Bulldozer) return true;
  return false;
}

// Bus-out mode never finishes a level through this path. In other modes, cars that are not the
// last on the map are ignored here.
void MovableController::ListenCarMoveOutOfRealMap(CarObject* car) {
  if (Vexlo::GameController::Session().GameMode == Vexlo::EGameMode::BusOut || car == nullptr) return;
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  if (car->IsLastCarOnMap && manager != nullptr && !manager->detectCarHitHuman) manager->FinishLevel();
}

}  // namespace Quazzle
