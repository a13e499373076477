#pragma once
// The saved record of the seven-day login reward.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"

namespace Vexlo {

enum class DailyGiftState { Locked = 0, Unlocked = 1, Received = 2 };
/// What a gift pays: fixed coins, a random amount of coins, a car, a gacha ticket.
enum class DailyGiftType : int32_t { CoinConst = 0, CoinRandom = 1, Gift = 2, Ticket = 3 };

class DailyRewardSave : public SavedRecord<DailyRewardSave> {
 public:
  /// The days of one cycle.
  static constexpr int32_t kDays = 7;

  /// Days of the current cycle made claimable so far (0 to 7).
  int32_t DayCount = 0;
  /// The date on which the calendar last moved on.
  DateTime LastDayOnline = DateTime::MinValue();
  /// The states of days 1 to 7.
  std::vector<DailyGiftState> RewardStates = std::vector<DailyGiftState>(kDays, DailyGiftState::Locked);

  /// No day is claimable.
  bool HasClaimAllRewards() const;
  /// A new cycle: no day reached, every day locked.
  void Reset();
  /// The claimable days (1 to 7), ascending.
  std::vector<int32_t> UnlockedDays() const;
  /// The claim of the claimable days: "login:<LastDayOnline yyyy-MM-dd>:<days joined by ','>".
  std::string ClaimId() const;
  /// Every listed day becomes Received (days outside 1..7 are ignored); does not save.
  void MarkReceived(const std::vector<int32_t>& days);
  /// Why the loaded record would index past the seven days (DayCount outside 0..7, not seven
  /// states, a state outside the three); empty when it cannot.
  std::string OutOfRange() const;
  /// A claim the profile paid whose days are still claimable: the days marked, not paid again.
  void OnLoad() override;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyRewardSave, DayCount, LastDayOnline, RewardStates)
};

}  // namespace Vexlo
