#include "roadgrid/ObstacleManager.h"

#include "engine/GameObject.h"

namespace Quazzle {

bool ObstacleManager::IsTargetOnHumanPath(engine::Vector3 target) const {
  for (const auto& human : _lsHuman)
    if (human && human->IsOnHumanPath(target)) return true;
  return false;
}

bool ObstacleManager::IsOnAnyTrafficLight(engine::Vector3 pos) const {
  for (const auto& light : _lsTrafficLight) {
    if (!light) continue;
    const engine::Vector3 p = light->Position();
    if (p.x == pos.x && p.z == pos.z) return true;
  }
  return false;
}

std::vector<HumanControllerQZ*> ObstacleManager::GetHumanIsVisible() const {
  std::vector<HumanControllerQZ*> visible;
  for (const auto& human : _lsHuman)
    if (human && human->gameObject()->activeSelf()) visible.push_back(human.Get());
  return visible;
}

}  // namespace Quazzle
