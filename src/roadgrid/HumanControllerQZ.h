#pragma once
// The road-grid pedestrian, as far as the black-hole booster needs it: its walk can be paused, and its
// body can be let fall (vertical position freed, ground contact off) or held fast again. (Its walk
// along the crossings joins it with the road-grid mode.)
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Quazzle {

class HumanControllerQZ : public engine::Component {
 public:
  /// Walking along its route.
  bool isMoving = false;
  /// Stopped by StopMoving.
  bool isPaused = false;
  /// The map positions of its walk, first point first.
  std::vector<engine::Vector3> _listPosMove;

  /// Pauses the walk.
  void StopMoving() {
    isMoving = false;
    isPaused = true;
  }
  /// True frees the body's vertical position only (x, z and every rotation stay frozen) and stops its
  /// collisions, so it falls through the ground; false freezes position and rotation entirely.
  void SetFallInBlackHole(bool state);
  /// True when a point of its walk has exactly the target's x and z.
  bool IsOnHumanPath(engine::Vector3 target) const;
  /// The level's pedestrians whose objects are active, in creation order; empty when none.
  static std::vector<HumanControllerQZ*> GetHumanIsVisible();
};

}  // namespace Quazzle
