#pragma once
// Idle effects the editor attaches to interface elements: the red-dot blink that every badge
// shares, a bobbing arrow, light sweeps over an image or a sprite, a fade-in-fade-out flash and
// the breathing of the home screen's Play button. All motion runs on the tween clock or on frames.
#include <memory>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class BlinkOverTime : public engine::Component {
 public:
  enum class Type { Blink = 0, MoveUpMoveDown = 1, Shine = 2 };
  /// The value every blinking badge shows; -1 until the shared loop exists. Alpha in 0..1 after.
  static inline float ReddotAlpha = -1.0f;

  engine::Ref<engine::Image> _img;
  engine::Sequence seq;
  Type _type = Type::Blink;
  /// Cycles per second; at least a tiny positive value is used.
  float Speed = 1.0f;
  /// Local y the bob moves to.
  float Target = -190.0f;
  engine::EaseType EaseFade = engine::EaseType::InOutQuad;
  engine::Vector3 _initPos;
  std::shared_ptr<engine::Material> _material;
  engine::RoutineHandle BlinkCo;

  /// Caches the image, its material and the local position; starts the shared loop once per run.
  void Awake() override;
  /// Starts its animation.
  void OnEnable() override { StartAnim(); }
  /// The animation of its type.
  void StartAnim();
  /// Follows the shared value on every frame, on the game controller's object (its own without one).
  void Blink();
  /// Bobs to local y Target and back forever.
  void MoveUpMoveDown();
  /// Sweeps "_ShineLocation" from 1.1 to -0.1, pauses half that time, forever.
  void Shine();
  /// Stops its own motion and puts the look of `type` back.
  void ResetToInitState(Type type);

 private:
  float Period() const { return 1.0f / (Speed > 1e-6f ? Speed : 1e-6f); }
};

/// A light sweep over a sprite's material ("_Width", "_TimeController"), repeating forever.
class ShiningItem : public engine::Component {
 public:
  float shiningTime = 1.0f;
  float shiningDelayTime = 1.0f;
  float width = 0.2f;
  engine::Ref<engine::SpriteRenderer> sr;
  /// Starts the sweep routine.
  void Start() override;

 private:
  engine::Routine Sweep();
};

/// A flash that fades in and out once per Show, on a kept sequence.
class ShowAndAutoHide : public engine::Component {
 public:
  float durationShow = 0.5f;
  float durationHide = 0.5f;
  engine::Sequence seq;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  /// Looks up its canvas group.
  void OnEnable() override { _canvasGroup = GetComponent<engine::CanvasGroup>(); }
  /// Plays the flash from alpha 0 (the sequence is made on first use).
  void Show();
  /// Plays it with these durations; the sequence is made again when either differs by more than 0.001 s.
  void Show(float showDuration, float hideDuration);
  /// A new paused sequence: in over showDuration (OutSine), out over hideDuration (InSine).
  void SetupNewSeq(float showDuration, float hideDuration);
  /// Switches the object on at alpha 0.
  void SetupInitState();
};

/// The breathing of the home screen's Play button.
class AnimButtonPlayInHome : public engine::Component {
 public:
  engine::Sequence _seq;
  /// Plays with steps of 0.3 s.
  void OnEnable() override { PlayAnimScaleButton(0.3f); }
  /// Stops and returns to scale 1.
  void OnDisable() override { StopAnimScaleButton(); }
  /// Four steps of `speed` seconds, (1.015, 0.99), (1, 1), (0.99, 1.01), (1, 1), forever.
  virtual void PlayAnimScaleButton(float speed);
  /// Kills the loop and returns both scales to 1 in 0.1 s.
  void StopAnimScaleButton();
  /// Kills the loop only.
  void KillAnim() { _seq.Kill(); }

 protected:
  void Build(float speed, engine::Vector2 first);
};

/// The same breathing with a deeper first step; a new loop first stops the old one.
class AnimButtonPlayInHome_Opt2 : public AnimButtonPlayInHome {
 public:
  /// Plays with steps of 0.26 s.
  void OnEnable() override { PlayAnimScaleButton(0.26f); }
  /// Stops a previous loop, then four steps starting with (1.02, 0.98).
  void PlayAnimScaleButton(float speed) override;
};

}  // namespace Vexlo
