#include "live/ComplimentTaskSave.h"

#include <algorithm>

#include "core/GameDefinesData.h"
#include "engine/WallClock.h"

namespace ComplimentTask {

int32_t ComplimentTaskSlotInfo::RequestPoint() const {
  const Vexlo::GameDefinesData* defines = Vexlo::GameDefinesData::Ins();
  const ComplimentTaskItemGameData* task = defines ? defines->GetComplimentTask(TaskId) : nullptr;
  return task ? task->RequestPoint : 0;
}

ComplimentStatus ComplimentTaskSlotInfo::GetStatus() const {
  if (Vexlo::DateTime::FromLocal(engine::WallClock::LocalNow()) < TimeAtCompleteCountDownToShowNewTask)
    return ComplimentStatus::InCountDown;
  return CurrentProgressPoint >= RequestPoint() ? ComplimentStatus::Finished : ComplimentStatus::InProcess;
}

void ComplimentTaskSlotInfo::AddPoint(int32_t points) {
  if (GetStatus() != ComplimentStatus::InProcess) return;
  const int32_t goal = RequestPoint();
  CurrentProgressPoint = static_cast<int32_t>(std::min<int64_t>(int64_t{CurrentProgressPoint} + points, goal));
}

void ComplimentTaskSave::UpdateTaskPoint(const std::string& message, int32_t points) {
  for (ComplimentTaskSlotInfo& slot : ListTaskSlotInfors)
    if (slot.TaskMessage == message) slot.AddPoint(points);
}

}  // namespace ComplimentTask
