#include "busout/BusSlot.h"

#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr float kFullNoticeSeconds = 1.0f;

}  // namespace

void BusSlot::UnlockSlotWithAds() {
  if (currentState == State::Available) return;
  // The station's free-slot check and its unlock dialog come with the station; without it no slot is free.
  UIDialogController* dialogs = UIDialogController::Instance();
  if (auto* notice = dialogs != nullptr ? dialogs->GetDialog<MessageDialog>() : nullptr)
    notice->ShowWithParams(MessageDialog::MESSAGE_FULL_SLOT, kFullNoticeSeconds);
}

}  // namespace Vexlo
