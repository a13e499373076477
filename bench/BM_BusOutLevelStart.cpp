// A bus-out level start of 30 cars in the real scene: from the manager's PlayCurrentLevel to the
// station's set-up at the end of the build, the work of every frame in between summed; the waits
// between the cars' spawns cost nothing but the frames that pass during them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BusOutBenchScene.h"
#include "busout/BusOutLevelController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Engine.h"

namespace {

using namespace Vexlo;

void BM_BusOutLevelStart(benchmark::State& state) {
  std::string error;
  GameBusOutManager* manager = benchsupport::StartBusOutBench("busout-level-start", error);
  if (manager == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  bool built = false;
  manager->GetLevelController()->ActionGenLevelSuccess = [&built] { built = true; };
  for (auto _ : state) {
    built = false;
    using Clock = std::chrono::steady_clock;
    Clock::duration work = Clock::duration::zero();
    const Clock::time_point start = Clock::now();
    manager->PlayCurrentLevel();
    work += Clock::now() - start;
    for (int frame = 0; frame < 600 && !built; ++frame) {
      const Clock::time_point before = Clock::now();
      engine::Engine::Frame(1.0f / 60.0f);
      work += Clock::now() - before;
    }
    if (!built) {
      state.SkipWithError("the level never finished building");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(work).count());
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BusOutLevelStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
