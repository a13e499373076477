#pragma once
// One compliment-task definition, as the defines asset lists them.
#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace ComplimentTask {

/// One compliment-task definition (an entry of the defines asset's list).
struct ComplimentTaskItemGameData {
  /// The task message that advances it (TaskDefines).
  std::string TaskMessage;
  /// Localisation term of the title.
  std::string TaskTile;
  std::string TaskId;
  int32_t MaxCoinToRandomReward = 0;
  int32_t MinCoinToRandomReward = 0;
  /// Waiting minutes after this task completes.
  int32_t MinuteTimeToRefreshTask = 0;
  /// Progress needed.
  int32_t RequestPoint = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ComplimentTaskItemGameData, TaskMessage, TaskTile, TaskId,
                                              MaxCoinToRandomReward, MinCoinToRandomReward, MinuteTimeToRefreshTask,
                                              RequestPoint)
};

}  // namespace ComplimentTask
