/*
 * Keeps the daily and weekly task rows in step with the saved record and feeds progress into them.
 * Messages enter through UpdateTaskPoint, which moves the matching rows, writes their points to
 * the record and tells the dialog. Rows exist only for unfinished tasks that have a definition,
 * and the message list holds one entry per row, so code that adds, removes or changes a row must
 * do the same there. On a new day or week the record is reset first, then the rows are listed
 * again, and the dialog is filled last. The notification queries read the record, not the rows.
 */
#include "live/DailyTaskController.h"

#include <algorithm>
#include <limits>

#include "app/FirebaseAnalyticsController.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/ProfileEvents.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/NotifyController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

DailyWeeklyTaskSave* Record() { return DailyWeeklyTaskSave::Ins(); }

// An open task of the record waits to be collected once its points reach its goal.
bool AnyCollectable(const DailyWeeklyTaskSave& save, TaskType type) {
  for (const TaskItemBase& task : save.List(type)) {
    if (save.IsFinished(type, task._taskID)) continue;
    const TaskItemObj* definition = DailyWeeklyTaskSave::FindDefinition(task._taskID, type);
    if (definition != nullptr && task._currentPoint >= definition->_maxPoint) return true;
  }
  return false;
}

bool AnyBoxReady(const DailyWeeklyTaskSave& save, TaskType type) {
  for (int32_t box = 0; box < DailyWeeklyTaskSave::kBoxes; ++box)
    if (save.IsCanCollect(box, type)) return true;
  return false;
}

int32_t Unlock(TaskType type) {
  return type == TaskType::Daily ? GameConfig::GetLevelDailyTaskUnlock() : GameConfig::GetLevelWeeklyTaskUnlock();
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  // One operand is widened before the addition, so the sum cannot overflow: 2147483647 + 1 is
  // clamped back to 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void LogPlacement(const std::string& event, const std::string& placement) {
  FirebaseAnalyticsController::LogEventParams(event, {{"param_placement", placement}});
  const AnalyticsValues values{{"param_placement", placement}};
  FirebaseAnalyticsController::LogEventByteBrew(event, &values);
}

// The messages of every task of a list that names a definition: what a renewal must avoid.
std::vector<std::string> ListMessages(const DailyWeeklyTaskSave& save, TaskType type) {
  // Finished tasks are included too, so the messages to avoid also cover tasks of the list that
  // were already collected.
  std::vector<std::string> messages;
  for (const TaskItemBase& task : save.List(type))
    if (const TaskItemObj* definition = DailyWeeklyTaskSave::FindDefinition(task._taskID, type))
      messages.push_back(definition->_taskMessage);
  return messages;
}

}  // namespace

void DailyTaskController::Awake() {
  if (instance_.Get() != nullptr) {
    // A second controller removes itself and returns before it listens; otherwise each coin gain
    // would be reported twice.
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Coins earned count for the "get coin" tasks.
  EventDispatch::Listen<CoinsChanged>(this, [this](const CoinsChanged& change) {
    if (change.Amount > 0 && change.Source.CountsForTasks) UpdateTaskPoint(TaskDefines::GET_COIN, change.Amount);
  });
}

void DailyTaskController::Start() {
  // A duplicate on its way to destruction must not touch the record or the dialog.
  if (instance_.Get() != this) return;
  // The dialog wakes once so its rows can take progress while it stays hidden.
  if (TasksDialog* dialog = GetDialogTask()) {
    dialog->SetVisible(true);
    dialog->gameObject()->SetActive(false);
  }
  HandleLogicGenerateUserQuestDataAndTaskItem();
  // Set last, so a focus event that comes before the first listing leaves the period check to that
  // listing.
  started_ = true;
}

void DailyTaskController::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && started_) CheckPeriods();
}

void DailyTaskController::OnDestroy() {
  // The destruction of a duplicate must leave the reference to the live controller in place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void DailyTaskController::UpdateTaskPoint(const std::string& taskMessage, int32_t amount) {
  if (ComplimentTask::ComplimentTaskSave* compliments = ComplimentTask::ComplimentTaskSave::Ins())
    compliments->UpdateTaskPoint(taskMessage, amount);
  if (std::find(_listTaskItemMessage.begin(), _listTaskItemMessage.end(), taskMessage) != _listTaskItemMessage.end())
    AdvanceRows(taskMessage, amount);
}

void DailyTaskController::AdvanceRows(const std::string& taskMessage, int32_t point) {
  DailyWeeklyTaskSave* save = Record();
  const UserProfileData* profile = UserProfileData::Ins();
  if (save == nullptr || profile == nullptr) return;
  // By index: the nested "finish_dailytask" walks the same list, which it never changes.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].definition._taskMessage != taskMessage) continue;
    const TaskType type = rows_[i].type;
    // The level test passes one below the unlock level: for 5, a CurrentlevelClassic of 4 already
    // counts. A row at its goal takes no more points, so it reports its finish only once.
    if (profile->CurrentlevelClassic < Unlock(type) - 1 || rows_[i].AtGoal()) continue;
    rows_[i].points = SaturatingAdd(rows_[i].points, point);
    const TaskRow row = rows_[i];
    save->AddTaskItemPointForId(row.definition._taskID, row.points, type);
    engine::Transcript::Write("task", "progress " + row.definition._taskID + " " + std::to_string(row.points) + "/" +
                                          std::to_string(row.definition._maxPoint));
    if (TaskDialog) TaskDialog->OnRowPoints(row.definition._taskID, type, row.points);
    // Leads back into this method: a daily row that moves from 2 to its goal of 3 gives one point
    // to the rows waiting for finished daily tasks. The nesting ends because a row that has just
    // finished is at its goal and is skipped.
    if (type == TaskType::Daily && row.AtGoal()) UpdateTaskPoint(TaskDefines::FINISH_DAILY_TASK, 1);
    CheckNotiTask();
  }
}

const TaskRow* DailyTaskController::FindRow(const std::string& taskId, TaskType type) const {
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [&](const TaskRow& r) { return r.type == type && r.definition._taskID == taskId; });
  // The result points into rows_, so it holds only until ListRows or CollectRow changes the list.
  return it == rows_.end() ? nullptr : &*it;
}

void DailyTaskController::ListRows() {
  // Both lists are emptied before the record is tested, so without a record no row is left and
  // messages reach only the compliment record.
  rows_.clear();
  _listTaskItemMessage.clear();
  const DailyWeeklyTaskSave* save = Record();
  if (save == nullptr) return;
  for (TaskType type : {TaskType::Daily, TaskType::Weekly})
    for (const TaskItemBase& task : save->List(type)) {
      if (save->IsFinished(type, task._taskID)) continue;
      const TaskItemObj* definition = DailyWeeklyTaskSave::FindDefinition(task._taskID, type);
      if (definition == nullptr) {
        // A damaged file or a changed asset: no row, no points, until the list is drawn again.
        const std::string key = std::string(DailyWeeklyTaskSave::KindName(type)) + ":" + task._taskID;
        // The key joins kind and id, so an id unknown under both kinds is logged once for each.
        // The warning can come again after loggedUnknown_ is cleared.
        if (std::find(loggedUnknown_.begin(), loggedUnknown_.end(), key) == loggedUnknown_.end()) {
          loggedUnknown_.push_back(key);
          engine::Log::Warn("[DailyTaskController] the " + std::string(DailyWeeklyTaskSave::KindName(type)) + " task " +
                            task._taskID + " has no definition: not listed");
        }
        continue;
      }
      rows_.push_back({*definition, type, task._currentPoint});
      _listTaskItemMessage.push_back(definition->_taskMessage);
    }
}

int32_t DailyTaskController::CollectRow(const std::string& taskId, TaskType type) {
  DailyWeeklyTaskSave* save = Record();
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [&](const TaskRow& r) { return r.type == type && r.definition._taskID == taskId; });
  // Tested before anything changes: -1 means no record, no such row or a goal not yet reached, and
  // the row stays.
  if (save == nullptr || it == rows_.end() || !it->AtGoal()) return -1;
  // A copy, because the erase below ends the row that the iterator points to while its definition
  // is still needed for the record and the logs.
  const TaskItemObj definition = it->definition;
  rows_.erase(it);
  auto message = std::find(_listTaskItemMessage.begin(), _listTaskItemMessage.end(), definition._taskMessage);
  // Removes a single entry: if two rows share a message, the other row's entry stays and that row
  // goes on receiving points.
  if (message != _listTaskItemMessage.end()) _listTaskItemMessage.erase(message);
  const int32_t total = save->CollectTask(definition);
  engine::Transcript::Write("task", "collect " + taskId + " +" + std::to_string(definition._StarReward) + " " +
                                        DailyWeeklyTaskSave::KindName(type) + " " + std::to_string(total) + "/100");
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiClaimReward);
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiCollectTask);
  LogPlacement("TaskComplete", definition._taskMessage);
  return total;
}

bool DailyTaskController::HasReplacement(const TaskRow& row) const {
  const DailyWeeklyTaskSave* save = Record();
  if (save == nullptr) return false;
  // Asks with the same star reward and the same messages to avoid that RenewRow passes on.
  return !save->Candidates(row.definition._StarReward, DailyWeeklyTaskSave::Definitions(row.type), ListMessages(*save, row.type))
              .empty();
}

const TaskItemObj* DailyTaskController::RenewRow(const std::string& taskId, TaskType type) {
  DailyWeeklyTaskSave* save = Record();
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [&](const TaskRow& r) { return r.type == type && r.definition._taskID == taskId; });
  if (save == nullptr || it == rows_.end()) return nullptr;
  // Kept because the row's definition is overwritten before the message list is searched for the
  // old entry.
  const std::string oldMessage = it->definition._taskMessage;
  LogPlacement("Renew", oldMessage);
  const TaskItemObj* pick = type == TaskType::Daily
                                ? save->ReplaceDailyTask(taskId, it->definition._StarReward, ListMessages(*save, type))
                                : save->ReplaceWeeklyTask(taskId, it->definition._StarReward, ListMessages(*save, type));
  if (pick == nullptr) return nullptr;
  it->definition = *pick;
  it->points = 0;
  auto message = std::find(_listTaskItemMessage.begin(), _listTaskItemMessage.end(), oldMessage);
  if (message != _listTaskItemMessage.end()) *message = pick->_taskMessage;
  engine::Transcript::Write("task", "renew " + taskId + " " + pick->_taskID);
  return pick;
}

void DailyTaskController::CheckNotiTask() {
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiCollectTask);
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiClaimReward);
}

void DailyTaskController::HandleLogicGenerateUserQuestDataAndTaskItem() {
  DailyWeeklyTaskSave* save = Record();
  if (save == nullptr) return;
  TasksDialog* dialog = GetDialogTask();
  if (dialog) dialog->ClearRows();
  if (save->IsEmptyTask()) {
    save->ResetWeeklyTask();
    save->ResetDailyTask();
    loggedUnknown_.clear();
    ListRows();
    if (dialog) dialog->SetupTaskDialog();
    return;
  }
  // Both flags are read before either reset runs, so one reset cannot change the other's answer. A
  // new day alone leaves the weekly tasks as they are.
  const bool newWeek = save->IsNewWeekend(), newDay = save->IsNewDay();
  if (newWeek) save->ResetWeeklyTask();
  if (newDay) save->ResetDailyTask();
  if (newWeek || newDay) loggedUnknown_.clear();
  // Has to follow the resets, since the rows copy their points and definitions from the lists as
  // they stand now.
  ListRows();
  if (dialog) dialog->SetupTaskDialog();
  CheckNotiTask();
}

bool DailyTaskController::CheckPeriods() {
  const DailyWeeklyTaskSave* save = Record();
  // The rebuild runs only when a period has turned; a return to the app on the same day leaves
  // rows and dialog alone.
  if (save == nullptr || (!save->IsNewWeekend() && !save->IsNewDay())) return false;
  HandleLogicGenerateUserQuestDataAndTaskItem();
  return true;
}

#ifdef VEXLO_DEV_TOOLS
void DailyTaskController::GenerateNewALlTaskForCheat() {
  if (DailyWeeklyTaskSave* save = Record()) save->ResetAllTask();
  loggedUnknown_.clear();
  if (TasksDialog* dialog = GetDialogTask()) dialog->ClearRows();
  ListRows();
  if (TasksDialog* dialog = GetDialogTask()) dialog->SetupTaskDialog();
}
#endif

bool DailyTaskController::IsTaskClaim() {
  const DailyWeeklyTaskSave* save = Record();
  using Tab = TasksDialog::TabTask;
  // Besides answering, this stores the tab to point at. Daily is asked first, so with both kinds
  // collectable the result is TabDaily.
  TasksDialog::TabNotifyClaim = save == nullptr                       ? Tab::TabNone
                                : AnyCollectable(*save, TaskType::Daily)  ? Tab::TabDaily
                                : AnyCollectable(*save, TaskType::Weekly) ? Tab::TabWeekly
                                                                          : Tab::TabNone;
  return TasksDialog::TabNotifyClaim != Tab::TabNone;
}

bool DailyTaskController::IsBoxCanBeCollected() {
  const DailyWeeklyTaskSave* save = Record();
  using Tab = TasksDialog::TabTask;
  TasksDialog::TabNotifyCollect = save == nullptr                    ? Tab::TabNone
                                  : AnyBoxReady(*save, TaskType::Daily)  ? Tab::TabDaily
                                  : AnyBoxReady(*save, TaskType::Weekly) ? Tab::TabWeekly
                                                                         : Tab::TabNone;
  return TasksDialog::TabNotifyCollect != Tab::TabNone;
}

bool DailyTaskController::IsNotiMission() { return IsTaskClaim() || IsBoxCanBeCollected(); }

TasksDialog* DailyTaskController::GetDialogTask() {
  // The dialog is looked up once and kept. Without a UI controller the result is null, which the
  // callers test, and the next call tries again.
  if (!TaskDialog)
    if (UIDialogController* dialogs = UIDialogController::Instance()) TaskDialog = dialogs->GetDialog<TasksDialog>();
  return TaskDialog.Get();
}

}  // namespace Vexlo
