#include "main/desktop/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/Engine.h"

namespace desktop {
namespace {
using Clock = std::chrono::steady_clock;
// A stall longer than this (a debugger, a suspended machine) is not caught up frame by frame.
constexpr auto kMaxBehind = std::chrono::milliseconds(250);

Clock::duration FramePeriod() {
  const int rate = engine::Engine::targetFrameRate > 0 ? engine::Engine::targetFrameRate : 60;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}
}  // namespace

std::string FrameStats::Line() const {
  double mean = 0, p99 = 0;
  if (!samples_.empty()) {
    for (double s : samples_) mean += s;
    mean /= static_cast<double>(samples_.size());
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  }
  char line[64];
  std::snprintf(line, sizeof line, "mean %.2f p99 %.2f", mean, p99);
  return line;
}

void RunGameLoop(engine::ScriptRunner& runner, FrontEnd* window, bool paced, const std::atomic<bool>& interrupted,
                 FrameStats& stats) {
  auto next = Clock::now();
  while (!interrupted) {
    const auto start = Clock::now();
    if (window && !window->PumpEvents()) break;
    const int64_t before = runner.framesRun();
    if (!runner.Step()) break;
    if (runner.framesRun() == before) continue;  // an instant script line
    if (window) window->Present();
    const auto done = Clock::now();
    stats.Add(std::chrono::duration<double, std::milli>(done - start).count());
    if (!paced) continue;
    next = std::max(next + FramePeriod(), done - kMaxBehind);
    std::this_thread::sleep_until(next);
  }
}

}  // namespace desktop
