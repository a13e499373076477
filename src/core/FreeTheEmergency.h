#pragma once
// The free-the-emergency variant's rule record "FreeTheEmergency": the classic levels that would
// be free-the-emergency levels. The variant is switched off; the rules still read the record.
#include <vector>

#include "engine/Json.h"
#include "levels/MoveLimitRules.h"

namespace Vexlo {

struct FreeTheEmergency {
  bool IsEnable = false;
  /// Entries cover level From (from 1), then every Shift-th level (0: From alone, -1: every level on).
  std::vector<LevelShift> rule;
  /// False for an empty rule; otherwise every entry has From > 0 and Shift > 0.
  bool IsValid() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FreeTheEmergency, IsEnable, rule)
};

}  // namespace Vexlo
