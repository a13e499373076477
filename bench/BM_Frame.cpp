// One frame of the loop with 1,000 live objects holding 3 updating components and 100 running routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {
// Does almost nothing in Update, so the frame time shows the cost of the loop's calls.
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

// Never finishes by itself. It holds a reference to the caller's counter, so the engine must be
// reset before that variable goes out of scope.
engine::Routine Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame();
  }
}

void BM_Frame1000Objects(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  int ticks = 0;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* g = engine::GameObject::Create("obj" + std::to_string(i));
    for (int k = 0; k < 3; ++k) g->AddComponent<Spinner>();
    // One routine for each of the first 100 objects, though each holds three Spinners.
    if (i < 100) g->GetComponent<Spinner>()->StartRoutine(Ticker(ticks));
  }
  // Runs one frame untimed, so first-frame work stays out of the measurement.
  engine::Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(ticks);
  engine::Engine::Reset();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace
