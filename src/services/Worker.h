#pragma once
// Background threads of the services: what a phone SDK runs off the main thread. Work on them
// never touches game state; it hands its result to engine::MainThread::Post.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

/// Runs job on a new thread; the headless loop waits for it up to timeoutSeconds (engine::InFlight).
/// Threads still running at exit are joined, so keep every job bounded by its own time-out.
void RunInBackground(double timeoutSeconds, std::function<void()> job);

/// One thread running jobs in the order given, as an SDK's callback thread does.
class SerialWorker {
 public:
  SerialWorker();
  /// Runs the jobs still queued, then joins the thread.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  /// Thread-safe: queues job; the headless loop waits for it up to timeoutSeconds.
  void Post(std::function<void()> job, double timeoutSeconds = 1.0);

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace services
