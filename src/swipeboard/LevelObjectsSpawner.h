#pragma once
// The live pieces of the current swipe-board level. (Spawning, pooling and the bounce routines
// join this class with the swipe board.)
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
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
};

}  // namespace Vexlo
