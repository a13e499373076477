/*
 * Holds two independent mutex-guarded states: a queue of functions that any thread may fill and
 * Drain empties, and a table of running requests with their deadlines. Begin and End edit that
 * table, and WaitAll sleeps on its condition variable until it is empty or out of time.
 */
#include "engine/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
Queue& Q() {
  static Queue q;
  return q;
}

struct Flights {
  std::mutex mutex;
  std::condition_variable changed;
  int next = 1;
  std::map<int, std::chrono::steady_clock::time_point> deadlines;
};
Flights& F() {
  static Flights f;
  return f;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(Q().mutex);
  Q().items.push_back(std::move(fn));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Q().mutex);
    // Swapping the list out lets the functions run without the lock, so they can call Post
    // themselves.
    batch.swap(Q().items);
  }
  for (auto& fn : batch) {
    // A std::exception is logged here so that the rest of the batch still runs.
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread work failed: ") + e.what());
    }
  }
}

size_t MainThread::PendingCount() {
  std::lock_guard lock(Q().mutex);
  return Q().items.size();
}

void MainThread::Reset() {
  std::lock_guard lock(Q().mutex);
  Q().items.clear();
}

int InFlight::Begin(double timeoutSeconds) {
  Flights& f = F();
  std::lock_guard lock(f.mutex);
  int token = f.next++;
  f.deadlines[token] = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000.0));
  return token;
}

void InFlight::End(int token) {
  Flights& f = F();
  {
    std::lock_guard lock(f.mutex);
    f.deadlines.erase(token);
  }
  f.changed.notify_all();
}

void InFlight::WaitAll() {
  Flights& f = F();
  std::unique_lock lock(f.mutex);
  while (!f.deadlines.empty()) {
    auto latest = std::chrono::steady_clock::time_point::min();
    // The latest deadline bounds the wait: with 2 s and 5 s left it sleeps up to 5 s. Each wake-up
    // recomputes it, since End may have removed that entry or Begin added a later one.
    for (auto& [token, deadline] : f.deadlines) latest = std::max(latest, deadline);
    if (std::chrono::steady_clock::now() >= latest) {
      // An End that arrives afterwards finds no entry and erases nothing.
      f.deadlines.clear();  // past their own time-outs: stop waiting for them
      return;
    }
    f.changed.wait_until(lock, latest);
  }
}

int InFlight::Count() {
  std::lock_guard lock(F().mutex);
  return static_cast<int>(F().deadlines.size());
}

}  // namespace engine
