/*
 * Animates the driver figure of a car together with the lid, the mouth texture and the popups
 * beside it. DriverFreeBusBehavior leads: ShowDriver opens the lid and then raises and grows the
 * figure, and HideDriver lowers it and closes the lid. The end of the height move calls
 * ChangeDriverStatus, whose listeners switch the push animation and the figure's object.
 * Dispatcher events hide the driver and popups when cars start to move or a main car is released.
 * Running sequences are kept in members so that later calls can kill them, and delayed callbacks
 * hold an engine::Ref that they test before use.
 */
#include "swipeboard/DriverFreeBus.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/EventDispatch.h"
#include "core/Utils.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "ui/UiTweens.h"

namespace Vexlo {

namespace {

using engine::Sequence;
using engine::Vector3;
namespace Tweens = engine::Tweens;

/// The push animation of the driver figure.
constexpr const char* kPushState = "Driver_Push";

/// A kept sequence: the delay, then the tween.
Sequence After(float delay, const engine::Tween& tween) {
  // The delay is part of the sequence, so a completion callback set on the result fires after the
  // delay plus the tween's length.
  Sequence seq = Sequence::Create();
  seq.AppendInterval(delay).Append(tween);
  return seq;
}

/// The lid's local angles, each in [0, 360).
Vector3 Angles(const engine::Transform* t) {
  Vector3 e = t->localEulerAngles();
  for (float* c : {&e.x, &e.y, &e.z}) {
    *c = std::fmod(*c, 360.0f);
    // fmod keeps the sign of its input: -450 becomes -90, and adding 360 gives 270.
    if (*c < 0.0f) *c += 360.0f;
  }
  return e;
}

void SetLocalHeight(engine::Transform* t, float y) {
  Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

/// An endless pulse to the end scale and back twice, repeated back and forth.
Sequence Pulse(engine::Transform* t, float delay, float endScale, float duration) {
  Sequence inner = Sequence::Create();
  // Two yoyo loops make one trip out and back, so a pass ends at the scale it started from. The
  // delay sits inside the repeated part: 0.5 s of delay and a duration of 1 s make each pass 2.5 s
  // long.
  inner.AppendInterval(delay).Append(Tweens::Scale(t, endScale, duration).SetLoops(2, engine::LoopType::Yoyo));
  inner.SetLoops(-1, engine::LoopType::Yoyo);
  return inner;
}

}  // namespace

// True for a yaw within 0.01 degrees of 90, after wrapping, so 450 and -270 also count. The
// opposite heading, 270, does not.
bool IsCarSideways(const engine::Transform* car) {
  float yaw = std::fmod(car->eulerAngles().y, 360.0f);
  if (yaw < 0.0f) yaw += 360.0f;
  return std::fabs(yaw - 90.0f) < 0.01f;
}

void BillboardToCamera(engine::Transform* t, float factor) {
  const engine::Camera* camera = engine::Camera::main();
  const EnvironmentController* env = EnvironmentController::Instance();
  if (camera == nullptr || env == nullptr) return;
  const Vector3 c = camera->transform()->position();
  const Vector3 middle = (env->GetBottomLeftPosition() + env->GetTopRightPosition()) * 0.5f;
  const float toMiddle = Vector3::Distance(c, middle);
  // Scaling in proportion to distance cancels the perspective shrink, so the canvas looks equally
  // large anywhere on the board. With the camera 10 units from the board's middle and 12 from the
  // canvas, a factor of 1 gives a scale of 1.2. The check avoids dividing by zero when the camera
  // sits on the middle.
  if (toMiddle > 0.0f) t->SetLocalScale(Vector3::one() * (factor * Vector3::Distance(c, t->position()) / toMiddle));
  // Looking along the camera's forward, not at the camera's position, keeps canvases parallel to
  // the screen even at its edges.
  t->LookAt(t->position() + camera->transform()->forward());
}

// ---- LoopScale ----

void LoopScale::StartAnim() {
  // The pulse is built once and paused; with auto-kill off it survives being stopped and can be
  // played again. It is rebuilt only when the kept sequence is no longer active.
  if (!seq_.IsActive()) {
    seq_ = Pulse(transform(), _delay, _endScaleValue, _duration);
    seq_.SetAutoKill(false);
    seq_.Pause();
  }
  seq_.Play();
}

void LoopScale::StopAnim() {
  seq_.Rewind();
  // Written after the rewind so that the saved scale has the last word on the transform.
  transform()->SetLocalScale(_initialLocalScale);
}

// ---- PopupDriverFreeBus ----

void PopupDriverFreeBus::OnEnable() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
  // Replaces the timer and ends the idle pulse, so nothing left from an earlier use carries on
  // after the enable.
  ScalePopupDriverFreeBus(0.0f, 0.0f, 0.0f, false);
}

void PopupDriverFreeBus::LateUpdate() { BillboardToCamera(transform(), 1.3f); }

void PopupDriverFreeBus::SetShowPopupDriverFreeBus(bool status, bool withAnim) {
  status ? AnimShowPopup(withAnim) : AnimHidePopup(withAnim);
}

void PopupDriverFreeBus::AnimShowPopup(bool withAnim) {
  FadePopiupDriverFreeBus(0.0f, 1.0f, withAnim ? 0.3f : 0.0f);
  ScalePopupDriverFreeBus(0.0f, 1.0f, 0.0f, withAnim);
}

void PopupDriverFreeBus::AnimHidePopup(bool withAnim) {
  // The fade and the timer share the same delay; an instant hide uses zero for both and so sets
  // the alpha at once.
  const float d = withAnim ? 0.1f : 0.0f;
  FadePopiupDriverFreeBus(d, 0.0f, withAnim ? 0.4f : 0.0f);
  ScalePopupDriverFreeBus(d, 0.0f, 0.0f, false);
}

void PopupDriverFreeBus::FadePopiupDriverFreeBus(float delayStartTime, float endValue, float animDuration) {
  if (!_canvasGroup) return;
  fade_.Kill();
  // With no delay and no duration the alpha is set in this call, without waiting for a sequence to
  // be updated.
  if (delayStartTime <= 0.0f && animDuration <= 0.0f) {
    _canvasGroup->SetAlpha(endValue);
    return;
  }
  fade_ = After(delayStartTime, UiTween::Fade(_canvasGroup.Get(), endValue, animDuration));
}

void PopupDriverFreeBus::ScalePopupDriverFreeBus(float delayStartTime, float, float, bool playIdleAnim) {
  loop_.Kill();
  scale_.Kill();
  engine::Ref<PopupDriverFreeBus> self(this);
  scale_ = Sequence::Create();
  // The sequence holds nothing but an interval and serves as a timer for the bubble check. Killing
  // it above cancels a check that is still waiting, so a hide soon after a show does not bring the
  // bubbles up.
  scale_.AppendInterval(delayStartTime).OnComplete([self, playIdleAnim] {
    if (self && playIdleAnim) self->CheckThenShowBubble();
  });
}

void PopupDriverFreeBus::AnimLoopScalePopup(float startDelayTime, float endvalue, float animDuration) {
  loop_.Kill();
  loop_ = Pulse(transform(), startDelayTime, endvalue, animDuration);
}

void PopupDriverFreeBus::CheckThenShowBubble() {
  // An earlier check may have switched one side off, and either side may be chosen this time.
  for (auto* pulse : {&_bubbleLeftLoopScale, &_bubbleRightLoopScale})
    if (*pulse) (*pulse)->gameObject()->SetActive(true);
  // Handed to the coroutine as a parameter, not a capture: parameters are copied into the
  // coroutine's frame, while captures would be destroyed with the temporary lambda at the first
  // suspension.
  engine::Ref<PopupDriverFreeBus> self(this);
  // The tail's corners are only where they will be drawn after the frame's updates.
  StartRoutine([](engine::Ref<PopupDriverFreeBus> self) -> engine::Routine {
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // The popup may have been destroyed during the two waits.
    if (!self) co_return;
    const engine::RectTransform* right = self->_bubbleRight ? self->_bubbleRight->GetComponent<engine::RectTransform>() : nullptr;
    // The right bubble wins whenever it is wholly in view. The left one is the fallback and is not
    // measured, so it is also used when there is no right bubble.
    const bool rightFits = right != nullptr && Utils::IsFullyVisibleFrom(*right, engine::Camera::main());
    LoopScale* keep = (rightFits ? self->_bubbleRightLoopScale : self->_bubbleLeftLoopScale).Get();
    LoopScale* drop = (rightFits ? self->_bubbleLeftLoopScale : self->_bubbleRightLoopScale).Get();
    if (drop != nullptr) drop->gameObject()->SetActive(false);
    if (keep != nullptr) keep->StartAnim();
  }(self));
}

// ---- PopupCarMoveLeftFETC ----

void PopupCarMoveLeftFETC::Awake() {
  if (_popupTrans) {
    _popupTrans->SetActive(false);
    _popupTrans->transform()->SetLocalScale(Vector3::zero());
  }
  if (_popupCanvasGroup) _popupCanvasGroup->SetAlpha(0.0f);
}

void PopupCarMoveLeftFETC::OnEnable() {
  // The count is read from the game controller when the event arrives, so the payload is ignored.
  EventDispatch::AddEvent(this, [this](const std::any&) {
    const GameController* game = GameController::Instance();
    UpdateMoveLeftDisplay(std::to_string(game != nullptr ? game->moveLeft : 0));
  }, "ReleaseCarInDETC");
  isShowing_ = false;
  engine::Ref<engine::GameObject> popup = _popupTrans;
  AnimPopupScale(0.0f, 0.0f, 0.3f, nullptr);
  // The popup object is switched off only when the fade ends. The callback holds the popup's own
  // reference, so it does not depend on this component still existing.
  AnimPopupFade(0.0f, 0.0f, 0.3f, [popup] {
    if (popup) popup->SetActive(false);
  });
  CanBeShow = true;
}

void PopupCarMoveLeftFETC::OnDisable() {
  EventDispatch::UnRegister(this);
  Kill();
}

void PopupCarMoveLeftFETC::OnDestroy() {
  EventDispatch::UnRegister(this);
  Kill();
}

void PopupCarMoveLeftFETC::Kill() {
  scale_.Kill();
  fade_.Kill();
  // Also stops tweens on the popup's transform that the two members do not hold.
  if (_popupTrans) engine::Scheduler::KillByTarget(_popupTrans->transform());
}

void PopupCarMoveLeftFETC::Show() {
  if (!CanBeShow || isShowing_ || !_popupTrans) return;
  isShowing_ = true;
  // Turned to the camera once per showing, unlike the billboards that turn in LateUpdate.
  if (const engine::Camera* camera = engine::Camera::main())
    _popupTrans->transform()->LookAt(_popupTrans->transform()->position() + camera->transform()->forward());
  _popupTrans->SetActive(true);
  AnimPopupScale(0.3f, 1.0f, 0.5f, nullptr);
  AnimPopupFade(0.3f, 1.0f, 0.3f, nullptr);
}

void PopupCarMoveLeftFETC::Hide() {
  if (!isShowing_) return;
  engine::Ref<engine::GameObject> popup = _popupTrans;
  AnimPopupScale(0.0f, 0.0f, 0.3f, nullptr);
  AnimPopupFade(0.0f, 0.0f, 0.3f, [popup] {
    if (popup) popup->SetActive(false);
  });
}

void PopupCarMoveLeftFETC::UpdateMoveLeftDisplay(const std::string& status) {
  if (_textMoveLeft) _textMoveLeft->SetText(status);
}

void PopupCarMoveLeftFETC::AnimPopupScale(float delayStartTime, float endValue, float animDuration,
                                          std::function<void()> eventAnimComplete) {
  if (!_popupTrans) return;
  scale_.Kill(true);
  scale_ = After(delayStartTime, Tweens::Scale(_popupTrans->transform(), endValue, animDuration));
  if (eventAnimComplete) scale_.OnComplete(std::move(eventAnimComplete));
}

void PopupCarMoveLeftFETC::AnimPopupFade(float delayStartTime, float endValue, float animDuration,
                                         std::function<void()> eventAnimComplete) {
  if (!_popupCanvasGroup) return;
  // Show therefore has to come through here: its new fade replaces the one whose callback switches
  // the popup off.
  fade_.Kill();  // an earlier fade's completion would hide a popup this one shows
  fade_ = After(delayStartTime, UiTween::Fade(_popupCanvasGroup.Get(), endValue, animDuration));
  if (eventAnimComplete) fade_.OnComplete(std::move(eventAnimComplete));
}

// ---- FrameByFrameAnimMaterial ----

std::vector<engine::Vector2> FrameByFrameAnimMaterial::FrameTable(int32_t columns, int32_t rows, bool odd,
                                                                  engine::Vector2 first) {
  std::vector<engine::Vector2> table;
  if (columns <= 0 || rows <= 0) return table;
  // Offsets run along a row and then step down in v. For 4 columns and 2 rows starting at (0,
  // 0.5), the steps are 0.25 and 0.5: the first row is (0, 0.5) to (0.75, 0.5), the second (0, 0)
  // to (0.75, 0).
  const float du = 1.0f / static_cast<float>(columns), dv = 1.0f / static_cast<float>(rows);
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) {
      // An odd sheet leaves its last cell blank, so 4 by 2 yields 7 frames instead of 8.
      if (odd && i == rows - 1 && j == columns - 1) continue;
      table.push_back({first.x + static_cast<float>(j) * du, first.y - static_cast<float>(i) * dv});
    }
  return table;
}

void FrameByFrameAnimMaterial::Awake() {
  if (_meshRendererMounth) {
    const auto& slots = _meshRendererMounth->materials();
    // The mouth is expected in the second material slot; with a single slot material_ stays empty
    // and stepping changes no texture.
    if (slots.size() > 1) material_ = slots[1];
  }
  // Kept so that SetDefaultModum can put the resting mouth back.
  if (material_) firstOffset_ = material_->mainTextureOffset;
  if (_playOnAwake) AnimFarmeByFrameMaterial(1.0f, 2.0f);
}

void FrameByFrameAnimMaterial::SetupFarmeByFarmeUvData() {
  // The table starts from the material's present offset, so this must run while the resting frame
  // is showing; in mid-animation every frame would be shifted.
  _listFrameUvData = FrameTable(_amountCollumUvSprite, _amountRawUvSprite, _isOddSprite,
                                material_ ? material_->mainTextureOffset : engine::Vector2{});
  countdown_ = _durationToChangeFrame;
}

void FrameByFrameAnimMaterial::AnimFarmeByFrameMaterial(float delaytime, float animDuration) {
  if (isAnimPlay_) return;
  isAnimPlay_ = true;
  // At least 1, so an empty table does not divide by zero. With 8 frames, a duration of 1 s gives
  // 0.125 s a frame.
  const size_t frames = std::max<size_t>(_listFrameUvData.size(), 1);
  frameTime_ = countdown_ = animDuration / static_cast<float>(frames);
  delay_.Kill();
  engine::Ref<FrameByFrameAnimMaterial> self(this);
  if (delaytime <= 0.0f) {
    // canStep_ is what lets Update advance; a delayed start sets it from the callback instead.
    canStep_ = true;
    return;
  }
  delay_ = Sequence::Create();
  delay_.AppendInterval(delaytime).AppendCallback([self] {
    if (self) self->canStep_ = true;
  });
}

void FrameByFrameAnimMaterial::Update() {
#ifdef VEXLO_DEV_TOOLS
  // A developer aid for looking at a mouth sheet; never part of a player's build.
  if (engine::Input::GetKeyUp(engine::KeyCode::U)) AnimFarmeByFrameMaterial(1.0f, 2.0f);
#endif
  if (!canStep_ || countdown_ <= 0.0f || _listFrameUvData.empty()) return;
  countdown_ -= engine::Time::deltaTime;
  if (countdown_ > 0.0f) return;
  if (material_) material_->mainTextureOffset = _listFrameUvData[static_cast<size_t>(index_)];
  // The countdown restarts in full and the overshoot is dropped, so one update advances at most
  // one frame, and a frame rate below the sheet's rate slows the mouth down.
  countdown_ = frameTime_;
  index_ = (index_ + 1) % static_cast<int32_t>(_listFrameUvData.size());
}

void FrameByFrameAnimMaterial::StopAnim(float delaytime) {
  // This also cancels a start that is still waiting, which would otherwise set the mouth moving
  // after the stop.
  delay_.Kill();
  if (delaytime <= 0.0f) {
    SetDefaultModum();
    return;
  }
  engine::Ref<FrameByFrameAnimMaterial> self(this);
  delay_ = Sequence::Create();
  delay_.AppendInterval(delaytime).AppendCallback([self] {
    if (self) self->SetDefaultModum();
  });
}

void FrameByFrameAnimMaterial::SetDefaultModum() {
  canStep_ = false;
  countdown_ = _durationToChangeFrame;
  delay_.Kill();
  if (material_) material_->mainTextureOffset = firstOffset_;
  // Clearing the flag is what allows the next AnimFarmeByFrameMaterial call to take effect.
  isAnimPlay_ = false;
}

// ---- DriverFreeBusBehavior ----

int32_t DriverFreeBusBehavior::Add(Listeners& list, std::function<void()> fn) {
  // One counter numbers both listener lists, so an id given out for one list does not occur in the
  // other.
  list.emplace_back(++nextListener_, std::move(fn));
  return nextListener_;
}

void DriverFreeBusBehavior::Remove(Listeners& list, int32_t id) {
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void DriverFreeBusBehavior::Fire(const Listeners& list) {
  const Listeners snapshot = list;  // a listener may remove itself
  // Because of the copy, a listener removed during the round is still called in it, and one added
  // during the round waits for the next.
  for (const auto& [id, fn] : snapshot)
    if (fn) fn();
}

void DriverFreeBusBehavior::Awake() {
  // The lid's resting pose, which Settle restores after every hide.
  if (_carLid) firstLidAngles_ = _carLid->transform()->localEulerAngles();
  if (_driverHeightToHide <= 0.0f && _driverChar) _driverHeightToHide = _driverChar->transform()->position().y;
  AddEventDriverShowDone([this] { HandleAnimDriverPush(true); });
  // The push animation is stopped before the figure's object is switched off.
  AddEventDriverHideDone([this] {
    HandleAnimDriverPush(false);
    if (_driverChar) _driverChar->SetActive(false);
  });
  if (_driverChar) _driverChar->SetActive(false);
  status_ = eFreebusBehaviorStauts::driverDisappear;
}

void DriverFreeBusBehavior::OnEnable() {
  EventDispatch::AddEvent(this, [this](const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // The event reaches every subscribed car, so the name picks out the one that was released.
    const std::string* name = std::any_cast<std::string>(&payload);
    if (name == nullptr || *name != gameObject()->name() || !_popupCarMoveLeft) return;
    // Show refuses while this is false, so the popup stays away until its next OnEnable.
    _popupCarMoveLeft->CanBeShow = false;
    _popupCarMoveLeft->Hide();
  }, "ReleaseMainCarDETC");
  // Subscribed on every enable: a pooled car's last disable dropped its subscriptions.
  EventDispatch::Listen<GameController::EventBeginMoveCarInLevel>(this, [this](const auto&) {
    HideDriver(true);
    ShowBubble(false);
  });
}

void DriverFreeBusBehavior::Settle() {
  // The sequences go first, or a running lid tween would overwrite the resting angles set below.
  for (Sequence* seq : {&move_, &lid_, &scale_}) seq->Kill();
  if (_carLid) {
    engine::Scheduler::KillByTarget(_carLid->transform());
    _carLid->transform()->SetLocalEulerAngles(firstLidAngles_);
  }
  if (_driverChar) engine::Scheduler::KillByTarget(_driverChar->transform());
  ++settles_;
}

void DriverFreeBusBehavior::TearDown() {
  HideDriver(false);
  ShowBubble(false);
  // HideDriver returns early when an animated hide is already under way, so the sequences still
  // running have to be stopped here.
  Settle();
  EventDispatch::UnRegister(this);
}

void DriverFreeBusBehavior::SetDriverApppearBehavior(bool appear, bool withAnim) {
  if (appear) {
    ShowDriver(withAnim);
    return;
  }
  HideDriver(withAnim);
  ShowBubble(false);
}

void DriverFreeBusBehavior::ShowDriver(bool withAnim) {
  if (status_ == eFreebusBehaviorStauts::driverAppear) return;
  // Must come before the opening angle is chosen below, because it may clear driverIsForWard_.
  ChangeDriverDirection();
  // Set before any animation starts, as ChangeDriverStatus reads it to decide which listeners to
  // call.
  status_ = eFreebusBehaviorStauts::driverAppear;
  // The opening changes x alone; y and z are carried over from the lid's present angles.
  const Vector3 lid = _carLid ? Angles(_carLid->transform()) : Vector3{};
  const float open = driverIsForWard_ ? _indexToOpenCarLid : _indexToOpenCarLidMaximum;
  if (_driverChar) _driverChar->SetActive(true);
  if (_animatorDriver) {
    // Puts the animated figure back at its parent's origin, so an offset left by an earlier
    // animation is not added to the rise.
    _animatorDriver->transform()->SetLocalRotation(engine::Quaternion::identity());
    _animatorDriver->transform()->SetLocalPosition(Vector3::zero());
  }
  if (!withAnim) {
    if (_carLid) _carLid->transform()->SetLocalEulerAngles({open, lid.y, lid.z});
    if (_driverChar) {
      SetLocalHeight(_driverChar->transform(), _driverHeightToShow);
      _driverChar->transform()->SetLocalScale(Vector3::one());
    }
    // No height move runs on this path, so the show listeners have to be fired by hand.
    ChangeDriverStatus();
    if (_mountAnimFrameByFrameAnim) _mountAnimFrameByFrameAnim->AnimFarmeByFrameMaterial(0.0f, 1.0f);
    return;
  }
  // The steps overlap: the lid turns from 1 s to 2 s, the figure rises and grows from 1.75 s to
  // 2.75 s, and the mouth starts at 1.8 s. The show listeners fire when the rise ends, at 2.75 s.
  AnimCarLidMove(1.0f, {open, lid.y, lid.z}, 1.0f, nullptr);
  AnimDriverMoverment(1.75f, _driverHeightToShow, 1.0f);
  AnimScaleDriver(1.75f, 1.0f, 1.0f);
  if (_mountAnimFrameByFrameAnim) _mountAnimFrameByFrameAnim->AnimFarmeByFrameMaterial(1.8f, 1.0f);
}

void DriverFreeBusBehavior::HideDriver(bool withAnim) {
  if (status_ == eFreebusBehaviorStauts::driverDisappear) return;
  status_ = eFreebusBehaviorStauts::driverDisappear;
  const Vector3 lid = _carLid ? Angles(_carLid->transform()) : Vector3{};
  if (_mountAnimFrameByFrameAnim) _mountAnimFrameByFrameAnim->StopAnim(0.0f);
  if (withAnim) {
    // The figure sinks from 0.2 s to 0.6 s, and the hide listeners then switch it off just before
    // the lid starts to close at 0.62 s. The lid is shut at 0.82 s, where Settle cuts short a
    // shrink that would run until 1.1 s; the figure is already out of sight by then.
    AnimDriverMoverment(0.2f, _driverHeightToHide, 0.4f);
    AnimScaleDriver(0.45f, 0.0f, 0.65f);
    engine::Ref<DriverFreeBusBehavior> self(this);
    AnimCarLidMove(0.62f, {180.0f, lid.y, lid.z}, 0.2f, [self] {
      if (!self) return;
      if (self->_particleEffectCloseLid) self->_particleEffectCloseLid->Play();
      self->Settle();
    });
    return;
  }
  if (_carLid) _carLid->transform()->SetLocalEulerAngles({180.0f, lid.y, lid.z});
  // Stops the running tweens before the height and scale are written, or they would move the
  // figure again.
  Settle();
  if (_driverChar) SetLocalHeight(_driverChar->transform(), _driverHeightToHide);
  ChangeDriverStatus();
  if (_driverChar) _driverChar->transform()->SetLocalScale(Vector3::zero());
}

void DriverFreeBusBehavior::ShowBubble(bool b) {
  PopupDriverFreeBus* bubble = _uiPopupDriver.Get();
  if (bubble == nullptr) return;
  if (b) {
    bubble->FadePopiupDriverFreeBus(0.0f, 1.0f, 0.3f);
    bubble->ScalePopupDriverFreeBus(0.0f, 1.0f, 0.0f, true);
  } else {
    // The same delays and lengths as an animated AnimHidePopup; the second call also ends the idle
    // pulse.
    bubble->FadePopiupDriverFreeBus(0.1f, 0.0f, 0.4f);
    bubble->ScalePopupDriverFreeBus(0.1f, 0.0f, 0.0f, false);
  }
}

int32_t DriverFreeBusBehavior::SkinDriverGenarate(engine::Rng& rng) {
  const int32_t index = rng.Range(0, static_cast<int32_t>(_materialsDriverSkin.size()));
  SetSkinForDriver(index);
  // The index is returned even when SetSkinForDriver refuses it, for instance because there is no
  // skin renderer.
  return index;
}

void DriverFreeBusBehavior::SetSkinForDriver(int32_t skinIndex) {
  if (!_driverSkin || skinIndex < 0 || skinIndex >= static_cast<int32_t>(_materialsDriverSkin.size())) return;
  // The renderer gets a newly made material, not the list's own element.
  _driverSkin->SetSharedMaterial(std::make_shared<engine::Material>(_materialsDriverSkin[static_cast<size_t>(skinIndex)]));
}

void DriverFreeBusBehavior::HandleAnimDriverPush(bool isPlay) {
  if (!_animatorDriver) return;
  _animatorDriver->SetEnabled(isPlay);
  if (isPlay) _animatorDriver->Play(kPushState, 0, _indexRandomDriverAnim);
}

// Affects only a car with a yaw of 90: it selects the other lid opening angle and turns the figure
// to its parent's heading.
void DriverFreeBusBehavior::ChangeDriverDirection() {
  if (!IsCarSideways(transform())) return;
  driverIsForWard_ = false;
  if (_driverChar) _driverChar->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void DriverFreeBusBehavior::ChangeDriverStatus() {
  // The present status picks the list, not the call that began the move, so status_ must be up to
  // date before a move can end.
  Fire(status_ == eFreebusBehaviorStauts::driverDisappear ? hideDone_ : showDone_);
}

void DriverFreeBusBehavior::AnimDriverMoverment(float delayStartTime, float weightToMove, float animDuration) {
  if (!_driverChar) return;
  if (move_.IsPlaying()) {
    // This kill goes by transform, which the scale tween shares; callers therefore start
    // AnimScaleDriver after this method.
    engine::Scheduler::KillByTarget(_driverChar->transform());
    move_.Kill();
  }
  engine::Ref<DriverFreeBusBehavior> self(this);
  move_ = After(delayStartTime, Tweens::LocalMoveY(_driverChar->transform(), weightToMove, animDuration)
                                    .SetEase(engine::EaseType::InBack));
  // The end of the height move, not that of the lid or the scale, announces that the driver is
  // shown or hidden.
  move_.OnComplete([self] {
    if (self) self->ChangeDriverStatus();
  });
}

void DriverFreeBusBehavior::AnimCarLidMove(float delayStartTime, Vector3 angles, float animDuration,
                                           std::function<void()> done) {
  // Without a lid the method leaves before done is attached, so done is not called.
  if (!_carLid) return;
  lid_.Kill();
  lid_ = After(delayStartTime, Tweens::LocalRotate(_carLid->transform(), angles, animDuration));
  if (done) lid_.OnComplete(std::move(done));
}

void DriverFreeBusBehavior::AnimScaleDriver(float delayStartTime, float endValue, float animDuration) {
  if (!_driverChar) return;
  scale_.Kill(true);
  // Uses its own sequence beside move_, since height and scale have different delays and lengths
  // during a hide.
  scale_ = After(delayStartTime, Tweens::Scale(_driverChar->transform(), endValue, animDuration));
}

}  // namespace Vexlo
