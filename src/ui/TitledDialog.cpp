/*
 * Builds the shared frame of a titled dialog and runs its close button. MakeRoot makes the shaded
 * root, then Fill adds the panel, title and close button and stores them in the dialog's fields.
 * Awake reads the close button from those fields, so filling has to come before the root is
 * activated.
 */
#include "ui/TitledDialog.h"

#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "ui/ResultDialogParts.h"

namespace Vexlo {
namespace {


}  // namespace

// A subclass that overrides this must call it, or its close button does nothing.
void TitledDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<TitledDialog> self(this);
  // The listener holds a Ref and tests it, so a click after the dialog is gone does nothing. The
  // call is virtual, so a subclass's OnClickClose runs.
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

void TitledDialog::OnClickClose() {
  GameAudioController::PlayButtonAudio();
  Hide();
}

engine::Button* TitledDialog::AddButton(engine::Transform* panel, const std::string& name, engine::Vector2 pos,
                                        const std::string& caption) {
  engine::GameObject* object = engine::CreatePlacedUi(name, panel, pos, {420, 150});
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor({0.98f, 0.62f, 0.18f, 1});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // 400 by 130 inside 420 by 150 leaves 10 units of margin on each side.
  engine::CreatePlacedText("Text", object->transform(), {0, 0}, {400, 130}, 56, caption);
  return button;
}

engine::GameObject* TitledDialog::MakeRoot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi(name, parent);
  // Added before the dialog component, so it is already present when that component wakes.
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
  return root;
}

void TitledDialog::Fill(TitledDialog& dialog, engine::GameObject* root, const std::string& title) {
  engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 0}, {900, 1200});
  panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
  dialog._pnlContent = panel;
  engine::GameObject* titleObject = engine::CreatePlacedUi("_txtTitle", panel->transform(), {0, 520}, {700, 110});
  dialog._txtTitle = titleObject->AddComponent<engine::Text>();
  dialog._txtTitle->SetText(title);
  dialog._txtTitle->SetFontSize(72);
  dialog._txtTitle->SetColor({1, 1, 1, 1});
  // Keeps the title from taking presses meant for controls near it.
  dialog._txtTitle->SetRaycastTarget(false);
  engine::GameObject* close = engine::CreatePlacedUi("_btnClose", panel->transform(), {390, 540}, {110, 110});
  auto* image = close->AddComponent<engine::Image>();
  image->SetSprite("ButtonClose");
  image->SetColor({0.9f, 0.3f, 0.3f, 1});
  dialog._btnClose = close->AddComponent<engine::Button>();
  dialog._btnClose->targetGraphic = image;
}

}  // namespace Vexlo
