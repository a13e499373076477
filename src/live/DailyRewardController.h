#pragma once
// The daily login reward: the seven day rows, the due test of the win and home screens, the
// calendar step and the claim that pays every claimable day exactly once.
// Transcript: "daily-reward open day <n>", "daily-reward claim days <n,...> coins <c> tickets <t> car <id|->".
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/GameDefinesData.h"
#include "core/Singleton.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "live/DailyRewardSave.h"

namespace Vexlo {

class ShopSave;

/// One day of the calendar.
struct DailyGiftReward {
  /// A label for whoever edits the rows.
  std::string Name;
  /// The day, 1 to 7: the row's position plus one.
  int32_t DayCount = 0;
  /// The kinds on offer; one is drawn at the claim (a repeated kind weighs more).
  std::vector<DailyGiftType> Type;
  /// Coins of CoinRandom, and of Gift once every car is owned.
  Range CoinRandomRange;
  /// Coins of CoinConst, tickets of Ticket.
  int32_t Value = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyGiftReward, Name, DayCount, Type, CoinRandomRange, Value)
};

/// The seven rows, day 1 first (assets/GameAssets/DailyRewardDatabase.json).
class DailyRewardDatabase : public SingletonScriptObject<DailyRewardDatabase> {
 public:
  std::vector<DailyGiftReward> Rewards;
  /// Why the rows cannot serve the seven cards (not seven, a DayCount that is not its position
  /// plus one, no kind, an inverted range); empty when they can.
  std::string Problem() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyRewardDatabase, Rewards)
};

/// What one claim rolled for the claimable days.
struct DailyRewardRoll {
  int32_t coins = 0;
  int32_t tickets = 0;
  /// A Gift day was drawn while a car is still to own (however many, one car).
  bool hasGift = false;
  /// The rolled days' rows, in day order.
  std::vector<DailyGiftReward> rewardList;
};

/// A paid claim: the roll, the car granted (-1 for none) and the days marked received.
struct DailyRewardClaim {
  DailyRewardRoll roll;
  int32_t car = -1;
  std::vector<int32_t> days;
};

class DailyRewardController {
 public:
  /// The first bus-out level (counter value) from which the daily reward is offered.
  static constexpr int32_t kBusOutLevelUnlock = 4;

  // ---- due test of the win and home screens ----
  /// False below bus-out level 4; otherwise true when the calendar moved on today (on the live
  /// clock; the new day is opened in memory, not saved) or a reached day is still unclaimed.
  static bool CheckReceiveRewardToday();
  /// The calendar step for `date`: false on the same calendar day; otherwise the next day opens
  /// (a cycle of 7 with a day still to claim only waits; a fully claimed one starts again) and true.
  static bool CheckOnlineToday(DailyRewardSave& save, DateTime date);

  // ---- rows and the claim ----
  /// The row of day index 0..6; nullptr without the database or such a row.
  static const DailyGiftReward* GetDailyRewardData(int32_t dayIndex);
  /// Rolls every claimable day of `save` against `rows` (rows[i] is day i + 1): one kind drawn
  /// per day; a row without kinds gives nothing (one error line); Gift falls back to coins of
  /// its range when `carsLeft` is false.
  static DailyRewardRoll GetAllRewards(const DailyRewardSave& save, const std::vector<DailyGiftReward>& rows,
                                       bool carsLeft, engine::Rng& rng);
  /// The claim of every claimable day, drawn from rng: the calendar written, the coins paid into
  /// the profile under DailyRewardSave::ClaimId with the tickets and the car as the shop record's
  /// part, then the days marked received and written. A claim whose id is held pays nothing but
  /// still marks its days.
  static DailyRewardClaim Claim(engine::Rng& rng);
};

}  // namespace Vexlo
