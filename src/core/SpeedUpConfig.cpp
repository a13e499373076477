#include "core/SpeedUpConfig.h"

#include <chrono>

namespace Vexlo {

DateTime SpeedUpConfigData::EndTime(DateTime now) const {
  // The microsecond count is 64-bit; Duration widens before it is scaled.
  return now + TimeSpan{std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::seconds(int64_t{Duration}))};
}

}  // namespace Vexlo
