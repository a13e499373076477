#include "busout/UnlockParkingSlotDialog.h"

#include <string>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
#include "game/GameAudioController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& caption) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  engine::RectOf(object)->SetSizeDelta({420, 150});
  engine::RectOf(object)->SetAnchoredPosition(pos);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor({0.98f, 0.62f, 0.18f, 1});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  engine::GameObject* label = engine::CreateUi("Text", object->transform());
  engine::RectOf(label)->SetSizeDelta({400, 130});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText(caption);
  text->SetFontSize(56);
  text->SetRaycastTarget(false);
  return button;
}

}  // namespace

void UnlockParkingSlotDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<UnlockParkingSlotDialog> self(this);
  if (_freeBtn) _freeBtn->onClick.AddListener([self] {
    if (self) self->OnClickFree();
  });
  if (_closeBtn) _closeBtn->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

void UnlockParkingSlotDialog::Show() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(true, true);
  UIDialogBase::Show();
}

void UnlockParkingSlotDialog::OnClickClose() {
  GameAudioController::PlayButtonAudio();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
  Hide();
}

void UnlockParkingSlotDialog::OnClickFree() {
  GameAudioController::PlayButtonAudio();
  engine::Ref<UnlockParkingSlotDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) {
    if (self) self->OnVideoResult(watched);
  }, kAdReason, true, "None");
}

void UnlockParkingSlotDialog::OnVideoResult(bool watched) {
  if (!watched) return;
  GameBusOutManager* manager = GameBusOutManager::Ins();
  if (BusStationController* station = manager != nullptr ? manager->BusStation() : nullptr) station->UnlockSlot(slotTarget.Get());
  slotTarget = engine::Ref<BusSlot>();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, false);
  Hide();
  const UserProfileData* profile = UserProfileData::Ins();
  FirebaseAnalyticsController::LogEventParams(
      kUnlockEvent, {{"level", static_cast<int64_t>(profile != nullptr ? profile->CurrentBusOutLevel + 1 : 1)}});
}

void UnlockParkingSlotDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<UnlockParkingSlotDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("UnlockParkingSlotDialog", parent);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
    engine::RectOf(panel)->SetSizeDelta({900, 900});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    engine::GameObject* title = engine::CreateUi("Title", panel->transform());
    engine::RectOf(title)->SetSizeDelta({820, 120});
    engine::RectOf(title)->SetAnchoredPosition({0, 300});
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("Unlock parking space");
    text->SetFontSize(72);
    auto* dialog = root->AddComponent<UnlockParkingSlotDialog>();
    dialog->_freeBtn = MakeButton("_freeBtn", panel->transform(), {0, -120}, "Free");
    dialog->_closeBtn = MakeButton("_closeBtn", panel->transform(), {380, 380}, "X");
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
