#include "city/CityDefinesData.h"

#include "core/CitySaveData.h"

namespace Vexlo {

void CityDefinesData::UnlockAllHouse() const {
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  for (size_t i = 0; i < ListHouseData.size(); ++i) {
    const std::string id = std::to_string(i);
    if (city->FindHouse(id) == nullptr) city->UnlockHouse(id, ListHouseData[i].BaseCoinToCollect);
  }
}

void CityDefinesData::UnlockAll(bool expectTheLastDecor) const {
  UnlockAllHouse();
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  for (size_t i = 0; i < ListHouseData.size(); ++i) {
    const std::string id = std::to_string(i);
    const HouseData* house = city->FindHouse(id);
    if (house == nullptr) continue;
    const size_t decorCount = ListHouseData[i].listItem.size();
    const bool lastHouse = i + 1 == ListHouseData.size();
    for (size_t decor = 0; decor < decorCount; ++decor) {
      if (expectTheLastDecor && lastHouse && decor + 1 == decorCount) return;
      city->UnlockDecorId(id, static_cast<int32_t>(decor));
    }
  }
}

}  // namespace Vexlo
