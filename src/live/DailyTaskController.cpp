#include "live/DailyTaskController.h"

#include "engine/GameObject.h"
#include "live/ComplimentTaskSave.h"

namespace Vexlo {

void DailyTaskController::Awake() {
  if (instance_.Get() != nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void DailyTaskController::UpdateTaskPoint(const std::string& taskMessage, int32_t amount) {
  if (ComplimentTask::ComplimentTaskSave* compliments = ComplimentTask::ComplimentTaskSave::Ins())
    compliments->UpdateTaskPoint(taskMessage, amount);
}

}  // namespace Vexlo
