#pragma once
// The multi-stage rule record: the classic levels that are multi-stage levels. No remote key
// carries it; the default record ("MultipleStageLevelSO") is the one read.
#include <cstdint>
#include <vector>

#include "engine/Json.h"
#include "levels/MoveLimitRules.h"

namespace Vexlo {

struct MultipleStageLevel {
  bool IsEnable = false;
  /// Entries cover level From (from 1), then every Shift-th level (0: From alone, -1: every level on).
  std::vector<LevelShift> rule;

  /// Off when IsEnable is false; else the entry with the largest From at or below level + 1 decides.
  bool IsMultipleStageLevel(int32_t level) const;
  /// A non-empty rule whose every entry has From >= 5 and Shift > 0.
  bool IsValid() const;
  /// One log line of the levels in [fromLevel, toLevel] that are multi-stage levels (developer aid).
  void LogToTest(int32_t fromLevel, int32_t toLevel) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MultipleStageLevel, IsEnable, rule)
};

}  // namespace Vexlo
