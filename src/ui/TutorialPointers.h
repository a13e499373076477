#pragma once
// The small pieces every tutorial is built from: the world-space hand that slides along a swipe
// car, the screen-space tap hand that pulses with a flashing ring, the bubble whose text is typed
// in, the dialog of several bubbles, and the image drawn only inside an outer mask's cut-out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "ui/TutorialController.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class MovableController;

/// The hand that shows a swipe on a swipe-board car, looping until stopped.
class TutorialHand : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "TutorialHand";
  /// Seconds of the phases of one 2.6 s cycle.
  static constexpr float kRestSeconds = 0.5f, kFadeInSeconds = 0.5f, kSlideSeconds = 1.1f, kFadeOutSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.25f;
  /// Lift of the path's ends above the car's front and back.
  static constexpr float kPathLift = 1.0f;

  engine::Ref<engine::SpriteRenderer> pointerImage;
  /// The tween of the running phase.
  engine::Tween pointerCase;
  engine::RoutineHandle _playAction;

  /// Switches the hand's object on or off.
  void Show(bool isShow);
  /// Fades the image out over 0.25 s, then runs onComplete when given.
  void Hide(std::function<void()> onComplete = {});
  /// Starts the swipe loop on car in direction.
  void PlayAction(MovableController* car, TutorialInfo::SwipeDirection direction);
  /// Kills the running tween and stops the loop.
  void Stop();
  /// Stops every routine of the hand and makes its image transparent white.
  void Destroy();
  /// Stop, then Destroy.
  void StopAndDestroy();
  /// The one of front and back that lies in the swipe direction (the front on a tie).
  static engine::Vector3 EndPoint(engine::Vector3 front, engine::Vector3 back, TutorialInfo::SwipeDirection direction);
  /// A hand with its pointer sprite under parent.
  static void RegisterTemplate();

 private:
  engine::Routine PlayActionIE(engine::Ref<MovableController> car, TutorialInfo::SwipeDirection direction);
  engine::Tween FadeImage(float alpha, float duration);
};

/// The screen-space tap hand: the hand pulses while its object is active and a ring flashes once a second.
class TutorialHandTouch : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "TutorialHandTouch";
  static constexpr float kHandPulseSeconds = 0.5f, kHandPulseScale = 1.25f;
  static constexpr float kRingPeriod = 1.0f, kRingStepSeconds = 0.25f, kRingScale = 2.0f;

  engine::Ref<engine::Transform> _hand, _decor;
  engine::Ref<engine::CanvasGroup> _imgDecor;
  engine::Ref<engine::RectTransform> _canvasRect, _rectTransform;
  engine::Vector3 _initHandScale = engine::Vector3::one(), _initDecorScale = engine::Vector3::one();
  /// Set in the layout; SetVisibleByTag answers only to it.
  int Tag = 0;
  engine::Sequence _sequenceDecor;

  /// Remembers the scales, gives the ring a canvas group and takes the own rectangle.
  void Awake() override;
  void OnEnable() override { PlayAnim(); }
  void OnDisable() override { StopAnim(); }
  /// Restarts both animations from their initial scales.
  void PlayAnim();
  /// Kills the hand's and the ring's tweens and the ring's sequence.
  void StopAnim();
  /// Switches the object to isVisible when tag is its Tag.
  void SetVisibleByTag(int tag, bool isVisible);
  /// Anchored position = (x, y) of localPos.
  void SetViewPortPoint(engine::Vector3 localPos);
  engine::RectTransform* CanvasRect() const { return _canvasRect.Get(); }
  engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
  /// Gives root a 160 x 160 rectangle with the ring and the hand, and wires them into touch.
  static void Dress(engine::GameObject* root, TutorialHandTouch& touch);

 private:
  void EnsureInit();
  void PulseRing();
  bool _initialised = false;
};

/// A bubble whose text is typed in.
class TutorialContent : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "TutorialContent";
  engine::Ref<engine::Text> _txtMessage;
  /// Object on, the label emptied, content typed in over duration (OutSine, rich text).
  void Show(const std::string& content, float duration);
  /// A bubble with its label under parent; returns the component.
  static TutorialContent* Build(engine::GameObject* root);
};

/// A dialog of several bubbles showing one message at a time.
class TutorialDialog : public UIDialogBase {
 public:
  static constexpr float kHideSeconds = 0.25f, kTypeSeconds = 1.0f;
  engine::Ref<engine::CanvasGroup> msgCanvasGroup;
  std::vector<engine::Ref<TutorialContent>> _listTutorialContent;

  /// Without effect.
  void Setup() override {}
  /// The base's bring-to-front and show, with no animation.
  void Show() override;
  /// The bubbles fade out over 0.25 s, the dialog locks at once, then the base's hide steps.
  void Hide() override;
  /// Kills the running sequences, hides every bubble, types message into bubble idx when valid, then Show.
  void ShowMessage(const std::string& message, int idx);
  /// Every bubble's object off.
  void HideAllContent();
  /// Bubble idx's rectangle; nullptr outside the list.
  engine::RectTransform* GetRectTransformBubble(int idx) const;
  /// Bubble idx; nullptr outside the list.
  TutorialContent* GetTutContent(int idx) const;
};

/// The pointer of a tutorial step that points at one control: a dark mask ("TutorialMask") that
/// closes in on it, a hand ("Hand") and a bubble ("MessagePanel"), all found by name.
struct TutorialPointer {
  /// The pointer's object, stretched over parent and switched off: the mask's cut-out at target,
  /// the hand beside it, the bubble at bubble. None of the three takes a touch.
  static engine::GameObject* Build(const std::string& name, engine::Transform* parent, engine::Vector2 target,
                                   engine::Vector2 bubble);
  /// The mask at maskScale, the hand and bubble hidden at alpha 0, the pointer shown; after 0.2 s
  /// the mask closes to 1 in 0.4 s, the bubble fades in and types message in 0.5 s, and 0.5 s
  /// later the hand fades in. Returns that sequence.
  static engine::Sequence Reveal(engine::GameObject* pointer, float maskScale, const std::string& message);
  /// The bubble types content over duration.
  static void Retype(engine::GameObject* pointer, const std::string& content, float duration);
};

/// An image drawn only where an outer mask already wrote the stencil value 5.
class NestedCutoutMaskUI : public engine::Image {
 public:
  /// A copy of the usual material with "_StencilComp" 3 (equal) and "_Stencil" 5.
  std::shared_ptr<engine::Material> MaterialForRendering() const;
};

}  // namespace Vexlo
