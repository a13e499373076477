#pragma once
// The saved record of the seven-day login reward.
#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"

namespace Vexlo {

enum class DailyGiftState { Locked = 0, Unlocked = 1, Received = 2 };
/// What a gift pays: fixed coins, a random amount of coins, a car, a gacha ticket.
enum class DailyGiftType : int32_t { CoinConst = 0, CoinRandom = 1, Gift = 2, Ticket = 3 };

class DailyRewardSave : public SavedRecord<DailyRewardSave> {
 public:
  /// Days of the current cycle made claimable so far (0 to 7).
  int32_t DayCount = 0;
  /// The date on which the calendar last moved on.
  DateTime LastDayOnline = DateTime::MinValue();
  /// The states of days 1 to 7.
  std::vector<DailyGiftState> RewardStates = std::vector<DailyGiftState>(7, DailyGiftState::Locked);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyRewardSave, DayCount, LastDayOnline, RewardStates)
};

}  // namespace Vexlo
