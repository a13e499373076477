#pragma once
// The daily login reward: whether today's reward is still to take.
#include <cstdint>

#include "core/DateTime.h"

namespace Vexlo {

class DailyRewardSave;

class DailyRewardController {
 public:
  /// The first bus-out level (counter value) from which the daily reward is offered.
  static constexpr int32_t kBusOutLevelUnlock = 4;

  // ---- due test of the win and home screens ----
  /// False below bus-out level 4; otherwise true when the calendar moved on today (the new day is
  /// opened in memory, not saved) or a reached day is still unclaimed.
  static bool CheckReceiveRewardToday();
  /// The calendar step for `date`: false on the same calendar day; otherwise the next day opens
  /// (a cycle of 7 with a day still to claim only waits; a fully claimed one starts again) and true.
  static bool CheckOnlineToday(DailyRewardSave& save, DateTime date);
};

}  // namespace Vexlo
