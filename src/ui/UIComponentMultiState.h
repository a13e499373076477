#pragma once
// A widget with named visual states (locked, ready, counting...) that shows one at a time and can
// switch with a squash-and-pop, and the small holders that set a picture or a text and switch
// themselves on.
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/ScrollRect.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// One state of a multi-state widget: a direct child with an id.
class UIComponentState : public engine::Component {
 public:
  /// Raised by OnClick with the state's id.
  std::function<void(const std::string&)> EventOnClick;
  std::string _id;
  engine::Ref<engine::GameObject> _button;
  engine::Ref<engine::GameObject> _tagIcon;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  const std::string& ID() const { return _id; }
  engine::GameObject* ButtonPlay() const { return _button.Get(); }
  engine::GameObject* TagIcon() const { return _tagIcon.Get(); }
  /// Switches its object on.
  virtual void Show() { gameObject()->SetActive(true); }
  /// Switches its object off.
  virtual void Hide() { gameObject()->SetActive(false); }
  void SetVisibility(bool status) { status ? Show() : Hide(); }
  /// Fades its canvas group (when it has one) to 1 in 0.5 s.
  void PlayAnimShow();
  /// Fades its canvas group (when it has one) to 0 in 0.5 s.
  void PlayAnimHide();
  /// Raises EventOnClick with the id.
  void OnClick() {
    if (EventOnClick) EventOnClick(_id);
  }
};

class UIComponentMultiState : public engine::Component {
 public:
  std::vector<engine::Ref<UIComponentState>> _states;
  engine::Ref<engine::ParticleSystem> _particleEffect;
  /// Raised with the id of a clicked state.
  std::function<void(const std::string&)> EventListenOnClickState;
  std::string _lastId;
  bool _isGenState = false;

  /// Setup.
  void Awake() override { Setup(); }
  /// Rebuilds the states and chains each state's click to EventListenOnClickState.
  void Setup();
  /// The direct children that carry a state, in child order.
  void UpdateListState();
  /// Shows every state with that id and hides the others (an unknown id hides all).
  void ShowStateForID(const std::string& id);
  /// Hides the states with that id; the others stay.
  void HideStateForID(const std::string& id);
  /// The first state with that id, or nullptr.
  UIComponentState* GetUI(const std::string& id) const;
  /// The first state whose object is switched on, or nullptr.
  UIComponentState* CurrentStateShowed() const;
  /// Squash and pop from one state to another; the swap (and onCompleted) at 0.3477 s. Nothing for an unknown fromID.
  engine::Sequence PlayAnimChangeState(const std::string& fromID, const std::string& toID,
                                       std::function<void()> onCompleted = {});
  /// Every button below the widget becomes interactable or not.
  void TrySetInteractableUiComponent(bool status);
  /// Adds a child "NewState" with a state at the origin, then rebuilds the list.
  void GenerateNewState();
};

/// Shows a random sprite of its list at native size each time it is switched on.
class ImageRandom : public engine::Component {
 public:
  std::vector<std::string> _sprites;
  engine::Ref<engine::Image> _image;
  /// A sprite chosen uniformly; nothing with an empty list.
  void OnEnable() override;
};

class ImageHolder : public engine::Component {
 public:
  engine::Ref<engine::Image> _imageIcon;
  /// Sets the picture and switches the holder on.
  void SetSprite(const std::string& sprite);
  void SetActive(bool on) { gameObject()->SetActive(on); }
};

class TextHolder : public engine::Component {
 public:
  engine::Ref<engine::Text> _textHolder;
  /// Sets the text and switches the holder on.
  void ShowText(const std::string& text);
  void SetActive(bool on) { gameObject()->SetActive(on); }
};

/// Scrolls its view to the top-left each time it is switched on.
class ScrollToTopOnStart : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> _scrollRect;
  /// Normalised position (0, 1) while active in the scene.
  void OnEnable() override;
};

}  // namespace Vexlo
