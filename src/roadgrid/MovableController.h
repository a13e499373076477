#pragma once
// The road-grid car spawner: spawns a level's cars from their records, keeps them in spawn order,
// hides them with a bounce on replay, holds the drive durations per car length and the boss
// one-hit collision pair, and turns the last car's exit into the win. One per loaded road-grid scene.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "levels/LevelConfig.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"

namespace Quazzle {

class LevelController;

class MovableController : public Vexlo::SingletonScene<MovableController> {
 public:
  /// Waits between spawned cars by car count, and after the last one, seconds.
  static constexpr float kSpawnWaitFew = 0.05f, kSpawnWaitSome = 0.03f, kSpawnWaitMany = 0.016f, kSpawnWaitLast = 0.5f;
  /// Per-car waits of the replay hide by car count, and the tail after them, seconds.
  static constexpr float kHideWaitFew = 0.05f, kHideWaitSome = 0.02f, kHideWaitMany = 0.016f, kHideWaitTail = 0.3f;
  /// The spawn pop: up to 1.5 over 0.15 s, back to 1 over 0.35 s; the bounce pitch starts at 0.75
  /// and rises 0.1 per car; the idle animation starts up to 1.14 s later, so cars do not bob in step.
  static constexpr float kPopScale = 1.5f, kPopUp = 0.15f, kPopDown = 0.35f, kBasePitch = 0.75f, kPitchStep = 0.1f;
  static constexpr int32_t kIdleDelayCentis = 114;

  /// Seconds per route point of a drive: a short car leaving the board is brisk; a drive that ends
  /// in a bump is slower, so the player sees what blocked it; a long car is heavier and a little
  /// slower either way.
  float SpeedCar1x2Successs = 0.06f;
  float SpeedCar1x2Fail = 0.09f;
  float SpeedCar1x3Success = 0.07f;
  float SpeedCar1x3Fail = 0.1f;

  engine::Ref<CarSkinCollection> _carSkinCollection;
  /// The parent of every spawned car.
  engine::Ref<engine::Transform> _carContainer;
  engine::Ref<LevelController> _levelController;
  /// The spawned cars in spawn order; a car that leaves the board stays, marked removed.
  std::vector<engine::Ref<CarObject>> ListCars;
  /// The two cars of a boss one-hit crash, for its revive.
  std::vector<engine::Ref<CarObject>> CollisionPair;
  /// A car-on-car bump is being played: cars refuse taps.
  bool CarTilting = false;

  /// The car at that index of the list; null past its end.
  virtual CarObject* GetCar(int32_t index) const;
  /// Spawns the cars of the records in order, paced by the count's wait.
  virtual engine::Routine GenLevelCar(std::vector<CarConfig> cars);
  /// Destroys every car of the list and of the container at once and empties both.
  virtual void ClearMovable();
  /// A car left the real map: the win when it emptied the board and no pedestrian was hit.
  virtual void ListenCarMoveOutOfRealMap(CarObject* car);

  /// Every car bounces away; the list and container are emptied once the bounces are over.
  engine::Routine HideCurrentCars();
  /// The template instantiated at the pose, under parent when given.
  engine::GameObject* CloneMovableObject(const std::string& carTemplate, engine::Vector3 position,
                                         engine::Quaternion rotation, engine::Transform* parent);
  /// Every listed car is removed; true for an empty list.
  bool IsRemovedAll() const;
  /// Some listed car is on its way (driving out, to a bump or back).
  bool IsAnyCarDriving() const;
  /// Some spawned car is a bulldozer.
  bool IsHaveBulldozerCar() const;

  /// The wait between spawned cars for a level of that many cars.
  static float SpawnWait(size_t cars);
  /// The per-car wait of the replay hide for that many cars.
  static float HideWait(size_t cars);

 protected:
  /// The template of a record: the selected skin's by length, or the bulldozer's.
  virtual std::string TemplateFor(const CarConfig& car) const;
  /// A car just configured and listed, at index of count records; the bus-out spawner seats and paints it.
  virtual void OnCarSpawned(CarObject* /*car*/, size_t /*index*/, size_t /*count*/) {}
  /// After the last car's wait, before the level-start report.
  virtual void OnAllCarsSpawned() {}

 private:
  /// The record's cell centre moved half a cell per extra length along its facing.
  engine::Vector3 SpawnPosition(const CarConfig& car) const;
  void PlaySpawnPop(CarObject* car, int32_t counter);
  void DestroyContainerChildren();
};

}  // namespace Quazzle
