#include "live/DailyTaskController.h"

#include <algorithm>
#include <optional>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "core/UITaskSetup.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

const UITaskSetup& TaskSetup() {
  static const UITaskSetup setup = [] {
    UITaskSetup loaded = engine::Resources::Load<UITaskSetup>("GameAssets/UITaskSetup").value_or(UITaskSetup{});
    DropRefusedRewardData(loaded);
    return loaded;
  }();
  return setup;
}

// A row waits to be collected once its points reach its definition's goal and it is not finished.
bool AnyCollectable(const std::vector<TaskItemBase>& rows, const std::vector<TaskItemObj>& definitions,
                    const std::vector<std::string>& finishedIds) {
  for (const TaskItemBase& row : rows) {
    if (std::find(finishedIds.begin(), finishedIds.end(), row._taskID) != finishedIds.end()) continue;
    auto def = std::find_if(definitions.begin(), definitions.end(), [&row](const TaskItemObj& d) { return d._taskID == row._taskID; });
    if (def != definitions.end() && def->_maxPoint > 0 && row._currentPoint >= def->_maxPoint) return true;
  }
  return false;
}

bool AnyBoxReady(const std::vector<bool>& collected, int32_t stars) {
  for (int box = 0; box < 3; ++box)
    if (!(box < static_cast<int>(collected.size()) && collected[static_cast<size_t>(box)]) &&
        stars >= Defines::GetStarUnlockBox(box))
      return true;
  return false;
}

}  // namespace

void TasksDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<TasksDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<TasksDialog>("TasksDialog", parent, "Tasks");
  });
}

void DailyTaskController::Awake() {
  if (instance_.Get() != nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Coins earned count for the "get coin" tasks.
  EventDispatch::Listen<CoinsChanged>(this, [this](const CoinsChanged& change) {
    if (change.Amount > 0 && change.Source.CountsForTasks) UpdateTaskPoint(TaskDefines::GET_COIN, change.Amount);
  });
}

void DailyTaskController::UpdateTaskPoint(const std::string& taskMessage, int32_t amount) {
  if (ComplimentTask::ComplimentTaskSave* compliments = ComplimentTask::ComplimentTaskSave::Ins())
    compliments->UpdateTaskPoint(taskMessage, amount);
}


bool DailyTaskController::IsTaskClaim() {
  const DailyWeeklyTaskSave& save = *DailyWeeklyTaskSave::Ins();
  // The definitions are needed only once the record lists tasks.
  static const UITaskSetup none;
  const UITaskSetup& setup = save.ListDailyTaskItem.empty() && save.ListWeeklyTaskItem.empty() ? none : TaskSetup();
  TasksDialog::TabNotifyClaim =
      AnyCollectable(save.ListDailyTaskItem, setup._listDailyTaskData, save.ListFinishedDailyTaskId)     ? TasksDialog::Tab::TabDaily
      : AnyCollectable(save.ListWeeklyTaskItem, setup._listWeeklyTaskData, save.ListFinishedWeeklyTaskId) ? TasksDialog::Tab::TabWeekly
                                                                                                          : TasksDialog::Tab::TabNone;
  return TasksDialog::TabNotifyClaim != TasksDialog::Tab::TabNone;
}

bool DailyTaskController::IsBoxCanBeCollected() {
  const DailyWeeklyTaskSave& save = *DailyWeeklyTaskSave::Ins();
  TasksDialog::TabNotifyCollect = AnyBoxReady(save.ListTaskBoxDailyStatus, save.CurrentDailyBoxStarPoint) ? TasksDialog::Tab::TabDaily
                                  : AnyBoxReady(save.ListTaskBoxWeeklyStatus, save.CurrentWeeklyBoxStarPoint)
                                      ? TasksDialog::Tab::TabWeekly
                                      : TasksDialog::Tab::TabNone;
  return TasksDialog::TabNotifyCollect != TasksDialog::Tab::TabNone;
}

bool DailyTaskController::IsNotiMission() { return IsTaskClaim() || IsBoxCanBeCollected(); }

TasksDialog* DailyTaskController::GetDialogTask() {
  if (!TaskDialog)
    if (UIDialogController* dialogs = UIDialogController::Instance()) TaskDialog = dialogs->GetDialog<TasksDialog>();
  return TaskDialog.Get();
}

}  // namespace Vexlo
