#pragma once
// The city's house definitions (assets/GameAssets/CityDefinesData.json): a house id is the index
// of its definition, a decor id the index in its house's list. The developer unlocks live here.
#include <cstdint>
#include <string>
#include <vector>

#include "city/DecorData.h"
#include "core/Singleton.h"
#include "engine/Json.h"

namespace Vexlo {

/// One house's definition.
struct HouseDataSO {
  std::string HouseId = "House_1";
  /// Localisation term of the house's name.
  std::string HouseName = "Blue House";
  /// Coins to buy the house.
  int32_t PriceToUnlock = 100;
  /// Income of the bare house per period.
  int32_t BaseCoinToCollect = 30;
  /// The house's decor; a decor id is the index here.
  std::vector<DecorData> listItem;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HouseDataSO, HouseId, HouseName, PriceToUnlock, BaseCoinToCollect, listItem)
};

class CityDefinesData : public SingletonScriptObject<CityDefinesData> {
 public:
  /// The definitions; the index is the house id.
  std::vector<HouseDataSO> ListHouseData;

  /// Developer tool: every house not yet in the city record bought, in order.
  void UnlockAllHouse() const;
  /// Developer tool: every house bought, then every decor not yet bought, in order; with
  /// expectTheLastDecor the last decor of the last house is left out.
  void UnlockAll(bool expectTheLastDecor) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityDefinesData, ListHouseData)
};

}  // namespace Vexlo
