#pragma once
// Sequences: tweens, intervals and callbacks laid out on one timeline that plays, loops, eases
// and is controlled as one tween. A tween added to a sequence is advanced by it alone; set a
// tween's duration, delay and loops before adding it (its place is fixed when it is added).
//   auto seq = Sequence::Create();
//   seq.Append(Tweens::Scale(panel, 1.0f, 0.25f)).Join(fade).AppendInterval(1.0f).AppendCallback(done);
// A sequence's own default ease is Linear; loops restart or yoyo (incremental acts as restart).
// Callbacks run whenever play passes their time, backwards too; a rewind runs none.
#include <functional>

#include "engine/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  /// A new empty sequence, registered to play from the next update.
  static Sequence Create();
  /// Places the tween at the current end.
  Sequence& Append(const Tween& tween);
  /// Places the tween at the start of the last thing added (or at 0).
  Sequence& Join(const Tween& tween);
  /// Places the tween at `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const Tween& tween);
  /// Adds an empty stretch at the current end.
  Sequence& AppendInterval(float seconds);
  /// A call at the current end.
  Sequence& AppendCallback(std::function<void()> fn);
  /// A call at `seconds` from the start.
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
