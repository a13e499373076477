#include "city/CitySaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TimeUtils.h"

namespace Vexlo {

int32_t CitySaveData::GetTimeLeftToRefresh() const {
  // A damaged record may hold any double; an out-of-range conversion would be undefined.
  double left = std::trunc(TimeToRefreshDecor - Dravolin::TimeUtils::TotalSecondsUnixTime);
  if (std::isnan(left)) return 0;
  left = std::clamp(left, static_cast<double>(std::numeric_limits<int32_t>::min()),
                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(left);
}

}  // namespace Vexlo
