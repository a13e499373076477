/*
 * Lays tweens, gaps and callbacks on one timeline and plays it as a single tween. The Sequence
 * methods place entries, sorted by start, and grow the duration. During play, Apply turns eased
 * progress into a timeline second, and Move sweeps from the second last shown, kept in time_, to
 * the new one. Visit then runs the callbacks crossed and drives the child tweens through GotoTime,
 * so children need no clock of their own.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

class SequenceCore final : public TweenCore {
 public:
  /// Start of the last thing added, where Join places the next.
  double lastStart = 0.0;

  void AddTween(double at, const Tween& tween) {
    auto child = std::dynamic_pointer_cast<TweenCore>(tween.Shared());
    if (!child || child->killed || child->nested || child.get() == this) {
      Log::Warn("A tween that is gone or already in a sequence cannot be added to a sequence");
      return;
    }
    // FullDuration is -1 for endless loops, which would put the entry's end before its start.
    if (child->loops < 0) {
      Log::Warn("An endless tween added to a sequence plays one loop");
      child->loops = 1;
    }
    // The real duration would be known only at startup, too late for the place fixed here.
    if (child->speedBased) {
      Log::Warn("A speed-based tween added to a sequence takes its speed as its duration");
      child->speedBased = false;
    }
    child->nested = true;
    // GotoTime does not count a delay, so the delay moves the start instead. Placed at 2 with
    // delay 0.5 and two loops of 1 s, the child runs from 2.5 to 4.5. Braces evaluate left to
    // right, so child is read before it is moved.
    Add({at + child->delay, child->FullDuration(), std::move(child), nullptr});
    lastStart = at;
  }

  void AddCall(double at, std::function<void()> fn) {
    Add({at, 0.0, nullptr, std::move(fn)});
    lastStart = at;
  }

  void AddInterval(double seconds) {
    // A Join after an interval starts where the interval starts.
    lastStart = duration;
    duration += static_cast<float>(seconds);
  }

  void OnKilled() override {
    TweenCore::OnKilled();
    for (auto& e : entries_) {
      if (!e.tween || e.tween->killed) continue;
      // Marked before its callback runs, so a child's OnKilled is not run twice.
      e.tween->killed = true;
      e.tween->OnKilled();
    }
  }

 protected:
  void Apply(int loop, float t) override {
    const double to = std::clamp(static_cast<double>(Progress(loop, t)) * duration, 0.0, static_cast<double>(duration));
    if (loop != shownLoop_) {
      // A restart loop jumps to the other end of the timeline before it plays on.
      if (loopType != LoopType::Yoyo) JumpToEnd(loop < shownLoop_);
      shownLoop_ = loop;
      if (killed) return;
    }
    Move(time_, to);
    // After a quiet jump to the start, what sits at time 0 runs again when play resumes.
    time_ = quiet_ && to <= 0.0 ? -1.0 : to;
  }

 private:
  struct Entry {
    double start;
    double length;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> call;
  };

  void Add(Entry e) {
    // upper_bound lands after equal starts, which keeps the order of adding.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.start,
                               [](double s, const Entry& x) { return s < x.start; });
    duration = std::max(duration, static_cast<float>(e.start + e.length));
    entries_.insert(at, std::move(e));
  }

  // A child whose target died is dropped with it.
  bool Live(Entry& e) {
    if (e.tween->killed) return false;
    if (e.tween->hasTarget && e.tween->target.Get() == nullptr) {
      e.tween->killed = true;
      e.tween->OnKilled();
      return false;
    }
    return true;
  }

  void Visit(Entry& e, double from, double to) {
    const bool forward = to > from;
    if (e.call) {
      // The range leaves out the lower end both ways, so neighbouring steps do not run a call
      // twice: going 1 to 2 and back to 1 runs a call at 2 each way, but not one at 1.
      bool crossed = forward ? (from < e.start && e.start <= to) : (to < e.start && e.start <= from);
      if (crossed && !quiet_) e.call();
      return;
    }
    if (!Live(e)) return;
    const double end = e.start + e.length;
    // The step that crosses an end still counts, so the child lands exactly there. For a child
    // from 1 to 2, the step 1.9 to 2.1 shows it at 1.0; later steps skip it.
    bool touched = forward ? (to >= e.start && from < end) : (to < end && from > e.start);
    if (touched) e.tween->GotoTime(std::clamp(to - e.start, 0.0, e.length), quiet_);
  }

  void Move(double from, double to) {
    if (to > from) {
      for (size_t i = 0; i < entries_.size() && !killed; ++i) Visit(entries_[i], from, to);
    } else if (to < from) {
      // Backwards runs in reverse order, so overlapping children are undone last first.
      for (size_t i = entries_.size(); i > 0 && !killed; --i) Visit(entries_[i - 1], from, to);
    }
  }

  void JumpToEnd(bool end) {
    bool wasQuiet = quiet_;
    quiet_ = true;
    if (end) {
      Move(-1.0, duration);
      time_ = duration;
    } else {
      Move(time_, 0.0);
      time_ = -1.0;
    }
    quiet_ = wasQuiet;
  }

  std::vector<Entry> entries_;  // by start time, in the order added among equal starts
  double time_ = -1.0;          // the sequence time last shown; -1 before its start
  int shownLoop_ = 0;
};

SequenceCore* CoreOf(const Sequence& s) { return static_cast<SequenceCore*>(s.core()); }
}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  core->ease = Easing::Of(EaseType::Linear);
  Tween::Start(core);
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = CoreOf(*this)) s->AddTween(s->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = CoreOf(*this)) s->AddTween(s->lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto* s = CoreOf(*this)) s->AddTween(seconds > 0.0f ? seconds : 0.0, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = CoreOf(*this)) s->AddInterval(seconds > 0.0f ? seconds : 0.0);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = CoreOf(*this)) s->AddCall(s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (auto* s = CoreOf(*this)) s->AddCall(seconds > 0.0f ? seconds : 0.0, std::move(fn));
  return *this;
}

}  // namespace engine
