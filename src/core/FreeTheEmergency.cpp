/*
 * Answers, for a classic level, whether the schedule covers it and where it falls in its run. Both
 * queries first count the level from 1 and then let a single entry decide, so a later entry takes
 * over completely from its own From on.
 */
#include "core/FreeTheEmergency.h"

#include <algorithm>
#include <optional>

namespace Vexlo {

namespace {

/// The entry with the largest From at or below n (the first such in the list on a tie).
std::optional<LevelShift> Deciding(const std::vector<LevelShift>& rule, int32_t n) {
  std::optional<LevelShift> best;
  for (const LevelShift& s : rule)
    if (s.From <= n && (!best || s.From > best->From)) best = s;
  return best;
}

}  // namespace

bool FreeTheEmergency::IsFreeTheEmergencyLevel(int32_t levelClassic) const {
  const int32_t n = levelClassic + 1;
  const std::optional<LevelShift> s = Deciding(rule, n);
  if (!s) return false;
  if (s->Shift == 0) return n == s->From;
  if (s->Shift == -1) return true;
  // With From 5 and Shift 3, levels 5, 8 and 11 match: 11 - 5 leaves no remainder, while 10 - 5
  // leaves 2.
  return (n - s->From) % s->Shift == 0;
}

int32_t FreeTheEmergency::GetFtecLevelIndex(int32_t levelClassic) const {
  const int32_t n = levelClassic + 1;
  const std::optional<LevelShift> s = Deciding(rule, n);
  if (!s) return -1;
  if (s->Shift == 0) return 0;
  if (s->Shift == -1) return s->From - n;
  return (n - s->From) / s->Shift;
}

int32_t FreeTheEmergency::GetFirstLevelAppearFtec() const {
  if (rule.empty()) return 0;
  return std::min_element(rule.begin(), rule.end(), [](const LevelShift& a, const LevelShift& b) {
           return a.From < b.From;
         })->From;
}

bool FreeTheEmergency::IsValid() const {
  return !rule.empty() && std::none_of(rule.begin(), rule.end(), [](const LevelShift& s) { return s.IsInvalid(); });
}

}  // namespace Vexlo
