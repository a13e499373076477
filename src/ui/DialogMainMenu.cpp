#include "ui/DialogMainMenu.h"

#include <string>

#include "core/GameConfig.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "game/CameraController.h"
#include "live/BossDialog.h"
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

void DialogMainMenu::Start() {
  engine::Ref<DialogMainMenu> self(this);
  if (_btnBusOut) _btnBusOut->onClick.AddListener([self] {
    if (self && !SceneGameManager::IsInSceneTransition) self->OnClick_BtnGameplay();
  });
}

void DialogMainMenu::OnShowAction() {
  UIDialogBase::OnShowAction();
  UpdateBtnBusOut();
}

void DialogMainMenu::UpdateBtnBusOut() {
  if (_btnBusOut) _btnBusOut->gameObject()->SetActive(true);
  const UserProfileData& profile = *UserProfileData::Ins();
  if (GameConfig::GetNextGameMode() == EGameMode::Boss) {
    if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->SetText("Lv " + std::to_string(profile.CurrentLevelBoss + 1));
    if (_btnBusOutLooks) _btnBusOutLooks->ShowStateForID("Boss");
    return;
  }
  if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->SetText("Lv " + std::to_string(profile.CurrentlevelClassic + 1));
  if (_btnBusOutLooks) _btnBusOutLooks->ShowStateForID("Classic");
  const bool enabled = GameConfig::GetFreeTheBusModeConfig().IsEnabled;
  if (_txtLevelUnLockBusOut) _txtLevelUnLockBusOut->gameObject()->SetActive(enabled);
  if (_txtFreeTheBusLocked) _txtFreeTheBusLocked->gameObject()->SetActive(!enabled);
}

void DialogMainMenu::OnClick_BtnGameplay() {
  Dravolin::AdsManager::ShowBanner();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (GameConfig::GetNextGameMode() == EGameMode::Boss) {
    if (dialogs == nullptr) return;
    dialogs->FadeHideMainMenuUI(true, 0.25f);
    dialogs->ShowDialog<BossDialog>();
    return;
  }
  if (CameraController* camera = CameraController::Existing()) camera->ZoomInCamToParking();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::Classic, true);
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
