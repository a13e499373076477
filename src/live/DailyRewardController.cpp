#include "live/DailyRewardController.h"

#include <algorithm>

#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "live/DailyRewardSave.h"

namespace Vexlo {
namespace {

constexpr int32_t kDays = 7;
constexpr int32_t kFirstBusOutLevel = 4;

bool AnyUnclaimed(const DailyRewardSave& save) {
  return std::find(save.RewardStates.begin(), save.RewardStates.end(), DailyGiftState::Unlocked) != save.RewardStates.end();
}

// Any other calendar date opens the next day (a clock set back counts too); a full week waits for its claim.
bool CheckOnlineToday(DailyRewardSave& save, DateTime date) {
  if (save.LastDayOnline.Date() == date.Date()) return false;
  if (save.RewardStates.size() != static_cast<size_t>(kDays)) save.RewardStates.assign(kDays, DailyGiftState::Locked);
  if (save.DayCount >= kDays) {
    if (AnyUnclaimed(save)) {
      save.LastDayOnline = date;
      return true;
    }
    save.DayCount = 0;
    save.RewardStates.assign(kDays, DailyGiftState::Locked);
  }
  save.RewardStates[static_cast<size_t>(std::max(save.DayCount, 0))] = DailyGiftState::Unlocked;
  save.DayCount = std::max(save.DayCount, 0) + 1;
  save.LastDayOnline = date;
  return true;
}

}  // namespace

bool DailyRewardController::CheckReceiveRewardToday() {
  if (UserProfileData::Ins()->CurrentBusOutLevel < kFirstBusOutLevel) return false;
  DailyRewardSave& save = *DailyRewardSave::Ins();
  if (CheckOnlineToday(save, Dravolin::TimeUtils::GetCurTime())) return true;
  return AnyUnclaimed(save);
}

}  // namespace Vexlo
