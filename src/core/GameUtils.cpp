/*
 * Supplies the current time, shifted by the profile's saved offset when that is honoured, along
 * with time helpers and stateless checks that pick which levels and ad counts get reported.
 */
#include "core/GameUtils.h"

#include <algorithm>
#include <array>

#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace Vexlo::GameUtils {

DateTime CurrentTime() {
  DateTime now = DateTime::FromLocal(engine::WallClock::LocalNow());
  const UserProfileData* profile = UserProfileData::Ins();
  // Without a profile there is no offset to read, so the plain local time is returned.
  return profile ? WithCheatOffset(now, profile->CheatTime, kCheatTimeHonoured) : now;
}

DateTime WithCheatOffset(DateTime now, TimeSpan offset, bool honoured) {
  if (honoured) return now + offset;
  // A player's build never lets a saved debug offset move the clock; say so once.
  static bool warned = false;
  if (offset.ticks.count() != 0 && !warned) {
    warned = true;
    engine::Log::Warn("[GameUtils] the saved CheatTime is ignored: developer tools are not built in");
  }
  return now;
}

int64_t GetSecondDifference(DateTime t1, DateTime t2) {
  // duration_cast drops the fraction: 1.9 s gives 1, and -1.9 s (t2 earlier) gives -1.
  return std::chrono::duration_cast<std::chrono::seconds>((t2 - t1).ticks).count();
}

std::optional<DateTime> ConvertStringToDateTime(std::string_view text) { return DateTime::ParseMonthDayYear(text); }

bool CanTrackingLevelComplete(int32_t level) {
  static constexpr std::array<int32_t, 12> kMilestones = {30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300};
  // Level 20 passes by the first test and 150 by the table; 25 and 110 fail both.
  return level <= 20 || std::find(kMilestones.begin(), kMilestones.end(), level) != kMilestones.end();
}

bool IsCanTrackingAds(int32_t count) {
  // A count of 0 also passes the % test, while 35 and 40 fail.
  return (count <= 30 && count % 5 == 0) || count == 50 || count == 70 || count == 90;
}

}  // namespace Vexlo::GameUtils
