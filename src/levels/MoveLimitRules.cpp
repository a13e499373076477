/*
 * Holds the repeat test of the level schedules and the scan for an invalid rule.
 */
#include "levels/MoveLimitRules.h"

#include <algorithm>

namespace Vexlo {

bool IsRepeatLevel(int64_t level, int64_t first, int64_t rate) {
  const int64_t d = level - first;
  if (rate == -1) return true;
  if (rate == 0) return d == 0;
  // Levels before first match too: level 1, first 5, rate 2 gives -4, a multiple.
  return d % rate == 0;
}

bool LevelShiftShowAds::HasInvalidEntry() const {
  return std::any_of(LevelShifts.begin(), LevelShifts.end(), [](const LevelShift& s) { return s.IsInvalid(); });
}

}  // namespace Vexlo
