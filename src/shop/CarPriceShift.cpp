/*
 * Works out a stepped price for a count from cached totals of the full segments before it plus its
 * share of the segment it falls in.
 */
#include "shop/CarPriceShift.h"

#include <algorithm>
#include <limits>

namespace Vexlo {

int32_t CarPriceShiftRule::GetPrice(int32_t count) {
  if (count == 0 || rule.empty()) return 0;
  if (_startMarker.empty()) {
    int64_t marker = 0;
    for (size_t i = 0; i + 1 < rule.size(); ++i) {
      marker += int64_t{rule[i].Shift} * (int64_t{rule[i + 1].From} - rule[i].From);
      _startMarker.push_back(marker);
    }
  }
  size_t k = 0;
  for (size_t i = 0; i < rule.size(); ++i)
    if (count >= rule[i].From) k = i;
  const int64_t base = k > 0 ? _startMarker[k - 1] : 0;
  // With segments From 1 Shift 10 and From 5 Shift 20 the marker is 10 * 4 = 40, so count 5 costs
  // 40 + 20 * 1 = 60.
  const int64_t price = base + int64_t{rule[k].Shift} * (int64_t{count} - rule[k].From + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Vexlo
