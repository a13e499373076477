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
// Game steps one drawn frame may run: below a quarter of the target rate the game slows down.
constexpr int kMaxStepsPerDraw = 4;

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

namespace {
// Runs game frames until `frames` more have run (instant script lines among them); false once the run is over.
bool StepFrames(engine::ScriptRunner& runner, int frames) {
  const int64_t target = runner.framesRun() + frames;
  while (runner.framesRun() < target)
    if (!runner.Step()) return false;
  return true;
}
}  // namespace

void RunGameLoop(engine::ScriptRunner& runner, FrontEnd* window, bool paced, const std::atomic<bool>& interrupted,
                 FrameStats& stats) {
  // A paced window advances the game by the wall clock, as a phone does: a slow drawn frame runs
  // several fixed steps (up to kMaxStepsPerDraw), not slow motion. Elsewhere one step per frame.
  const bool byClock = paced && window != nullptr;
  auto next = Clock::now();
  auto last = next;
  Clock::duration owed{0};
  while (!interrupted) {
    const auto start = Clock::now();
    if (window && !window->PumpEvents()) break;
    int steps = 1;
    if (byClock) {
      const Clock::duration period = FramePeriod();
      owed = std::min<Clock::duration>(owed + (start - last), kMaxBehind);
      last = start;
      steps = static_cast<int>(std::min<int64_t>(owed / period, kMaxStepsPerDraw));
      if (steps == 0) {
        std::this_thread::sleep_until(start + (period - owed));
        continue;
      }
      // Time past the last step a slow frame can take is dropped, not caught up later.
      owed = steps == kMaxStepsPerDraw ? std::min<Clock::duration>(owed - steps * period, period) : owed - steps * period;
    }
    if (!StepFrames(runner, steps)) break;
    if (window) window->Present();
    const auto done = Clock::now();
    stats.Add(std::chrono::duration<double, std::milli>(done - start).count());
    if (!paced || byClock) continue;
    next = std::max(next + FramePeriod(), done - kMaxBehind);
    std::this_thread::sleep_until(next);
  }
}

}  // namespace desktop
