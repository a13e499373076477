#pragma once
// The live pieces of the current swipe-board level: it lays the board out from the current level's
// records with objects of the pools, lets them pop in and out, removes and re-creates single cars,
// keeps a snapshot of the cars and answers what the level flow, the touch input and the hint ask.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/ObstacleController.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {

class LevelObjectsSpawner {
 public:
  /// The live cars of the current level in spawn order; cars that left the board are not in it.
  static inline std::vector<engine::Ref<MovableController>> movables;
  static inline std::vector<engine::Ref<ObstacleController>> obstacles;
  /// The live pedestrians.
  static inline std::vector<engine::Ref<HumanController>> humans;
  /// The car snapshot, by the car's record (records are equal by their bottom-right corner).
  static inline std::vector<std::pair<Dravolin::MovableObjectData, MovableController::State>> savedMovables;
  /// Base pitch of the spawn-bounce sound.
  static constexpr float pitch = 0.75f;
  /// A build or replay is placing the level's cars.
  static inline bool IsSpawningCar = false;

  // ---- building and clearing ----
  /// One car per car record of the current level from its element's pool, at scale 1 or 0 (scaled
  /// false); a record without a pool is logged and skipped. Then the mode's step after placing.
  static void SpawnCars(bool scaled);
  static void SpawnObstacles(bool scaled);
  static void SpawnHumans(bool scaled);
  /// Runs actionOnInitCar, pops each car in (0.05 s apart below 5 cars, 0.03 s below 10, else
  /// 0.016 s), runs actionOnComplete 0.5 s after the last and writes "board built".
  static engine::Routine SpawnBounceCars(bool withWaitTime, std::function<void()> actionOnInitCar,
                                         std::function<void()> actionOnComplete);
  /// With hasToSpawn spawns them first at scale 0; after 0.25 s they all pop in.
  static engine::Routine SpawnBounceObstacles(bool hasToSpawn);
  static engine::Routine SpawnBounceHumans(bool hasToSpawn);
  /// Every live car and every car that passed the scanner shrinks away; after 0.4 s both lists are emptied.
  static engine::Routine HideBounceCars(bool withWaitTime);
  static engine::Routine HideBounceObstacles(bool withWaitTime);
  static engine::Routine HideBounceHumans(bool withWaitTime);
  /// Every live car back to its pool; the list emptied.
  static void DisableMovables();
  static void DisableHumans();
  /// Every pooled object back, the live lists emptied.
  static void ReturnEverythingToPool();

  // ---- single objects ----
  /// Off the board: off the live list, disabled, its snapshot entry dropped; with transition after a shrink.
  static void RemoveCar(MovableController* car, bool withTransition);
  /// Off the live list and the snapshot; the car keeps running (its drive-out).
  static void RemoveCarWithoutDisable(MovableController* car, bool withTransition);
  static void RemoveCarSaved(MovableController* car);
  static void RemoveHuman(HumanController* human, bool withTransition);
  /// A fresh pedestrian for the old one's record, walking and popping in; the old one is not touched.
  static engine::Routine ResetHuman(Dravolin::HumanData data);
  /// A fresh car for the old car's record, placed at once and popping in; it joins the live list
  /// on the next frame. The old car is not touched.
  static MovableController* ResetCar(MovableController* old);

  // ---- queries and switches ----
  static int32_t MovablesCount() { return static_cast<int32_t>(movables.size()); }
  static bool IsMovablesEmpty() { return movables.empty(); }
  /// The car at index; null outside the list or when it is gone.
  static MovableController* GetCar(int32_t index);
  /// The first live car with that id; null when none.
  static MovableController* GetCarById(int32_t id);
  /// The first live car on that grid cell; null when none.
  static MovableController* GetCarByPosition(int32_t x, int32_t y);
  static MovableController* GetMainCar();
  /// Some live car slides or drives out.
  static bool IsAnyCarMoving();
  /// Every live car moves (true for an empty board).
  static bool IsEachCarMoving();
  static bool IsAnyCarHitHuman();
  /// Sets every live car's interactable flag.
  static void SetInteractables(bool interactable);
  static void DisableInteractables() { SetInteractables(false); }
  static void ResetInteractables() { SetInteractables(true); }

  // ---- snapshot ----
  static void SaveCars();
  /// The live cars back to their pools, then one fresh car per stored record, restored.
  static void RestoreCarsFromSave();

  /// The pause between two cars popping in.
  static float CarStagger(int32_t count) { return count < 5 ? 0.05f : count < 10 ? 0.03f : 0.016f; }

 private:
  static MovableController* TakeCar(const Dravolin::MovableObjectData& data);
  static ObstacleController* TakeObstacle(const Dravolin::ObstacleData& data);
  static HumanController* TakeHuman(const Dravolin::HumanData& data);
};

}  // namespace Vexlo
