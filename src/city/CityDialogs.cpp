/*
 * Builds the city's dialog templates in code and runs the show and hide of the two milestone
 * dialogs. A builder creates the panel, fills in the button fields and then calls Bind;
 * RegisterCityDialogs hands the builders to the engine under the dialogs' short type names. Show
 * and Hide both store a fade in seqShow or seqHide before calling the TitledDialog version. What
 * must wait until a dialog has gone runs from OnHideAction or from an action added to the hide.
 * The profile, HUD and city manager are looked up when needed and skipped when absent.
 */
#include "city/CityDialogs.h"

#include "city/BuildCityManager.h"
#include "city/ChangeCityDialog.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// Without a group the sequence is returned empty but still tied to the owner, so callers can store
// it without a check of their own.
engine::Sequence FadeTo(engine::CanvasGroup* group, float alpha, float seconds, engine::Object* owner) {
  engine::Sequence seq = engine::Sequence::Create();
  if (group != nullptr) seq.Append(UiTween::Fade(group, alpha, seconds).SetEase(engine::EaseType::InSine));
  seq.SetTarget(owner);
  return seq;
}

void SetInteractable(std::initializer_list<engine::Button*> buttons, bool on) {
  for (engine::Button* button : buttons)
    if (button != nullptr) button->SetInteractable(on);
}

engine::Text* AddLabel(engine::Transform* panel, const std::string& text, engine::Vector2 pos, engine::Vector2 size, int fontSize) {
  engine::GameObject* object = engine::CreateUi("_txtMessage", panel);
  engine::RectOf(object)->SetSizeDelta(size);
  engine::RectOf(object)->SetAnchoredPosition(pos);
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetRaycastTarget(false);
  return label;
}

engine::GameObject* BuildCompliment(engine::Transform* parent) {
  engine::GameObject* root = TitledDialog::BuildTemplate<DialogComplimentUnlockCity>("DialogComplimentUnlockCity", parent, "City complete!");
  auto* dialog = root->GetComponent<DialogComplimentUnlockCity>();
  // Only the tap to continue closes it: its hide is what gives the city back.
  if (dialog->_btnClose) dialog->_btnClose->gameObject()->SetActive(false);
  engine::Transform* panel = dialog->_pnlContent->transform();
  AddLabel(panel, "Every house is fully upgraded.\nYour city is complete!", {0, 120}, {780, 400}, 52);
  dialog->_btnTapToContinue = TitledDialog::AddButton(panel, "_btnTapToContinue", {0, -400}, "Tap to continue");
  // Bind must come after the button is assigned: it skips a null button, which would leave the
  // dialog with no way to continue.
  dialog->Bind();
  return root;
}

engine::GameObject* BuildUnlockCity(engine::Transform* parent) {
  engine::GameObject* root = TitledDialog::BuildTemplate<UnlockCityDialog>("UnlockCityDialog", parent, "New city!");
  auto* dialog = root->GetComponent<UnlockCityDialog>();
  if (dialog->_btnClose) dialog->_btnClose->gameObject()->SetActive(false);
  engine::Transform* panel = dialog->_pnlContent->transform();
  AddLabel(panel, "Your city is ready to build.\nBuy houses and earn coins every hour!", {0, 160}, {780, 400}, 50);
  dialog->_btnGoCity = TitledDialog::AddButton(panel, "_btnGoCity", {0, -220}, "Go now");
  dialog->_btnNo = TitledDialog::AddButton(panel, "_btnNo", {0, -420}, "Later");
  dialog->Bind();
  return root;
}

// The tutorial's two bubbles: 0 placed over a panel by the tutorial, 1 at the top of the screen.
// Nothing in it takes a touch, so the city under it stays tappable.
engine::GameObject* BuildTutorialDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("TutorialDialog", parent);
  // The root stays inactive while its components are added and the bubbles filled in, and is
  // switched on once the dialog is complete.
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  auto* dialog = root->AddComponent<TutorialDialog>();
  engine::GameObject* messages = engine::CreateStretchedUi("Messages", root->transform());
  dialog->msgCanvasGroup = messages->AddComponent<engine::CanvasGroup>();
  dialog->msgCanvasGroup->SetBlocksRaycasts(false);
  const engine::Vector2 positions[] = {{0, 0}, {0, 560}};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* bubble = engine::CreateUi("Bubble_" + std::to_string(i), messages->transform());
    engine::RectOf(bubble)->SetSizeDelta({760, 200});
    engine::RectOf(bubble)->SetAnchoredPosition(positions[i]);
    dialog->_listTutorialContent.emplace_back(TutorialContent::Build(bubble));
    bubble->SetActive(false);
  }
  root->SetActive(true);
  return root;
}

}  // namespace

// ---- the compliment ----

void DialogComplimentUnlockCity::Bind() {
  // The listener keeps a Ref and tests it at the tap, so a dialog destroyed in the meantime is
  // left alone. Locking the button before Hide stops a second tap from playing the sound and
  // starting the hide again.
  engine::Ref<DialogComplimentUnlockCity> self(this);
  if (_btnTapToContinue) _btnTapToContinue->onClick.AddListener([self] {
    if (!self) return;
    self->_btnTapToContinue->SetInteractable(false);
    GameAudioController::PlayButtonAudio();
    self->Hide();
  });
}

void DialogComplimentUnlockCity::Show() {
  // Leaving early on a repeated call keeps the firework from sounding twice and the fade from
  // restarting at alpha 0.
  if (IsShowed()) return;
  GameAudioController::PlayFireworkAudio(1.0f);
  if (_btnTapToContinue) _btnTapToContinue->SetInteractable(true);
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  seqShow = FadeTo(canvasGroup.Get(), 1.0f, kShowSeconds, this);
  TitledDialog::Show();
}

void DialogComplimentUnlockCity::Hide() {
  if (!IsShowed()) return;
  seqHide = FadeTo(canvasGroup.Get(), 0.0f, kHideSeconds, this);
  TitledDialog::Hide();
}

void DialogComplimentUnlockCity::OnHideAction() {
  // The base runs the added actions first, so whatever those do to the two flags, both end up true
  // when a city manager exists. The manager is looked up after them for the same reason: an action
  // may have entered the city anew.
  TitledDialog::OnHideAction();
  if (BuildCityManager* city = BuildCityManager::Ins()) {
    city->IsInteractable = true;
    city->CanDrag = true;
  }
}

// ---- the unlock offer ----

void UnlockCityDialog::Bind() {
  engine::Ref<UnlockCityDialog> self(this);
  if (_btnGoCity) _btnGoCity->onClick.AddListener([self] {
    if (self) self->OnClickGoCity();
  });
  if (_btnNo) _btnNo->onClick.AddListener([self] {
    if (self) self->OnClickNo();
  });
}

void UnlockCityDialog::Show() {
  if (IsShowed()) return;
  GameAudioController::PlayFireworkAudio(1.0f);
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  seqShow = FadeTo(canvasGroup.Get(), 1.0f, kFadeSeconds, this);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kFadeSeconds);
  // Unlocked at each show because OnClickNo, which both answers go through, leaves the two buttons
  // locked.
  SetInteractable({_btnGoCity.Get(), _btnNo.Get()}, true);
  // Saved at once: the offer is made once, whatever the player answers or if the app stops.
  if (UserProfileData* profile = UserProfileData::Ins()) {
    profile->isUnlockCity = true;
    profile->Save();
  }
  // Comes after isUnlockCity is set, so the HUD makes its check with the city already marked
  // unlocked.
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckVisibleBtnCity();
  TitledDialog::Show();
}

void UnlockCityDialog::Hide() {
  if (!IsShowed()) return;
  seqHide = FadeTo(canvasGroup.Get(), 0.0f, kFadeSeconds, this);
  // Refused (an empty tween) while other dialogs are open or pop-ups wait: the last one fades it in.
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kFadeSeconds);
  TitledDialog::Hide();
}

void UnlockCityDialog::OnClickGoCity() {
  // Through the home screen's own city entry, once the dialog is gone.
  ListActionOnHide_Add([] {
    UIDialogController* dialogs = UIDialogController::Instance();
    if (DialogMainMenu* home = dialogs ? dialogs->GetDialog<DialogMainMenu>(false) : nullptr) home->OnClick_BtnGoCity();
  });
  // The home city pointer would lock the home screen's buttons while the city is being entered.
  if (UserProfileData* profile = UserProfileData::Ins()) profile->IsShowedTutorialTouchCity = true;
  // Going shares the sound, the button lock and the hide with refusing; the added action is what
  // makes the difference.
  OnClickNo();
}

void UnlockCityDialog::OnClickNo() {
  GameAudioController::PlayButtonAudio();
  SetInteractable({_btnGoCity.Get(), _btnNo.Get()}, false);
  Hide();
}

void RegisterCityDialogs() {
  ChangeCityDialog::RegisterTemplate();
  engine::RegisterTemplate(std::string(TypeName<DialogComplimentUnlockCity>::Short()), BuildCompliment);
  engine::RegisterTemplate(std::string(TypeName<UnlockCityDialog>::Short()), BuildUnlockCity);
  const std::string tutorial(TypeName<TutorialDialog>::Short());
  // A tutorial template registered earlier by other code is kept. The registrations above are made
  // without such a check.
  if (!engine::HasTemplate(tutorial)) engine::RegisterTemplate(tutorial, BuildTutorialDialog);
}

}  // namespace Vexlo
