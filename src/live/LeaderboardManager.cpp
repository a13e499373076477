#include "live/LeaderboardManager.h"

#include "core/TimeUtils.h"
#include "live/LeaderboardProfileData.h"

namespace Vexlo {

bool LeaderboardManager::IsInRankProgress() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr) return false;
  const auto start = DateTime::ParseMonthDayYear(league->TimeStartRank);
  const auto end = DateTime::ParseMonthDayYear(league->TimeEndRank);
  if (!start || !end) return false;
  const DateTime now = Dravolin::TimeUtils::GetCurTime();
  return *start <= now && now < *end;
}

void LeaderboardManager::TryUpPlayerRankPoint(int32_t points) {
  if (!IsInRankProgress()) return;
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  league->PlayerRankPoint += points;
  league->Save();
}

}  // namespace Vexlo
