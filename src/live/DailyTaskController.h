#pragma once
// The single entry for task progress, the 17 task messages, and the controller that owns the
// listed tasks: it draws and resets the lists on the task record, applies every counted player
// action to the listed tasks (and the compliment tasks), and answers the missions red dots.
// Transcript: "task progress <id> <points>/<goal>".
#include <cstdint>
#include <string>
#include <vector>

#include "core/UITaskSetup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "live/TasksDialog.h"

namespace Vexlo {

struct TaskDefines {
  static constexpr const char* COLLECT_CITY_COINS = "collect_city_coins";
  static constexpr const char* HIT_CARS = "hit_cars";
  static constexpr const char* GET_COIN = "get_coin";
  static constexpr const char* SPIN_GACHA = "spin_gacha";
  static constexpr const char* FINISH_LEVEL = "finish_level";
  static constexpr const char* FINISH_LEVEL_NO_HIT = "finish_levelnohit";
  static constexpr const char* PLAY_BOSS = "play_boss";
  static constexpr const char* RELEASE_CAR = "release_car";
  static constexpr const char* RELEASE_SHORT_CAR = "release_shortcar";
  static constexpr const char* RELEASE_LONG_CAR = "release_longcar";
  static constexpr const char* FINISH_CHALLENGE = "finish_challenge";
  static constexpr const char* HIT_OBSTACLE = "hit_obstacle";
  static constexpr const char* WATCH_REWARD_ADS = "watch_rewardad";
  static constexpr const char* UNLOCK_SKINS = "Unlock skins";
  static constexpr const char* FINISH_DAILY_TASK = "finish_dailytask";
  static constexpr const char* GET_TICKET = "get_ticket";
  static constexpr const char* GET_DAILY_REWARD = "get_dailyreward";
};

/// One listed task: an open task of the record whose id names a definition.
struct TaskRow {
  TaskItemObj definition;
  TaskType type = TaskType::Daily;
  int32_t points = 0;
  bool AtGoal() const { return points >= definition._maxPoint; }
};

class DailyTaskController : public engine::Component {
 public:
  /// The task controller, or nullptr before it exists.
  static DailyTaskController* Ins() { return instance_.Get(); }
  /// The first one created becomes Ins; a later one destroys its own object. Coin credits that
  /// count for tasks feed "get_coin".
  void Awake() override;
  /// The dialog made (visible once, then switched off), then the first drawing and the rows.
  void Start() override;
  /// Focus back: a day or week that ended meanwhile is acted on.
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  /// The single entry for task progress: the compliment tasks, then the listed tasks carrying the
  /// message.
  void UpdateTaskPoint(const std::string& taskMessage, int32_t amount);
  /// The listed tasks, daily first, in record order.
  const std::vector<TaskRow>& Rows() const { return rows_; }
  const TaskRow* FindRow(const std::string& taskId, TaskType type) const;
  /// The messages of the listed tasks, one per row: a quick filter for UpdateTaskPoint.
  const std::vector<std::string>& ListTaskItemMessage() const { return _listTaskItemMessage; }
  /// Lists the open tasks of the record; an entry without definition gets no row (logged once).
  void ListRows();
  /// Collects a listed task that reached its goal: stars, record, "TaskComplete", badges. The
  /// bar's new total, or -1 when the task cannot be collected.
  int32_t CollectRow(const std::string& taskId, TaskType type);
  /// A watched renew video: the task replaced by another of its star reward; nullptr when none
  /// can be drawn.
  const TaskItemObj* RenewRow(const std::string& taskId, TaskType type);
  /// A renewal could draw a task for this row.
  bool HasReplacement(const TaskRow& row) const;

  /// The two task badges re-checked.
  static void CheckNotiTask();
  /// First drawing, the resets that are due, the dialog set up.
  void HandleLogicGenerateUserQuestDataAndTaskItem();
  /// Acts on a day or week that has ended; true when it did.
  bool CheckPeriods();
  /// The start has run: the rows exist.
  bool IsStarted() const { return started_; }
#ifdef VEXLO_DEV_TOOLS
  /// Developer refresh: both lists drawn again, the six boxes cleared.
  void GenerateNewALlTaskForCheat();
#endif

  /// A listed task has reached its goal and is not yet collected (daily first); its tab is noted.
  static bool IsTaskClaim();
  /// A box's stars are reached and it is not yet collected (daily first); its tab is noted.
  static bool IsBoxCanBeCollected();
  /// The missions red dot: a task to claim, else a box to collect.
  static bool IsNotiMission();
  /// The tasks dialog, asked of the dialog manager once and kept; nullptr without one.
  static TasksDialog* GetDialogTask();

 private:
  void AdvanceRows(const std::string& taskMessage, int32_t point);
  static inline engine::Ref<DailyTaskController> instance_;
  static inline engine::Ref<TasksDialog> TaskDialog;
  std::vector<TaskRow> rows_;
  std::vector<std::string> _listTaskItemMessage;
  std::vector<std::string> loggedUnknown_;
  bool started_ = false;
};

}  // namespace Vexlo
