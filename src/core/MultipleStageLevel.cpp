/*
 * Decides whether a classic level is a multi-stage one by finding the rule entry that governs it
 * and testing the distance from that entry's start.
 */
#include "core/MultipleStageLevel.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace Vexlo {

bool MultipleStageLevel::IsMultipleStageLevel(int32_t level) const {
  if (!IsEnable) return false;
  // Rules count levels from 1 while the argument counts from 0; 64 bits keep the addition from
  // overflowing.
  const int64_t n = int64_t{level} + 1;
  const LevelShift* deciding = nullptr;
  for (const LevelShift& entry : rule)
    if (entry.From <= n && (deciding == nullptr || entry.From > deciding->From)) deciding = &entry;
  if (deciding == nullptr) return false;
  // Handled before the modulo below, which would otherwise divide by zero.
  if (deciding->Shift == 0) return n == deciding->From;
  if (deciding->Shift == -1) return true;
  // With From 10 and Shift 5, level 14 becomes n = 15, and 5 % 5 == 0 makes it a match.
  return (n - deciding->From) % deciding->Shift == 0;
}

bool MultipleStageLevel::IsValid() const {
  if (rule.empty()) return false;
  return std::all_of(rule.begin(), rule.end(), [](const LevelShift& s) { return s.From >= 5 && s.Shift > 0; });
}

void MultipleStageLevel::LogToTest(int32_t fromLevel, int32_t toLevel) const {
  std::string list;
  for (int32_t level = fromLevel; level <= toLevel; ++level)
    if (IsMultipleStageLevel(level)) list += (list.empty() ? "" : ", ") + std::to_string(level);
  engine::Log::Info(list);
}

}  // namespace Vexlo
