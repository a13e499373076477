#pragma once
// The shop record: owned and selected skins of every kind (ids index the catalogue lists; id 0 is
// the free default), gacha tickets, black-hole boosters and first-time tutorial flags.
#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

class ShopSave : public SavedRecord<ShopSave> {
 public:
  /// Owned ids in the order they were gained, no repeats.
  std::vector<int32_t> unlockedCarIds{0};
  std::vector<int32_t> unlockedTrailIds{0};
  std::vector<int32_t> unlockedEnvironmentIds{0};
  std::vector<int32_t> unlockedGrannyIds{0};
  /// Environments reached that may be taken with a rewarded video; no repeats.
  std::vector<int32_t> enviUnlockWaitlist;
  int32_t CarSkinSelected = 0;
  int32_t EnvironmentSkinIdSelected = 0;
  int32_t TrailSkinIdSelected = 0;
  int32_t GrannySkinIdSelected = 0;
  /// Trail skins reached (ids 0 .. value - 1 may be taken).
  int32_t TrailUnlockScreen = 1;
  int32_t GrannyUnlockScreen = 1;
  int32_t EnviUnlockScreen = 1;
  /// Car skins gained so far, the free one included.
  int32_t NumOfCarSkinUnlocked = 1;
  int32_t GachaTickets = 1;
  bool IsFirstTimeGacha = true;
  bool IsPedestrianTutorialShowed = false;
  bool IsTrafficLightTutorialShowed = false;
  bool IsBoulderTutorialShowed = false;
  bool IsDoubleTrackTutorialShowed = false;
  /// Random cars granted today.
  int32_t NumCarsUnlockToday = 0;
  /// The date of the gacha's last day reset; 0001-01-01 00:00:00 at first.
  DateTime LastDayOnline = DateTime::MinValue();
  int32_t BlackHoleBooster = 1;
  bool IsFirstTimeUsingBooster = true;

  /// Ascending ids of the catalogue's environments of that unlock kind that are neither owned nor
  /// on the wait list.
  std::vector<int32_t> GetEnvironmentsLocked(EnviUnlockType unlockType) const;
  /// The environment is owned.
  bool IsEnvironmentUnlocked(int32_t id) const;
  /// Puts an environment on the unlock wait list once; does not save.
  void AddEnviToUnlockWaitlist(int32_t id);
  /// No count of tickets or boosters gets past this in play; a saved one beyond it is refused.
  static constexpr int32_t kMaxCount = 1'000'000;
  /// Why the loaded tickets or boosters cannot come from play; empty when they can.
  std::string OutOfRange() const;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ShopSave, unlockedCarIds, unlockedTrailIds, unlockedEnvironmentIds,
                                              unlockedGrannyIds, enviUnlockWaitlist, CarSkinSelected,
                                              EnvironmentSkinIdSelected, TrailSkinIdSelected, GrannySkinIdSelected,
                                              TrailUnlockScreen, GrannyUnlockScreen, EnviUnlockScreen,
                                              NumOfCarSkinUnlocked, GachaTickets, IsFirstTimeGacha,
                                              IsPedestrianTutorialShowed, IsTrafficLightTutorialShowed,
                                              IsBoulderTutorialShowed, IsDoubleTrackTutorialShowed, NumCarsUnlockToday,
                                              LastDayOnline, BlackHoleBooster, IsFirstTimeUsingBooster)
};

}  // namespace Vexlo
