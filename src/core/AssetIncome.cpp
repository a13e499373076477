#include "core/AssetIncome.h"

#include <algorithm>

namespace Vexlo {

bool AssetIncome::HasInvalidRule() const {
  return std::any_of(rule.begin(), rule.end(), [](const AssetIncomeRule& r) { return r.IsInvalid(); });
}

int32_t AssetIncome::GetIncomePerTimeUnit(int32_t price) {
  if (!_isSorted) {
    // Stable, so that of rows with equal From the first listed still answers.
    std::stable_sort(rule.begin(), rule.end(), [](const AssetIncomeRule& a, const AssetIncomeRule& b) { return a.From > b.From; });
    _isSorted = true;
  }
  for (const AssetIncomeRule& row : rule)
    if (price >= row.From) return row.Value;
  return -1;
}

bool AssetIncome::CoversEveryPrice() const {
  return std::any_of(rule.begin(), rule.end(), [](const AssetIncomeRule& r) { return r.From == 0; });
}

}  // namespace Vexlo
