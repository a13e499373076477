#include "core/FreeTheEmergency.h"

#include <algorithm>

namespace Vexlo {

bool FreeTheEmergency::IsValid() const {
  return !rule.empty() && std::none_of(rule.begin(), rule.end(), [](const LevelShift& s) { return s.IsInvalid(); });
}

}  // namespace Vexlo
