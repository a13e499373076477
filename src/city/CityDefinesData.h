#pragma once
// The city's house definitions (assets/GameAssets/CityDefinesData.json): a house id is the index
// of its definition, a decor id the index in its house's list. The developer unlocks live here.
#include <cstdint>
#include <optional>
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
  /// Sprite name of the house picture (build panel and buy bubble).
  std::string _imgHouse;
  /// Sprite name of the buy bubble's picture; empty: _imgHouse.
  std::string _imgHintBuyHouse;
  /// Coins to buy the house.
  int32_t PriceToUnlock = 100;
  /// Income of the bare house per period.
  int32_t BaseCoinToCollect = 30;
  /// Camera size when the city camera zooms on this house (whole, 3..13).
  float OrthographicSize = 0.0f;
  /// Overview distance of that zoom.
  float DistanceFromCamera = 0.0f;
  /// Sprite names of the decor cells' and the build panel's backgrounds.
  std::string BGDecor;
  std::string BGBuy;
  /// The house's decor; a decor id is the index here.
  std::vector<DecorData> listItem;
  /// The build panel writes the base income in black instead of white.
  bool _checkBlackText = false;

  /// The decor of that id; nullptr outside listItem.
  const DecorData* GetDecorData(int32_t idx) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HouseDataSO, HouseId, HouseName, _imgHouse, _imgHintBuyHouse,
                                              PriceToUnlock, BaseCoinToCollect, OrthographicSize, DistanceFromCamera,
                                              BGDecor, BGBuy, listItem, _checkBlackText)
};

/// The index a house id names: its plain decimal text ("0", "12"; not "07", "+1" or "x"); nullopt otherwise.
std::optional<int32_t> ParseHouseId(const std::string& houseId);

class CityDefinesData : public SingletonScriptObject<CityDefinesData> {
 public:
  /// The definitions; the index is the house id.
  std::vector<HouseDataSO> ListHouseData;

  /// The definition at index houseId; nullptr outside the list.
  const HouseDataSO* GetHouseData(int32_t houseId) const;
  /// The definition the id's plain decimal text names; nullptr for any other text.
  const HouseDataSO* GetHouseData(const std::string& houseId) const;
  /// A copy of every definition, made on first use and the same list for the rest of the run.
  const std::vector<HouseDataSO>& ListHouseDataClone() const;

#ifdef VEXLO_DEV_TOOLS
  /// Developer tool: every house not yet in the city record bought, in order.
  void UnlockAllHouse() const;
  /// Developer tool: every house bought, then every decor not yet bought, in order; with
  /// expectTheLastDecor the last decor of the last house is left out.
  void UnlockAll(bool expectTheLastDecor) const;
#endif
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityDefinesData, ListHouseData)

 private:
  mutable std::optional<std::vector<HouseDataSO>> _listHouseDataClone;
};

/// One broken rule of the definitions: the rule's name ("id", "price", "income", "size",
/// "tutorial-decor", "income-table") and what breaks it.
struct CityDefinesFault {
  std::string rule;
  std::string detail;
};
/// Every rule the city relies on, checked over the definitions and the default income table: the
/// i-th id reads i, prices and incomes positive, camera sizes whole in 3..13, house 0 holds the
/// tutorial's decor 5, and the table has a From 0 row.
std::vector<CityDefinesFault> ValidateCityDefines(const CityDefinesData& defines, const AssetIncome& defaultTable);

}  // namespace Vexlo
