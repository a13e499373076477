#include "ui/DialogMainMenu.h"

#include "core/TimerCountdownManager.h"
#include "engine/Ease.h"
#include "game/CameraController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {

void DialogMainMenu::Show() {
  if (IsShowed()) return;
  UIDialogBase::Show();
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
  UIDialogController* dialogs = UIDialogController::Instance();
  const bool queued = dialogs != nullptr && dialogs->HasDialogInStack();
  if (CameraController* camera = CameraController::Existing()) camera->OnBackToHomeTransition(queued);
}

void DialogMainMenu::Hide() {
  if (!IsShowed()) return;
  UIDialogBase::Hide();
}

float DialogMainMenu::HideWithFade() {
  if (_bg) UiTween::Fade(_bg.Get(), 0.0f, kFadeOutDuration).SetEase(engine::EaseType::InSine);
  engine::Sequence fade = DOFadeHideDialog(true, kFadeOutDuration);
  engine::Ref<DialogMainMenu> self(this);
  fade.OnComplete([self] {
    if (self) self->Hide();
  });
  return kFadeOutDuration;
}

engine::Sequence DialogMainMenu::DOFadeShowDialog(float duration) {
  Setup();
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, duration));
  seq.SetTarget(this);
  return seq;
}

engine::Sequence DialogMainMenu::DOFadeHideDialog(bool isIncludeBottom, float duration) {
  // The bottom bar that isIncludeBottom concerns comes with the home screen's layout.
  (void)isIncludeBottom;
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, duration).SetEase(engine::EaseType::InSine));
  seq.SetTarget(this);
  return seq;
}

}  // namespace Vexlo
