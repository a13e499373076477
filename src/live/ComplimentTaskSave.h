#pragma once
// The compliment tasks of the win screen: their definitions (settings data) and the saved record
// of the three slots.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"
#include "core/ComplimentTaskItem.h"

namespace ComplimentTask {

enum class ComplimentStatus { InCountDown = 0, InProcess = 1, Finished = 2 };

/// One slot.
struct ComplimentTaskSlotInfo {
  std::string TaskId;
  std::string TaskMessage;
  /// Progress, at most the definition's RequestPoint.
  int32_t CurrentProgressPoint = 0;
  /// Progress already shown by the bar animation.
  int32_t LastProgressPoint = 0;
  int32_t AmountCoinReward = 0;
  /// End of the waiting time before this task becomes active.
  Vexlo::DateTime TimeAtCompleteCountDownToShowNewTask = Vexlo::DateTime::MinValue();
  bool IsReadyForProcess = false;

  /// InCountDown before the waiting end (local now), else Finished at RequestPoint, else InProcess.
  ComplimentStatus GetStatus() const;
  /// While InProcess and below RequestPoint: progress += points, capped at RequestPoint.
  void AddPoint(int32_t points);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ComplimentTaskSlotInfo, TaskId, TaskMessage, CurrentProgressPoint,
                                              LastProgressPoint, AmountCoinReward,
                                              TimeAtCompleteCountDownToShowNewTask, IsReadyForProcess)

 private:
  /// The definition of TaskId (an unknown id counts as a goal of 0).
  int32_t RequestPoint() const;
};

class ComplimentTaskSave : public Vexlo::SavedRecord<ComplimentTaskSave> {
 public:
  /// Slots 0 to 2.
  std::vector<ComplimentTaskSlotInfo> ListTaskSlotInfors;
  /// Every slot whose TaskMessage equals message takes the points.
  void UpdateTaskPoint(const std::string& message, int32_t points);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ComplimentTaskSave, ListTaskSlotInfors)
};

}  // namespace ComplimentTask
