#include "city/CityAmbient.h"

#include <algorithm>

#include "city/BuildCityManager.h"

namespace Vexlo {

void HousePathCreatorManager::ShowHousePath(const HouseContainer* house) {
  if (house == nullptr || IsPathShown(house->HouseId)) return;
  for (const auto& child : house->gameObject()->children())
    if (child->CompareTag("HousePath")) child->SetActive(true);
  _shownHouses.push_back(house->HouseId);
}

bool HousePathCreatorManager::IsPathShown(const std::string& houseId) const {
  return std::find(_shownHouses.begin(), _shownHouses.end(), houseId) != _shownHouses.end();
}

void MapDecorManager::GenarateCarAndGrannyFollowPath() {
  const HousePathCreatorManager* paths = _housePathCreatorManager.Get();
  _walkersStarted = paths ? static_cast<int>(paths->_shownHouses.size()) : 0;
}

}  // namespace Vexlo
