/*
 * Builds each delayed call as a coroutine and starts it on the owner component through Start,
 * which wraps the handle as an id. Calls with parameters or a method name are first reduced to a
 * plain callback, so a few private routines serve all the overloads. WaitForDone stands apart from
 * the Executer: it is polled by whichever routine awaits it.
 */
#include "core/Executer.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Vexlo::LateExe {

namespace {
// The steps are taken by value because the coroutine outlives its caller; a reference could dangle
// after the first wait. Delays of 1 and 2 seconds run the actions at about 1 and 3 seconds.
engine::Routine RunSequence(std::vector<Executable> steps) {
  for (Executable& step : steps) {
    co_await engine::Seconds(step.delay);
    if (step.action) step.action();
  }
}

engine::Routine RunAfterFrames(int frame, std::function<void()> lambda) {
  // One wait is unconditional, then frame is lowered before each test: 3 waits three frames in
  // total, while 1, 0 or -2 waits one.
  co_await engine::NextFrame();
  while (--frame > 0) co_await engine::NextFrame();
  if (lambda) lambda();
  co_await engine::NextFrame();
}

engine::Routine RunAfterSeconds(float seconds, bool unscaled, std::vector<std::function<void()>> lambdas) {
  co_await (unscaled ? engine::RealSeconds(seconds) : engine::Seconds(seconds));
  for (auto& lambda : lambdas)
    if (lambda) lambda();
  co_await engine::NextFrame();
}

engine::Routine RunWhen(std::function<bool()> condition, std::function<void()> call) {
  co_await engine::Until(std::move(condition));
  call();
  co_await engine::NextFrame();
}
}  // namespace

std::optional<InvokeId> Executer::Start(engine::Routine routine) {
  engine::Component* owner = mb_.Get();
  if (owner == nullptr) {
    engine::Log::Error("[Executer] the owner is not a live component: nothing started");
    return std::nullopt;
  }
  return InvokeId(owner->StartRoutine(std::move(routine)));
}

// Returns the first match, so of two table entries with the same name the later one is not
// reached. The pointer refers into methods_.
const Executer::BoundMethod* Executer::FindMethod(const std::string& name) const {
  for (const auto& [methodName, method] : methods_)
    if (methodName == name) return &method;
  return nullptr;
}

std::optional<InvokeId> Executer::ExecuteSequences(std::vector<Executable> executables) {
  return Start(RunSequence(std::move(executables)));
}

std::optional<InvokeId> Executer::DelayExecuteByFrame(int frame, std::function<void()> lambda) {
  return Start(RunAfterFrames(frame, std::move(lambda)));
}

std::optional<InvokeId> Executer::DelayExecute(float seconds, std::vector<std::function<void()>> lambdas) {
  // Replaces the remembered id even when nothing could be started. An earlier call goes on
  // running, but StopExecute without an argument no longer reaches it.
  _currentInvokeId = Start(RunAfterSeconds(seconds, false, std::move(lambdas)));
  return _currentInvokeId;
}

std::optional<InvokeId> Executer::DelayExecute(float seconds, std::function<void(const Parameters&)> lambda,
                                               Parameters parameters) {
  auto call = [lambda = std::move(lambda), parameters = std::move(parameters)] { lambda(parameters); };
  return Start(RunAfterSeconds(seconds, false, {std::move(call)}));
}

std::optional<InvokeId> Executer::DelayExecute(float seconds, const std::string& methodName) {
  return DelayExecute(seconds, methodName, Parameters{});
}

std::optional<InvokeId> Executer::DelayExecute(float seconds, const std::string& methodName, Parameters parameters) {
  // The name is resolved now, not when the delay ends, so an unknown one is reported to the caller
  // at once.
  const BoundMethod* method = FindMethod(methodName);
  if (method == nullptr) return std::nullopt;
  // The closure holds its own copy of the method, so the routine does not depend on this
  // Executer's table staying alive.
  auto call = [method = *method, parameters = std::move(parameters)] { method(parameters); };
  return Start(RunAfterSeconds(seconds, false, {std::move(call)}));
}

std::optional<InvokeId> Executer::DelayExecuteUnscale(float seconds, std::vector<std::function<void()>> lambdas) {
  return Start(RunAfterSeconds(seconds, true, std::move(lambdas)));
}

std::optional<InvokeId> Executer::ConditionExecute(std::function<bool()> condition, const std::string& methodName,
                                                   Parameters parameters) {
  const BoundMethod* method = FindMethod(methodName);
  if (method == nullptr) return std::nullopt;
  auto call = [method = *method, parameters = std::move(parameters)] { method(parameters); };
  return Start(RunWhen(std::move(condition), std::move(call)));
}

std::optional<InvokeId> Executer::ConditionExecute(std::function<bool()> condition,
                                                   std::function<void(const Parameters&)> lambda,
                                                   Parameters parameters) {
  auto call = [lambda = std::move(lambda), parameters = std::move(parameters)] { lambda(parameters); };
  return Start(RunWhen(std::move(condition), std::move(call)));
}

void Executer::StopExecute(const std::optional<InvokeId>& id) {
  if (!id) return;
  if (engine::Component* owner = mb_.Get()) owner->StopRoutine(id->routine);
}

void Executer::StopAllExecute() {
  if (engine::Component* owner = mb_.Get()) owner->StopAllRoutines();
}

bool WaitForDone::WaitForDoneProcess() {
  // The time-out is tested first, so the predicate is not asked on the poll that uses it up. With
  // 1.5 seconds and frames of 0.5, the third poll ends the wait. An empty predicate leaves just
  // the time-out.
  m_timeout -= engine::Time::deltaTime;
  if (m_timeout <= 0.0f) return true;
  return m_Predicate && m_Predicate();
}

engine::WaitAwaiter operator co_await(WaitForDone wait) {
  // The remaining time must survive from poll to poll; sharing it makes copies of the polling
  // closure count down the same time-out.
  auto shared = std::make_shared<WaitForDone>(std::move(wait));
  return engine::Until([shared] { return !shared->keepWaiting(); });
}

}  // namespace Vexlo::LateExe
