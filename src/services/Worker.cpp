/*
 * Runs work off the main thread in two ways: a fresh thread per job, or one long-lived thread that
 * empties a queue in order. Both take an engine::InFlight token before the job is handed over and
 * end it once the job has returned or thrown a std::exception, so queued work is counted too.
 * One-off threads sit in a shared list guarded by a mutex; finished ones are joined at the next
 * RunInBackground call and the rest at exit.
 */
#include "services/Worker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Transcript.h"

namespace services {
namespace {
struct Tracked {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> done;
};

// Every background thread, joined when the process ends.
struct Threads {
  std::mutex mutex;
  std::list<Tracked> running;
  ~Threads() {
    std::lock_guard lock(mutex);
    for (auto& t : running)
      if (t.thread.joinable()) t.thread.join();
  }
  // The caller must hold the mutex. A set done flag means the job is over, so join returns almost
  // at once and running jobs hold nobody up.
  void JoinFinished() {
    for (auto it = running.begin(); it != running.end();) {
      if (it->done->load()) {
        it->thread.join();
        it = running.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Threads& T() {
  // The engine's queues must outlive the threads joined at exit, so they are built first.
  static bool enginesFirst = (engine::MainThread::PendingCount(), engine::InFlight::Count(),
                              engine::Log::IsEnabled(), engine::Transcript::Lines(), true);
  (void)enginesFirst;
  static Threads threads;
  return threads;
}

// engine::InFlight adds the time-out to the clock: keep it in a range that cannot overflow.
int BeginFlight(double timeoutSeconds) {
  // NaN, infinities and negatives become 0, and longer time-outs are cut to two days: 2 * 86400 =
  // 172800 seconds.
  return engine::InFlight::Begin(std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 2.0 * 86400.0) : 0.0);
}

void RunGuarded(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Background work failed: ") + e.what());
  }
}
}  // namespace

void RunInBackground(double timeoutSeconds, std::function<void()> job) {
  int token = BeginFlight(timeoutSeconds);
  auto done = std::make_shared<std::atomic<bool>>(false);
  Threads& threads = T();
  std::lock_guard lock(threads.mutex);
  threads.JoinFinished();
  threads.running.push_back({std::thread([job = std::move(job), token, done] {
                               RunGuarded(job);
                               engine::InFlight::End(token);
                               done->store(true);
                             }),
                             done});
}

SerialWorker::SerialWorker() {
  T();  // the engine's queues outlive this worker too
  thread_ = std::thread([this] { Loop(); });
}

SerialWorker::~SerialWorker() {
  {
    // Set under the lock, or the worker could test its predicate, miss the notify and sleep on
    // while join waits for it.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SerialWorker::Post(std::function<void()> job, double timeoutSeconds) {
  int token = BeginFlight(timeoutSeconds);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back([job = std::move(job), token] {
      RunGuarded(job);
      engine::InFlight::End(token);
    });
  }
  wake_.notify_one();
}

void SerialWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to run
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so that other threads, or the job itself, can Post meanwhile.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace services
