#pragma once
// The swipe board's object pools, as far as the skins need them: one car pool per car element of the
// mode's level database, made from the game controller's car template for the mode, and one pool per
// obstacle element (and the pedestrians) made from the selected environment and pedestrian skins.
// A new skin rebuilds the pools; the cars taken afterwards wear it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace Vexlo {

/// Inactive copies of one template, handed out and taken back.
struct ObjectPool {
  /// The template new copies are made from; an unregistered one gives plain objects of that name.
  std::string templateName;
  /// A colour material the template's renderer takes (the emergency bus's drawn colour); "" for none.
  std::string colour;
  std::vector<engine::Ref<engine::GameObject>> pooled;

  /// A pooled copy, or a new one when none is left; active, at the root.
  engine::GameObject* Take();
  /// Deactivates the object and keeps it for the next Take.
  void Return(engine::GameObject* object);
  /// Destroys every pooled copy.
  void Clear();
};

class LevelPoolHandler {
 public:
  /// Car pools by the car element's shop index; obstacle pools by the obstacle element's.
  static inline std::map<int32_t, ObjectPool> movablePools, obstaclePools;
  static inline ObjectPool humanPool;

  /// The obstacle pools, then the car pools.
  static void InitPools();
  /// One pool per car element of the mode's level database, from GameController::GetCarTemplate;
  /// none in the bus-out mode.
  static void InitMovablePools();
  /// One pool per obstacle element from the selected environment, and the selected pedestrian's.
  static void InitObstaclePools();
  static void DeleteMovablesPools();
  static void DeleteObstaclePools();
  /// Every live swipe car goes back to its pool; the live list is emptied.
  static void ReturnEverythingToPool();
  /// A car of the element (its shop index) from its pool; a plain object when no pool has it.
  static engine::GameObject* TakeMovable(int32_t shopIndex);
};

}  // namespace Vexlo
