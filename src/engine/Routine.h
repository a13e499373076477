#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the loop.
//   Routine Blink(Light* l) { while (true) { l->on = !l->on; co_await Seconds(0.5f); } }
//   owner->StartRoutine(Blink(light));
// A routine stops when its owner is disabled, deactivated or destroyed, or by handle.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace engine {

class Component;
struct RoutineState;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Frames, Seconds, RealSeconds, Until, EndOfFrame, FixedStep, Child };
  Kind kind = Kind::None;
  int64_t frame = 0;      // frame count when the wait began
  int64_t frames = 0;     // Frames: how many
  double until = 0.0;     // Seconds / RealSeconds: the clock value to reach
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> child;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, nullptr); }

  /// co_await on a routine starts it as a child with the same owner and waits for its end.
  struct Awaiter {
    Handle child;
    std::shared_ptr<RoutineState> state;
    bool await_ready();
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() {}
  };
  Awaiter operator co_await() &&;

 private:
  Handle handle_ = nullptr;
};

/// A started routine; readable after it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  /// Started and neither finished nor stopped.
  bool IsRunning() const;
  /// Ran to its end (not stopped).
  bool IsFinished() const;
  /// Stopped by handle, by its owner or by an error.
  bool IsStopped() const;
  /// Ended in any way.
  bool IsDone() const { return !IsRunning(); }
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
/// Resumes after Update of the next frame.
WaitAwaiter NextFrame();
/// Resumes after Update n frames later (n <= 0: next frame).
WaitAwaiter Frames(int n);
/// Resumes once game time advanced by t seconds (scaled by timeScale).
WaitAwaiter Seconds(float t);
/// Resumes once unscaled time advanced by t seconds.
WaitAwaiter RealSeconds(float t);
/// Resumes after the Update phase in which pred() first answers true (checked from the next frame).
WaitAwaiter Until(std::function<bool()> pred);
/// The same for any callable. g++ 12 destroys a closure temporary inside a co_await operand twice,
/// so a lambda that owns something (a shared_ptr, a Ref, a string) must be named first:
///   auto ready = [ref] { return !ref; };  co_await Until(ready);
template <class F>
  requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> && std::is_invocable_r_v<bool, F&>)
WaitAwaiter Until(F&& pred) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "name a predicate that owns something before awaiting it (see Until)");
  return Until(std::function<bool()>(std::forward<F>(pred)));
}
/// Resumes at the end of the current frame, after LateUpdate.
WaitAwaiter EndOfFrame();
/// Resumes in the next fixed step, after FixedUpdate.
WaitAwaiter FixedStep();
/// Resumes once the tween or delayed call behind the handle has completed or was killed.
WaitAwaiter WaitFor(Handle h);
inline WaitAwaiter operator co_await(Handle h) { return WaitFor(std::move(h)); }
/// Resumes once the other routine ended.
WaitAwaiter WaitFor(RoutineHandle h);
inline WaitAwaiter operator co_await(RoutineHandle h) { return WaitFor(std::move(h)); }

class Routines {
 public:
  /// Starts a routine owned by `owner` (may be null: an ownerless routine that runs until it ends).
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAllOf(const Component* owner);
  /// Resumes routines whose wait is satisfied at this point of the frame.
  enum class Point { FixedStep, AfterUpdate, EndOfFrame };
  static void Resume(Point point);
  static int RunningCount();
  /// Routines it still holds, ended ones not yet swept out included (a bound on what a stop scans).
  static std::size_t HeldCount();
  static void Reset();

 private:
  friend struct RoutineState;
  /// Counts an owner's routines that have not ended, so StopAllOf can skip owners with none.
  static void CountLive(Component* owner, int change);
};

}  // namespace engine
