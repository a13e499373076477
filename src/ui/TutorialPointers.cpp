/*
 * Drives the tutorial hands and typed bubbles through tweens, sequences and one coroutine. The
 * swipe hand starts one tween per phase and waits out that phase, while the tap hand pairs an
 * endless scale tween with a repeating sequence for its ring. Tweens run on after the call that
 * made them, so the callbacks built here hold engine::Ref handles and test them before use.
 * Restarting an animation first kills what is still running on the same object, or two tweens
 * would write the same value. TutorialPointer::Build names the child objects that Reveal and
 * Retype later look up, so those names must stay in step.
 */
#include "ui/TutorialPointers.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "swipeboard/MovableController.h"
#include "ui/UiTweens.h"

namespace Vexlo {

// ---- pointer hand ----

void TutorialHand::Show(bool isShow) { gameObject()->SetActive(isShow); }

// The getter reads the live colour, so a fade starts from whatever alpha the image has at that
// moment. Only alpha differs in the target, but the whole colour is written on each step. Without
// an image the result is an empty tween, which Hide tests for.
engine::Tween TutorialHand::FadeImage(float alpha, float duration) {
  engine::SpriteRenderer* image = pointerImage.Get();
  if (image == nullptr) return {};
  engine::Ref<engine::SpriteRenderer> ref(image);
  engine::Color to = image->color;
  to.a = alpha;
  return engine::Tweens::To<engine::Color>(
             [ref] { return ref ? ref->color : engine::Color::clear(); },
             [ref](engine::Color c) {
               if (ref) ref->color = c;
             },
             to, duration)
      .SetTarget(image);
}

// Without an image there is no fade that could complete, so onComplete runs at once and a caller
// waiting on it still proceeds. The swipe loop is left alone here; Stop is what ends it.
void TutorialHand::Hide(std::function<void()> onComplete) {
  engine::Tween fade = FadeImage(0.0f, kHideSeconds);
  if (!onComplete) return;
  if (!fade) {
    onComplete();
    return;
  }
  fade.OnComplete(std::move(onComplete));
}

// Left and Right compare x, Top and Down compare z, because the board lies flat in the x-z plane.
// With front.x = 2 and back.x = 5, Left gives front (5 < 2 is false) and Right gives back. The
// comparisons are strict, which is why a tie falls to front.
engine::Vector3 TutorialHand::EndPoint(engine::Vector3 front, engine::Vector3 back, TutorialInfo::SwipeDirection direction) {
  using Dir = TutorialInfo::SwipeDirection;
  switch (direction) {
    case Dir::Left: return back.x < front.x ? back : front;
    case Dir::Right: return back.x > front.x ? back : front;
    case Dir::Top: return back.z > front.z ? back : front;
    case Dir::Down: return back.z < front.z ? back : front;
  }
  return front;
}

void TutorialHand::PlayAction(MovableController* car, TutorialInfo::SwipeDirection direction) {
  // The routine outlives this call, so it gets a Ref to the car instead of the bare pointer. Only
  // the latest handle is kept, so Stop ends the loop that was started last.
  _playAction = StartRoutine(PlayActionIE(engine::Ref<MovableController>(car), direction));
}

// Both ends of the path are read once, after the first frame, and the loop never looks at the car
// again. A car that moves later is therefore not followed until PlayAction is called anew.
engine::Routine TutorialHand::PlayActionIE(engine::Ref<MovableController> car, TutorialInfo::SwipeDirection direction) {
  co_await engine::NextFrame();
  // The car may have been destroyed during the frame just waited, so it is tested before its
  // bounds are read.
  if (!car) co_return;
  const engine::Vector3 lift(0, kPathLift, 0);
  const engine::Vector3 start = car->ColliderBounds().center;
  const engine::Vector3 end = EndPoint(car->ForwardPosition() + lift, car->BackPosition() + lift, direction);
  // The reset to the start moves the sprite's parent, while the slide moves this component's own
  // transform. In the registered template both are the root object, so each reset undoes the
  // previous slide.
  engine::Transform* parent = pointerImage && pointerImage->transform()->parent() ? pointerImage->transform()->parent()
                                                                                  : transform();
  while (true) {
    // Alpha goes to 0 before the jump back to the start, so the hand is not seen leaping across
    // the board. This matters on the first pass too, when the image may still be visible.
    if (engine::SpriteRenderer* image = pointerImage.Get()) image->color.a = 0.0f;
    parent->SetPosition(start);
    co_await engine::Seconds(kRestSeconds);
    pointerCase = FadeImage(1.0f, kFadeInSeconds).SetEase(engine::EaseType::InCirc);
    // Each wait uses the same constant as the tween started just before it, so a phase ends before
    // the next begins. Changing one without the other would make the slide overlap a fade.
    co_await engine::Seconds(kFadeInSeconds);
    pointerCase = engine::Tweens::Move(transform(), end, kSlideSeconds).SetEase(engine::EaseType::OutQuad).SetTarget(this);
    co_await engine::Seconds(kSlideSeconds);
    pointerCase = FadeImage(0.0f, kFadeOutSeconds).SetEase(engine::EaseType::OutQuad);
    co_await engine::Seconds(kFadeOutSeconds);
  }
}

void TutorialHand::Stop() {
  // The phase tween runs independently of the routine, so stopping the routine alone would let the
  // current slide or fade play to its end. The image keeps whatever alpha it had reached.
  pointerCase.Kill();
  if (_playAction.IsRunning()) engine::Routines::Stop(_playAction);
}

// The object itself survives: only its routines end and its image is blanked. The tween in
// pointerCase is not touched here.
void TutorialHand::Destroy() {
  StopAllRoutines();
  if (engine::SpriteRenderer* image = pointerImage.Get()) image->color = {1, 1, 1, 0};
}

void TutorialHand::StopAndDestroy() {
  // Stop comes first because a fade still running would write its own colour over the transparent
  // white set by Destroy.
  Stop();
  Destroy();
}

void TutorialHand::RegisterTemplate() {
  engine::RegisterTemplate(kTemplateName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(kTemplateName);
    if (parent) root->transform()->SetParent(parent);
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    pointer->transform()->SetParent(root->transform());
    // Lying flat over the board, facing the top-down gameplay camera.
    pointer->transform()->SetLocalEulerAngles({90, 0, 0});
    pointer->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* sprite = pointer->AddComponent<engine::SpriteRenderer>();
    sprite->sprite.name = "TutorialHand";
    // Alpha 0 keeps a new hand unseen until PlayActionIE fades it in.
    sprite->color = {1, 1, 1, 0};
    root->AddComponent<TutorialHand>()->pointerImage = sprite;
    return root;
  });
}

// ---- tap hand ----

void TutorialHandTouch::Awake() { EnsureInit(); }

// Runs its body once, from whichever of Awake, PlayAnim or SetViewPortPoint comes first. The
// scales must be captured before any animation alters them; a second capture in mid-pulse would
// make the enlarged size the new base.
void TutorialHandTouch::EnsureInit() {
  if (_initialised) return;
  _initialised = true;
  if (_hand) _initHandScale = _hand->localScale();
  if (_decor) {
    _initDecorScale = _decor->localScale();
    // A group that is already wired, as Dress does, is kept; next comes one already on the ring,
    // and only then is a new one added.
    if (!_imgDecor) {
      _imgDecor = _decor->gameObject()->GetComponent<engine::CanvasGroup>();
      if (!_imgDecor) _imgDecor = _decor->gameObject()->AddComponent<engine::CanvasGroup>();
    }
  }
  if (!_rectTransform) _rectTransform = engine::RectOf(gameObject());
}

void TutorialHandTouch::PlayAnim() {
  EnsureInit();
  // Clears the old tweens so that repeated calls do not stack loops. A kill can leave the hand in
  // mid-pulse, hence the scale reset below.
  StopAnim();
  if (engine::Transform* hand = _hand.Get()) {
    hand->SetLocalScale(_initHandScale);
    // Each yoyo leg takes 0.5 s, so from a scale of 1 the hand grows to 1.25 and is back at 1
    // after a full second.
    engine::Tweens::Scale(hand, _initHandScale * kHandPulseScale, kHandPulseSeconds)
        .SetEase(engine::EaseType::OutCirc)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(hand);
  }
  // At scale zero the ring stays invisible until its first flash. The interval precedes the
  // callback in the sequence, so that flash comes one second after the start.
  if (engine::Transform* ring = _decor.Get()) ring->SetLocalScale(engine::Vector3::zero());
  engine::Ref<TutorialHandTouch> self(this);
  _sequenceDecor = engine::Sequence::Create();
  _sequenceDecor.AppendInterval(kRingPeriod).AppendCallback([self] {
    if (self) self->PulseRing();
  });
  _sequenceDecor.SetLoops(-1);
  _sequenceDecor.SetTarget(this);
}

// One flash: the ring grows from zero to twice its initial scale while fading in for 0.25 s, then
// fades out for 0.25 s. It is over after 0.5 s, half the ring period, so flashes do not overlap.
// The ring stays large but transparent until the next call resets it.
void TutorialHandTouch::PulseRing() {
  engine::Transform* ring = _decor.Get();
  engine::CanvasGroup* group = _imgDecor.Get();
  if (ring == nullptr || group == nullptr) return;
  ring->SetLocalScale(engine::Vector3::zero());
  group->SetAlpha(0.0f);
  UiTween::Fade(group, 1.0f, kRingStepSeconds).SetEase(engine::EaseType::OutCirc);
  engine::Ref<engine::CanvasGroup> ringGroup(group);
  engine::Tweens::Scale(ring, _initDecorScale * kRingScale, kRingStepSeconds)
      .SetEase(engine::EaseType::OutCirc)
      .SetTarget(ring)
      .OnComplete([ringGroup] {
        if (ringGroup) UiTween::Fade(ringGroup.Get(), 0.0f, kRingStepSeconds).SetEase(engine::EaseType::OutCirc);
      });
}

// The hand, the ring's transform and the ring's canvas group are animated separately, so each
// needs its own kill. The sequence must go as well, or it would start new flashes.
void TutorialHandTouch::StopAnim() {
  if (_hand) engine::Scheduler::KillByTarget(_hand.Get());
  if (_decor) engine::Scheduler::KillByTarget(_decor.Get());
  if (_imgDecor) engine::Scheduler::KillByTarget(_imgDecor.Get());
  _sequenceDecor.Kill();
}

void TutorialHandTouch::SetVisibleByTag(int tag, bool isVisible) {
  if (tag == Tag) gameObject()->SetActive(isVisible);
}

void TutorialHandTouch::SetViewPortPoint(engine::Vector3 localPos) {
  EnsureInit();
  if (_rectTransform) _rectTransform->SetAnchoredPosition({localPos.x, localPos.y});
}

void TutorialHandTouch::Dress(engine::GameObject* root, TutorialHandTouch& touch) {
  engine::RectOf(root)->SetSizeDelta({160, 160});
  engine::GameObject* ring = engine::CreateUi("Ring", root->transform());
  engine::RectOf(ring)->SetSizeDelta({160, 160});
  auto* ringImage = ring->AddComponent<engine::Image>();
  ringImage->SetSprite("TutorialRing");
  ringImage->SetColor({1.0f, 0.93f, 0.45f, 1.0f});
  // Raycasts are off for the ring and the hand so that a tap reaches the control they point at.
  ringImage->SetRaycastTarget(false);
  engine::GameObject* hand = engine::CreateUi("Hand", root->transform());
  engine::RectTransform* handRect = engine::RectOf(hand);
  handRect->SetSizeDelta({140, 160});
  // The fingertip sits on the target; the hand hangs below and to the right.
  handRect->SetPivot({0.2f, 0.9f});
  auto* handImage = hand->AddComponent<engine::Image>();
  handImage->SetSprite("TutorialHandTap");
  handImage->SetRaycastTarget(false);
  touch._hand = hand->transform();
  touch._decor = ring->transform();
  touch._imgDecor = ring->AddComponent<engine::CanvasGroup>();
  touch._rectTransform = engine::RectOf(root);
}

// ---- bubbles ----

void TutorialContent::Show(const std::string& content, float duration) {
  gameObject()->SetActive(true);
  engine::Text* label = _txtMessage.Get();
  if (label == nullptr) return;
  // Typing still in progress is ended first, or two tweens would write to the same label. Emptying
  // the text then makes the new message start from nothing, since the getter reads the label's
  // current text.
  engine::Scheduler::KillByTarget(label);
  label->SetText("");
  engine::Ref<engine::Text> ref(label);
  engine::Tweens::Text([ref] { return ref ? ref->text() : std::string(); },
                       [ref](const std::string& t) {
                         if (ref) ref->SetText(t);
                       },
                       content, duration, true)
      .SetEase(engine::EaseType::OutSine)
      .SetTarget(label);
}

TutorialContent* TutorialContent::Build(engine::GameObject* root) {
  auto* bubble = root->AddComponent<engine::Image>();
  bubble->SetSprite("TutorialBubble");
  bubble->SetColor({1, 1, 1, 0.95f});
  bubble->SetRaycastTarget(false);
  engine::GameObject* label = engine::CreateUi("Text", root->transform());
  engine::RectTransform* rect = engine::RectOf(label);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors stretched to the corners, the size delta is a margin: a 640 x 180 bubble
  // leaves the label 600 x 156.
  rect->SetSizeDelta({-40, -24});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(44);
  text->SetColor({0.16f, 0.18f, 0.27f, 1});
  text->SetRichText(true);
  text->SetRaycastTarget(false);
  auto* content = root->AddComponent<TutorialContent>();
  content->_txtMessage = text;
  return content;
}

// ---- pointer at a control ----

namespace {

engine::GameObject* PointerPart(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                engine::Vector2 size) {
  engine::GameObject* part = engine::CreateUi(name, parent);
  engine::RectOf(part)->SetSizeDelta(size);
  engine::RectOf(part)->SetAnchoredPosition(pos);
  return part;
}

// Gives nullptr both when the child is missing and when it has no canvas group; Reveal then skips
// that part.
engine::CanvasGroup* GroupOf(engine::Transform* root, const char* name) {
  engine::Transform* part = root->Find(name);
  return part != nullptr ? part->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

engine::GameObject* TutorialPointer::Build(const std::string& name, engine::Transform* parent, engine::Vector2 target,
                                           engine::Vector2 bubble) {
  engine::GameObject* pointer = engine::CreateStretchedUi(name, parent);
  auto* mask = PointerPart("TutorialMask", pointer->transform(), target, {260, 260})->AddComponent<engine::Image>();
  mask->SetSprite("TutorialMask");
  mask->SetColor({0, 0, 0, 0.75f});
  mask->SetRaycastTarget(false);
  // The hand is offset from the control: a target at (100, 200) puts it at (160, 110).
  engine::GameObject* hand = PointerPart("Hand", pointer->transform(), {target.x + 60, target.y - 90}, {120, 120});
  hand->AddComponent<engine::Image>()->SetSprite("TutorialHand");
  hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
  hand->AddComponent<engine::CanvasGroup>();
  engine::GameObject* panel = PointerPart("MessagePanel", pointer->transform(), bubble, {640, 180});
  TutorialContent::Build(panel);
  // Reveal and GroupOf rely on this group and the one on the hand for fading. The mask needs none,
  // as only its scale is animated.
  panel->AddComponent<engine::CanvasGroup>();
  pointer->SetActive(false);
  return pointer;
}

// With a mask, it closes from 0.2 s to 0.6 s, the bubble appears at 0.6 s and the hand at 1.1 s,
// just as the typing ends. Without a mask the later steps come 0.4 s sooner. A null pointer yields
// an empty sequence.
engine::Sequence TutorialPointer::Reveal(engine::GameObject* pointer, float maskScale, const std::string& message) {
  engine::Sequence seq = engine::Sequence::Create();
  if (pointer == nullptr) return seq;
  engine::Transform* root = pointer->transform();
  engine::Transform* mask = root->Find("TutorialMask");
  engine::CanvasGroup* hand = GroupOf(root, "Hand");
  engine::CanvasGroup* panel = GroupOf(root, "MessagePanel");
  TutorialContent* bubble = panel != nullptr ? panel->gameObject()->GetComponent<TutorialContent>() : nullptr;
  if (mask != nullptr) mask->SetLocalScale(engine::Vector3{maskScale, maskScale, maskScale});
  // The parts are hidden before the root is switched on, so nothing left from an earlier reveal
  // shows through.
  for (engine::CanvasGroup* g : {hand, panel})
    if (g != nullptr) {
      g->SetAlpha(0.0f);
      g->gameObject()->SetActive(false);
    }
  pointer->SetActive(true);
  seq.AppendInterval(0.2f);
  if (mask != nullptr) seq.Append(engine::Tweens::Scale(mask, 1.0f, 0.4f).SetEase(engine::EaseType::OutCirc));
  engine::Ref<engine::CanvasGroup> panelRef(panel), handRef(hand);
  engine::Ref<TutorialContent> bubbleRef(bubble);
  seq.AppendCallback([panelRef, bubbleRef, message] {
    if (!panelRef) return;
    panelRef->gameObject()->SetActive(true);
    UiTween::Fade(panelRef.Get(), 1.0f, 0.25f).SetEase(engine::EaseType::InSine);
    if (bubbleRef) bubbleRef->Show(message, 0.5f);
  });
  seq.AppendInterval(0.5f);
  seq.AppendCallback([handRef] {
    if (!handRef) return;
    handRef->gameObject()->SetActive(true);
    UiTween::Fade(handRef.Get(), 1.0f, 0.25f).SetEase(engine::EaseType::InSine);
  });
  return seq;
}

// Only the text changes; the panel's alpha stays as it is. A missing pointer, panel or bubble
// makes the call do nothing.
void TutorialPointer::Retype(engine::GameObject* pointer, const std::string& content, float duration) {
  engine::Transform* panel = pointer != nullptr ? pointer->transform()->Find("MessagePanel") : nullptr;
  if (TutorialContent* bubble = panel != nullptr ? panel->gameObject()->GetComponent<TutorialContent>() : nullptr)
    bubble->Show(content, duration);
}

// ---- tutorial dialog ----

void TutorialDialog::Show() { Init(); }

void TutorialDialog::Hide() {
  if (!IsShowed()) return;
  seqHide = engine::Sequence::Create();
  if (msgCanvasGroup) seqHide.Append(UiTween::Fade(msgCanvasGroup.Get(), 0.0f, kHideSeconds));
  seqHide.SetTarget(this);
  // The base's hide runs in this same call and does not wait for the fade queued above.
  UIDialogBase::Hide();
}

void TutorialDialog::ShowMessage(const std::string& message, int idx) {
  // Both sequences are killed and their handles cleared first, so a fade from an earlier Hide
  // cannot go on dimming the new message. With an invalid idx every bubble stays off, but the
  // dialog is still shown.
  seqShow.Kill();
  seqHide.Kill();
  seqShow = {};
  seqHide = {};
  HideAllContent();
  if (TutorialContent* bubble = GetTutContent(idx)) bubble->Show(message, kTypeSeconds);
  Show();
}

void TutorialDialog::HideAllContent() {
  for (auto& bubble : _listTutorialContent)
    if (bubble) bubble->gameObject()->SetActive(false);
}

TutorialContent* TutorialDialog::GetTutContent(int idx) const {
  // Negative values are rejected before the conversion to size_t, which would turn -1 into a huge
  // index.
  if (idx < 0 || idx >= static_cast<int>(_listTutorialContent.size())) return nullptr;
  return _listTutorialContent[static_cast<size_t>(idx)].Get();
}

engine::RectTransform* TutorialDialog::GetRectTransformBubble(int idx) const {
  TutorialContent* bubble = GetTutContent(idx);
  return bubble ? engine::RectOf(bubble->gameObject()) : nullptr;
}

// ---- nested cut-out ----

std::shared_ptr<engine::Material> NestedCutoutMaskUI::MaterialForRendering() const {
  // Works on a copy so that the stencil settings do not spread to other images sharing the
  // material. Each call makes a new one.
  auto copy = material() ? std::make_shared<engine::Material>(*material()) : std::make_shared<engine::Material>("UIDefault");
  copy->SetFloat("_StencilComp", 3.0f);
  copy->SetFloat("_Stencil", 5.0f);
  return copy;
}

}  // namespace Vexlo
