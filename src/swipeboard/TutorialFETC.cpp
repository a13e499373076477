/*
 * Plays the first-time guidance of the free-the-emergency mode: a title that grows in and types
 * itself out, and a hint that fades in and pulses over a main car. The title is one sequence whose
 * end, by completion or kill, records the tutorial as seen in a static flag and in the profile.
 * The hint needs IsShowHint before ShowHintAndStartAnim; its sequence just times calls, while
 * scale and fade run as separate tweens that each new call replaces. Both components hide on the
 * HUD's tutorial interaction event, the hint also when a car begins to move.
 */
#include "swipeboard/TutorialFETC.h"

#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "swipeboard/DriverFreeBus.h"
#include "ui/GameUIController.h"
#include "ui/UiTweens.h"

namespace Vexlo {

namespace {

using engine::Sequence;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// Sets flags to true and nothing else, so a second run changes nothing. The static flag lets
// FreeTheBusUI hide the title at a swipe; the profile flag stops its Setup from showing the title
// again.
void MarkSeen() {
  TutorialUiFETC::HasTextShowedCompletely = true;
  if (UserProfileData* profile = UserProfileData::Ins()) profile->HasPlayedFtecBefore = true;
}

}  // namespace

// ---- TutorialUiFETC ----

void TutorialUiFETC::Awake() {
  if (_titleTutorial) _titleTutorial->transform()->SetLocalScale(Vector3::one());
  if (_tileCanvasGroup) _tileCanvasGroup->SetAlpha(0.0f);
}

void TutorialUiFETC::Start() {
  EventDispatch::Listen<GameUIController::EventIteractiveUIWhenTutorialFTEC>(this, [this](const auto&) { Hide(); });
}

void TutorialUiFETC::Show() {
  if (!_titleTutorial || !_tileCanvasGroup) return;
  engine::Text* title = _titleTutorial.Get();
  // Start values are written before the sequence is built, so a repeated show begins from nothing,
  // whatever an interrupted run or Hide left behind.
  title->transform()->SetLocalScale(Vector3::zero());
  _tileCanvasGroup->SetAlpha(0.0f);
  title->SetText("");
  gameObject()->SetActive(true);
  // A second show (a revive sets the panel up again) starts the title over: that is no sign the
  // player met it.
  restarting_ = true;
  // The old sequence's kill callback reads restarting_, so the flag must be up before this call
  // and down after it; left up, a title cut short later would not count as seen.
  seq_.Kill();
  restarting_ = false;
  // A hide still running would pull the same scale and alpha back to zero against the new
  // sequence.
  hide_.Kill();
  engine::Ref<TutorialUiFETC> self(this);
  engine::Ref<engine::Text> text = _titleTutorial;
  seq_ = Sequence::Create();
  // Timeline: nothing until 1 s, scale and fade together until 1.25 s (Join starts with the tween
  // appended before it), then typing until 3.25 s.
  seq_.AppendInterval(1.0f)
      .Append(Tweens::Scale(title->transform(), 1.0f, 0.25f))
      .Join(UiTween::Fade(_tileCanvasGroup.Get(), 1.0f, 0.25f))
      .Append(Tweens::Text([text] { return text ? text->text() : std::string(); },
                           [text](const std::string& s) {
                             if (text) text->SetText(s);
                           },
                           kTitle, 2.0f, true)
                  .SetEase(engine::EaseType::OutSine));
  // Typed out or cut short, the player has met the title.
  seq_.OnComplete([] { MarkSeen(); }).OnKill([self] {
    // With the component gone there is no flag to ask, so that kill counts as seen too.
    if (!self || !self->restarting_) MarkSeen();
  });
}

void TutorialUiFETC::Hide() {
  if (!_titleTutorial || !_tileCanvasGroup) return;
  hide_.Kill();
  hide_ = Sequence::Create();
  hide_.Append(Tweens::Scale(_titleTutorial->transform(), 0.0f, 0.5f)).Join(UiTween::Fade(_tileCanvasGroup.Get(), 0.0f, 0.5f));
}

// ---- TutorialMainCarFETC ----

void TutorialMainCarFETC::Awake() {
  EventDispatch::Listen<GameController::EventBeginMoveCarInLevel>(this, [this](const auto&) { AnimHideHint(); });
  if (_hintContain) _hintContain->SetActive(false);
}

void TutorialMainCarFETC::Start() {
  EventDispatch::Listen<GameUIController::EventIteractiveUIWhenTutorialFTEC>(this, [this](const auto&) { AnimHideHint(); });
}

// Works as a timer: at 0.3 s AnimShowHint starts the growth and the fade, at 0.5 s
// AnimHighlightHint replaces the scale tween with the endless pulse. The fade has its own handle
// and runs on undisturbed.
void TutorialMainCarFETC::ShowHintAndStartAnim() {
  if (!_hintContain) return;
  if (!_canShowHint) {
    _hintContain->SetActive(false);
    return;
  }
  // Position and alpha are set before the object is switched on, so it does not flash up at full
  // alpha or at the place for the other direction.
  ChangeHintForCarDirection();
  if (_hintCanvasGroup) _hintCanvasGroup->SetAlpha(0.0f);
  _hintContain->SetActive(true);
  anim_.Kill();
  engine::Ref<TutorialMainCarFETC> self(this);
  anim_ = Sequence::Create();
  anim_.AppendInterval(0.3f)
      .AppendCallback([self] {
        if (self) self->AnimShowHint();
      })
      .AppendInterval(0.2f)
      .AppendCallback([self] {
        if (self) self->AnimHighlightHint();
      });
  anim_.SetAutoKill(false);
}

void TutorialMainCarFETC::AnimShowHint() {
  if (_hintContain) _hintContain->SetActive(true);
  AnimHintScale(_firstSizeHint, 0.0f, 0.7f, engine::EaseType::Linear, 0);
  AnimHintFade(1.0f, 1.0f, 0.5f, engine::EaseType::OutQuad, 0);
}

void TutorialMainCarFETC::AnimHighlightHint() {
  AnimHintScale(_maxSizeHighlightHint, 0.05f, 0.5f, engine::EaseType::OutCirc, -1);
}

// The sequence is killed first, since its pending callbacks could start the show or the pulse
// again after the hide began. The object stays active at zero scale and alpha, and _canShowHint
// keeps its value.
void TutorialMainCarFETC::AnimHideHint() {
  anim_.Kill();
  AnimHintScale(Vector3::zero(), 0.0f, 0.3f, engine::EaseType::OutQuad, 0);
  AnimHintFade(0.0f, 0.0f, 0.3f, engine::EaseType::OutQuad, 0);
}

// The hard stop, also reached from OnDisable. It clears the flag, so IsShowHint has to be called
// again before the hint can return.
void TutorialMainCarFETC::StopAnimHint() {
  _canShowHint = false;
  anim_.Kill();
  for (engine::Tween* tween : {&scale_, &fade_, &move_}) tween->Kill();
  if (_hintContain) {
    engine::Scheduler::KillByTarget(_hintContain->transform());
    _hintContain->SetActive(false);
  }
  if (_hintCanvasGroup) engine::Scheduler::KillByTarget(_hintCanvasGroup.Get());
}

void TutorialMainCarFETC::ChangeHintForCarDirection() {
  if (!_hintContain) return;
  _hintContain->transform()->SetLocalPosition(IsCarSideways(transform()) ? _targetHintWithCarHirizontal
                                                                         : _targetHintWithCarVertical);
}

void TutorialMainCarFETC::AnimMove(float delayTime, float duration) {
  if (!_hintContain || !_hintTargetAnim) return;
  move_.Kill();
  // The target's position is read once, at this call; the endless swing does not follow a target
  // that moves later.
  move_ = Tweens::Move(_hintContain->transform(), _hintTargetAnim->transform()->position(), duration)
              .SetDelay(delayTime)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialMainCarFETC::AnimHintScale(Vector3 endValue, float delayTime, float duration, engine::EaseType ease,
                                        int loopIndex) {
  if (!_hintContain) return;
  scale_.Kill();
  // A tween of its own: an endless pulse cannot sit inside a sequence.
  scale_ = Tweens::Scale(_hintContain->transform(), endValue, duration).SetEase(ease).SetDelay(delayTime);
  if (loopIndex != 0) scale_.SetLoops(loopIndex, engine::LoopType::Yoyo);
  scale_.SetAutoKill(false);
}

void TutorialMainCarFETC::AnimHintFade(float endValue, float delayTime, float duration, engine::EaseType ease,
                                       int loopIndex) {
  if (!_hintCanvasGroup) return;
  fade_.Kill();
  fade_ = UiTween::Fade(_hintCanvasGroup.Get(), endValue, duration).SetEase(ease).SetDelay(delayTime);
  if (loopIndex != 0) fade_.SetLoops(loopIndex, engine::LoopType::Yoyo);
}

}  // namespace Vexlo
