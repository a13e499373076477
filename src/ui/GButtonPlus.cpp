/*
 * Changes a button's look while it is held and undoes the change on release, then hands both
 * events to the state nodes below it. Start has to run before the first press, because it records
 * the resting position and the colour lists that the handlers work from. Running tweens are killed
 * by target before new ones start, so a quick release wins over a press fade that is still under
 * way.
 */
#include "ui/GButtonPlus.h"

#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "ui/UiEffects.h"
#include "ui/UiTweens.h"

namespace Vexlo {

void NodeButtonImageState::Awake() {
  if (!_image) _image = GetComponent<engine::Image>();
  // Applies the released look at once, so the picture does not depend on how the scene was saved.
  OnPointerUp();
}
void NodeButtonImageState::OnPointerUp() {
  if (_image) _image->SetSprite(_normal);
}
void NodeButtonImageState::OnPointerDown() {
  if (_image) _image->SetSprite(_hover);
}

void NodeButtonPosState::Awake() {
  if (!_node) _node = engine::RectOf(gameObject());
  OnPointerUp();
}
void NodeButtonPosState::OnPointerUp() {
  if (_node) _node->SetAnchoredPosition(_normal);
}
void NodeButtonPosState::OnPointerDown() {
  if (_node) _node->SetAnchoredPosition(_hover);
}

void GButtonPlus::Start() {
  if (graphic) {
    _originPos = graphic->anchoredPosition();
    if (isColorTint) InitTintGraphics();
  }
  _button = GetComponent<engine::Button>();
  _nodesStates.clear();
  for (NodeButtonState* node : gameObject()->GetComponentsInChildren<NodeButtonState>(true)) _nodesStates.emplace_back(node);
}

void GButtonPlus::InitTintGraphics() {
  if (maskableGraphics.empty())
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) maskableGraphics.emplace_back(g);
  maskableGraphicsOriginColor.clear();
  maskableGraphicsHoverColor.clear();
  for (auto& g : maskableGraphics) {
    // The colour lists are matched to the graphics by index, so an empty reference still gets a
    // white entry to keep the positions aligned.
    engine::Color c = g ? g->color() : engine::Color::white();
    maskableGraphicsOriginColor.push_back(c);
    // A channel of 0.5 becomes 0.3; alpha is kept, so the pressed face is darker but no more
    // transparent.
    maskableGraphicsHoverColor.push_back({c.r * kPressedBrightness, c.g * kPressedBrightness, c.b * kPressedBrightness, c.a});
  }
}

void GButtonPlus::OnPointerDown(engine::PointerEventData&) {
  _isPointerDown = true;
  if (!Interactable()) {
    if (canPlaySoundInActive) GameAudioController::PlayButtonAudio();
    return;
  }
  // Counted from the stored origin, not the current position, so repeated presses do not add up:
  // an origin y of 100 gives 78 with the default offset.
  if (isShadowLike && graphic) graphic->SetAnchoredPosition(_originPos + engine::Vector2{0.0f, -yOffset});
  if (canPlaySoundActive) GameAudioController::PlayButtonAudio();
  if (canVibrate) GameAudioController::VibrateShort();
  DoColorTint(true, false);
  DoScale(true);
  for (auto& node : _nodesStates)
    if (node) node->OnPointerDown();
}

void GButtonPlus::OnPointerUp(engine::PointerEventData&) {
  _isPointerDown = false;
  if (!Interactable()) return;
  if (isShadowLike && graphic) graphic->SetAnchoredPosition(_originPos);
  DoColorTint(false, false);
  DoScale(false);
  for (auto& node : _nodesStates)
    if (node) node->OnPointerUp();
}

void GButtonPlus::DoColorTint(bool animIn, bool skipAnim) {
  if (!isColorTint || maskableGraphics.empty()) return;
  const auto& colors = animIn ? maskableGraphicsHoverColor : maskableGraphicsOriginColor;
  for (size_t i = 0; i < maskableGraphics.size() && i < colors.size(); ++i) {
    engine::Graphic* g = maskableGraphics[i].Get();
    if (g == nullptr) continue;
    engine::Scheduler::KillByTarget(g);
    if (skipAnim) g->SetColor(colors[i]);
    else UiTween::Color(g, colors[i], kFadeTime);
  }
}

void GButtonPlus::DoScale(bool animIn) {
  if (!isScale || !graphic) return;
  engine::Scheduler::KillByTarget(graphic.Get());
  engine::Tweens::Scale(graphic.Get(), animIn ? 0.95f : 1.0f, kFadeTime).SetTarget(graphic.Get());
}

void GButton::Start() {
  if (graphic) _originPos = graphic->anchoredPosition();
  _button = GetComponent<engine::Button>();
}

void GButton::OnPointerDown(engine::PointerEventData&) {
  if (AnimButtonPlayInHome) AnimButtonPlayInHome->KillAnim();
  if (!canInnerBounce || !graphic) return;
  // The reference is the button's own scale, which the release then gives to the face.
  _curScale = transform()->localScale();
  graphic->SetLocalScale({_curScale.x * 0.92f, _curScale.y * 0.92f, graphic->localScale().z});
}

void GButton::OnPointerUp(engine::PointerEventData&) {
  if (canInnerBounce && graphic) graphic->SetLocalScale(_curScale);
  // Tested after the face has its scale back, so a button disabled during the press does not stay
  // shrunk.
  if (!_button || !_button->IsInteractable() || !_button->enabled() || !AnimButtonPlayInHome) return;
  // The delayed call holds its own reference and tests it, as the pulse may be gone 0.3 s later.
  engine::Ref<Vexlo::AnimButtonPlayInHome> pulse = AnimButtonPlayInHome;
  engine::DelayedCall(0.3f, [pulse] { if (pulse) pulse->PlayAnimScaleButton(0.3f); }, false);
}

}  // namespace Vexlo
