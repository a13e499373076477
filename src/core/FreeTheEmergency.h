#pragma once
// The free-the-emergency variant's rule record "FreeTheEmergency": the classic levels that would
// be free-the-emergency levels. The variant is switched off; the rules still read the record.
#include <cstdint>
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
  /// The classic level (0-based) is one the rule covers: the entry with the largest From at or below
  /// it decides (Shift 0: that level alone, -1: every level on, else every Shift-th level).
  bool IsFreeTheEmergencyLevel(int32_t levelClassic) const;
  /// The level's place in the deciding entry's run: 0 for Shift 0, From - n for Shift -1, else
  /// (n - From) / Shift, with n the level from 1; -1 without a deciding entry.
  int32_t GetFtecLevelIndex(int32_t levelClassic) const;
  /// The smallest From of the entries (0 for an empty rule).
  int32_t GetFirstLevelAppearFtec() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FreeTheEmergency, IsEnable, rule)
};

}  // namespace Vexlo
