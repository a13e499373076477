#include "busout/BusSlot.h"

#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr float kFullNoticeSeconds = 1.0f;

/// The look index of each state: VIP, Locked, Available.
size_t LookIndex(BusSlot::State state) {
  switch (state) {
    case BusSlot::State::VIP: return 0;
    case BusSlot::State::Locked: return 1;
    case BusSlot::State::Available: break;
  }
  return 2;
}

}  // namespace

void BusSlot::UpdateState() {
  for (auto& look : _displayStates)
    if (look) look->SetActive(false);
  if (engine::GameObject* look = _displayStates[LookIndex(currentState)].Get()) look->SetActive(true);
}

void BusSlot::UpdateBusSLotState(State state) {
  currentState = state;
  UpdateState();
}

void BusSlot::UnlockSlotWithAds() {
  if (currentState == State::Available) return;
  // The station's free-slot check and its unlock dialog come with the station; without it no slot is free.
  UIDialogController* dialogs = UIDialogController::Instance();
  if (auto* notice = dialogs != nullptr ? dialogs->GetDialog<MessageDialog>() : nullptr)
    notice->ShowWithParams(MessageDialog::MESSAGE_FULL_SLOT, kFullNoticeSeconds);
}

}  // namespace Vexlo
