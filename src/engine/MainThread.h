#pragma once
// Work handed to the main thread from any thread; drained once per frame, before Update.
#include <functional>

namespace engine {

class MainThread {
 public:
  /// Thread-safe: queues fn to run on the main thread at the next drain.
  static void Post(std::function<void()> fn);
  /// Runs everything queued so far, in posting order; work posted meanwhile waits for the next drain.
  static void Drain();
  static size_t PendingCount();
  static void Reset();
};

/// Requests the headless loop waits for in real time at the end of a frame (network calls).
class InFlight {
 public:
  /// Registers work that should complete within timeoutSeconds of real time; returns a token.
  static int Begin(double timeoutSeconds);
  /// Marks the work complete (from any thread).
  static void End(int token);
  /// Blocks until every registered work ended or passed its own time-out.
  static void WaitAll();
  static int Count();
};

}  // namespace engine
