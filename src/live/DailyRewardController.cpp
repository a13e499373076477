#include "live/DailyRewardController.h"

namespace Vexlo {}  // namespace Vexlo
