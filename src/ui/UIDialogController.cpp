#include "ui/UIDialogController.h"

#include "core/TimeUtils.h"
#include "engine/Log.h"

namespace Vexlo {

void UIDialogController::OnApplicationFocus(bool hasFocus) {
  // A copy that lost to the first instance must not relay the same change twice.
  if (Instance() != this) return;
  engine::Log::Info("Interrupt game");
  if (hasFocus) Dravolin::TimeUtils::UpdateTimeAfterInterrupt();
  else Dravolin::TimeUtils::OnInterrupted();
}

}  // namespace Vexlo
