#pragma once
// The remote rule records of the bus-out mode.
#include <cstdint>

#include "engine/Json.h"

namespace Vexlo {

/// "FreeTheBus": the bus-out switch, its tutorial level and the coins of an easy and a hard win.
struct FreeTheBus {
  bool IsEnabled = true;
  int32_t LevelToShowTutorial = 0;
  int32_t CoinEasy = 0;
  int32_t CoinHard = 0;
  /// True when LevelToShowTutorial, CoinEasy or CoinHard is 0 or less.
  bool IsInvalid() const { return LevelToShowTutorial <= 0 || CoinEasy <= 0 || CoinHard <= 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FreeTheBus, IsEnabled, LevelToShowTutorial, CoinEasy, CoinHard)
};

/// "OddEvenPassenger": the odd and even colour runs of the bus-out passenger queue.
struct OddEvenPassenger {
  struct Modes {
    bool odd = false;
    bool even = false;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Modes, odd, even)
  };
  Modes modes;
  /// True when odd or even is set: exactly then the rules take the remote record.
  bool IsUsable() const { return modes.odd || modes.even; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(OddEvenPassenger, modes)
};

}  // namespace Vexlo
