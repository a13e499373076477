#pragma once
// Delayed calls and the base of everything the engine advances by time after routines:
// tweens and delayed calls share one handle kind, one id rule and one kill rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/InlineFunction.h"
#include "engine/Object.h"

namespace engine {

enum class UpdateKind { Frame, Fixed };

/// Something advanced every frame (or fixed step) until it finishes or is killed.
/// A callback of a delayed call or a tween: small captures (a Ref or two) stay off the heap.
using Callback = InlineFunction<void()>;

class Scheduled {
 public:
  virtual ~Scheduled() = default;
  /// Advances by the given seconds (scaled or unscaled as it asks, times its timeScale); false when finished.
  virtual bool Advance(float dt) = 0;
  /// Jumps to the end, running completion callbacks; sets finished unless a callback plays it again.
  virtual void CompleteNow() { finished = true; }
  /// Called once when it leaves for good: killed, finished without keepAfterFinish, or its target died.
  virtual void OnKilled() {}
  /// Back to the start (delay included) and paused.
  virtual void RewindNow() { paused = true; }
  /// Back to the start (delay included) and playing forwards.
  virtual void RestartNow() { paused = false; }
  /// Plays towards its start (true) or its end (false) from where it is.
  virtual void SetBackwards(bool) {}
  virtual bool IsBackwards() const { return false; }

  std::string id;
  bool unscaled = false;
  UpdateKind update = UpdateKind::Frame;
  /// Multiplies the seconds it is advanced by; 0 holds it.
  float timeScale = 1.0f;
  bool paused = false;
  bool killed = false;
  bool finished = false;
  /// Stays registered (and replayable) after finishing; only a kill removes it.
  bool keepAfterFinish = false;
  /// Advanced by its owner (a sequence), not by the scheduler.
  bool nested = false;
  bool hasTarget = false;
  Ref<Object> target;
  uint64_t serial = 0;
};

/// A handle to a delayed call or a tween. Operations on a killed item do nothing.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::shared_ptr<Scheduled> item) : item_(std::move(item)) {}
  /// Not killed: running, paused, or finished and kept (keepAfterFinish).
  bool IsActive() const { return item_ && !item_->killed; }
  /// Reached its end (and was not replayed since).
  bool IsComplete() const { return item_ && item_->finished; }
  /// Active, not paused and not finished.
  bool IsPlaying() const { return IsActive() && !item_->paused && !item_->finished; }
  /// Playing (or set to play) towards its start.
  bool IsBackwards() const { return IsActive() && item_->IsBackwards(); }
  /// Kills it; with complete, jumps to its end first (callbacks run). OnKill runs either way.
  void Kill(bool complete = false) const;
  /// Jumps to its end with its callbacks; it is then killed unless kept after finishing.
  void Complete() const;
  /// Holds it where it is.
  void Pause() const;
  /// Resumes in its current direction.
  void Play() const;
  /// Plays towards its end.
  void PlayForward() const;
  /// Plays back towards its start; a finished, kept item plays back from its end.
  void PlayBackwards() const;
  /// Back to its start (delay included) and paused; a pending delayed call is thereby cancelled.
  void Rewind() const;
  /// Back to its start (delay included) and playing forwards.
  void Restart() const;
  /// Speed factor of this item alone (1 = normal); negative values act as 0.
  void SetTimeScale(float scale) const;
  /// Its own speed factor.
  float TimeScale() const { return item_ ? item_->timeScale : 1.0f; }
  /// The id given at creation ("" when none).
  std::string Id() const { return item_ ? item_->id : std::string(); }
  /// The item itself (null for an empty handle).
  Scheduled* Get() const { return item_.get(); }
  /// The owning pointer, for code that extends an item (sequences adopting tweens).
  const std::shared_ptr<Scheduled>& Shared() const { return item_; }
  /// False for an empty handle.
  explicit operator bool() const { return item_ != nullptr; }

 private:
  std::shared_ptr<Scheduled> item_;
};

class Scheduler {
 public:
  /// Registers an item; it first advances in the next advance of its kind.
  static Handle Add(std::shared_ptr<Scheduled> item);
  /// Advances every item of a kind, in creation order, by scaled or unscaled seconds as each asks.
  static void Advance(UpdateKind kind, float scaledDt, float unscaledDt);
  /// Kills every item with this id; with complete, each jumps to its end first. Returns the count.
  static int KillById(const std::string& id, bool complete = false);
  /// The same for a numeric id (its decimal text).
  static int KillById(int id, bool complete = false);
  /// Kills every item with this target (see KillById).
  static int KillByTarget(const Object* target, bool complete = false);
  /// Completes every item with this id (see Handle::Complete). Returns the count.
  static int CompleteById(const std::string& id);
  /// Completes every item with this target.
  static int CompleteByTarget(const Object* target);
  /// Items alive with this id, in creation order.
  static std::vector<Handle> FindById(const std::string& id);
  /// Items not killed (kept finished ones included), sequence members excluded.
  static int ActiveCount();
  /// Items it still holds, killed ones not yet swept out included (a bound on what a kill scans).
  static size_t HeldCount();
  /// Drops every item without callbacks; handles kept elsewhere read inactive.
  static void Reset();
};

/// Calls fn after `seconds` (game time, or unscaled time when unscaled is set). The id names it for KillById.
/// A delayed call is a tween without a value (defined with the tweens), so its handle rewinds, pauses and restarts.
Handle DelayedCall(float seconds, Callback fn, bool unscaled = true, std::string id = {});

}  // namespace engine
