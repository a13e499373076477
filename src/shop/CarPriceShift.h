#pragma once
// The coin price rule of car skins (assets/GameAssets/CarPriceShiftSO.json). Skins are never sold for
// coins, so nothing in play reads it; it is kept with the catalogue so a price can be worked out.
#include <cstdint>
#include <vector>

#include "engine/Json.h"
#include "levels/MoveLimitRules.h"

namespace Vexlo {

struct CarPriceShiftRule {
  /// Segments by the car count they start at: each further car costs Shift more.
  std::vector<LevelShifts> rule;

  /// The price of the count-th car: 0 for count 0; else the segment's start price plus Shift for
  /// each car into the last segment whose From the count has reached (segment 0 below every From).
  int32_t GetPrice(int32_t count);

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarPriceShiftRule, rule)

 private:
  /// The price reached at the end of each segment, filled on first use.
  std::vector<int64_t> _startMarker;
};

/// The settings asset that holds the rule.
struct CarPriceShiftSO {
  CarPriceShiftRule Data;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarPriceShiftSO, Data)
};

}  // namespace Vexlo
