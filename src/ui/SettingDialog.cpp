/*
 * Shows the player's settings and writes each change into the user profile, which the fills, the
 * language picture and the id line are read from. Awake wires the buttons and fixes the layout
 * once; each Show then notes where the dialog was opened from, sets the fills to the stored
 * switches and fades in while the gameplay UI fades out. Hide starts the fade-out, and
 * OnHideAction uses the noted origin to choose the screen that returns. The switch handlers flip
 * the profile first and then read it back, so a fill slides to the stored value.
 */
#include "ui/SettingDialog.h"

#include "app/HelpShiftController.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Clipboard.h"
#include "engine/Localization.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/AudioManager.h"
#include "game/GameAudioController.h"
#include "app/QZLevelBundleManager.h"
#include "ui/ButtonActions.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr const char* kEnglish = "English";
constexpr const char* kJapanese = "Japanese";

UserProfileData& Profile() { return *UserProfileData::Ins(); }

// Only the first "{0}" is replaced: "ID: {0}" with "42" gives "ID: 42". A text without the
// placeholder comes back unchanged, so a translation that lacks it would show no id.
std::string Format(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void OnEvery(const std::vector<engine::Ref<engine::Button>>& buttons, SettingDialog* owner, void (SettingDialog::*handler)()) {
  for (const auto& button : buttons) WireClick(button, owner, handler);
}

}  // namespace

void SettingDialog::Awake() {
  UIDialogBase::Awake();
  // Only Japanese needs a change here; for any other language the picture already set on the image
  // stays.
  if (Profile().Language == kJapanese && _imgChangeLangBtn) _imgChangeLangBtn->SetSprite(_spriteJP);
  WireClick(helpAndSupportButton, this, &SettingDialog::OnClickHelp);
  OnEvery(soundButton, this, &SettingDialog::OnClickSound);
  OnEvery(vibrateButton, this, &SettingDialog::OnClickVibrate);
  OnEvery(musicButton, this, &SettingDialog::OnClickMusic);
  WireClick(exitButton, this, &SettingDialog::OnClick_BtnExit);
  WireClick(_btnClose, this, &SettingDialog::OnClick_BtnExit);
  WireClick(_btnChangeLanguage, this, &SettingDialog::ChangeLanguage);
  WireClick(_btnCopyUID, this, &SettingDialog::OnClickCopyUID);
  WriteUserId();
  if (settingPanel) {
    // The width is read back and kept, so only the height is forced. The exit button below
    // likewise keeps its own x and z, while the id line is put at x 0.
    engine::RectTransform* panel = engine::RectOf(settingPanel->gameObject());
    panel->SetSizeDelta({panel->sizeDelta().x, kPanelHeight});
  }
  if (_userID) _userID->transform()->SetLocalPosition({0, kUserIdLineY, 0});
  if (exitButton) {
    engine::Vector3 at = exitButton->transform()->localPosition();
    exitButton->transform()->SetLocalPosition({at.x, kExitButtonY, at.z});
  }
}

void SettingDialog::OnEnable() {
  UIDialogBase::OnEnable();
  // Written again on each enable, so an id or language that changed since Awake shows up.
  WriteUserId();
}

void SettingDialog::WriteUserId() {
  if (_txtUserID) _txtUserID->SetText(Format(engine::Localization::Get("TXT_PLAYER_ID"), Profile().userId));
}

void SettingDialog::Setup() {
  UIDialogBase::Setup();
  Utils::SetSortingOrder(canvas(), CanvasLayerOrder::Highest);
}

void SettingDialog::Show() {
  // The origin goes back to Home first, because a Gameplay value from an earlier Show would
  // otherwise survive a call without a parameter. The pointer form of any_cast yields null for an
  // empty or differently typed parameter instead of throwing.
  origin_ = Origin::Home;
  if (const Origin* from = std::any_cast<Origin>(&Parameter)) origin_ = *from;
  // Transparent before the fills are set and the fade is built, so the fade starts from 0.
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  SetupSetting();
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kFadeInSeconds));
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kFadeInSeconds);
  if (QZLevelBundleManager* bundles = QZLevelBundleManager::Instance()) bundles->CheckRetryDownloadingBundle();
  UIDialogBase::Show();
}

void SettingDialog::Hide() {
  // The sequence is filled before the base Hide is called, as seqShow is in Show, so the dialog's
  // own fade is already in place when the base runs.
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, kFadeOutSeconds));
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

void SettingDialog::OnHideAction() {
  // Over gameplay the HUD comes back unlocked; the home screen only when the dialog came from there.
  if (UIDialogController* dialogs = UIDialogController::Instance()) {
    if (origin_ == Origin::Gameplay) dialogs->FadeGameplayUI(1.0f, kFadeInSeconds);
    else dialogs->FadeShowMainMenuUI(kFadeInSeconds);
  }
  UIDialogBase::OnHideAction();
}

void SettingDialog::OnClick_BtnExit() {
  GameAudioController::PlayButtonAudio();
  Hide();
}

void SettingDialog::ChangeLanguage() {
  const bool toJapanese = Profile().Language == kEnglish;
  // The picture shows the language just chosen, not the one the next tap would bring: a tap in
  // English sets _spriteJP and stores Japanese, which matches what Awake shows for a Japanese
  // profile.
  if (_imgChangeLangBtn) _imgChangeLangBtn->SetSprite(toJapanese ? _spriteJP : _spriteEN);
  Profile().SetLanguage(toJapanese ? kJapanese : kEnglish);
}

// A duration of 0 makes the fills jump, so opening the dialog shows the stored states without a
// slide.
void SettingDialog::SetupSetting() {
  const UserProfileData& profile = Profile();
  DOFill(soundFill.Get(), profile.soundOn, 0.0f);
  DOFill(musicFill.Get(), profile.musicOn, 0.0f);
  DOFill(vibrateFill.Get(), profile.vibrateOn, 0.0f);
}

void SettingDialog::DOFill(engine::RectTransform* fill, bool isOn, float duration) {
  if (fill == nullptr) return;
  const engine::Vector2 size{isOn ? kFillOnWidth : kFillOffWidth, kFillHeight};
  // Ends a slide still running on this fill, which is found through the target set on the tween
  // below. Without this, a quick second tap would leave two tweens pulling the width towards 170
  // and 75 at once, or an old one would overwrite the size set at once.
  engine::Scheduler::KillByTarget(fill);
  if (duration <= 0.0f) {
    fill->SetSizeDelta(size);
    return;
  }
  // The tween reads its start from the current size, so a reversed slide carries on from where it
  // was. Both callbacks test the reference, so a fill that is gone is neither read nor written.
  engine::Ref<engine::RectTransform> ref(fill);
  engine::Tweens::To<engine::Vector2>([ref] { return ref ? ref->sizeDelta() : engine::Vector2{}; },
                                      [ref](engine::Vector2 v) {
                                        if (ref) ref->SetSizeDelta(v);
                                      },
                                      size, duration)
      .SetTarget(fill);
}

void SettingDialog::OnClickSound() {
  Profile().SwitchSound();
  DOFill(soundFill.Get(), Profile().soundOn, kFillSeconds);
  GameAudioController::PlayButtonAudio();
}

void SettingDialog::OnClickVibrate() {
  Profile().SwitchVibrateOn();
  // Read after the flip, so the field mirrors the new switch and not the one before the tap.
  onVibrate = Profile().vibrateOn;
  GameAudioController::VibrateShort();
  DOFill(vibrateFill.Get(), onVibrate, kFillSeconds);
  GameAudioController::PlayButtonAudio();
}

void SettingDialog::OnClickMusic() {
  Profile().SwitchMusic();
  DOFill(musicFill.Get(), Profile().musicOn, kFillSeconds);
  GameAudioController::PlayButtonAudio();
  // The value after the flip picks the branch, so switching music on also starts the game music.
  if (Profile().musicOn) GameAudioController::PlayGameMusic();
  else AudioManager::StopAll();
}

void SettingDialog::OnClickCopyUID() {
  // The flag lets only the first tap of a run change the caption and start the timer. Taps at 0, 1
  // and 2 s therefore restore it once, at 3 s, and a tap after that starts a new run.
  if (!_isCopying) {
    _isCopying = true;
    if (_txtCopyUID) _txtCopyUID->SetText(engine::Localization::Get("TXT_COPIED"));
    engine::Ref<SettingDialog> self(this);
    engine::DelayedCall(kCopiedSeconds, [self] {
      if (!self) return;
      if (self->_txtCopyUID) self->_txtCopyUID->SetText(engine::Localization::Get("TXT_TAP_TO_COPY"));
      self->_isCopying = false;
    });
  }
  // Outside the guard, so each tap fills the clipboard even while the caption still says it was
  // copied.
  engine::Clipboard::SetText(Profile().userId);
}

void SettingDialog::OnClickHelp() {
  GameAudioController::PlayButtonAudio();
  if (HelpShiftController* help = HelpShiftController::Ins()) help->ShowHelp();
}

}  // namespace Vexlo
