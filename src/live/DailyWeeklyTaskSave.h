#pragma once
// The saved record of the daily and weekly tasks.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"

namespace Vexlo {

/// One task in a list: its definition id and its progress (not capped at the goal).
struct TaskItemBase {
  std::string _taskID;
  int32_t _currentPoint = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TaskItemBase, _taskID, _currentPoint)
};

class DailyWeeklyTaskSave : public SavedRecord<DailyWeeklyTaskSave> {
 public:
  /// Local time of the last daily reset.
  DateTime LastTimeOnline = DateTime::MinValue();
  /// Local time at which the current week's tasks expire.
  DateTime EndWeekendTime = DateTime::MinValue();
  std::string CurDailyTaskBoxId;
  std::string CurWeeklyTaskBoxId;
  int32_t CurrentDailyBoxStarPoint = 0;
  int32_t CurrentWeeklyBoxStarPoint = 0;
  /// Per box 0, 1, 2: collected.
  std::vector<bool> ListTaskBoxDailyStatus;
  std::vector<bool> ListTaskBoxWeeklyStatus;
  std::vector<TaskItemBase> ListDailyTaskItem;
  std::vector<TaskItemBase> ListWeeklyTaskItem;
  std::vector<std::string> ListFinishedDailyTaskMessage;
  std::vector<std::string> ListFinishedDailyTaskId;
  std::vector<std::string> ListFinishedWeeklyTaskMessage;
  std::vector<std::string> ListFinishedWeeklyTaskId;

  /// Both box-status lists hold exactly 3 flags, rebuilt as 3 not-collected ones otherwise.
  void Init() {
    for (auto* list : {&ListTaskBoxDailyStatus, &ListTaskBoxWeeklyStatus})
      if (list->size() != 3) list->assign(3, false);
  }

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DailyWeeklyTaskSave, LastTimeOnline, EndWeekendTime, CurDailyTaskBoxId,
                                              CurWeeklyTaskBoxId, CurrentDailyBoxStarPoint, CurrentWeeklyBoxStarPoint,
                                              ListTaskBoxDailyStatus, ListTaskBoxWeeklyStatus, ListDailyTaskItem,
                                              ListWeeklyTaskItem, ListFinishedDailyTaskMessage,
                                              ListFinishedDailyTaskId, ListFinishedWeeklyTaskMessage,
                                              ListFinishedWeeklyTaskId)
};

}  // namespace Vexlo
