// The clock's share of every frame and of the interface: the five persistent timers counting down,
// a focus return that advances them all, and the coin-count text.
#include <benchmark/benchmark.h>

#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {
// Ends with four timers set to 1e9 seconds, over 31 years, so none can run out while a benchmark
// is measuring and each timed pass does the same counting work. The pointer belongs to the
// engine's object and is good only until the next Engine::Reset.
Vexlo::TimerCountdownManager* RunningTimers() {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  engine::WallClock::UseManualFromSystem();
  auto* timers = engine::GameObject::Create("Timers")->AddComponent<Vexlo::TimerCountdownManager>();
  engine::Engine::Frame(1.0f / 60.0f);
  // The casts give the event values 2, 3 and 4, one refresh timer each.
  for (int k = 0; k < 3; ++k)
    timers->UpdateTimerRefreshSlotByID(static_cast<Vexlo::TimerCountdownEvent>(2 + k), 1e9, nullptr, [](double) {});
  timers->UpdateTimerCollectCoins(1e9);
  return timers;
}

void BM_FrameWithRunningTimers(benchmark::State& state) {
  RunningTimers();
  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithRunningTimers)->Unit(benchmark::kMicrosecond);

void BM_FocusReturnAdvancesTimers(benchmark::State& state) {
  Vexlo::TimerCountdownManager* timers = RunningTimers();
  for (auto _ : state) {
    Dravolin::TimeUtils::OnInterrupted();
    // The clock has to move between the interruption and the return, or there would be no elapsed
    // time to apply. Each pass costs the timers one second of their 1e9.
    engine::WallClock::Advance(1.0);
    Dravolin::TimeUtils::UpdateTimeAfterInterrupt();
  }
  benchmark::DoNotOptimize(timers->GetTimeRemainingOfTimer(Vexlo::TimerCountdownEvent::RefreshTaskSlot1));
  engine::Engine::Reset();
}
BENCHMARK(BM_FocusReturnAdvancesTimers)->Unit(benchmark::kMicrosecond);

void BM_FormatNumberDisplay(benchmark::State& state) {
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vexlo::Utils::FormatNumberDisplay(n));
    // Keeps n within 0 to 4999999 while the digit count varies. After 631 steps n is 4996889, and
    // the next sum, 5004808, wraps to 4808.
    n = (n + 7919) % 5000000;
  }
}
BENCHMARK(BM_FormatNumberDisplay);
}  // namespace
