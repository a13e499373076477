#pragma once
// The city's saved records: the bought houses with their decor and income, and the record of the
// several cities (which persists nothing).
#include <cstdint>
#include <string>
#include <vector>

#include "core/LocalData.h"

namespace Vexlo {

/// One bought house.
struct HouseData {
  /// Seconds of one income period (not persisted).
  static constexpr int TIME_TO_COLLECT_COIN = 3600;
  /// The decimal index of the house's definition ("0", "1", ...).
  std::string HouseId;
  /// Decor ids bought, in order of purchase.
  std::vector<int32_t> DecorHouseUnlocked;
  /// The current offers, 0 to 3 decor ids, in display order.
  std::vector<int32_t> DecorHouseAvailable;
  /// The offer that can be taken by a rewarded video; -1: none.
  int32_t DecorIdAds = -1;
  /// Game-clock seconds from which the income can be collected (0: at once).
  double TimeToGetCoin = 0;
  /// Game-clock seconds at which the current income countdown started.
  double TimeStartCountDown = 0;
  /// Coins the next collection pays.
  int32_t CoinToCollect = 0;

  /// Records a bought decor: appended to the bought ids and taken off the offers; false (nothing
  /// changed) when it was already bought. The caller saves the city record.
  bool UnlockDecorId(int32_t decorId);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HouseData, HouseId, DecorHouseUnlocked, DecorHouseAvailable, DecorIdAds,
                                              TimeToGetCoin, TimeStartCountDown, CoinToCollect)
};

class CitySaveData : public SavedRecord<CitySaveData> {
 public:
  /// Seconds between two decor-offer draws (not persisted).
  static constexpr int TIME_TO_REFRESH_DECOR = 600;
  /// One entry per bought house, in order of purchase.
  std::vector<HouseData> ListHouseData;
  /// Every defined house is bought and fully decorated; never cleared.
  bool IsUnlockedAll = false;
  /// Game-clock seconds of the next decor-offer draw.
  double TimeToRefreshDecor = 0;

  /// TimeToRefreshDecor minus the game clock in whole seconds, truncated toward zero (negative once
  /// overdue); held to the int range.
  int32_t GetTimeLeftToRefresh() const;
  /// The bought house of that id; nullptr when it is not bought.
  HouseData* FindHouse(const std::string& houseId);
  /// Buys a house: a new entry whose first income (the bare house's) can be collected at once, saved.
  void UnlockHouse(const std::string& houseId, int32_t baseCoinToCollect);
  /// A bought decor recorded and the record saved; nothing when the house is not bought or the decor
  /// already is.
  void UnlockDecorId(const std::string& houseId, int32_t decorId);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CitySaveData, ListHouseData, IsUnlockedAll, TimeToRefreshDecor)
};

/// The record of the several cities; its file holds an empty object.
class MultiCitiesSaveData : public SavedRecord<MultiCitiesSaveData> {
 public:
  friend void to_json(engine::Json& j, const MultiCitiesSaveData&) { j = engine::Json::object(); }
  friend void from_json(const engine::Json&, MultiCitiesSaveData&) {}
};

}  // namespace Vexlo
