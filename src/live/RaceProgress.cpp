#include "live/RaceProgress.h"

#include <algorithm>

#include "core/UserProfileData.h"
#include "live/RacingProgressData.h"

namespace Vexlo {

void RaceProgress::UpdateRacingRank() {
  RacingProgressData* race = RacingProgressData::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (race == nullptr || profile == nullptr) return;
  race->racingLevel = std::max(0, profile->CurrentlevelClassic - race->levelStartRacing + 1);
  int32_t ahead = 0;
  for (const RacingData& opponent : race->ListRacingData) ahead += opponent.racingLevel > race->racingLevel ? 1 : 0;
  race->rank = ahead;
}

}  // namespace Vexlo
