#pragma once
// The city's decor income table, the record of the remote key "AssetIncome": by decor price, the
// coins a decor adds to its house's income per period.
#include <cstdint>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// One row: decors priced From or more add Value coins.
struct AssetIncomeRule {
  int32_t From = 0;
  int32_t Value = 0;
  /// From < 0 or Value <= 0.
  bool IsInvalid() const { return From < 0 || Value <= 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AssetIncomeRule, From, Value)
};

struct AssetIncome {
  std::vector<AssetIncomeRule> rule;
  /// True when a row is invalid (an empty table has none).
  bool HasInvalidRule() const;
  /// The Value of the row with the highest From at or below price (of rows with equal From, the
  /// first listed); -1 when no row covers the price. The first lookup orders `rule` by From
  /// descending, in place.
  int32_t GetIncomePerTimeUnit(int32_t price);
  /// A row with From 0, so that every price finds a row.
  bool CoversEveryPrice() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AssetIncome, rule)

 private:
  /// Not persisted: `rule` is in lookup order.
  bool _isSorted = false;
};

}  // namespace Vexlo
