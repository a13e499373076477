#pragma once
// Tweens: values animated over time through a setter, advanced by the scheduler with the
// delayed calls (one handle kind, one id and target rule). A tween reads its start value when
// it first plays (after its delay), so tweens chained in time start where the previous ended.
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(EaseType::OutSine).SetId(1989);
// Defaults: ease OutQuad, one loop, game time, frame update, killed once complete.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Ease.h"
#include "engine/InlineFunction.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace engine {

class Transform;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops play back towards the start
  Incremental,  // each loop continues from where the previous ended
};

enum class RotateMode {
  Fast,           // each Euler angle turns the shortest way (at most 180 degrees)
  FastBeyond360,  // the Euler angles move as written, whole turns included
};

/// The timeline every tween and sequence shares: delay, loops, direction, easing and callbacks.
class TweenCore : public Scheduled {
 public:
  /// Seconds of one loop; for speed-based tweens the speed (units per second) until the tween starts.
  float duration = 0.0f;
  /// Seconds before the first play; not repeated by loops.
  float delay = 0.0f;
  /// Number of loops; -1 loops forever.
  int loops = 1;
  /// How each loop after the first begins.
  LoopType loopType = LoopType::Restart;
  /// Default OutQuad.
  Easing ease;
  /// `duration` holds a speed until the tween starts.
  bool speedBased = false;
  /// The end value is an offset from the start value.
  bool relative = false;
  /// Callbacks, as set through the Tween handle.
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;
  /// A path tween reached the way-point with this index (0 = where the path starts).
  InlineFunction<void(int)> onWaypointChange;

  // The scheduler's operations (see Scheduled).
  bool Advance(float dt) override;
  void CompleteNow() override;
  void OnKilled() override;
  void RewindNow() override;
  void RestartNow() override;
  void SetBackwards(bool backwards) override;
  bool IsBackwards() const override { return backwards_; }

  /// Seconds from start to end after the delay (all loops); -1 for endless loops.
  float FullDuration() const;
  /// Seconds played since the start, after the delay, over all loops.
  double Elapsed() const { return loop_ * static_cast<double>(duration) + position_; }
  /// Moves to t seconds after its start (0..FullDuration), running what it passes; quiet runs no callbacks.
  void GotoTime(double t, bool quiet = false);
  /// Makes the current value the end and the given end value the start, shown at once (value tweens only).
  virtual void MakeFrom(bool relativeFrom) { (void)relativeFrom; }
  /// True once it first played (its start values are read).
  bool HasStarted() const { return started_; }

 protected:
  /// Reads the start values; called once, when the tween first plays.
  virtual void Startup() {}
  /// Units the tween covers in one loop, for speed-based durations.
  virtual float Distance() const { return 0.0f; }
  /// Shows loop `loop` at normalised time t (0..1, before yoyo mirroring and easing).
  virtual void Apply(int loop, float t) = 0;
  /// Eased progress of loop `loop` at normalised time t, mirrored on the back legs of yoyo loops.
  float Progress(int loop, float t) const;
  /// Runs a user callback unless moving quietly; false when the callback killed the tween.
  bool Fire(const Callback& fn);

  bool backwards_ = false;
  bool quiet_ = false;
  int loop_ = 0;
  double position_ = 0.0;

 private:
  bool EnsureStarted();
  void Step(double delta);
  void Show(bool update);
  void ArriveAtEnd();
  void ArriveAtStart();
  void BackToStart(bool callback);

  double delayElapsed_ = 0.0;
  bool started_ = false;
};

/// A handle to a tween with its settings; settings apply before the tween first plays.
class Tween : public Handle {
 public:
  Tween() = default;
  /// Registers a new tween with the scheduler.
  static Tween Start(std::shared_ptr<TweenCore> core);

  /// A standard ease with its default parameters.
  Tween& SetEase(EaseType type);
  /// Back: overshoot; Elastic: amplitude and period (a fraction of the duration).
  Tween& SetEase(EaseType type, float overshootOrAmplitude, float period = kElasticPeriod);
  /// A custom curve, read from time 0 to its last key.
  Tween& SetEase(Curve curve);
  /// Seconds to wait before the first play (negative: none).
  Tween& SetDelay(float seconds);
  /// loops -1 loops forever; 0 acts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The id KillById, CompleteById and FindById answer to.
  Tween& SetId(std::string id);
  /// A numeric id, as its decimal text.
  Tween& SetId(int id);
  /// The tween dies with this object and answers KillByTarget / CompleteByTarget for it.
  Tween& SetTarget(Object* target);
  /// The end value is added to the start value (for paths: to every point).
  Tween& SetRelative(bool on = true);
  /// Plays from the given end value (or the current value plus it) to the current value; shown at once.
  Tween& From(bool relativeFrom = false);
  /// Frame or fixed-step update, on game time or unscaled time; a change after the tween ran takes
  /// effect from its next update of the old kind.
  Tween& SetUpdate(UpdateKind kind, bool unscaledTime = false);
  Tween& SetUpdate(bool unscaledTime);
  /// The duration given is a speed in units per second; the duration follows from the distance.
  Tween& SetSpeedBased(bool on = true);
  /// With false the tween stays after completing so it can be rewound or played backwards.
  Tween& SetAutoKill(bool on);
  /// Once, when it first plays (after its delay).
  Tween& OnStart(Callback fn);
  /// After every update that moved it.
  Tween& OnUpdate(Callback fn);
  /// After every loop, the last included.
  Tween& OnStepComplete(Callback fn);
  /// When it reaches its end.
  Tween& OnComplete(Callback fn);
  /// When it leaves for good: killed, ended without being kept, or its target died.
  Tween& OnKill(Callback fn);
  /// When rewound, or when playing backwards reaches the start.
  Tween& OnRewind(Callback fn);
  /// Path tweens: a way-point was reached, with its index (0 = the start).
  Tween& OnWaypointChange(InlineFunction<void(int)> fn);

  /// Seconds of one loop (known for speed-based tweens once started).
  float Duration() const;
  /// The timeline behind the handle (null for an empty handle).
  TweenCore* core() const { return static_cast<TweenCore*>(Get()); }

 protected:
  explicit Tween(std::shared_ptr<TweenCore> core);
};

namespace Tweens {

/// Tweens a value from what `get` answers when it starts to `to` through `set`; T is float, int,
/// Vector2, Vector3, Color or Quaternion (spherical, shortest way). Ints are rounded, halves to even.
template <class T>
Tween To(std::type_identity_t<InlineFunction<T()>> get, std::type_identity_t<InlineFunction<void(T)>> set, T to,
         float duration);
/// Calls onValue with a float going from `from` to `to`.
Tween Virtual(float from, float to, float duration, InlineFunction<void(float)> onValue);
/// Typewriter: writes `to` one character (UTF-8 code point) at a time over the text read at start;
/// with richText, tags "<...>" appear whole and take no time.
Tween Text(std::function<std::string()> get, std::function<void(const std::string&)> set, std::string to,
           float duration, bool richText = true);

/// World position.
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
/// World Euler angles in degrees.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float to, float duration);

}  // namespace Tweens

}  // namespace engine
