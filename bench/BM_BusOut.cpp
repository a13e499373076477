// The bus-out route of every car of hard level 1, as the content checker asks it once per search node.
#include <benchmark/benchmark.h>

#include <string>

#include "busout/BOGridSystem.h"
#include "busout/BusOutLevelRules.h"
#include "levels/LevelCheck.h"

namespace {

// The level is loaded once, on the first call, and later calls share it. A set that fails to load
// or has no index 1 gives an empty config, which the benchmark reports as a skip. The grid is
// built before the timing starts.
const Quazzle::LevelConfig& HardLevelOne() {
  static const Quazzle::LevelConfig level = [] {
    std::string error;
    auto set = Quazzle::LoadLevelEscapeDatabase(Vexlo::BusOutLevelSetPath("hard"), error);
    return set && set->GetLength() > 1 ? Quazzle::WithCarIndices(*set->GetLevel(1)) : Quazzle::LevelConfig{};
  }();
  return level;
}

void BM_BusOutRoute(benchmark::State& state) {
  const auto& level = HardLevelOne();
  if (level._listCars.empty()) {
    state.SkipWithError("no hard level 1");
    return;
  }
  const Vexlo::BOGridSystem grid(level);
  for (auto _ : state) {
    for (const auto& car : level._listCars) {
      Quazzle::GridSystem::PathResult result;
      int32_t hit;
      benchmark::DoNotOptimize(grid.GetPathWithHitObjectOnRoad(car, result, hit));
    }
  }
  // One item is one car's route: 30 cars over 1000 iterations would count 30000.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(level._listCars.size()));
}
BENCHMARK(BM_BusOutRoute);

}  // namespace
