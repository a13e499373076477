#pragma once
// The saved record of the daily and weekly tasks: the five tasks of each list with their points,
// the tasks collected this period, the stars in each bar and the three boxes of each bar. The
// record draws the lists again at each new day and week, on the live features' one clock.
//
// A box is a claim ("task:box:<daily|weekly>:<period start>:<n>"): the box panel pays it into the
// profile and the shop record under that id, then this record marks the box and is written. On
// load, and after every reset, a box whose id the profile already holds is marked without pay.
// Transcript: "task reset daily|weekly <id>,...".
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"
#include "core/UITaskSetup.h"

namespace Vexlo {

/// One task in a list: its definition id and its progress (not capped at the goal).
struct TaskItemBase {
  std::string _taskID;
  int32_t _currentPoint = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TaskItemBase, _taskID, _currentPoint)
};

class DailyWeeklyTaskSave : public SavedRecord<DailyWeeklyTaskSave> {
 public:
  static constexpr int32_t kTasksPerList = 5;
  static constexpr int32_t kBoxes = 3;
  /// The star rewards of a list's five draws, in drawing order.
  static constexpr int32_t kDrawStars[kTasksPerList] = {10, 10, 20, 20, 40};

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

  /// The task setup: the defines asset's task tables.
  static const UITaskSetup& Setup();

  /// Both box-status lists hold exactly 3 flags (rebuilt as 3 not-collected ones otherwise); the
  /// boxes whose claims the profile holds are marked.
  void Init();

  // ---- periods ----
  /// No daily entry and no daily task collected: nothing was ever drawn.
  bool IsEmptyTask() const { return ListDailyTaskItem.empty() && ListFinishedDailyTaskMessage.empty(); }
  /// The game clock's date differs from the last daily reset's.
  bool IsNewDay() const;
  static bool IsNewDay(DateTime lastReset, DateTime now) { return lastReset.Date() != now.Date(); }
  /// The game clock is at or after the week's end.
  bool IsNewWeekend() const;
  /// New box set "DailyBox2", the clock noted, the bar, the collected tasks and the boxes cleared,
  /// five tasks drawn; written.
  void ResetDailyTask();
  /// The weekly box set chosen, the week's end set, the rest as for the daily reset; written.
  void ResetWeeklyTask();
  /// Weekly, then daily.
  void ResetAllTask();

  // ---- drawing ----
  void GenerateDailyTask() { Generate(TaskType::Daily); }
  void GenerateWeeklyTask() { Generate(TaskType::Weekly); }
  /// A uniform pick among the definitions of that star reward whose message is neither in ignore
  /// nor collected this period; its message joins ignore. Nullptr, with one error naming the tier,
  /// when none is left.
  const TaskItemObj* RandomListTaskItemObj(int32_t starReward, const std::vector<TaskItemObj>& listTaskObjData,
                                           std::vector<std::string>& listTaskIgnore) const;
  /// The definitions that RandomListTaskItemObj could pick, without drawing.
  std::vector<const TaskItemObj*> Candidates(int32_t starReward, const std::vector<TaskItemObj>& listTaskObjData,
                                             const std::vector<std::string>& listTaskIgnore) const;
  void AddDailyTask(const std::string& taskId) { List(TaskType::Daily).push_back({taskId, 0}); }
  void AddWeeklyTask(const std::string& taskId) { List(TaskType::Weekly).push_back({taskId, 0}); }
  void RemoveDailyTask(const std::string& taskId) { Remove(TaskType::Daily, taskId); }
  void RemoveWeeklyTask(const std::string& taskId) { Remove(TaskType::Weekly, taskId); }
  /// A renewal: a new task of that star reward replaces the entry (appended at 0 points); written.
  /// Nullptr, and nothing changed, when none can be drawn.
  const TaskItemObj* ReplaceDailyTask(const std::string& taskId, int32_t star, std::vector<std::string> ignoreTask) {
    return Replace(TaskType::Daily, taskId, star, std::move(ignoreTask));
  }
  const TaskItemObj* ReplaceWeeklyTask(const std::string& taskId, int32_t star, std::vector<std::string> ignoreTask) {
    return Replace(TaskType::Weekly, taskId, star, std::move(ignoreTask));
  }

  // ---- progress ----
  /// Sets the points of that entry to index (a total) and writes the record.
  void AddTaskItemPointForId(const std::string& taskId, int32_t index, TaskType taskType);
  /// The entry with that id in that list; nullptr when none.
  TaskItemBase* FindTaskItemBaseById(const std::string& taskId, TaskType taskType);
  TaskItemBase* GetDailyTask(const std::string& taskId) { return FindTaskItemBaseById(taskId, TaskType::Daily); }
  TaskItemBase* GetWeeklyTask(const std::string& taskId) { return FindTaskItemBaseById(taskId, TaskType::Weekly); }
  bool IsFinishDailyTask(const std::string& taskId) const { return IsFinished(TaskType::Daily, taskId); }
  bool IsFinishWeeklyTask(const std::string& taskId) const { return IsFinished(TaskType::Weekly, taskId); }
  bool IsFinished(TaskType type, const std::string& taskId) const;
  /// Every entry of the list is collected (true for an empty list).
  bool IsFinishAllDailyTask() const { return IsFinishAll(TaskType::Daily); }
  bool IsFinishAllWeeklyTask() const { return IsFinishAll(TaskType::Weekly); }
  bool IsFinishAll(TaskType type) const;
  /// A collected task: its stars into the bar, its message and id into the collected lists, in
  /// one write. Returns the bar's new total.
  int32_t CollectTask(const TaskItemObj& definition);

  // ---- boxes ----
  /// True for a box outside 0..2, else its collected flag.
  bool IsBoxCollected(int32_t boxId, TaskType taskType) const;
  /// Not collected and the kind's stars reach the box's threshold.
  bool IsCanCollect(int32_t boxId, TaskType taskType) const;
  /// The weekly box set: the first of environments 6, 7, 8 that weekly tasks can still win.
  void CheckWeeklyTaskBoxId();
  /// The claim id of a box of the current period.
  std::string BoxClaimId(TaskType type, int32_t box) const;
  /// Unix seconds of the current period's start: the day of the last daily reset, the Monday
  /// before the week's end.
  int64_t PeriodStart(TaskType type) const;
  /// Marks the box collected and writes the record.
  void MarkBoxCollected(TaskType type, int32_t box);
  /// Marks, without pay, every uncollected box whose claim the profile holds; written when any.
  void RecoverPaidBoxes();

  // ---- by kind ----
  std::vector<TaskItemBase>& List(TaskType type) { return type == TaskType::Daily ? ListDailyTaskItem : ListWeeklyTaskItem; }
  const std::vector<TaskItemBase>& List(TaskType type) const {
    return type == TaskType::Daily ? ListDailyTaskItem : ListWeeklyTaskItem;
  }
  int32_t& Stars(TaskType type) { return type == TaskType::Daily ? CurrentDailyBoxStarPoint : CurrentWeeklyBoxStarPoint; }
  int32_t Stars(TaskType type) const { return type == TaskType::Daily ? CurrentDailyBoxStarPoint : CurrentWeeklyBoxStarPoint; }
  std::vector<bool>& Boxes(TaskType type) { return type == TaskType::Daily ? ListTaskBoxDailyStatus : ListTaskBoxWeeklyStatus; }
  const std::vector<bool>& Boxes(TaskType type) const {
    return type == TaskType::Daily ? ListTaskBoxDailyStatus : ListTaskBoxWeeklyStatus;
  }
  const std::vector<std::string>& FinishedIds(TaskType type) const {
    return type == TaskType::Daily ? ListFinishedDailyTaskId : ListFinishedWeeklyTaskId;
  }
  const std::vector<std::string>& FinishedMessages(TaskType type) const {
    return type == TaskType::Daily ? ListFinishedDailyTaskMessage : ListFinishedWeeklyTaskMessage;
  }
  /// The definitions of a kind.
  static const std::vector<TaskItemObj>& Definitions(TaskType type);
  /// The definition of that id in that kind's list; nullptr when none.
  static const TaskItemObj* FindDefinition(const std::string& taskId, TaskType type);
  /// "daily" or "weekly".
  static const char* KindName(TaskType type) { return type == TaskType::Daily ? "daily" : "weekly"; }

  /// Written field by field; a damaged field or entry is dropped with a log line, the rest loads.
  friend void to_json(engine::Json& j, const DailyWeeklyTaskSave& r);
  friend void from_json(const engine::Json& j, DailyWeeklyTaskSave& r);
  friend void ReadFields(const engine::Json& j, DailyWeeklyTaskSave& r);
  /// A load that dropped a damaged part sets the file aside; the sound parts are written next.
  void OnLoad() override;

 private:
  void Generate(TaskType type);
  /// Marks the boxes RecoverPaidBoxes would; true when any.
  bool MarkPaidBoxes();
  void ResetPeriod(TaskType type);
  void Remove(TaskType type, const std::string& taskId);
  const TaskItemObj* Replace(TaskType type, const std::string& taskId, int32_t star, std::vector<std::string> ignore);
  bool damagedOnLoad_ = false;
  std::vector<std::string>& FinishedIdsMut(TaskType type) {
    return type == TaskType::Daily ? ListFinishedDailyTaskId : ListFinishedWeeklyTaskId;
  }
  std::vector<std::string>& FinishedMessagesMut(TaskType type) {
    return type == TaskType::Daily ? ListFinishedDailyTaskMessage : ListFinishedWeeklyTaskMessage;
  }
};

}  // namespace Vexlo
