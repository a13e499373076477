#pragma once
// The city's saved record and its economy: the bought houses with their decor offers and income,
// the income countdown of each house and its collection, and the record of the several cities
// (which persists nothing). Times are game-clock seconds (TimeUtils::TotalSecondsUnixTime). A
// collection is a claim "city:<house>:<TimeStartCountDown>" paid into the profile through its
// ledger, so that a crash between the profile's write and this record's never pays twice or loses
// the coins. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "city/CityDefinesData.h"
#include "core/AssetIncome.h"
#include "core/LocalData.h"

namespace engine {
class RectTransform;
}

namespace Vexlo {

class TimerCountdownManager;

/// One bought house.
struct HouseData {
  /// Seconds of one income period (not persisted).
  static constexpr int TIME_TO_COLLECT_COIN = 3600;
  /// Offers drawn at a time, at most.
  static constexpr size_t kMaxOffers = 3;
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

  /// The house's definition; nullptr when its id names none.
  const HouseDataSO* Definition() const;
  bool IsDecorUnlocked(int32_t decorId) const;
  bool IsDecorWatchAds(int32_t decorId) const { return decorId == DecorIdAds; }
  /// The income is due: TimeToGetCoin lies strictly before now.
  bool IsCanCollect() const;
  /// CoinToCollect when due, else 0.
  int32_t GetCollectCoin() const { return IsCanCollect() ? CoinToCollect : 0; }
  /// Seconds until the income is due (negative once due).
  float GetDistanceTimeToGetCoin() const;
  /// Every decor of the definition bought.
  bool IsFullUnlock() const;
  /// Some offer can be taken now (HasDecorCanUnlock).
  bool CanUnlockAnyDecors() const { return HasDecorCanUnlock(); }
  /// The base income plus the income of every bought decor, by config.
  int32_t GetCoinToCollect(AssetIncome& config) const;
  /// The base income while no decor is bought; otherwise the income by the live table, only while
  /// the income is not yet due (a due house keeps the amount it shows).
  void RefreshCoinToCollect();
  /// Starts a new period now: the income by config, due in TIME_TO_COLLECT_COIN seconds.
  void ResetCoinCountDown(AssetIncome& config);
  /// 100 when due; otherwise the whole seconds elapsed of the period x 100 / its whole seconds (0
  /// for an empty period).
  int32_t GetPercentCountDown() const;
  /// Records a bought decor: appended to the bought ids and taken off the offers; false (nothing
  /// changed) when it was already bought. The caller saves the city record.
  bool UnlockDecorId(int32_t decorId);
  /// Draws the offers anew from the global generator: up to three decor neither bought nor offered
  /// (topped up with the current offers when fewer are left), and with a 70 percent chance an ad
  /// decor among them (never the last of two or three). Writes "city offers <house> <ids> ads <id>";
  /// does not save.
  void RefreshDecorToUnlock();
  /// One offer the player can take now (the ad decor, or one priced at most the balance), drawn
  /// uniformly from the global generator; nullptr when there is none.
  const DecorData* RandomDecorCanUnlock() const;
  /// Whether RandomDecorCanUnlock would find an offer, without drawing.
  bool HasDecorCanUnlock() const;
  /// Collects the due income: credited to the profile at once, the countdown restarted and the
  /// record saved, "city collect <house> <amount>". False, nothing changed, when not due. The
  /// caller flies the coins and replays the counter (UserProfileData::PlayAnimCoin) as they land.
  bool CollectCoin();
  /// The claim of the current period's income: "city:<house>:<TimeStartCountDown>".
  std::string ClaimId() const;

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

  /// Gives the decor-refresh timer its city side: the seconds left come from this record, and its
  /// completion redraws every offer and moves the next refresh to now + TIME_TO_REFRESH_DECOR
  /// (not saved: the next save of the record writes it).
  static void InstallDecorTimer(TimerCountdownManager& timers);

  /// TimeToRefreshDecor minus the game clock in whole seconds, truncated toward zero (negative once
  /// overdue); held to the int range.
  int32_t GetTimeLeftToRefresh() const;
  /// The bought house of that id; nullptr when it is not bought.
  HouseData* FindHouse(const std::string& houseId);
  const HouseData* FindHouse(const std::string& houseId) const;
  bool IsHouseUnlocked(const std::string& houseId) const { return FindHouse(houseId) != nullptr; }
  /// Buys a house: a new entry whose first income (the bare house's) is due at once, with its
  /// first offers drawn; saved, "city house <id> bought". Nothing when it is bought already.
  void UnlockHouse(const std::string& houseId);
  /// A bought decor recorded and the record saved, "city decor <house> <id>"; nothing when the
  /// house is not bought or the decor already is.
  void UnlockDecorId(const std::string& houseId, int32_t decorId);
  /// The house's offers drawn anew and saved; nothing when it is not bought.
  void RefreshDecorHouse(const std::string& houseId);
  /// Every house's offers drawn anew in list order, then the buy badge re-checked; not saved.
  void RefreshDecorUnlock();
  /// RefreshCoinToCollect on every house.
  void RefreshCoinToCollect();
  /// The coins of every due house.
  int32_t GetAllCoinToCollect() const;
  /// Collects every due house at once, x multiple (1 for the plain button, 2 after a video):
  /// credited at once with the coin source "building_claim" or "building_claim_x2", the countdowns
  /// restarted and saved, "city collect-all <amount> x<multiple>"; the coins fly from the button to
  /// the city's coin counter, which counts up as they land. Then "CollectCoin" and the claim badge.
  void CollectAllCoin(engine::RectTransform* button, int32_t multiple);
  /// -1 without a bought house; 0 when some house is due; else the fewest seconds until one is.
  double GetShortestTimeCanCollectCoins() const;
  /// Some house not yet bought costs at most the balance.
  bool CheckCanUnlockAnyHouse() const;
  /// Some bought house has an offer the player can take now; draws nothing.
  bool CheckCanUnlockAnyDecor() const;
  /// Copies of the definitions (ListHouseDataClone) whose house is not bought, in definition order.
  std::vector<HouseDataSO> GetHouseNotUnlock() const;
  /// IsUnlockedAll, or every defined house bought and fully decorated.
  bool CheckUnlockedAll() const;
  /// The bought houses' ids as integers, in record order.
  std::vector<int32_t> ListHouseId() const;

  /// Why saved values cannot stand, each mended on the record: houses whose id names no definition
  /// or repeats dropped, decor ids outside the house's list or repeated dropped, bought ids taken
  /// off the offers, an ad decor that is no offer cleared, a negative income set to 0, times that
  /// are not finite set to 0.
  std::vector<std::string> Repair(const CityDefinesData* defines);
  /// Repairs a staging copy and swaps it in (a warning per repair), then settles the collections
  /// the profile paid before a crash kept them from this record.
  void OnLoad() override;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CitySaveData, ListHouseData, IsUnlockedAll, TimeToRefreshDecor)

 private:
  friend struct HouseData;
  /// Pays the houses' due income x multiple as one claim and restarts their countdowns (a house
  /// whose claim the profile holds is only restarted); saves. The coins paid.
  int32_t Collect(const std::vector<HouseData*>& houses, int32_t multiple, const char* coinSource);
};

/// The record of the several cities; its file holds an empty object.
class MultiCitiesSaveData : public SavedRecord<MultiCitiesSaveData> {
 public:
  friend void to_json(engine::Json& j, const MultiCitiesSaveData&) { j = engine::Json::object(); }
  friend void from_json(const engine::Json&, MultiCitiesSaveData&) {}
};

}  // namespace Vexlo
