#include "live/DailyRewardController.h"

#include <algorithm>

#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "live/DailyRewardSave.h"

namespace Vexlo {
namespace {

bool HasUnclaimedDay(const DailyRewardSave& save) {
  return std::find(save.RewardStates.begin(), save.RewardStates.end(), DailyGiftState::Unlocked) != save.RewardStates.end();
}

}  // namespace

bool DailyRewardController::CheckOnlineToday(DailyRewardSave& save, DateTime date) {
  if (save.LastDayOnline.Date() == date.Date()) return false;
  const int32_t days = static_cast<int32_t>(save.RewardStates.size());
  if (save.DayCount >= days) {
    if (HasUnclaimedDay(save)) {
      save.LastDayOnline = date;
      return true;
    }
    save.DayCount = 0;
    std::fill(save.RewardStates.begin(), save.RewardStates.end(), DailyGiftState::Locked);
  }
  if (save.DayCount >= 0 && save.DayCount < days) save.RewardStates[static_cast<size_t>(save.DayCount)] = DailyGiftState::Unlocked;
  save.DayCount += 1;
  save.LastDayOnline = date;
  return true;
}

bool DailyRewardController::CheckReceiveRewardToday() {
  const UserProfileData* profile = UserProfileData::Ins();
  DailyRewardSave* save = DailyRewardSave::Ins();
  if (profile == nullptr || save == nullptr || profile->CurrentBusOutLevel < kBusOutLevelUnlock) return false;
  if (CheckOnlineToday(*save, Dravolin::TimeUtils::GetCurTime())) return true;
  return HasUnclaimedDay(*save);
}

}  // namespace Vexlo
