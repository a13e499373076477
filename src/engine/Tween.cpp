/*
 * Runs tweens: a timeline core, the handle that configures it, and the cores that move values,
 * text or nothing. Advance uses up the delay and passes the rest to Step, which crosses loop ends,
 * fires callbacks and calls Show; Show turns the position into 0..1 for the core's Apply. Start
 * values are read at the first step, in Startup, unless From has already fixed them. Because a
 * callback or setter may kill the tween, the code checks killed after running one. A sequence
 * skips Advance and drives its children through GotoTime, where quiet moves show values without
 * callbacks.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/TweenPool.h"

namespace engine {
namespace {
// Arrivals within this many seconds of a loop's end count as reached, so a 1 s tween at
// 60 frames per second ends on frame 60 whatever the rounding of the frame times.
constexpr double kTimeEpsilon = 1e-5;

// NaN fails the comparison too, so it becomes 0 like a negative time.
float Sane(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

// ---- timeline ----

float TweenCore::FullDuration() const {
  if (loops < 0) return -1.0f;
  return duration * static_cast<float>(std::max(1, loops));
}

float TweenCore::Progress(int loop, float t) const {
  // Odd loops mirror the time before easing, so the curve itself plays in reverse: loop 1 at 0.25
  // evaluates the ease at 0.75.
  if (loopType == LoopType::Yoyo && (loop & 1) != 0) t = 1.0f - t;
  return ease.Evaluate(t);
}

// Returns whether the tween is still alive, since fn may kill it; callers stop on false. In quiet
// mode fn is skipped but the answer still counts.
bool TweenCore::Fire(const Callback& fn) {
  if (fn && !quiet_) fn();
  return !killed;
}

bool TweenCore::EnsureStarted() {
  if (started_) return true;
  // Set before any callback runs, so a call back into the tween does not start it twice.
  started_ = true;
  Startup();
  // Until here duration holds a speed. Distance needs the change worked out by Startup, so it
  // comes second: 10 units at speed 5 last 2 s, and speed 0 gives duration 0.
  if (speedBased) duration = duration > 0.0f ? Distance() / duration : 0.0f;
  return Fire(onStart);
}

bool TweenCore::Advance(float dt) {
  // Frozen time (a time scale of 0) neither starts nor moves a tween.
  if (!(dt > 0.0f)) return !finished;
  double d = dt;
  if (!backwards_ && delayElapsed_ < delay) {
    delayElapsed_ += d;
    if (delayElapsed_ < delay - kTimeEpsilon) return true;
    // What is left after the delay moves the tween in the same update: with delay 0.5 and 0.48
    // elapsed, a step of 0.05 passes on 0.03.
    d = std::max(0.0, delayElapsed_ - delay);
    delayElapsed_ = delay;
  }
  Step(backwards_ ? -d : d);
  return !finished;
}

void TweenCore::Step(double delta) {
  if (delta < 0.0) {
    if (!started_ || (loop_ == 0 && position_ <= 0.0)) {
      // Already at the start: playing backwards has nothing left to do.
      if (!nested) paused = true;
      return;
    }
    finished = false;
  }
  if (!EnsureStarted()) return;
  // A loop of no length would not use up the step in the loops below, so the tween goes straight
  // to one of its ends.
  if (duration <= kTimeEpsilon) {
    if (delta >= 0.0) ArriveAtEnd();
    else ArriveAtStart();
    return;
  }
  const int last = loops < 0 ? INT_MAX : std::max(1, loops) - 1;
  double pos = position_ + delta;
  if (delta >= 0.0) {
    // A long step can cross several loop ends. With 1 s loops, 0.9 plus 0.3 gives 1.2: the end is
    // shown, onStepComplete fires, and the next loop goes on at 0.2.
    while (pos >= duration - kTimeEpsilon) {
      if (loop_ >= last) return ArriveAtEnd();
      // The exact end is shown even when the step passes it, so a loop's last value is not lost.
      position_ = duration;
      Show(false);
      if (killed || !Fire(onStepComplete)) return;
      // An end accepted slightly early, within the epsilon, would otherwise leave a negative
      // position.
      pos = std::max(0.0, pos - duration);
      ++loop_;
    }
  } else {
    while (pos <= kTimeEpsilon) {
      if (loop_ == 0) return ArriveAtStart();
      position_ = 0.0;
      Show(false);
      if (killed || !Fire(onStepComplete)) return;
      // Going back past 0 by 0.2 in a 1 s loop lands at 0.8 of the loop before.
      pos += duration;
      --loop_;
    }
  }
  position_ = pos;
  Show(true);
}

void TweenCore::Show(bool update) {
  float t;
  // The position is kept within the loop, so t stays in 0..1. A tween of no length has no fraction
  // to divide, and finished picks the end to show.
  if (duration > kTimeEpsilon) t = static_cast<float>(std::clamp(position_ / duration, 0.0, 1.0));
  else t = finished ? 1.0f : 0.0f;
  Apply(loop_, t);
  // Loop ends inside Step pass false, so a step that crosses several of them still fires onUpdate
  // at most once.
  if (update && !killed) Fire(onUpdate);
}

void TweenCore::ArriveAtEnd() {
  if (loops >= 0) loop_ = std::max(1, loops) - 1;
  position_ = duration;
  // Set before Show, which needs it for a tween of no length, and before the callbacks: one that
  // restarts the tween clears it again, and Advance then reports the tween as running.
  finished = true;
  Show(true);
  if (killed || !Fire(onStepComplete)) return;
  Fire(onComplete);
}

void TweenCore::ArriveAtStart() {
  loop_ = 0;
  position_ = 0.0;
  // A nested tween is not paused, because its sequence decides when it moves.
  if (!nested) paused = true;
  Show(true);
  if (!killed) Fire(onRewind);
}

void TweenCore::BackToStart(bool callback) {
  // Taken before the state is cleared, so onRewind stays silent for a tween that was already at
  // its start.
  bool moved = started_ && (loop_ != 0 || position_ > 0.0 || finished);
  backwards_ = false;
  delayElapsed_ = 0.0;
  finished = false;
  // A tween that has not started has no start value to show yet.
  if (started_) {
    loop_ = 0;
    position_ = 0.0;
    bool wasQuiet = quiet_;
    // Hides callbacks, also those inside a sequence, while the start value is put back.
    quiet_ = true;
    Show(false);
    quiet_ = wasQuiet;
  }
  if (callback && moved) Fire(onRewind);
}

void TweenCore::RewindNow() {
  BackToStart(true);
  paused = true;
}

void TweenCore::RestartNow() {
  BackToStart(false);
  paused = false;
}

void TweenCore::CompleteNow() {
  // Starting first reads the start values that the final value is built from. An endless tween
  // ends on the loop it is in.
  if (finished || !EnsureStarted()) return;
  ArriveAtEnd();
}

void TweenCore::OnKilled() {
  if (onKill) onKill();
}

void TweenCore::SetBackwards(bool backwards) {
  backwards_ = backwards;
  // A finished tween has to count as unfinished to play back from its end.
  if (backwards) finished = false;
}

// Turns an absolute time, delay not counted, into a Step. Near an end, the step is made longer
// than needed so rounding cannot stop it short: with two 1 s loops at 0.5, going to 2 steps by
// 3.5, and Step stops at the last loop's end. A quiet move leaves a tween that has not started
// alone.
void TweenCore::GotoTime(double t, bool quiet) {
  if (quiet && !started_) return;
  bool wasQuiet = quiet_;
  quiet_ = quiet;
  double full = FullDuration();
  double current = finished ? full : Elapsed();
  double delta = t - current;
  // Ends are reached exactly, whatever the rounding of t.
  if (t >= full - kTimeEpsilon) delta = finished ? 0.0 : std::max(delta, 0.0) + duration + 1.0;
  else if (t <= 0.0) delta = started_ ? -(current + duration + 1.0) : 0.0;
  // Reached exactly at its start, a tween starts there (OnStart, start values) in this same update.
  if (delta != 0.0 || (!started_ && !quiet)) Step(delta);
  quiet_ = wasQuiet;
}

// ---- handle ----

Tween::Tween(std::shared_ptr<TweenCore> core) : Handle(std::move(core)) {}

// Registers the core with the scheduler before the handle takes over this reference, so finish the
// core's setup first.
Tween Tween::Start(std::shared_ptr<TweenCore> core) {
  Scheduler::Add(core);
  return Tween(std::move(core));
}

Tween& Tween::SetEase(EaseType type) {
  // Like the other setters, it does nothing without a core, and the chain of calls goes on.
  if (auto* c = core()) c->ease = Easing::Of(type);
  return *this;
}

Tween& Tween::SetEase(EaseType type, float overshootOrAmplitude, float period) {
  if (auto* c = core()) {
    c->ease = Easing::Of(type);
    c->ease.overshootOrAmplitude = overshootOrAmplitude;
    c->ease.period = period > 0.0f ? period : kElasticPeriod;
  }
  return *this;
}

Tween& Tween::SetEase(Curve curve) {
  if (auto* c = core()) c->ease = Easing::Of(std::move(curve));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* c = core()) c->delay = Sane(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = core()) {
    // Negative counts all become -1, the endless mark; 0 becomes one loop.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto* c = core()) c->id = std::move(id);
  return *this;
}

Tween& Tween::SetId(int id) { return SetId(std::to_string(id)); }

Tween& Tween::SetTarget(Object* target) {
  if (auto* c = core()) {
    // Kept apart from the reference, so a target that has died can be told from a tween that had
    // none.
    c->hasTarget = target != nullptr;
    c->target = target;
  }
  return *this;
}

Tween& Tween::SetRelative(bool on) {
  if (auto* c = core()) c->relative = on;
  return *this;
}

Tween& Tween::From(bool relativeFrom) {
  // Takes effect at once, not at the first update, so the object already shows the start value
  // during a delay.
  if (auto* c = core()) c->MakeFrom(relativeFrom);
  return *this;
}

Tween& Tween::SetUpdate(UpdateKind kind, bool unscaledTime) {
  if (auto* c = core()) {
    c->update = kind;
    c->unscaled = unscaledTime;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* c = core()) c->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
  if (auto* c = core()) c->speedBased = on;
  return *this;
}

Tween& Tween::SetAutoKill(bool on) {
  if (auto* c = core()) c->keepAfterFinish = !on;
  return *this;
}

namespace {
template <class Fn>
Tween& SetCallback(Tween& tween, Fn TweenCore::*field, Fn fn) {
  if (auto* c = tween.core()) c->*field = std::move(fn);
  return tween;
}
}  // namespace

Tween& Tween::OnStart(Callback fn) { return SetCallback(*this, &TweenCore::onStart, std::move(fn)); }
Tween& Tween::OnUpdate(Callback fn) { return SetCallback(*this, &TweenCore::onUpdate, std::move(fn)); }
Tween& Tween::OnStepComplete(Callback fn) {
  return SetCallback(*this, &TweenCore::onStepComplete, std::move(fn));
}
Tween& Tween::OnComplete(Callback fn) {
  return SetCallback(*this, &TweenCore::onComplete, std::move(fn));
}
Tween& Tween::OnKill(Callback fn) { return SetCallback(*this, &TweenCore::onKill, std::move(fn)); }
Tween& Tween::OnRewind(Callback fn) { return SetCallback(*this, &TweenCore::onRewind, std::move(fn)); }
Tween& Tween::OnWaypointChange(InlineFunction<void(int)> fn) {
  return SetCallback(*this, &TweenCore::onWaypointChange, std::move(fn));
}

float Tween::Duration() const { return core() ? core()->duration : 0.0f; }

// ---- value tweens ----
namespace {

// How each value type is stored, offset and measured. Value(start, change, k) is the start
// moved k times the change (k beyond 1 for incremental loops and overshooting eases).
template <class T>
struct ValueMath {
  using Store = T;
  static Store In(T v) { return v; }
  static T Out(const Store& v) { return v; }
  static Store Add(const Store& a, const Store& b) { return a + b; }
  static Store Change(const Store& from, const Store& to) { return to - from; }
  static T Value(const Store& start, const Store& change, float k) { return start + change * k; }
};

float Measure(float v) { return std::fabs(v); }
float Measure(double v) { return static_cast<float>(std::fabs(v)); }
float Measure(Vector2 v) { return v.Magnitude(); }
float Measure(Vector3 v) { return v.Magnitude(); }
float Measure(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

template <>
struct ValueMath<int> {
  using Store = double;
  // Kept as double so fractions survive between steps; rounding happens on output. From 0 to 3,
  // halfway is 1.5 and shows 2.
  static Store In(int v) { return v; }
  static int Out(Store v) { return static_cast<int>(std::nearbyint(v)); }
  static Store Add(Store a, Store b) { return a + b; }
  static Store Change(Store from, Store to) { return to - from; }
  static int Value(Store start, Store change, float k) { return Out(start + change * k); }
};

// Rotation by k times the quaternion q (about its axis).
Quaternion Power(Quaternion q, float k) {
  // Rounding can push w just past 1, where acos gives NaN.
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float angle = 2.0f * std::acos(w);
  float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
  // With almost no rotation there is no axis to divide out.
  if (s < 1e-6f) return Quaternion::identity();
  Vector3 axis{q.x / s, q.y / s, q.z / s};
  return Quaternion::AngleAxis(angle * k * Mathf::Rad2Deg, axis);
}

// In degrees, so a speed-based rotation runs in degrees per second. The absolute value makes q and
// -q, the same rotation, measure alike.
float Measure(Quaternion q) { return 2.0f * std::acos(std::clamp(std::fabs(q.w), 0.0f, 1.0f)) * Mathf::Rad2Deg; }

template <>
struct ValueMath<Quaternion> {
  using Store = Quaternion;
  static Store In(Quaternion v) { return v.Normalized(); }
  static Quaternion Out(const Store& v) { return v; }
  static Store Add(const Store& a, const Store& b) { return a * b; }
  static Store Change(const Store& from, const Store& to) {
    // The turn that takes from to to when multiplied on its right, matching the order in Value.
    Quaternion d = Quaternion::Inverse(from) * to;
    // The shortest way round.
    return d.w < 0.0f ? Quaternion{-d.x, -d.y, -d.z, -d.w} : d;
  }
  static Quaternion Value(const Store& start, const Store& change, float k) { return start * Power(change, k); }
};

template <class T>
class ValueTween final : public TweenCore {
 public:
  using M = ValueMath<T>;
  using Store = typename M::Store;
  InlineFunction<T()> get;
  InlineFunction<void(T)> set;
  Store endInput{};
  /// Euler angles: each axis turns at most half a turn.
  bool shortestAngles = false;

  void MakeFrom(bool relativeFrom) override {
    if (HasStarted() || !get || !set) return;
    Store current = M::In(get());
    // The current value becomes the end. With 5 now and an input of 2, it runs from 2 to 5, or
    // from 7 to 5 when relative.
    start_ = relativeFrom ? M::Add(current, endInput) : endInput;
    change_ = M::Change(start_, current);
    fromSet_ = true;
    set(M::Out(start_));
  }

 protected:
  void Startup() override {
    // MakeFrom has already written the start value, so reading the getter now would take that as
    // the end.
    if (fromSet_) return;
    start_ = get ? M::In(get()) : Store{};
    Store end = relative ? M::Add(start_, endInput) : endInput;
    if constexpr (std::is_same_v<T, Vector3>) {
      // From 350 to 10 the difference is 20, so the end becomes 370 and the angle does not swing
      // back through 180.
      if (shortestAngles && !relative)
        for (int i = 0; i < 3; ++i) end[i] = start_[i] + Mathf::DeltaAngle(start_[i], end[i]);
    }
    change_ = M::Change(start_, end);
  }
  float Distance() const override { return Measure(change_); }
  void Apply(int loop, float t) override {
    float k = Progress(loop, t);
    // Each loop starts where the last one ended: loop 2 at half way is 2.5 times the change.
    if (loopType == LoopType::Incremental) k += static_cast<float>(loop);
    if (set) set(M::Value(start_, change_, k));
  }

 private:
  Store start_{};
  Store change_{};
  bool fromSet_ = false;
};

// Does not register the core, so callers can still set a target before Start.
template <class T>
std::shared_ptr<ValueTween<T>> MakeValue(InlineFunction<T()> get, InlineFunction<void(T)> set, T to, float duration) {
  auto core = NewRecycledCore<ValueTween<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->endInput = ValueMath<T>::In(to);
  core->duration = Sane(duration);
  return core;
}

// A delayed call: a tween with nothing to show, whose completion is the call.
class CallTween final : public TweenCore {
 protected:
  void Apply(int, float) override {}
};

// Bytes of the UTF-8 character at i, judged by its first byte. A stray byte counts as one, and a
// character cut off at the end of the string stops there, so scans move on and stay inside.
size_t CodePointLength(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

class TextTween final : public TweenCore {
 public:
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
  std::string to;
  bool richText = true;

 protected:
  struct Unit {
    size_t begin, length;
    bool visible;
  };
  void Startup() override {
    startText_ = get ? get() : std::string();
    for (size_t i = 0; i < to.size();) {
      // A whole tag is one invisible unit, so "<b>Hi</b>" has four units and two visible ones. A
      // '<' with no '>' after it is typed as plain text.
      size_t close = richText && to[i] == '<' ? to.find('>', i) : std::string::npos;
      size_t len = close != std::string::npos ? close - i + 1 : CodePointLength(to, i);
      bool visible = close == std::string::npos;
      units_.push_back({i, len, visible});
      if (visible) ++visibleCount_;
      i += len;
    }
  }
  // Makes a speed mean visible characters per second.
  float Distance() const override { return static_cast<float>(visibleCount_); }
  void Apply(int loop, float t) override {
    int shown = static_cast<int>(std::nearbyint(Progress(loop, t) * static_cast<float>(visibleCount_)));
    shown = std::clamp(shown, 0, visibleCount_);
    std::string out;
    int count = 0;
    for (const Unit& u : units_) {
      // Stops at the next visible unit, not at the count, so tags right after the last typed
      // character are still written.
      if (u.visible && count == shown) break;
      out.append(to, u.begin, u.length);
      if (u.visible) ++count;
    }
    // What is not typed yet still shows the text the tween started from.
    size_t i = 0;
    // Skips as many old characters as new ones are typed: "abcd" with one letter of "XY" shown
    // reads "Xbcd".
    for (int skipped = 0; i < startText_.size() && skipped < shown; ++skipped) i += CodePointLength(startText_, i);
    out.append(startText_, i, std::string::npos);
    if (set) set(out);
  }

 private:
  std::string startText_;
  std::vector<Unit> units_;
  int visibleCount_ = 0;
};

template <class T>
Tween OnTransform(Transform* t, InlineFunction<T()> get, InlineFunction<void(T)> set, T to, float duration,
                  bool shortestAngles = false) {
  auto core = MakeValue<T>(std::move(get), std::move(set), to, duration);
  if constexpr (std::is_same_v<T, Vector3>) core->shortestAngles = shortestAngles;
  // A null transform is a dead target: the tween is dropped at its first update.
  core->hasTarget = true;
  core->target = t;
  return Tween::Start(core);
}

using Axis = float Vector3::*;
// The setter reads the other axes afresh, so tweens on different axes of one transform can run
// together.
Tween MoveAxis(Transform* t, Axis axis, float to, float duration, bool local) {
  Ref<Transform> r(t);
  return OnTransform<float>(
      t, [r, axis, local] { return r ? (local ? r->localPosition() : r->position()).*axis : 0.0f; },
      [r, axis, local](float v) {
        if (!r) return;
        Vector3 p = local ? r->localPosition() : r->position();
        p.*axis = v;
        local ? r->SetLocalPosition(p) : r->SetPosition(p);
      },
      to, duration);
}
}  // namespace

Handle DelayedCall(float seconds, Callback fn, bool unscaled, std::string id) {
  auto core = NewRecycledCore<CallTween>();
  // The wait is the duration and not a delay, so fn runs as onComplete when it ends.
  core->duration = Sane(seconds);
  core->ease = Easing::Of(EaseType::Linear);
  core->onComplete = std::move(fn);
  core->unscaled = unscaled;
  core->id = std::move(id);
  return Tween::Start(core);
}

namespace Tweens {

// type_identity_t keeps get and set out of type deduction, so lambdas can be passed and T comes
// from the end value.
template <class T>
Tween To(std::type_identity_t<InlineFunction<T()>> get, std::type_identity_t<InlineFunction<void(T)>> set, T to,
         float duration) {
  return Tween::Start(MakeValue<T>(std::move(get), std::move(set), to, duration));
}
// The template body is in this source file, so a further value type needs its own line here.
template Tween To<float>(InlineFunction<float()>, InlineFunction<void(float)>, float, float);
template Tween To<int>(InlineFunction<int()>, InlineFunction<void(int)>, int, float);
template Tween To<Vector2>(InlineFunction<Vector2()>, InlineFunction<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(InlineFunction<Vector3()>, InlineFunction<void(Vector3)>, Vector3, float);
template Tween To<Color>(InlineFunction<Color()>, InlineFunction<void(Color)>, Color, float);
template Tween To<Quaternion>(InlineFunction<Quaternion()>, InlineFunction<void(Quaternion)>, Quaternion, float);

Tween Virtual(float from, float to, float duration, InlineFunction<void(float)> onValue) {
  // The start is a fixed number, so nothing is read back from the caller.
  return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Text(std::function<std::string()> get, std::function<void(const std::string&)> set, std::string to,
           float duration, bool richText) {
  auto core = std::make_shared<TextTween>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = std::move(to);
  core->richText = richText;
  core->duration = Sane(duration);
  return Tween::Start(core);
}

Tween Move(Transform* t, Vector3 to, float duration) {
  Ref<Transform> r(t);
  return OnTransform<Vector3>(
      t, [r] { return r ? r->position() : Vector3(); }, [r](Vector3 v) { if (r) r->SetPosition(v); }, to, duration);
}
Tween MoveX(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::x, to, duration, false); }
Tween MoveY(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::y, to, duration, false); }
Tween MoveZ(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::z, to, duration, false); }

Tween LocalMove(Transform* t, Vector3 to, float duration) {
  Ref<Transform> r(t);
  return OnTransform<Vector3>(
      t, [r] { return r ? r->localPosition() : Vector3(); }, [r](Vector3 v) { if (r) r->SetLocalPosition(v); }, to,
      duration);
}
Tween LocalMoveX(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::x, to, duration, true); }
Tween LocalMoveY(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::y, to, duration, true); }
Tween LocalMoveZ(Transform* t, float to, float duration) { return MoveAxis(t, &Vector3::z, to, duration, true); }

// Tweens the Euler angles and not the quaternion, relying on eulerAngles returning what was last
// set. In modes other than Fast the angles count as given, so 0 to 720 makes two full turns.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  Ref<Transform> r(t);
  return OnTransform<Vector3>(
      t, [r] { return r ? r->eulerAngles() : Vector3(); }, [r](Vector3 v) { if (r) r->SetEulerAngles(v); }, euler,
      duration, mode == RotateMode::Fast);
}

Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  Ref<Transform> r(t);
  return OnTransform<Vector3>(
      t, [r] { return r ? r->localEulerAngles() : Vector3(); }, [r](Vector3 v) { if (r) r->SetLocalEulerAngles(v); },
      euler, duration, mode == RotateMode::Fast);
}

Tween Scale(Transform* t, Vector3 to, float duration) {
  Ref<Transform> r(t);
  return OnTransform<Vector3>(
      t, [r] { return r ? r->localScale() : Vector3::one(); }, [r](Vector3 v) { if (r) r->SetLocalScale(v); }, to,
      duration);
}

Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }

}  // namespace Tweens
}  // namespace engine
