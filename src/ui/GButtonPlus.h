#pragma once
// The feel of the game's buttons, beside the toolkit's standard button: GButtonPlus drops the face
// onto its shadow, darkens or shrinks it, clicks and ticks, and tells the state nodes below;
// GButton gives an inner bounce and restarts the Play button's breathing. State nodes swap a
// picture or move an element while the button is held.
#include <vector>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class AnimButtonPlayInHome;

/// Something below a button that follows its press and release.
class NodeButtonState : public engine::Component {
 public:
  virtual void OnPointerUp() {}
  virtual void OnPointerDown() {}
};

/// Shows `_hover` while held, `_normal` otherwise.
class NodeButtonImageState : public NodeButtonState {
 public:
  engine::Ref<engine::Image> _image;
  std::string _normal, _hover;
  /// Finds its image and shows the normal picture.
  void Awake() override;
  void OnPointerUp() override;
  void OnPointerDown() override;
};

/// Moves its node to `_hover` while held, to `_normal` otherwise.
class NodeButtonPosState : public NodeButtonState {
 public:
  engine::Ref<engine::RectTransform> _node;
  engine::Vector2 _normal, _hover;
  /// Finds its rectangle and moves it to the normal position.
  void Awake() override;
  void OnPointerUp() override;
  void OnPointerDown() override;
};

class GButtonPlus : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  /// Seconds of the tint and scale fades.
  static constexpr float kFadeTime = 0.1f;
  /// The pressed colour's brightness against the origin colour.
  static constexpr float kPressedBrightness = 0.6f;

  engine::Ref<engine::RectTransform> graphic;
  bool canVibrate = true;
  bool canPlaySoundActive = true;
  bool canPlaySoundInActive = true;
  bool isShadowLike = true;
  bool isColorTint = true;
  bool isScale = false;
  /// The drop of a shadow-like face, UI units.
  float yOffset = 22.0f;
  std::vector<engine::Ref<NodeButtonState>> _nodesStates;
  std::vector<engine::Ref<engine::Graphic>> maskableGraphics;
  std::vector<engine::Color> maskableGraphicsOriginColor;
  std::vector<engine::Color> maskableGraphicsHoverColor;
  engine::Ref<engine::Button> _button;
  engine::Vector2 _originPos;
  bool _isPointerDown = false;

  /// Remembers the face's position, collects the tint targets, finds the button and the state nodes.
  void Start() override;
  /// Drops, tints, shrinks, clicks and ticks an interactable button; only clicks otherwise.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Puts an interactable button's face, colours and scale back.
  void OnPointerUp(engine::PointerEventData& data) override;
  /// Collects every graphic below (inactive ones included) when none is set, with its pressed colour.
  void InitTintGraphics();
  /// Every target to its pressed (animIn) or origin colour, at once or over 0.1 s.
  void DoColorTint(bool animIn, bool skipAnim);
  /// The face to 0.95 (animIn) or 1 over 0.1 s, when scaling.
  void DoScale(bool animIn);

 private:
  bool Interactable() const { return !_button || _button->IsInteractable(); }
};

class GButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  engine::Ref<engine::RectTransform> graphic;
  bool canInnerBounce = true;
  engine::Ref<engine::Button> _button;
  engine::Vector3 _curScale = engine::Vector3::one();
  engine::Vector2 _originPos;
  /// The idle pulse restarted after a release; optional.
  engine::Ref<Vexlo::AnimButtonPlayInHome> AnimButtonPlayInHome;

  /// Remembers the face's position and finds the button.
  void Start() override;
  /// Stops the pulse; the face shrinks to 0.92 of the button's scale.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// The face returns; the pulse restarts 0.3 s later on an interactable, enabled button.
  void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace Vexlo
