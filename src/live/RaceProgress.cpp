#include "live/RaceProgress.h"

#include <algorithm>

#include "core/UserProfileData.h"
#include "live/RacingProgressData.h"

namespace Vexlo {

int32_t RaceProgress::RacedLevels(int32_t classicLevel, int32_t startLevel) {
  const int64_t raced = int64_t{classicLevel} - startLevel + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(raced, -UserProfileData::kMaxLevel, UserProfileData::kMaxLevel));
}

void RaceProgress::UpdateRacingRank() {
  RacingProgressData* race = RacingProgressData::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (race == nullptr || profile == nullptr) return;
  race->racingLevel = std::max(0, RacedLevels(profile->CurrentlevelClassic, race->levelStartRacing));
  int32_t ahead = 0;
  for (const RacingData& opponent : race->ListRacingData) ahead += opponent.racingLevel > race->racingLevel ? 1 : 0;
  race->rank = ahead;
}

}  // namespace Vexlo
