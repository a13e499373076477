/*
 * Holds the one armed fault in a process-wide state and decides, call by call, whether it strikes.
 * Arm and Disarm swap the fault and zero the counters under the mutex. Next counts a call and
 * answers with a step that the caller must carry out, since nothing here fails a call or exits.
 */
#include "engine/FaultInjection.h"

#include <array>
#include <atomic>
#include <mutex>

namespace engine {
namespace {

struct FaultState {
  std::mutex mutex;
  std::atomic<bool> armed{false};  // read without the lock so an unarmed call costs one load
  FileFault fault;
  std::array<int, 4> calls{};
  int counted = 0;  // calls of the fault's kind
};

FaultState& S() {
  static FaultState s;
  return s;
}

int Total(const std::array<int, 4>& calls) { return calls[0] + calls[1] + calls[2] + calls[3]; }

}  // namespace

void FaultInjection::Arm(const FileFault& fault) {
  FaultState& s = S();
  std::lock_guard lock(s.mutex);
  s.fault = fault;
  s.calls = {};
  s.counted = 0;
  s.armed = true;
}

void FaultInjection::Disarm() {
  FaultState& s = S();
  std::lock_guard lock(s.mutex);
  s.armed = false;
  s.fault = {};
  s.calls = {};
  s.counted = 0;
}

int FaultInjection::Calls(std::optional<FileOp> op) {
  FaultState& s = S();
  std::lock_guard lock(s.mutex);
  return op ? s.calls[static_cast<size_t>(*op)] : Total(s.calls);
}

FaultStep FaultInjection::Next(FileOp op) {
  FaultState& s = S();
  if (!s.armed.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(s.mutex);
  // Counted before the kind filter, so Calls also reports kinds the fault ignores.
  ++s.calls[static_cast<size_t>(op)];
  const FileFault& f = s.fault;
  if (f.op && *f.op != op) return {};
  int index = ++s.counted;
  // With op Write and nth 3, writes 1 and 2 pass and the third strikes; a fourth fails only under
  // FailFromThen.
  if (f.nth == 0 || index < f.nth) return {};
  if (f.mode == FaultMode::FailFromThen) return {.error = f.error};
  if (index > f.nth) return {};
  if (f.mode == FaultMode::FailOnce) return {.error = f.error};
  bool before = f.mode == FaultMode::ExitBefore;
  return {.exitBefore = before, .exitAfter = !before, .exitCode = f.exitCode};
}

}  // namespace engine
