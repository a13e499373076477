#pragma once
// The free-the-emergency tutorial for a first-time player: a title typed out on the HUD and a
// pulsing hint over the one main car the level set-up chose. Both hide at the attempt's first
// swipe and when the player presses a HUD button once the title is typed out.
#include <string>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// The HUD's typed title.
class TutorialUiFETC : public engine::Component {
 public:
  /// The title the player reads.
  static constexpr const char* kTitle = "Free the bus in the number\nof given moves";
  /// The title has been typed out completely (never cleared in a run).
  static inline bool HasTextShowedCompletely = false;

  engine::Ref<engine::Text> _titleTutorial;
  engine::Ref<engine::CanvasGroup> _tileCanvasGroup;

  /// Scale 1, alpha 0; the object stays active.
  void Awake() override;
  /// Hides on the HUD's tutorial interaction.
  void Start() override;
  /// After 1 s the title grows in over 0.25 s and is typed out over 2 s; then (or when the
  /// sequence is killed) the tutorial counts as seen.
  void Show();
  /// Shrinks and fades out over 0.5 s.
  void Hide();

 private:
  engine::Sequence seq_, hide_;
  bool restarting_ = false;
};

/// The hint over a main car.
class TutorialMainCarFETC : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _hintContain;
  engine::Ref<engine::CanvasGroup> _hintCanvasGroup;
  engine::Ref<engine::GameObject> _hintTargetAnim;
  engine::Vector3 _firstSizeHint = engine::Vector3::one(), _maxSizeHighlightHint = {1.2f, 1.2f, 1.2f};
  /// The hint's local position with the car lying sideways, and along the board.
  engine::Vector3 _targetHintWithCarHirizontal, _targetHintWithCarVertical;

  /// Hides on the attempt's first swipe; the hint starts hidden.
  void Awake() override;
  /// Hides on the HUD's tutorial interaction.
  void Start() override;
  void OnDisable() override { StopAnimHint(); }
  /// This car carries the hint.
  void IsShowHint() { _canShowHint = true; }
  bool CanShowHint() const { return _canShowHint; }
  /// The hint on this car, placed by the car's direction, shown and pulsing; hidden without the flag.
  void ShowHintAndStartAnim();
  void AnimShowHint();
  void AnimHighlightHint();
  /// Kills the hint's sequence; shrinks and fades out over 0.3 s.
  void AnimHideHint();
  /// No flag, nothing running, hidden.
  void StopAnimHint();
  void StopAnimAndHideHint() { AnimHideHint(); }
  void ChangeHintForCarDirection();
  /// After the delay the hint moves to the target and back, endlessly.
  void AnimMove(float delayTime, float duration);
  /// Replaces the scale tween: after the delay, loopIndex loops back and forth (0 once, -1 endless).
  void AnimHintScale(engine::Vector3 endValue, float delayTime, float duration, engine::EaseType ease, int loopIndex);
  /// Replaces the fade tween the same way; it is dropped once complete.
  void AnimHintFade(float endValue, float delayTime, float duration, engine::EaseType ease, int loopIndex);
  void Init() {}

 private:
  bool _canShowHint = false;
  engine::Sequence anim_;
  engine::Tween scale_, fade_, move_;
};

}  // namespace Vexlo
