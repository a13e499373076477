/*
 * Edits the list of bought houses and reads the time left until the next decor draw. A decor
 * purchase goes from the house id through FindHouse to that entry's own UnlockDecorId, whose
 * result decides whether the record is written.
 */
#include "core/CitySaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TimeUtils.h"

namespace Vexlo {

int32_t CitySaveData::GetTimeLeftToRefresh() const {
  // A damaged record may hold any double; an out-of-range conversion would be undefined.
  double left = std::trunc(TimeToRefreshDecor - Dravolin::TimeUtils::TotalSecondsUnixTime);
  // std::clamp hands a NaN back unchanged, because comparisons with it are false, so it has to
  // leave before the cast.
  if (std::isnan(left)) return 0;
  left = std::clamp(left, static_cast<double>(std::numeric_limits<int32_t>::min()),
                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(left);
}

bool HouseData::UnlockDecorId(int32_t decorId) {
  if (std::find(DecorHouseUnlocked.begin(), DecorHouseUnlocked.end(), decorId) != DecorHouseUnlocked.end()) return false;
  DecorHouseUnlocked.push_back(decorId);
  std::erase(DecorHouseAvailable, decorId);
  return true;
}

HouseData* CitySaveData::FindHouse(const std::string& houseId) {
  auto it = std::find_if(ListHouseData.begin(), ListHouseData.end(), [&](const HouseData& h) { return h.HouseId == houseId; });
  // Points into ListHouseData: a later UnlockHouse may move the entries and leave the pointer
  // dangling.
  return it == ListHouseData.end() ? nullptr : &*it;
}

void CitySaveData::UnlockHouse(const std::string& houseId, int32_t baseCoinToCollect) {
  HouseData house;
  house.HouseId = houseId;
  house.CoinToCollect = baseCoinToCollect;
  ListHouseData.push_back(std::move(house));
  Save();
}

void CitySaveData::UnlockDecorId(const std::string& houseId, int32_t decorId) {
  HouseData* house = FindHouse(houseId);
  if (house != nullptr && house->UnlockDecorId(decorId)) Save();
}

}  // namespace Vexlo
