#pragma once
// The swipe board's object pools: one per car element and one per obstacle element of the mode's
// level database, keyed by the element's type name. Cars come from the game controller's car
// template for the mode, obstacles from the selected environment's templates and pedestrians from
// the selected pedestrian skin. Objects go back to their pool at every level build and are reused;
// a pool is only rebuilt when the skin it shows changes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Copies of one template, handed out and taken back.
struct ObjectPool {
  /// The template new copies are made from.
  std::string templateName;
  /// A colour material the template's renderer takes (the emergency bus's drawn colour); "" for none.
  std::string colour;
  /// Makes a copy in place of the template when set.
  std::function<engine::GameObject*()> make;
  /// Every copy the pool made that still exists, and the ones waiting to be handed out.
  std::vector<engine::Ref<engine::GameObject>> made, pooled;

  /// A waiting copy, or a new one; active, at the root. Null when the template cannot be made.
  engine::GameObject* Take();
  /// Deactivates the object and keeps it for the next Take.
  void Return(engine::GameObject* object);
  /// Every copy made goes back.
  void ReturnAll();
  /// Destroys every copy made.
  void Clear();
  /// Copies that exist.
  int32_t MadeCount() const;
  /// Copies handed out and not returned.
  int32_t LiveCount() const;
};

class LevelPoolHandler {
 public:
  using Pools = std::map<std::string, ObjectPool>;
  /// By the element's type name.
  static inline Pools movablePools, obstaclePools;

  /// Empties both maps, builds the obstacle pools, and the car pools for a mode with swipe cars.
  static void InitPools();
  /// One pool per car element of the mode's level database, from GameController::GetCarTemplate;
  /// none in the bus-out mode, none for an element whose template is unknown.
  static void InitMovablePools();
  /// One pool per obstacle element: the selected environment's template at its shop index, or the
  /// selected pedestrian skin for "Human"; none for an element whose template is unknown.
  static void InitObstaclePools();
  static void DeleteMovablesPools();
  static void DeleteObstaclePools();
  static void ReturnObstaclesToPool();
  static void ReturnMovablesToPool();
  /// Obstacles first, then cars.
  static void ReturnEverythingToPool();
  /// The pool of a type name; null when none.
  static ObjectPool* GetMovablePool(const std::string& type);
  static ObjectPool* GetObstaclePool(const std::string& type);
  /// Every copy made by every pool, and those handed out.
  static int32_t MadeCount();
  static int32_t LiveCount();
};

}  // namespace Vexlo
