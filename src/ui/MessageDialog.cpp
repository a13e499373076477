/*
 * Shows short notices in two ways. A message toast stops its old sequences, resets panel and text,
 * scales the panel in and, if a time was given, schedules a delayed Hide that fades it out and
 * ends in the base class's hide action; the coin variant hides the panel, floats a coin group and
 * ends through the same delayed Hide. The stand-alone toast runs on a per-frame countdown instead,
 * which a finished fade-in starts and which ends in its own fade-out. Callbacks hold a Ref to
 * their object and test it first, since the object may be gone when they fire.
 */
#include "ui/MessageDialog.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UiDump.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kCoinDelay = 0.7f;
constexpr float kCoinRise = 150.0f;
constexpr float kCoinRiseTime = 1.0f;
constexpr float kCoinFadeTime = 0.3f;

}  // namespace

// Leaves delayHide alone: a pending timed hide is dealt with by Show, HideWithDuration or
// ShowCoinAnim.
void MessageDialog::KillSequences() {
  seqShow.Kill();
  seqHide.Kill();
  seqShow = engine::Sequence();
  seqHide = engine::Sequence();
}

void MessageDialog::ShowWithParams(const std::string& message, float duration) {
  KillSequences();
  _durationDelay = duration;
  Setup(message);
  engine::Transcript::Write("notice", engine::UiDump::Quote(message));
  // Must come before the timed hide is scheduled, because Show rewinds delayHide. The scale-in
  // time is added on top: a duration of 2 hides after 0.25 + 2 = 2.25 s.
  Show();
  // The app shell shows a toast without a time and hides it itself.
  if (duration > 0.0f) HideWithDuration(_showDuration + duration);
}

void MessageDialog::Setup(const std::string& message) {
  Panel()->SetLocalScale(engine::Vector3::zero());
  // An earlier Hide leaves this group at alpha 0, so without the reset the next message would
  // scale in unseen.
  if (msgCanvasGroup) msgCanvasGroup->SetAlpha(1.0f);
  ChangeText(message);
}

void MessageDialog::ChangeText(const std::string& message) {
  if (msgText) msgText->SetText(message);
}

void MessageDialog::HideWithDuration(float duration) {
  delayHide.Kill();
  engine::Ref<MessageDialog> self(this);
  delayHide = engine::DelayedCall(duration, [self] { if (self) self->Hide(); }, true);
}

void MessageDialog::Show() {
  Panel()->SetLocalScale(engine::Vector3::zero());
  delayHide.Rewind();
  engine::Ref<MessageDialog> self(this);
  seqShow = engine::Sequence::Create();
  seqShow.Append(engine::Tweens::Scale(Panel(), 1.0f, _showDuration).SetEase(engine::EaseType::OutBack));
  seqShow.AppendCallback([self] { if (self) self->OnShowAction(); });
  seqShow.SetTarget(this);
  Init();
}

void MessageDialog::Hide() {
  engine::Ref<MessageDialog> self(this);
  seqHide = engine::Sequence::Create();
  // Without a group to fade, an empty interval of the same length keeps the switch-off at the same
  // moment.
  if (msgCanvasGroup) seqHide.Append(UiTween::Fade(msgCanvasGroup.Get(), 0.0f, kHideTime));
  else seqHide.AppendInterval(kHideTime);
  seqHide.AppendCallback([self] { if (self) self->UIDialogBase::OnHideAction(); });
  seqHide.SetTarget(this);
  // Input is blocked as soon as the hide starts, not when the fade ends.
  if (canvasGroup) canvasGroup->SetInteractable(false);
}

void MessageDialog::ShowCoinAnim() {
  KillSequences();
  if (_coinGroup) _coinGroup->gameObject()->SetActive(true);
  if (msgPanel) msgPanel->SetActive(false);
  delayHide.Kill();
  if (_coinGroup) _coinGroup->SetAlpha(1.0f);
  seqShow = engine::Sequence::Create();
  if (_coinGroup) {
    engine::Transform* coins = _coinGroup->transform();
    seqShow.Append(engine::Tweens::LocalMoveY(coins, kCoinRise, kCoinRiseTime).SetRelative());
    seqShow.Join(UiTween::Fade(_coinGroup.Get(), 0.0f, kCoinFadeTime));
  }
  seqShow.SetDelay(kCoinDelay);
  seqShow.SetTarget(this);
  Init();
  // Hides at 0.25 + 1.0 = 1.25 s. The coins start at 0.7 s and are transparent by 1.0 s, so the
  // end of their one-second rise is not seen.
  HideWithDuration(_showDuration + 1.0f);
}

void UI_Dialog::Awake() {
  _canBeCountdownTimeShowDialog = true;
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void UI_Dialog::Update() {
  // A remaining time of 0 means idle, so nothing is counted until a fade-in has set it.
  if (!_canBeCountdownTimeShowDialog || _currentTimeShowDialog <= 0.0f) return;
  _isCountdownTime = true;
  _currentTimeShowDialog -= engine::Time::deltaTime;
  if (_currentTimeShowDialog > 0.0f) return;
  _isCountdownTime = false;
  HideDialog();
}

void UI_Dialog::Settext(const std::string& status) {
  (void)status;
  if (_text) _text->SetText(kText);
}

void UI_Dialog::ShowDialog(const std::string& status) {
  Settext(status);
  if (_canvasGroup) engine::Scheduler::KillByTarget(_canvasGroup.Get(), true);
  if (_isCountdownTime) {
    _currentTimeShowDialog = _timeShowDilog;
    return;
  }
  if (_imageBG) _imageBG->gameObject()->SetActive(true);
  if (_text) _text->gameObject()->SetActive(true);
  if (!_canvasGroup) return;
  // The display time is set only when the fade-in completes, so the fade does not use up any of
  // it.
  engine::Ref<UI_Dialog> self(this);
  UiTween::Fade(_canvasGroup.Get(), 1.0f, _timeAnimShowDialog)
      .SetEase(_easeDialogAnimShow)
      .OnComplete([self] { if (self) self->_currentTimeShowDialog = self->_timeShowDilog; });
}

void UI_Dialog::HideDialog() {
  if (!_canvasGroup) return;
  engine::Ref<UI_Dialog> self(this);
  UiTween::Fade(_canvasGroup.Get(), 0.0f, _timeAnimHideDialog)
      .SetEase(_easeDialogAnimHide)
      .OnComplete([self] {
        if (!self) return;
        if (self->_imageBG) self->_imageBG->gameObject()->SetActive(false);
        self->gameObject()->SetActive(false);
      });
}

}  // namespace Vexlo
