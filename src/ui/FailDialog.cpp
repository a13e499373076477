#include "ui/FailDialog.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr float kHudFadeTime = 0.25f;

engine::GameObject* BuildFailDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateUi("FailDialog", parent);
  engine::RectTransform* rt = engine::RectOf(root);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<FailDialog>();
  return root;
}

bool RestartsCountdownOnHide() {
  return GameController::Session().GameMode == EGameMode::Escapse || GameController::Session().GameMode == EGameMode::Boss ||
         GameController::IsClassicMSL();
}

}  // namespace

void RegisterFailDialogTemplate() {
  engine::RegisterTemplate(std::string(TypeName<FailDialog>::Short()), BuildFailDialog);
}

void FailDialog::ShowWithParams(const std::vector<LoseReason>& loseReasons) {
  const bool firstOfShowing = !IsShowed();
  reasons.clear();
  for (LoseReason r : loseReasons)
    if (std::find(reasons.begin(), reasons.end(), r) == reasons.end()) reasons.push_back(r);
  if (RestartsCountdownOnHide())
    ListActionOnHide_Add([] {
      if (GameController* game = GameController::Instance()) game->StartCountDown();
    });
  if (firstOfShowing && !reasons.empty()) {
    if (GameController::Session().GameMode == EGameMode::Boss) GameAudioController::PlayLoseSound(reasons.front());
    else GameAudioController::PlayHitGrandmaLoseAudio();
  }
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeTime);
  if (GameUIController* hud = GameUIController::Ins()) hud->ForceHideIdleBooster();
  Show();
}

void FailDialog::Show() {
  Dravolin::AdsManager::HideBanner();
  UIDialogBase::Show();
}

void FailDialog::OnClickReplay() {
  Hide();
  GameController::ReplayLevel();
}

}  // namespace Vexlo
