#pragma once
// The find-car variant's controller, as far as the developer panel switches its level set and the
// fail dialog revives it; and its offer dialog (never due: the find-car rule is off). The
// controller lives on the main scene's root, next to the other swipe-board variants'.
#include "core/Singleton.h"
#include "swipeboard/CollisionPair.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class GameControllerFindCar : public SingletonScene<GameControllerFindCar> {
 public:
  /// The test level set is played in place of the shipped one (developer panel).
  static inline bool IsUsingLevelTest = false;
  /// The pedestrian hits of the level, each car with the pedestrian it hit.
  static inline CollisionPair CollisionPairs;
  /// The revive after a pedestrian hit: the hit pedestrians and cars are back on the board.
  static void OnRevive_HitGranny();
};

class FindCarDialog : public TitledDialog {
 public:
  static void RegisterTemplate();
};

}  // namespace Vexlo
