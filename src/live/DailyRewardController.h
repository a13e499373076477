#pragma once
// The daily login reward: whether today's reward is still to take.
namespace Vexlo {

class DailyRewardController {
 public:
  /// From bus-out level 4 on: the calendar moved on today, or an opened day is still unclaimed.
  /// Moves the calendar; does not write the record.
  static bool CheckReceiveRewardToday();
};

}  // namespace Vexlo
