#pragma once
// The road-grid obstacle manager, as far as the map builder needs it: the four lists of the level's
// obstacles and the lookups that keep decor off lights and pedestrian walks. (Generation, clearing
// and the pedestrian controls join it with the obstacles.)
#include <vector>

#include "core/Singleton.h"
#include "engine/Math.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/TrafficLightObstacle.h"

namespace Quazzle {

class ObstacleManager : public Vexlo::SingletonScene<ObstacleManager> {
 public:
  /// The level's obstacles in creation order.
  std::vector<engine::Ref<HumanControllerQZ>> _lsHuman;
  std::vector<engine::Ref<TrafficLightObstacle>> _lsTrafficLight;
  std::vector<engine::Ref<EndRoadCheckPoinObstacle>> _listEndRoadCheckPoint;
  std::vector<engine::Ref<BoulderObstacle>> _listBoulder;

  /// True when some pedestrian's walk has a point with exactly the target's x and z.
  bool IsTargetOnHumanPath(engine::Vector3 target) const;
  /// True when some traffic light stands at exactly the target's x and z.
  bool IsTargetOnTrafficLight(engine::Vector3 target) const { return IsOnAnyTrafficLight(target); }
  bool IsOnAnyTrafficLight(engine::Vector3 pos) const;
  /// The pedestrians whose objects are active themselves, in list order.
  std::vector<HumanControllerQZ*> GetHumanIsVisible() const;
};

}  // namespace Quazzle
