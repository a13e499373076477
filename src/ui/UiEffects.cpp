/*
 * Runs small looping or one-shot effects on interface elements and sprites. Blinking badges read
 * one static alpha, driven by a single class-wide tween, so they stay in step; the other effects
 * each keep their own sequence or routine. Looping sequences are started when a component is
 * enabled and guard against or stop an earlier loop in different ways, which matters when adding a
 * new caller. The flash differs: its sequence is built once, kept paused and restarted for each
 * showing.
 */
#include "ui/UiEffects.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/GameController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

engine::Handle sharedBlinkLoop;

// Returning the alpha to -1 lets the next Awake start a new shared loop; left at another value,
// the test there would skip it and the badges would stand still.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    BlinkOverTime::ReddotAlpha = -1.0f;
    sharedBlinkLoop = engine::Handle();
  });
  return true;
}();

engine::Routine FollowSharedAlpha(engine::Ref<engine::Image> img) {
  while (img) {
    engine::Color c = img->color();
    // The clamp turns the -1 of a loop not yet started into 0, so a badge is invisible until then.
    c.a = engine::Mathf::Clamp01(BlinkOverTime::ReddotAlpha);
    img->SetColor(c);
    co_await engine::NextFrame();
  }
}

}  // namespace

void BlinkOverTime::Awake() {
  if (!_img) _img = GetComponent<engine::Image>();
  if (_img) _material = _img->material();
  _initPos = transform()->localPosition();
  // The first badge to get here sets the pace for all: its Speed and EaseFade shape the shared
  // loop, and those of later badges don't affect blinking. Period is one leg of the yoyo, so Speed
  // 2 fades out in 0.5 s and back in 0.5 s.
  if (ReddotAlpha != -1.0f) return;
  // The loop belongs to the class, not to this badge: it outlives the widget that started it.
  ReddotAlpha = 1.0f;
  sharedBlinkLoop = engine::Tweens::Virtual(1.0f, 0.0f, Period(), [](float v) { ReddotAlpha = v; })
                        .SetEase(EaseFade)
                        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BlinkOverTime::StartAnim() {
  switch (_type) {
    case Type::Blink: Blink(); break;
    case Type::MoveUpMoveDown: MoveUpMoveDown(); break;
    case Type::Shine: Shine(); break;
  }
}

void BlinkOverTime::Blink() {
  if (BlinkCo.IsRunning() || !_img) return;
  GameController* controller = GameController::Instance();
  // The cast gives both branches of the conditional a common pointer type. With a controller
  // present the routine is started on it, not on this badge, and BlinkCo keeps a repeated enable
  // from starting a second one.
  engine::Component* owner = controller ? static_cast<engine::Component*>(controller) : this;
  BlinkCo = owner->StartRoutine(FollowSharedAlpha(_img));
}

void BlinkOverTime::MoveUpMoveDown() {
  if (seq.IsActive() || !_img) return;
  seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::LocalMoveY(_img->transform(), Target, Period()).SetEase(EaseFade));
  seq.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
}

void BlinkOverTime::Shine() {
  if (seq.IsActive()) return;
  // The lambdas hold the material through their own shared pointer, so they don't reach back into
  // this component.
  std::shared_ptr<engine::Material> m = _material;
  auto write = [m](const char* name, float v) { if (m) m->SetFloat(name, v); };
  seq = engine::Sequence::Create();
  seq.AppendCallback([write] {
    write("_ShineLocation", 1.1f);
    write("_HitEffectBlend", 0.0f);
  });
  seq.Append(engine::Tweens::Virtual(1.1f, -0.1f, Period(), [write](float v) { write("_ShineLocation", v); })
                 .SetEase(EaseFade));
  // One round lasts one and a half periods: at Speed 1 the sweep takes 1 s and the pause 0.5 s,
  // then the callback puts the start values back.
  seq.AppendInterval(Period() * 0.5f);
  seq.SetLoops(-1, engine::LoopType::Restart).SetTarget(this);
}

void BlinkOverTime::ResetToInitState(Type type) {
  seq.Kill();
  // The look is chosen by the argument, not by _type, so a caller can restore a look other than
  // the component's own.
  switch (type) {
    case Type::Shine:
      if (_material) _material->SetFloat("_ShineLocation", 0.0f);
      break;
    case Type::MoveUpMoveDown:
      if (_img) {
        _img->transform()->SetLocalPosition(_initPos);
        engine::Color c = _img->color();
        c.a = 1.0f;
        _img->SetColor(c);
      }
      break;
    case Type::Blink:
      if (_img) {
        engine::Color c = _img->color();
        c.a = 0.0f;
        _img->SetColor(c);
      }
      break;
  }
}

void ShiningItem::Start() {
  if (!sr) sr = GetComponent<engine::SpriteRenderer>();
  StartRoutine(Sweep());
}

engine::Routine ShiningItem::Sweep() {
  while (true) {
    // The material is fetched anew in each round. With the default times a round is about 1 s of
    // sweep, a fixed 1 s wait and 1 s with "_Width" at 0.
    std::shared_ptr<engine::Material> m = sr ? sr->material() : nullptr;
    if (m) m->SetFloat("_Width", width);
    for (float elapsed = 0.0f; elapsed <= shiningTime;) {
      elapsed += engine::Time::deltaTime;
      // A shiningTime of 0 would divide by zero, so the sweep then jumps straight to its end
      // value.
      float t = shiningTime > 0.0f ? elapsed / shiningTime : 1.0f;
      if (m) m->SetFloat("_TimeController", engine::Mathf::Clamp01(t));
      co_await engine::NextFrame();
    }
    co_await engine::Seconds(1.0f);
    if (m) m->SetFloat("_Width", 0.0f);
    for (float elapsed = 0.0f; elapsed <= shiningDelayTime;) {
      elapsed += engine::Time::deltaTime;
      co_await engine::NextFrame();
    }
  }
}

void ShowAndAutoHide::SetupInitState() {
  gameObject()->SetActive(true);
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void ShowAndAutoHide::SetupNewSeq(float showDuration, float hideDuration) {
  // Killing comes first because the old sequence's kill callback sets alpha to 0; run later, it
  // would disturb the new one.
  seq.Kill();
  durationShow = showDuration;
  durationHide = hideDuration;
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  engine::Ref<ShowAndAutoHide> self(this);
  auto reset = [self] { if (self) self->SetupInitState(); };
  seq = engine::Sequence::Create();
  seq.AppendCallback(reset);
  seq.Append(UiTween::Fade(_canvasGroup.Get(), 1.0f, durationShow).SetEase(engine::EaseType::OutSine));
  seq.Append(UiTween::Fade(_canvasGroup.Get(), 0.0f, durationHide).SetEase(engine::EaseType::InSine));
  // Without SetAutoKill(false) the finished sequence would be gone and Show could not restart it.
  seq.OnComplete(reset).OnKill(reset).SetAutoKill(false).SetTarget(this);
  seq.Pause();
}

void ShowAndAutoHide::Show() {
  if (!seq.IsActive()) SetupNewSeq(durationShow, durationHide);
  seq.Restart();
}

void ShowAndAutoHide::Show(float showDuration, float hideDuration) {
  // With 0.5 and 0.5 stored, a call with 0.5 and 0.8 builds a new sequence, while 0.5004 and 0.5
  // reuses the old one. The plain Show then restarts whichever is in place.
  if (!seq.IsActive() || std::abs(showDuration - durationShow) > 0.001f || std::abs(hideDuration - durationHide) > 0.001f)
    SetupNewSeq(showDuration, hideDuration);
  Show();
}

void AnimButtonPlayInHome::Build(float speed, engine::Vector2 first) {
  engine::Transform* t = transform();
  // The depth scale is read once and repeated in every step, so only x and y breathe. Four steps
  // of 0.3 s make a breath of 1.2 s.
  float z = t->localScale().z;
  _seq = engine::Sequence::Create();
  for (engine::Vector2 s : {first, engine::Vector2{1, 1}, engine::Vector2{0.99f, 1.01f}, engine::Vector2{1, 1}})
    _seq.Append(engine::Tweens::Scale(t, engine::Vector3{s.x, s.y, z}, speed));
  _seq.SetLoops(-1).SetTarget(this);
}

void AnimButtonPlayInHome::PlayAnimScaleButton(float speed) { Build(speed, {1.015f, 0.99f}); }

void AnimButtonPlayInHome::StopAnimScaleButton() {
  _seq.Kill();
  engine::Transform* t = transform();
  // This tween is not stored in _seq, so KillAnim does not reach it.
  engine::Tweens::Scale(t, engine::Vector3{1, 1, t->localScale().z}, 0.1f).SetTarget(t);
}

void AnimButtonPlayInHome_Opt2::PlayAnimScaleButton(float speed) {
  // Build overwrites _seq, so the running loop has to be stopped while its handle is still held.
  StopAnimScaleButton();
  Build(speed, {1.02f, 0.98f});
}

}  // namespace Vexlo
