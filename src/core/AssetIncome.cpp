#include "core/AssetIncome.h"

#include <algorithm>

namespace Vexlo {

bool AssetIncome::HasInvalidRule() const {
  return std::any_of(rule.begin(), rule.end(), [](const AssetIncomeRule& r) { return r.IsInvalid(); });
}

}  // namespace Vexlo
