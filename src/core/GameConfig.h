#pragma once
// The reader of the remote-configurable game rules. (The remote rules join it with the rules
// reader; the answers here are fixed.)
#include <cstdint>
#include <limits>

#include "core/Singleton.h"
#include "live/RacingProgressData.h"

namespace Vexlo {

class GameConfig : public SingletonPersistentAutoCreate<GameConfig> {
 public:
  /// The multi-stage classic variant is switched off.
  static bool IsMultipleStageLevel() { return false; }
  /// The free-the-emergency classic variant is switched off.
  static bool IsFreeTheEmergencyMode() { return false; }
  /// The race's goal in levels: the one frozen in the race record when a race was joined; without
  /// one (the remote "TournamentRule" joins with the rules reader) no goal can be reached.
  static int32_t GetNumberLevelToWin() {
    RacingProgressData* race = RacingProgressData::Ins();
    if (race != nullptr && race->NumLevelToWinConfig != -1) return race->NumLevelToWinConfig;
    return std::numeric_limits<int32_t>::max();
  }
};

}  // namespace Vexlo
