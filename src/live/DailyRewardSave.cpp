/*
 * Keeps the states of the reward days in step with the claims paid for them. A claim is named by
 * its date and its unlocked days, so after a load the record can ask the profile's ledger whether
 * days still marked claimable were already paid, and mark them without a second payment. The name
 * has to be built before the days are marked, since marking empties the list it comes from.
 */
#include "live/DailyRewardSave.h"

#include <algorithm>

#include "core/UserProfileData.h"

namespace Vexlo {

// True as well while every day is still Locked, not only after a claim.
bool DailyRewardSave::HasClaimAllRewards() const {
  return std::find(RewardStates.begin(), RewardStates.end(), DailyGiftState::Unlocked) == RewardStates.end();
}

void DailyRewardSave::Reset() {
  DayCount = 0;
  RewardStates.assign(kDays, DailyGiftState::Locked);
}

std::vector<int32_t> DailyRewardSave::UnlockedDays() const {
  std::vector<int32_t> days;
  for (size_t i = 0; i < RewardStates.size(); ++i)
    if (RewardStates[i] == DailyGiftState::Unlocked) days.push_back(static_cast<int32_t>(i) + 1);
  return days;
}

std::string DailyRewardSave::ClaimId() const {
  std::string id = "login:" + LastDayOnline.ToString().substr(0, 10) + ":";
  const std::vector<int32_t> days = UnlockedDays();
  // The comma goes before each day but the first: days 2 and 3 end the id in "2,3".
  for (size_t i = 0; i < days.size(); ++i) id += (i ? "," : "") + std::to_string(days[i]);
  return id;
}

void DailyRewardSave::MarkReceived(const std::vector<int32_t>& days) {
  for (int32_t day : days)
    if (day >= 1 && day <= static_cast<int32_t>(RewardStates.size()))
      RewardStates[static_cast<size_t>(day - 1)] = DailyGiftState::Received;
}

std::string DailyRewardSave::OutOfRange() const {
  if (RewardStates.size() != static_cast<size_t>(kDays))
    return "RewardStates holds " + std::to_string(RewardStates.size()) + " days";
  for (DailyGiftState state : RewardStates)
    if (state < DailyGiftState::Locked || state > DailyGiftState::Received)
      return "RewardStates holds the state " + std::to_string(static_cast<int>(state));
  return FirstOutOfRange({{"DayCount", DayCount, 0, kDays}});
}

void DailyRewardSave::OnLoad() {
  if (HasClaimAllRewards()) return;
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr || !RecoverClaim(profile->claimLedger, ClaimId())) return;
  MarkReceived(UnlockedDays());
  Save();
}

}  // namespace Vexlo
