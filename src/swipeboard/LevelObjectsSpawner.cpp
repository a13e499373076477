/*
 * Keeps the lists of live cars, obstacles and pedestrians in step with the pooled objects on the
 * board. The level's records go through the Take functions, which draw an object from the pool of
 * the record's type and initialise it; the Spawn functions then list it at full size or at zero.
 * The bounce routines only animate scales over time, so unless told to spawn they work on whatever
 * the lists already hold. The pools must be set up before anything is taken, because a type
 * without a pool yields no object. Delayed steps hold engine references and check them again,
 * since an object can go away during a wait.
 */
#include "swipeboard/LevelObjectsSpawner.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/ModeRules.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/ExitRoads.h"
#include "swipeboard/LevelPoolHandler.h"

namespace Vexlo {
namespace {

constexpr float kAfterLastCar = 0.5f;
constexpr float kPropBounceDelay = 0.25f;

// The lists belong to the run: a fresh engine starts them empty.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    LevelObjectsSpawner::movables.clear();
    LevelObjectsSpawner::obstacles.clear();
    LevelObjectsSpawner::humans.clear();
    LevelObjectsSpawner::savedMovables.clear();
    LevelObjectsSpawner::IsSpawningCar = false;
  });
  return true;
}();

void SetScale(engine::Transform* t, float s) { t->SetLocalScale({s, s, s}); }

/// Grows to `mid` in `first` seconds, then to full size in `second` with a back-out ease.
void PopIn(engine::Transform* t, float mid, float first, float second) {
  // The tween ends later than this call, so the callback keeps a Ref it can test instead of the
  // raw pointer, which could dangle by then.
  engine::Ref<engine::Transform> target(t);
  engine::Tweens::Scale(t, mid, first).OnComplete([target, second] {
    if (!target) return;
    // The sound marks the start of the second stage, so it comes `first` seconds after the call.
    GameAudioController::PlayBounceSpawn(LevelObjectsSpawner::pitch);
    engine::Tweens::Scale(target.Get(), 1.0f, second).SetEase(engine::EaseType::OutBack);
  });
}

/// Shrinks to half with a back-in ease, then to nothing, then runs done.
void PopOut(engine::Transform* t, float first, float second, std::function<void()> done) {
  // If the target goes away before the first stage ends, the chain stops there and done does not
  // run. Callers therefore can't count on done for work that must happen in any case.
  engine::Ref<engine::Transform> target(t);
  engine::Tweens::Scale(t, 0.5f, first).SetEase(engine::EaseType::InBack).OnComplete([target, second, done] {
    if (!target) return;
    engine::Tweens::Scale(target.Get(), 0.0f, second).OnComplete([done] {
      if (done) done();
    });
  });
}

// Null while no level is loaded; the Spawn functions test for it.
const Dravolin::Level* Current() { return LevelController::CurrentLevel.get(); }

// Counts list entries in the order cars, obstacles, pedestrians: 6 cars, 3 obstacles and 1
// pedestrian give "built 6 3 1".
void WriteBoardBuilt() {
  engine::Transcript::Write("board", "built " + std::to_string(LevelObjectsSpawner::movables.size()) + " " +
                                         std::to_string(LevelObjectsSpawner::obstacles.size()) + " " +
                                         std::to_string(LevelObjectsSpawner::humans.size()));
}

}  // namespace

// ---- taking objects ----

MovableController* LevelObjectsSpawner::TakeCar(const Dravolin::MovableObjectData& data) {
  const std::string& type = data.element.NameType();
  ObjectPool* pool = LevelPoolHandler::GetMovablePool(type);
  // A missing pool and a pool that can't make an object end the same way: a warning and null,
  // which callers must handle.
  engine::GameObject* object = pool != nullptr ? pool->Take() : nullptr;
  if (object == nullptr) {
    engine::Log::Warn("[Spawner] no pool for " + type);
    return nullptr;
  }
  auto* car = object->GetComponent<MovableController>();
  // The template needn't carry the component. It is added on the first take, and a reused object
  // already has it.
  if (car == nullptr) car = object->AddComponent<MovableController>();
  car->Init(data);
  return car;
}

ObstacleController* LevelObjectsSpawner::TakeObstacle(const Dravolin::ObstacleData& data) {
  const std::string& type = data.element.NameType();
  ObjectPool* pool = LevelPoolHandler::GetObstaclePool(type);
  engine::GameObject* object = pool != nullptr ? pool->Take() : nullptr;
  if (object == nullptr) {
    engine::Log::Warn("[Spawner] no pool for " + type);
    return nullptr;
  }
  auto* obstacle = object->GetComponent<ObstacleController>();
  if (obstacle == nullptr) obstacle = object->AddComponent<ObstacleController>();
  // A pooled object can come back at another scale than it started with, so it is reset before
  // Init; SpawnObstacles sets the scale it wants afterwards.
  SetScale(object->transform(), 1.0f);
  Dravolin::ObstacleData copy = data;  // the level keeps its record as loaded
  obstacle->Init(copy);
  return obstacle;
}

HumanController* LevelObjectsSpawner::TakeHuman(const Dravolin::HumanData& data) {
  ObjectPool* pool = LevelPoolHandler::GetObstaclePool(data.element.NameType());
  engine::GameObject* object = pool != nullptr ? pool->Take() : nullptr;
  // Unlike cars and obstacles, a pedestrian gets no component added here: the object must already
  // carry a HumanController, or the record is skipped with a warning.
  auto* human = object != nullptr ? object->GetComponent<HumanController>() : nullptr;
  if (human == nullptr) {
    engine::Log::Warn("[Spawner] no pedestrian pool for " + data.element.NameType());
    return nullptr;
  }
  // RemoveHuman with a transition hands the object back at scale 0, so it needs its full size
  // again here.
  SetScale(object->transform(), 1.0f);
  human->Init(data);
  return human;
}

// ---- building ----

void LevelObjectsSpawner::SpawnCars(bool scaled) {
  // This only drops the references and returns nothing to the pools. It comes before the level
  // check, so a missing level leaves an empty list and not the old cars.
  movables.clear();
  const Dravolin::Level* level = Current();
  if (level == nullptr || !level->movableObjects) return;
  int32_t index = 0;
  for (const Dravolin::MovableObjectData& data : *level->movableObjects) {
    // The id counts records, not placed cars. If record 1 of 0, 1, 2 has no pool, the board gets
    // Car0 and Car2 at list positions 0 and 1, so an id can't serve as an index for GetCar.
    const int32_t id = index++;
    MovableController* car = TakeCar(data);
    if (car == nullptr) continue;
    // The id also goes into the record, because SaveCars copies the record and RestoreCarsFromSave
    // reads the id back from it.
    car->CarId = car->Data.CarId = id;
    car->gameObject()->SetName("Car" + std::to_string(id));
    SetScale(car->transform(), scaled ? 1.0f : 0.0f);
    movables.emplace_back(car);
  }
  // Runs once all cars are listed, so the mode's step sees the full board. It is skipped when the
  // mode has none or the level has no car records.
  if (void (*after)() = ModeRules::Current().onCarsSpawned) after();
}

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
  obstacles.clear();
  const Dravolin::Level* level = Current();
  if (level == nullptr || !level->obstacles) return;
  for (const Dravolin::ObstacleData& data : *level->obstacles)
    if (ObstacleController* obstacle = TakeObstacle(data)) {
      SetScale(obstacle->transform(), scaled ? 1.0f : 0.0f);
      obstacles.emplace_back(obstacle);
    }
}

void LevelObjectsSpawner::SpawnHumans(bool scaled) {
  humans.clear();
  const Dravolin::Level* level = Current();
  if (level == nullptr || !level->humans) return;
  for (const Dravolin::HumanData& data : *level->humans)
    if (HumanController* human = TakeHuman(data)) {
      // Init has already started the walk, so with scaled false the pedestrian walks at size zero
      // until SpawnBounceHumans lets it grow.
      SetScale(human->transform(), scaled ? 1.0f : 0.0f);
      humans.emplace_back(human);
    }
}

engine::Routine LevelObjectsSpawner::SpawnBounceCars(bool, std::function<void()> actionOnInitCar,
                                                     std::function<void()> actionOnComplete) {
  // Must run before the list is read below, so that this action can itself spawn the cars.
  if (actionOnInitCar) actionOnInitCar();
  const float stagger = CarStagger(MovablesCount());
  // A copy, because the loop waits between cars and movables may change meanwhile; a change would
  // otherwise upset the indexes.
  const std::vector<engine::Ref<MovableController>> cars = movables;
  for (size_t i = 0; i < cars.size(); ++i) {
    if (MovableController* car = cars[i].Get()) PopIn(car->transform(), 0.5f, 0.15f, 0.35f);
    // The last car is followed by the longer pause. Six cars use a 0.03 s stagger: five gaps make
    // 0.15 s, plus 0.5 s, so completion comes about 0.65 s after the start. A car that has gone
    // still uses up its gap.
    co_await engine::Seconds(i + 1 < cars.size() ? stagger : kAfterLastCar);
  }
  // An empty board waits as well, so the completion action comes after the same closing pause.
  if (cars.empty()) co_await engine::Seconds(kAfterLastCar);
  WriteBoardBuilt();
  if (actionOnComplete) actionOnComplete();
}

engine::Routine LevelObjectsSpawner::SpawnBounceObstacles(bool hasToSpawn) {
  if (hasToSpawn) SpawnObstacles(false);
  co_await engine::Seconds(kPropBounceDelay);
  // Nothing waits inside this loop, so all obstacles start growing together.
  for (auto& ref : obstacles)
    if (ObstacleController* obstacle = ref.Get()) {
      engine::Ref<engine::Transform> t(obstacle->transform());
      engine::Tweens::Scale(t.Get(), 0.35f, 0.15f).OnComplete([t] {
        if (t) engine::Tweens::Scale(t.Get(), 1.0f, 0.15f).SetEase(engine::EaseType::OutBack).OnComplete([t] {
          // Sets the exact full size once the overshooting ease has ended.
          if (t) SetScale(t.Get(), 1.0f);
        });
      });
      GameAudioController::PlayBounceSpawn(pitch);
    }
}

engine::Routine LevelObjectsSpawner::SpawnBounceHumans(bool hasToSpawn) {
  if (hasToSpawn) SpawnHumans(false);
  co_await engine::Seconds(kPropBounceDelay);
  // All pedestrians start together and need 0.15 + 0.35 s, so they reach full size about 0.75 s
  // after the call.
  for (auto& ref : humans)
    if (HumanController* human = ref.Get()) PopIn(human->transform(), 0.5f, 0.15f, 0.35f);
}

engine::Routine LevelObjectsSpawner::HideBounceCars(bool) {
  std::vector<engine::Ref<MovableController>> cars = movables;
  CarScanner* scanner = CarScanner::Instance();
  // Cars past the scanner have left movables, so they are added to a copy; without this they would
  // stay visible while the rest shrink.
  if (scanner != nullptr) cars.insert(cars.end(), scanner->ListCarPassedScanner.begin(), scanner->ListCarPassedScanner.end());
  for (auto& ref : cars)
    if (MovableController* car = ref.Get()) {
      car->HideBounceThenDisable();
      if (car->emojiUI) car->emojiUI->Hide();
    }
  co_await engine::Seconds(0.4f);
  if (GameController* game = GameController::Instance()) game->ClearCollisionPair();
  movables.clear();
  // The scanner is looked up again because it may have gone during the wait, which would leave the
  // earlier pointer dangling.
  if (CarScanner* still = CarScanner::Instance()) still->ListCarPassedScanner.clear();
}

engine::Routine LevelObjectsSpawner::HideBounceObstacles(bool) {
  for (auto& ref : obstacles)
    if (ObstacleController* obstacle = ref.Get()) {
      engine::Ref<ObstacleController> keep(obstacle);
      PopOut(obstacle->transform(), 0.175f, 0.075f, [keep] {
        if (!keep) return;
        // Hidden before the scale goes back to 1, so the obstacle doesn't flash up at full size.
        keep->gameObject()->SetActive(false);
        SetScale(keep->transform(), 1.0f);
        keep->Disable();
      });
    }
  // The shrink takes 0.175 + 0.075 = 0.25 s. The slightly longer wait lets the callbacks finish
  // before the pools take the objects back.
  co_await engine::Seconds(0.3f);
  obstacles.clear();
  // Pedestrians live in the same pool map, so this call takes them back too.
  LevelPoolHandler::ReturnObstaclesToPool();
}

engine::Routine LevelObjectsSpawner::HideBounceHumans(bool) {
  for (auto& ref : humans)
    if (HumanController* human = ref.Get()) {
      // Each callback owns its reference, so it doesn't depend on the humans list still holding
      // the pedestrian.
      engine::Ref<HumanController> keep(human);
      PopOut(human->transform(), 0.35f, 0.15f, [keep] {
        if (!keep) return;
        keep->gameObject()->SetActive(false);
        SetScale(keep->transform(), 1.0f);
        keep->Disable();
      });
    }
  co_await engine::Seconds(0.5f);
  if (GameController* game = GameController::Instance()) game->ClearCollisionPair();
  humans.clear();
  LevelPoolHandler::ReturnObstaclesToPool();
}

void LevelObjectsSpawner::DisableMovables() {
  // The loop runs over the live list itself, so nothing called in it may add to or erase from
  // movables.
  for (auto& ref : movables)
    if (MovableController* car = ref.Get()) {
      car->Disable();
      // The record's type is the key TakeCar used, so the car goes back where it came from. If
      // that pool is gone, the car is only disabled.
      if (ObjectPool* pool = LevelPoolHandler::GetMovablePool(car->Data.element.NameType()))
        pool->Return(car->gameObject());
    }
  movables.clear();
}

void LevelObjectsSpawner::DisableHumans() {
  for (auto& ref : humans)
    if (HumanController* human = ref.Get()) {
      human->Disable();
      // Pedestrians are drawn from the obstacle pools, so they go back there.
      if (ObjectPool* pool = LevelPoolHandler::GetObstaclePool(human->Data.element.NameType()))
        pool->Return(human->gameObject());
    }
  humans.clear();
}

void LevelObjectsSpawner::ReturnEverythingToPool() {
  for (auto& ref : movables)
    if (MovableController* car = ref.Get()) car->Disable();
  // The pools know every object they made, so this also reaches cars that left movables through
  // RemoveCarWithoutDisable.
  LevelPoolHandler::ReturnEverythingToPool();
  movables.clear();
  obstacles.clear();
  humans.clear();
}

// ---- single objects ----

void LevelObjectsSpawner::RemoveCarSaved(MovableController* car) {
  if (car == nullptr) return;
  // Matches by record, not by object, so a car re-created from the same record also finds the
  // entry.
  std::erase_if(savedMovables, [car](const auto& entry) { return entry.first == car->Data; });
}

void LevelObjectsSpawner::RemoveCarWithoutDisable(MovableController* car, bool) {
  // With a null car this drops the entries whose car no longer exists.
  std::erase_if(movables, [car](const engine::Ref<MovableController>& r) { return r.Get() == car; });
  RemoveCarSaved(car);
}

void LevelObjectsSpawner::RemoveCar(MovableController* car, bool withTransition) {
  if (car == nullptr) return;
  engine::Ref<MovableController> keep(car);
  // One closure serves both ways out. With the transition it runs after about 0.5 s; until then
  // the car is still in movables and the queries still find it.
  auto remove = [keep] {
    if (!keep) return;
    RemoveCarWithoutDisable(keep.Get(), false);
    keep->Disable();
    if (ObjectPool* pool = LevelPoolHandler::GetMovablePool(keep->Data.element.NameType())) pool->Return(keep->gameObject());
  };
  if (withTransition) PopOut(car->transform(), 0.35f, 0.15f, remove);
  else remove();
}

void LevelObjectsSpawner::RemoveHuman(HumanController* human, bool withTransition) {
  if (human == nullptr) return;
  engine::Ref<HumanController> keep(human);
  auto remove = [keep] {
    if (!keep) return;
    // Only the live list needs clearing, as pedestrians have no snapshot.
    std::erase_if(humans, [&keep](const engine::Ref<HumanController>& r) { return r.Get() == keep.Get(); });
    keep->Disable();
    if (ObjectPool* pool = LevelPoolHandler::GetObstaclePool(keep->Data.element.NameType())) pool->Return(keep->gameObject());
  };
  if (withTransition) PopOut(human->transform(), 0.35f, 0.15f, remove);
  else remove();
}

MovableController* LevelObjectsSpawner::ResetCar(MovableController* old) {
  if (old == nullptr) return nullptr;
  MovableController* car = TakeCar(old->Data);
  if (car == nullptr) return nullptr;
  // Id and name carry over, so the replacement answers to the same id in GetCarById once it is
  // listed.
  car->CarId = old->CarId;
  car->gameObject()->SetName(old->gameObject()->name());
  SetScale(car->transform(), 0.0f);
  engine::Ref<MovableController> fresh(car);
  // Joining later means a caller may be looping over movables: an immediate emplace_back could
  // reallocate the vector under it.
  engine::DelayedCall(0.0f, [fresh] {
    if (!fresh) return;
    movables.emplace_back(fresh);
    PopIn(fresh->transform(), 0.5f, 0.15f, 0.35f);
  }, false);
  return car;
}

// The record is taken by value so the coroutine owns its copy, whatever happens to the pedestrian
// it came from.
engine::Routine LevelObjectsSpawner::ResetHuman(Dravolin::HumanData data) {
  HumanController* human = TakeHuman(data);
  if (human == nullptr) co_return;
  SetScale(human->transform(), 0.0f);
  humans.emplace_back(human);
  PopIn(human->transform(), 0.5f, 0.15f, 0.35f);
  co_await engine::Seconds(0.05f);
}

// ---- queries ----

MovableController* LevelObjectsSpawner::GetCar(int32_t index) {
  // The index is a position in the list and shifts when an earlier car is removed; use GetCarById
  // for a lasting handle.
  if (index < 0 || index >= MovablesCount()) return nullptr;
  return movables[static_cast<size_t>(index)].Get();
}

MovableController* LevelObjectsSpawner::GetCarById(int32_t id) {
  for (const auto& ref : movables)
    if (MovableController* car = ref.Get(); car != nullptr && car->CarId == id) return car;
  return nullptr;
}

MovableController* LevelObjectsSpawner::GetCarByPosition(int32_t x, int32_t y) {
  for (const auto& ref : movables)
    if (MovableController* car = ref.Get(); car != nullptr && car->PositionInGridLevel2D() == PPoint(x, y)) return car;
  return nullptr;
}

MovableController* LevelObjectsSpawner::GetMainCar() {
  for (const auto& ref : movables)
    if (MovableController* car = ref.Get(); car != nullptr && car->IsMainCarFtec) return car;
  return nullptr;
}

bool LevelObjectsSpawner::IsAnyCarMoving() {
  // Entries whose car is gone count as not moving, so they can't hold up a caller waiting for the
  // board to rest.
  return std::any_of(movables.begin(), movables.end(), [](const auto& r) { return r && r->isMoving; });
}

bool LevelObjectsSpawner::IsEachCarMoving() {
  // Gone entries are passed over here, so they don't keep the answer from being true.
  return std::all_of(movables.begin(), movables.end(), [](const auto& r) { return !r || r->isMoving; });
}

bool LevelObjectsSpawner::IsAnyCarHitHuman() {
  return std::any_of(movables.begin(), movables.end(), [](const auto& r) { return r && r->isHitByGrandma; });
}

void LevelObjectsSpawner::SetInteractables(bool interactable) {
  for (auto& ref : movables)
    if (MovableController* car = ref.Get()) car->SetInteractable(interactable);
}

// ---- snapshot ----

void LevelObjectsSpawner::SaveCars() {
  // Each save replaces the previous one; records and states are stored as copies, in list order.
  savedMovables.clear();
  for (auto& ref : movables)
    if (MovableController* car = ref.Get()) savedMovables.emplace_back(car->Data, car->CreateState());
}

void LevelObjectsSpawner::RestoreCarsFromSave() {
  // Returning the live cars first lets the pools hand the same objects out again below instead of
  // making new ones.
  DisableMovables();
  for (const auto& [data, state] : savedMovables) {
    MovableController* car = TakeCar(data);
    if (car == nullptr) continue;
    // TakeCar has already placed the car from its record; this second Init puts the saved state on
    // top, so it must come after.
    car->Init(state, data);
    car->CarId = data.CarId;
    car->gameObject()->SetName("Car" + std::to_string(data.CarId));
    movables.emplace_back(car);
  }
}

}  // namespace Vexlo
