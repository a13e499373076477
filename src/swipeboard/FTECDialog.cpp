/*
 * Offers a round of the free-the-emergency variant and carries out the player's answer. Awake
 * connects the buttons, Show counts the variant's level up before the base class displays the
 * dialog, and both answers end in Hide, with the return of the gameplay HUD kept in OnHideAction
 * for either choice.
 */
#include "swipeboard/FTECDialog.h"

#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

namespace {
constexpr float kHudFadeIn = 0.5f;
}  // namespace

void FTECDialog::Awake() {
  TitledDialog::Awake();
  // The listeners hold a Ref and test it before use, so a click that arrives after the dialog is
  // gone does nothing.
  engine::Ref<FTECDialog> self(this);
  if (_btnPlay) _btnPlay->onClick.AddListener([self] {
    if (self) self->OnClick_BtnPlay();
  });
  if (_btnNoThanks) _btnNoThanks->onClick.AddListener([self] {
    if (self) self->OnClick_BtnNoThanks();
  });
}

void FTECDialog::Show() {
  if (UserProfileData* profile = UserProfileData::Ins()) profile->CurrentLevelFreeTheBus += 1;
  TitledDialog::Show();
}

void FTECDialog::OnClick_BtnPlay() {
  GameAudioController::PlayButtonAudio();
  // The mode is set before PlayGame, so that the level starts under the variant's rules.
  GameController::SetGameMode(EGameMode::Classic, EGameType::FTEC);
  GameController::PlayGame(false);
  Hide();
}

void FTECDialog::OnClick_BtnNoThanks() {
  GameAudioController::PlayButtonAudio();
  if (GameController* game = GameController::Instance()) game->NextLevel();
  Hide();
}

void FTECDialog::OnHideAction() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeIn);
  TitledDialog::OnHideAction();
}

void FTECDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<FTECDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = BuildTemplate<FTECDialog>("FTECDialog", parent, "Free the Emergency");
    auto* dialog = root->GetComponent<FTECDialog>();
    dialog->_btnPlay = AddButton(dialog->_pnlContent->transform(), "_btnPlay", {0, -200}, "Play");
    dialog->_btnNoThanks = AddButton(dialog->_pnlContent->transform(), "_btnNoThanks", {0, -400}, "No thanks");
    return root;
  });
}

}  // namespace Vexlo
