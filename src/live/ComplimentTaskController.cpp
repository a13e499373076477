#include "live/ComplimentTaskController.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "live/ComplimentTaskSave.h"

namespace Vexlo {

void ComplimentTaskSlot::Bind(int32_t index) {
  if (!_txtTask) return;
  const ComplimentTask::ComplimentTaskSave* save = ComplimentTask::ComplimentTaskSave::Ins();
  if (save == nullptr || index < 0 || index >= static_cast<int32_t>(save->ListTaskSlotInfors.size())) {
    _txtTask->SetText("");
    return;
  }
  const auto& slot = save->ListTaskSlotInfors[static_cast<size_t>(index)];
  _txtTask->SetText(slot.TaskId + " " + std::to_string(slot.CurrentProgressPoint));
}

void ComplimentTaskController::Show(float delay) {
  gameObject()->SetActive(true);
  engine::Ref<ComplimentTaskController> self(this);
  engine::DelayedCall(delay, [self] {
    if (!self) return;
    for (size_t i = 0; i < self->listSlotCompeteTask.size(); ++i)
      if (auto& slot = self->listSlotCompeteTask[i]) slot->Bind(static_cast<int32_t>(i));
  }, false);
}

bool ComplimentTaskController::IsSlotPlayingEffect() const {
  for (const auto& slot : listSlotCompeteTask)
    if (slot && slot->IsPlayingEffect) return true;
  return false;
}

void ComplimentEnvGift::SetSprite(const std::string& sprite, bool unlocked) {
  if (_imgEnv) _imgEnv->SetSprite(sprite);
  if (_frameUnlocked) _frameUnlocked->SetActive(unlocked);
  if (_frameLocked) _frameLocked->SetActive(!unlocked);
}

}  // namespace Vexlo
