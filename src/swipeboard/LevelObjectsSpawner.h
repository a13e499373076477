#pragma once
// The live pieces of the current swipe-board level.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {

class LevelObjectsSpawner {
 public:
  /// The live cars of the current level in spawn order; cars that left the board are not in it.
  static inline std::vector<engine::Ref<MovableController>> movables;
  /// World position of the board's grid origin (cell x 0, depth 0).
  static inline engine::Vector3 BoardOrigin;
  /// The current level's board height in cells.
  static inline int32_t LevelHeight = 0;

  static int32_t MovablesCount() { return static_cast<int32_t>(movables.size()); }
  static bool IsMovablesEmpty() { return movables.empty(); }
  /// The car at index; null outside the list or when it is gone.
  static MovableController* GetCar(int32_t index);
  /// The first live car with that id; null when none.
  static MovableController* GetCarById(int32_t id);
  /// Sets every live car's interactable flag.
  static void SetInteractables(bool interactable);
  /// Makes every live car refuse swipes.
  static void DisableInteractables() { SetInteractables(false); }
  /// Every car interactable again.
  static void ResetInteractables() { SetInteractables(true); }
  /// Some live car slides or drives out.
  static bool IsAnyCarMoving();
  /// A build or replay is placing the level's cars.
  static inline bool IsSpawningCar = false;

  /// One live car per car record of the level being played, taken from its element's pool, at
  /// scale 1 or 0 (scaled false).
  static void SpawnCars(bool scaled);
  /// Removes every live car of the board.
  static void DisableMovables();
  /// Returns every pooled board object (the live cars) to its pool.
  static void ReturnEverythingToPool();
  /// Runs actionOnInitCar, scales each car in (0.05 s apart below 5 cars, 0.03 s below 10, else
  /// 0.016 s), waits 0.5 s after the last and runs actionOnComplete.
  static engine::Routine SpawnBounceCars(bool withWaitTime, std::function<void()> actionOnInitCar,
                                         std::function<void()> actionOnComplete);
  /// The obstacles and pedestrians bounce in after 0.25 s.
  static engine::Routine SpawnBounceObstacles(bool hasToSpawn);
  static engine::Routine SpawnBounceHumans(bool hasToSpawn);
  /// Shrinks every live car, then removes them all.
  static engine::Routine HideBounceCars(bool withWaitTime);
  static engine::Routine HideBounceObstacles(bool withWaitTime);
  static engine::Routine HideBounceHumans(bool withWaitTime);
};

}  // namespace Vexlo
