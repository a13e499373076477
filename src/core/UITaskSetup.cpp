/*
 * Checks box contents against what the box can pay and removes the refused ones from the setup,
 * using the validator's reason text as both verdict and log message.
 */
#include "core/UITaskSetup.h"

#include <algorithm>

#include "engine/Log.h"

namespace Vexlo {
namespace {

constexpr size_t kBoxSlots = 3;

}  // namespace

std::string ValidateRewardData(const RewardData& data) {
  for (const BoxRewardBase& row : data._listBoxReward)
    if (row._rewardType == eRewardType::Car) return "a Car row, which the box never grants";
  // Exactly three rows pass, as does an empty list.
  if (data._listBoxReward.size() > kBoxSlots)
    return std::to_string(data._listBoxReward.size()) + " rows, more than the box's " + std::to_string(kBoxSlots) + " slots";
  return {};
}

void DropRefusedRewardData(UITaskSetup& setup) {
  std::erase_if(setup._listRewardData, [](const RewardData& data) {
    const std::string reason = ValidateRewardData(data);
    // An empty reason means the content is kept.
    if (reason.empty()) return false;
    engine::Log::Warn("[UITaskSetup] box content " + data.RewardDataID + " refused: " + reason);
    return true;
  });
}

}  // namespace Vexlo
