#pragma once
// Delayed execution on behalf of an owner component: after game or real seconds, after frames, when
// a condition holds, or as a timed sequence. Every call is a routine on the owner, so it ends with
// the owner (destroyed or deactivated: its callbacks never run), and returns an id to stop it by.
// Methods called by name are the ones the owner's class lists in its ExecuterMethods table.
// Every routine but the timed sequence ends one frame after its callbacks ran. Main thread only.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vexlo::LateExe {

/// The arguments of a call by name or of a lambda taking parameters.
using Parameters = std::vector<std::any>;

/// One public method of T, callable by its name with an argument list.
template <class T>
struct ExecutableMethod {
  std::string Name;
  std::function<void(T&, const Parameters&)> Invoke;
};
/// An owner class T lists its callable methods, in its own order, as
/// `static const ExecutableMethodTable<T>& ExecuterMethods();` (inherited ones it wants included too).
template <class T>
using ExecutableMethodTable = std::vector<ExecutableMethod<T>>;

/// Names a started call.
struct InvokeId {
  engine::RoutineHandle routine;
  explicit InvokeId(engine::RoutineHandle r) : routine(std::move(r)) {}
};

/// One step of a timed sequence: wait delay seconds of game time, then run action.
struct Executable {
  float delay = 0.0f;
  std::function<void()> action;
  Executable(float d, std::function<void()> a) : delay(d), action(std::move(a)) {}
};

class Executer {
 public:
  /// The owner; operations that start something need it to be a component.
  template <class T>
  explicit Executer(T* obj) {
    if constexpr (std::is_base_of_v<engine::Component, T>) mb_ = obj;
    if constexpr (requires { T::ExecuterMethods(); }) {
      for (const ExecutableMethod<T>& m : T::ExecuterMethods())
        methods_.emplace_back(m.Name, [obj, invoke = m.Invoke](const Parameters& p) { invoke(*obj, p); });
    }
  }

  /// For each step in order: waits its delay (the delays add up), then runs its action.
  std::optional<InvokeId> ExecuteSequences(std::vector<Executable> executables);
  /// Runs lambda max(frame, 1) frames after the call.
  std::optional<InvokeId> DelayExecuteByFrame(int frame, std::function<void()> lambda);
  /// Waits seconds of game time (0: the next frame), then runs the lambdas in order; remembered for StopExecute().
  std::optional<InvokeId> DelayExecute(float seconds, std::vector<std::function<void()>> lambdas);
  /// Waits seconds of game time, then calls lambda with the parameters.
  std::optional<InvokeId> DelayExecute(float seconds, std::function<void(const Parameters&)> lambda,
                                       Parameters parameters);
  /// Waits seconds of game time, then calls the owner's method of that name without arguments;
  /// nullopt (nothing started) when no method has the name.
  std::optional<InvokeId> DelayExecute(float seconds, const std::string& methodName);
  /// The same with the parameters as arguments.
  std::optional<InvokeId> DelayExecute(float seconds, const std::string& methodName, Parameters parameters);
  /// Waits seconds of real time (no time scale, no pause), then runs the lambdas in order.
  std::optional<InvokeId> DelayExecuteUnscale(float seconds, std::vector<std::function<void()>> lambdas);
  /// Asks the condition once per frame; when it holds, calls the owner's method with the parameters.
  std::optional<InvokeId> ConditionExecute(std::function<bool()> condition, const std::string& methodName,
                                           Parameters parameters);
  /// Asks the condition once per frame; when it holds, calls lambda with the parameters.
  std::optional<InvokeId> ConditionExecute(std::function<bool()> condition,
                                           std::function<void(const Parameters&)> lambda, Parameters parameters);
  /// Stops the call; a missing id does nothing.
  void StopExecute(const std::optional<InvokeId>& id);
  /// Stops the last DelayExecute of lambdas, when there is one.
  void StopExecute() { StopExecute(_currentInvokeId); }
  /// Stops every routine of the owner component, its own ones included.
  void StopAllExecute();

 private:
  using BoundMethod = std::function<void(const Parameters&)>;
  const BoundMethod* FindMethod(const std::string& name) const;
  std::optional<InvokeId> Start(engine::Routine routine);

  engine::Ref<engine::Component> mb_;
  std::optional<InvokeId> _currentInvokeId;
  std::vector<std::pair<std::string, BoundMethod>> methods_;
};

/// A wait for routines that ends when the predicate holds or the time-out (game seconds) has run
/// out, whichever comes first. `co_await WaitForDone(1.5f, pred);`
class WaitForDone {
 public:
  WaitForDone(float timeout, std::function<bool()> predicate)
      : m_Predicate(std::move(predicate)), m_timeout(timeout) {}
  /// One poll: takes the frame's game time off the time-out; true once it has run out, else the predicate.
  bool WaitForDoneProcess();
  /// The wait goes on while this is true.
  bool keepWaiting() { return !WaitForDoneProcess(); }

 private:
  std::function<bool()> m_Predicate;
  float m_timeout;
};

/// Polls the wait once per frame from the next frame on.
engine::WaitAwaiter operator co_await(WaitForDone wait);

}  // namespace Vexlo::LateExe
