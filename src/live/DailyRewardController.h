#pragma once
// The daily login reward: whether today's reward is still to take.
namespace Vexlo {

class DailyRewardController {
 public:
};

}  // namespace Vexlo
