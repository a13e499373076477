#pragma once
// The speed-up booster's rule record "SpeedBoost".
#include <cstdint>

#include "core/DateTime.h"
#include "engine/Json.h"

namespace Vexlo {

/// What the "SpeedBoost" record carries; SpeedBoostSO holds its default.
struct SpeedUpConfigData {
  /// The longest speed-up a remote record may grant: a day.
  static constexpr int32_t kMaxDurationSeconds = 24 * 60 * 60;
  /// The booster is offered at all.
  bool IsEnabled = false;
  /// The home button unlocks when CurrentlevelClassic + 1 >= LevelUnlock.
  int32_t LevelUnlock = 0;
  /// Price in coins; 0 or less: no coin offer.
  int32_t UsingCoins = 0;
  /// Seconds of one speed-up.
  int32_t Duration = 0;
  /// Duration feeds the saved end time: 1 s to kMaxDurationSeconds.
  bool IsInRange() const { return Duration >= 1 && Duration <= kMaxDurationSeconds; }
  /// The end of a speed-up granted at now: now + Duration seconds, counted in 64 bits.
  DateTime EndTime(DateTime now) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SpeedUpConfigData, IsEnabled, LevelUnlock, UsingCoins, Duration)
};

}  // namespace Vexlo
