/*
 * Manages a set of alternative child states picked by ID, along with small image, text and scroll
 * helpers. The list of states is gathered from the object's direct children, and showing, hiding
 * and lookup all work on that list. Setup therefore has to run before the other calls can find
 * anything, and children added by hand need another UpdateListState.
 */
#include "ui/UIComponentMultiState.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "ui/UiTweens.h"

namespace Vexlo {

void UIComponentState::PlayAnimShow() {
  if (_canvasGroup) UiTween::Fade(_canvasGroup.Get(), 1.0f, 0.5f);
}

void UIComponentState::PlayAnimHide() {
  if (_canvasGroup) UiTween::Fade(_canvasGroup.Get(), 0.0f, 0.5f);
}

void UIComponentMultiState::Setup() {
  UpdateListState();
  engine::Ref<UIComponentMultiState> self(this);
  for (auto& state : _states) {
    // The state's own handler is kept and called first. The listener is looked up at click time,
    // so it may be assigned after Setup. Each Setup wraps the handlers again, so run it once per
    // set of states, or one click is reported several times.
    auto previous = state->EventOnClick;
    state->EventOnClick = [previous, self](const std::string& id) {
      if (previous) previous(id);
      if (self && self->EventListenOnClickState) self->EventListenOnClickState(id);
    };
  }
}

void UIComponentMultiState::UpdateListState() {
  _states.clear();
  for (auto& child : gameObject()->children())
    if (auto* state = child->GetComponent<UIComponentState>()) _states.emplace_back(state);
}

void UIComponentMultiState::ShowStateForID(const std::string& id) {
  for (auto& state : _states)
    if (state) state->SetVisibility(state->ID() == id);
}

void UIComponentMultiState::HideStateForID(const std::string& id) {
  for (auto& state : _states)
    if (state && state->ID() == id) state->Hide();
}

UIComponentState* UIComponentMultiState::GetUI(const std::string& id) const {
  for (auto& state : _states)
    if (state && state->ID() == id) return state.Get();
  return nullptr;
}

UIComponentState* UIComponentMultiState::CurrentStateShowed() const {
  for (auto& state : _states)
    if (state && state->gameObject()->activeSelf()) return state.Get();
  return nullptr;
}

// Squashes the object until 0.2318 s, then springs it back until 1.159 s. The states are swapped
// at 0.3477 s, early in the spring, and onCompleted runs at that swap, not at the end. An unknown
// fromID returns an empty sequence and onCompleted is not called.
engine::Sequence UIComponentMultiState::PlayAnimChangeState(const std::string& fromID, const std::string& toID,
                                                            std::function<void()> onCompleted) {
  if (GetUI(fromID) == nullptr) return {};
  HideStateForID(toID);
  engine::Transform* t = transform();
  engine::Ref<UIComponentMultiState> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  engine::Vector3 s = t->localScale();
  seq.Append(engine::Tweens::Scale(t, engine::Vector3{1.1f, 0.5f, s.z}, 0.2318f).SetEase(engine::EaseType::Linear));
  seq.AppendCallback([self] {
    if (!self || !self->_particleEffect) return;
    engine::Ref<engine::ParticleSystem> fx = self->_particleEffect;
    // The effect starts about 0.33 s in, just ahead of the swap.
    engine::DelayedCall(0.1f, [fx] { if (fx) fx->Play(); }, true);
  });
  seq.Append(engine::Tweens::Scale(t, engine::Vector3::one(), 0.9272f).SetEase(engine::EaseType::OutElastic));
  seq.InsertCallback(0.3477f, [self, fromID, toID, onCompleted] {
    if (!self) return;
    self->HideStateForID(fromID);
    for (auto& state : self->_states)
      if (state && state->ID() == toID) state->Show();
    if (onCompleted) onCompleted();
  });
  seq.SetTarget(this);
  return seq;
}

void UIComponentMultiState::TrySetInteractableUiComponent(bool status) {
  for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>(true)) b->SetInteractable(status);
}

void UIComponentMultiState::GenerateNewState() {
  // The flag blocks a nested call made while a state is being added.
  if (_isGenState) return;
  _isGenState = true;
  engine::GameObject* child = engine::CreateUi("NewState", transform());
  child->transform()->SetLocalPosition(engine::Vector3::zero());
  child->transform()->SetLocalRotation(engine::Quaternion::identity());
  child->AddComponent<UIComponentState>();
  UpdateListState();
  _isGenState = false;
}

void ImageRandom::OnEnable() {
  if (!_image) _image = GetComponent<engine::Image>();
  if (_sprites.empty() || !_image) return;
  // The result is used directly as an index, so the upper bound has to be exclusive: three sprites
  // need 0 to 2.
  int32_t i = engine::Random::Range(0, static_cast<int32_t>(_sprites.size()));
  _image->SetSprite(_sprites[static_cast<size_t>(i)]);
  _image->SetNativeSize();
}

void ImageHolder::SetSprite(const std::string& sprite) {
  if (_imageIcon) _imageIcon->SetSprite(sprite);
  SetActive(true);
}

void TextHolder::ShowText(const std::string& text) {
  if (_textHolder) _textHolder->SetText(text);
  SetActive(true);
}

void ScrollToTopOnStart::OnEnable() {
  // A normalized y of 1 is the top of the content.
  if (_scrollRect && gameObject()->activeInHierarchy()) _scrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

}  // namespace Vexlo
