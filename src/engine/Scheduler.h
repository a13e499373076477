#pragma once
// Delayed calls and the base of everything the engine advances by time after routines:
// tweens and delayed calls share one handle kind, one id rule and one kill rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

enum class UpdateKind { Frame, Fixed };

/// Something advanced every frame (or fixed step) until it finishes or is killed.
class Scheduled {
 public:
  virtual ~Scheduled() = default;
  /// Advances by the given seconds (already chosen scaled or unscaled); false when finished.
  virtual bool Advance(float dt) = 0;
  /// Jumps to the end, running completion callbacks; used by Complete().
  virtual void CompleteNow() {}
  /// Called once when killed before finishing.
  virtual void OnKilled() {}

  std::string id;
  bool unscaled = false;
  UpdateKind update = UpdateKind::Frame;
  bool paused = false;
  bool killed = false;
  bool finished = false;
  /// Stays registered (and reusable) after finishing; only a kill removes it.
  bool keepAfterFinish = false;
  bool hasTarget = false;
  Ref<Object> target;
  uint64_t serial = 0;
};

/// A handle to a delayed call or a tween; reads inactive once it finished or was killed.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::shared_ptr<Scheduled> item) : item_(std::move(item)) {}
  /// Still scheduled: neither finished nor killed.
  bool IsActive() const { return item_ && !item_->killed && !item_->finished; }
  /// Kills it; with complete, jumps to its end first (callbacks run).
  void Kill(bool complete = false) const;
  /// The id given at creation ("" when none).
  std::string Id() const { return item_ ? item_->id : std::string(); }
  Scheduled* Get() const { return item_.get(); }
  explicit operator bool() const { return item_ != nullptr; }

 private:
  std::shared_ptr<Scheduled> item_;
};

class Scheduler {
 public:
  /// Registers an item; it first advances in the next advance of its kind.
  static Handle Add(std::shared_ptr<Scheduled> item);
  /// Advances every item of a kind by scaled or unscaled seconds as each asks.
  static void Advance(UpdateKind kind, float scaledDt, float unscaledDt);
  /// Kills every item with this id; with complete, each jumps to its end first. Returns the count.
  static int KillById(const std::string& id, bool complete = false);
  static int KillByTarget(const Object* target, bool complete = false);
  /// Items alive with this id.
  static std::vector<Handle> FindById(const std::string& id);
  static int ActiveCount();
  static void Reset();
};

/// Calls fn after `seconds` (game time, or unscaled time when unscaled is set). The id names it for KillById.
Handle DelayedCall(float seconds, std::function<void()> fn, bool unscaled = true, std::string id = {});

}  // namespace engine
