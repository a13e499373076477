/*
 * Trades one rewarded video for a locked parking slot. slotTarget has to be set before the video
 * is answered: the free button asks for the video, and OnVideoResult then unlocks that slot,
 * undims the background, hides the dialog and logs the event. Closing and unlocking both have to
 * lift the dimming that Show put up.
 */
#include "busout/UnlockParkingSlotDialog.h"

#include <string>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "game/GameAudioController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

void UnlockParkingSlotDialog::Awake() {
  TitledDialog::Awake();
  engine::Ref<UnlockParkingSlotDialog> self(this);
  if (_freeBtn) _freeBtn->onClick.AddListener([self] {
    if (self) self->OnClickFree();
  });
}

void UnlockParkingSlotDialog::Show() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(true, true);
  TitledDialog::Show();
}

void UnlockParkingSlotDialog::OnClickClose() {
  GameAudioController::PlayButtonAudio();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
  Hide();
}

void UnlockParkingSlotDialog::OnClickFree() {
  GameAudioController::PlayButtonAudio();
  // The video may end after the dialog is gone; the reference then tests empty and the answer is
  // dropped.
  engine::Ref<UnlockParkingSlotDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) {
    if (self) self->OnVideoResult(watched);
  }, kAdReason, true, "None");
}

void UnlockParkingSlotDialog::OnVideoResult(bool watched) {
  if (!watched) return;
  GameBusOutManager* manager = GameBusOutManager::Ins();
  if (BusStationController* station = manager != nullptr ? manager->BusStation() : nullptr) station->UnlockSlot(slotTarget.Get());
  // Cleared only after the unlock has read it, so a later video cannot act on this slot again.
  slotTarget = engine::Ref<BusSlot>();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, false);
  Hide();
  const UserProfileData* profile = UserProfileData::Ins();
  // The level is logged one above the stored value: a stored 4 goes out as 5, and without a
  // profile 1 is sent.
  FirebaseAnalyticsController::LogEventParams(
      kUnlockEvent, {{"level", static_cast<int64_t>(profile != nullptr ? profile->CurrentBusOutLevel + 1 : 1)}});
}

void UnlockParkingSlotDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<UnlockParkingSlotDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = BuildTemplate<UnlockParkingSlotDialog>("UnlockParkingSlotDialog", parent, "More parking");
    auto* dialog = root->GetComponent<UnlockParkingSlotDialog>();
    dialog->_freeBtn = AddButton(dialog->_pnlContent->transform(), "_freeBtn", {0, -300}, "Free");
    return root;
  });
}

}  // namespace Vexlo
