#include "ui/DialogMainMenu.h"

#include <string>

#include "core/GameConfig.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "live/NotifyController.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {
constexpr const char* kLookLock = "Lock";
constexpr const char* kLookUnlock = "UnLock";
}  // namespace

void DialogMainMenu::Show() {
  if (IsShowed()) return;
  UIDialogBase::Show();
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
  DualPanoramicSkyboxTimeCycle* sky = DualPanoramicSkyboxTimeCycle::Instance();
  if (sky != nullptr && sky->IsInChallengeMode) sky->ResetForNextPlay();
  UIDialogController* dialogs = UIDialogController::Instance();
  const bool queued = dialogs != nullptr && dialogs->HasDialogInStack();
  if (CameraController* camera = CameraController::Existing()) camera->OnBackToHomeTransition(queued);
}

void DialogMainMenu::Hide() {
  if (!IsShowed()) return;
  UIDialogBase::Hide();
}

void DialogMainMenu::UpdateBtnSpeedUp() {
  if (_btnSpeedUp) _btnSpeedUp->gameObject()->SetActive(true);
  if (!GameConfig::CheckCanBeShowSpeedUpDialog()) {
    if (_stateSpeedUp) _stateSpeedUp->ShowStateForID(kLookLock);
    if (_txtLockSpeedUp) _txtLockSpeedUp->SetText("Lv " + std::to_string(GameConfig::GetSpeedUpUnlockLevel()));
    if (_btnSpeedUp) _btnSpeedUp->SetInteractable(false);
    return;
  }
  if (_stateSpeedUp) _stateSpeedUp->ShowStateForID(kLookUnlock);
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(false);
  const int32_t secondsLeft = UserProfileData::Ins()->GetSpeedUpTime();
  if (TextChangeTimeZell* countdown = _textChangeTimeZell_TimeSpeedUp.Get()) {
    countdown->SetupTime(secondsLeft, TextChangeTimeZell::HoursAndMinutes);
    countdown->OnRefreshTime.RemoveAllListeners();
    engine::Ref<DialogMainMenu> self(this);
    countdown->OnRefreshTime.AddListener([self] {
      NotifyController::CheckNoti(NotifyController::Subject::SpeedUp);
      if (self) self->SetVisibleTimeState(false);
    });
  }
  if (secondsLeft > 0) {
    SetVisibleTimeState(true);
    return;
  }
  SetVisibleTimeState(false);
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && !UserProfileData::Ins()->IsFirstTimeShowSpeedUpDialog &&
      !dialogs->IsDialogContainInStack<SpeedUpDialog>())
    dialogs->AddToStack<SpeedUpDialog>();
}

void DialogMainMenu::SetVisibleTimeState(bool visible) {
  if (_timeSpeedUpRow) _timeSpeedUpRow->SetActive(visible);
  if (_btnSpeedUp) _btnSpeedUp->SetInteractable(!visible);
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
