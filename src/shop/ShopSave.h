#pragma once
// The shop record: owned and selected skins of every kind (ids index the catalogue lists; id 0 is
// the free default), gacha tickets, black-hole boosters and first-time tutorial flags. A grant or a
// choice writes the record once, after all its changes, and says so in the transcript
// ("skin own <Kind> <id> <placement>", "skin select <Kind> <id>"). The load repairs saved ids the
// catalogue does not have and takes the ticket parts of claims the profile paid first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ClaimLedger.h"
#include "core/DateTime.h"
#include "core/LocalData.h"
#include "engine/Random.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

class UserProfileData;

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
  /// Gacha spins paid through this record (every ticket spin, every car prize): the n of the coin
  /// claim "gacha:<n>" (absent in older files: 0).
  int32_t GachaSpins = 0;
  /// The claims paid into this record (absent in older files: empty).
  ClaimLedger claimLedger;

  // ---- queries ----
  /// Gacha tickets held.
  int32_t TicketGacha() const { return GachaTickets; }
  /// Stores the tickets, writes "tickets <n>" and re-checks the gacha red dot; does not save.
  void SetTicketGacha(int32_t tickets);
  /// The id is among the owned ids of the kind (false for Coin).
  bool IsUnlocked(ShopItemType type, int32_t id) const;
  bool IsCarUnlocked(int32_t id) const { return IsUnlocked(ShopItemType::Car, id); }
  bool IsTrailUnlocked(int32_t id) const { return IsUnlocked(ShopItemType::Trail, id); }
  bool IsGrannyUnlocked(int32_t id) const { return IsUnlocked(ShopItemType::Granny, id); }
  bool IsEnvironmentUnlocked(int32_t id) const { return IsUnlocked(ShopItemType::Environment, id); }
  /// Car ids on offer that are not owned, ascending.
  std::vector<int32_t> GetCarIdsNotUnlock() const;
  /// A uniformly drawn id of GetCarIdsNotUnlock; -1 when every car on offer is owned.
  int32_t GetRandomCarIdToUnlock(engine::Rng& rng) const;
  /// Owned cars x 100 / cars on offer, capped at 100; 0 without cars on offer.
  int32_t GetPercentCarUnlocked() const;
  int32_t GetNumOfCarsUnlock() const { return static_cast<int32_t>(unlockedCarIds.size()); }
  int32_t GetNumOfTrailsUnlock() const { return static_cast<int32_t>(unlockedTrailIds.size()); }
  /// Ascending environment ids on offer from 1 of that unlock kind, neither owned nor on the wait
  /// list (so a gift is never an owned skin).
  std::vector<int32_t> GetEnvironmentsLocked(EnviUnlockType unlockType) const;
  /// The environment is on the wait list (the shop offers it for a rewarded video).
  bool IsEnviLockedByAds(int32_t id) const;

  // ---- changes ----
  /// Puts an environment on the unlock wait list once; does not save.
  void AddEnviToUnlockWaitlist(int32_t id);
  /// Adds boosters; does not save.
  void AddBooster(int32_t amount) { BlackHoleBooster += amount; }
  /// Select a skin and save; the car and pedestrian choices re-dress the home scenery.
  void SelectCarSkin(int32_t id) { Select(ShopItemType::Car, id); }
  void SelectGrannySkin(int32_t id) { Select(ShopItemType::Granny, id); }
  void SelectTrailSkin(int32_t id) { Select(ShopItemType::Trail, id); }
  void SelectEnvironmentSkin(int32_t id) { Select(ShopItemType::Environment, id); }
  void Select(ShopItemType type, int32_t id);
  /// Owns the skin (counted and logged when new), selects it with isSelected, and saves once; a
  /// selected car rebuilds the swipe-board car pools. Nothing for Coin.
  void Unlock(ShopItemType type, int32_t id, bool isSelected, const std::string& placement);
  void UnlockCar(int32_t id, const std::string& placement, bool isSelected) { Unlock(ShopItemType::Car, id, isSelected, placement); }
  void UnlockTrail(int32_t id, bool isSelected, const std::string& placement) { Unlock(ShopItemType::Trail, id, isSelected, placement); }
  void UnlockGranny(int32_t id, bool isSelected, const std::string& placement) { Unlock(ShopItemType::Granny, id, isSelected, placement); }
  void UnlockEnvironment(int32_t id, bool isSelected, const std::string& placement) {
    Unlock(ShopItemType::Environment, id, isSelected, placement);
  }
  /// What a gacha car prize also writes: the spin counted and, from a ticket, the ticket spent.
  struct GachaSpin {
    bool ticket = false;
  };
  /// A random car grant: owned, selected and counted toward today's cars in one write; a gacha
  /// prize ("gacha prize car <id>" first) also counts its spin and spends its ticket in that write.
  void GrantRandomCar(int32_t id, const std::string& placement, std::optional<GachaSpin> spin = std::nullopt);

  // ---- claims ----
  /// This record's share of a claim that pays the profile first.
  struct ClaimShare {
    int32_t tickets = 0;
    /// Environments put on the unlock wait list.
    std::vector<int32_t> waitlist;
    /// A random car granted (owned, selected, counted toward today's cars); -1 for none.
    int32_t car = -1;
  };
  /// Pays a claim of coins into the profile and tickets into this record, each exactly once: the
  /// profile first, with the ticket part noted beside the id, then this record under the same id.
  /// False when the profile had paid it already.
  static bool PayCoinsAndTickets(const std::string& id, int32_t coins, int32_t tickets);
  /// The same with the profile's payout given and the whole share of this record (the part
  /// "ShopSave tickets <n>[ waitlist <id>]...[ car <id>]" noted beside the id).
  static bool PayProfileAndShare(const std::string& id, const std::function<void(UserProfileData&)>& payout,
                                 const ClaimShare& share);
  /// The coin prize of ticket spin `spin` (GachaSpins at the press), the claim "gacha:<spin>": the
  /// coins into the profile first, then this record spends the ticket and counts the spin. False,
  /// and nothing paid, when that spin was paid already.
  static bool PayGachaCoins(int32_t spin, int32_t coins);

  // ---- load ----
  /// No count of tickets or boosters gets past this in play; a saved one beyond it is refused.
  static constexpr int32_t kMaxCount = 1'000'000;
  /// Why the loaded tickets or boosters cannot come from play; empty when they can.
  std::string OutOfRange() const;
  /// The names of the fields whose saved ids the catalogue cannot serve, each mended: owned ids
  /// outside their list and repeats dropped, id 0 owned in every kind, a selection not owned reset
  /// to 0, steps capped at the skins on offer, wait-list ids outside the list and repeats dropped.
  std::vector<std::string> Repair(const ShopDatabase& db);
  /// Repairs (one warning per field, the record written back) and takes missing claim parts.
  void OnLoad() override;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ShopSave, unlockedCarIds, unlockedTrailIds, unlockedEnvironmentIds,
                                              unlockedGrannyIds, enviUnlockWaitlist, CarSkinSelected,
                                              EnvironmentSkinIdSelected, TrailSkinIdSelected, GrannySkinIdSelected,
                                              TrailUnlockScreen, GrannyUnlockScreen, EnviUnlockScreen,
                                              NumOfCarSkinUnlocked, GachaTickets, IsFirstTimeGacha,
                                              IsPedestrianTutorialShowed, IsTrafficLightTutorialShowed,
                                              IsBoulderTutorialShowed, IsDoubleTrackTutorialShowed, NumCarsUnlockToday,
                                              LastDayOnline, BlackHoleBooster, IsFirstTimeUsingBooster, GachaSpins,
                                              claimLedger)

 private:
  std::vector<int32_t>& Owned(ShopItemType type);
  const std::vector<int32_t>& Owned(ShopItemType type) const;
  /// The selected id of the kind; nullptr for Coin.
  int32_t* Selected(ShopItemType type);
  /// Appends a new id with its count, analytics and transcript line; false when already owned.
  bool Own(ShopItemType type, int32_t id, const std::string& placement);
  /// Sets the selection and writes its transcript line; does not save.
  void Choose(ShopItemType type, int32_t id);
  /// What a choice changes outside the record, after the write.
  void AfterChoice(ShopItemType type, bool granted);
  /// Pays coins (or any payout) into the profile under the id with this record's part noted, then
  /// takes the part.
  static bool PayProfileThenPart(const std::string& id, const std::function<void(UserProfileData&)>& payout,
                                 const std::string& part);
  /// Takes a claim part "ShopSave <field> <amount>[ <field> <amount>]..." under the id; false for a
  /// part of another record or with an unknown field.
  bool TakePart(const std::string& id, const std::string& part);
  /// Takes every part the profile's ledger notes for this record and this ledger lacks.
  bool TakeMissingParts();
};

}  // namespace Vexlo
