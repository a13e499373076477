// The swipe-board level generator: one classic level per iteration, indices 1 to 1,000 in turn,
// with the shipped tuning, catalogue and colour sets. Goal: at least 1,000 levels per second.
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"

namespace {

void BM_GenerateClassic(benchmark::State& state) {
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    state.SkipWithError("the generator's assets are unusable");
    return;
  }
  Vexlo::PGameLogic logic(content->catalogue, content->tuning);
  const int32_t colours = content->ColorCount(Vexlo::EGameMode::Classic);
  int32_t index = 0;
  for (auto _ : state) {
    index = index % 1000 + 1;
    logic.InitGame(Vexlo::PMap(), index, Vexlo::EGameMode::Classic, {}, colours, engine::Random::Global());
    benchmark::DoNotOptimize(logic.GetCars().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateClassic)->Unit(benchmark::kMicrosecond);

}  // namespace
