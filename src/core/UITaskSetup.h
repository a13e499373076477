#pragma once
// The task definitions and box sets of the daily and weekly tasks (settings data, read only).
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

enum class TaskType { Daily = 0, Weekly = 1 };

/// One task definition.
struct TaskItemObj {
  std::string _taskID;
  TaskType _TaskType = TaskType::Daily;
  /// One of the TaskDefines messages.
  std::string _taskMessage;
  /// Localisation key of the row title.
  std::string _taskTitle;
  int _maxPoint = 0;
  /// Stars paid when collected: 10, 20 or 40.
  int _StarReward = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TaskItemObj, _taskID, _TaskType, _taskMessage, _taskTitle, _maxPoint,
                                              _StarReward)
};

/// One box set: the pictures and content ids of boxes 0, 1, 2.
struct TaskBoxBaseItem {
  std::string _taskBoxId;
  TaskType _taskBoxType = TaskType::Daily;
  std::vector<std::string> _listImgReward;
  std::vector<std::string> _ListRewardId;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TaskBoxBaseItem, _taskBoxId, _taskBoxType, _listImgReward, _ListRewardId)
};

enum class eRewardType { Coin = 0, Car = 1, Environment = 2, TicketGacha = 3 };

/// One reward of a box content.
struct BoxRewardBase {
  eRewardType _rewardType = eRewardType::Coin;
  /// Coins or tickets, or the environment id.
  int _amountOrId = 0;
  std::string _RewardId;
  std::string _imgReward;
  std::string _imgIconRewardInfo;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BoxRewardBase, _rewardType, _amountOrId, _RewardId, _imgReward,
                                              _imgIconRewardInfo)
};

/// One box content.
struct RewardData {
  TaskType type = TaskType::Daily;
  std::string RewardDataID;
  std::vector<BoxRewardBase> _listBoxReward;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardData, type, RewardDataID, _listBoxReward)
};

/// Why the box panel cannot pay a content as shown (a Car row, which nothing grants, or more rows
/// than its three slots); empty when it can.
std::string ValidateRewardData(const RewardData& data);

/// The set-up of the task dialogs: pictures by sprite name, definitions, box sets and contents.
struct UITaskSetup {
  /// Star icons of the rows: entry 0 daily, entry 1 weekly.
  std::vector<std::string> _imgRewardTaskItem;
  std::string _dailyTaskItemBG;
  std::string _weeklyTaskItemBG;
  std::vector<TaskItemObj> _listDailyTaskData;
  std::vector<TaskItemObj> _listWeeklyTaskData;
  std::vector<TaskBoxBaseItem> _listDailyTaskBoxData;
  std::vector<TaskBoxBaseItem> _listWeeklyTaskBoxData;
  std::vector<RewardData> _listRewardData;
  std::string _dailyProgImg;
  std::string _weeklyProgImg;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UITaskSetup, _imgRewardTaskItem, _dailyTaskItemBG, _weeklyTaskItemBG,
                                              _listDailyTaskData, _listWeeklyTaskData, _listDailyTaskBoxData,
                                              _listWeeklyTaskBoxData, _listRewardData, _dailyProgImg, _weeklyProgImg)
};

/// Drops the box contents ValidateRewardData refuses, one logged warning each.
void DropRefusedRewardData(UITaskSetup& setup);

}  // namespace Vexlo
