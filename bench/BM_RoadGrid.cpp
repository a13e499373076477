// Route planning, solving and validation of road-grid levels on the largest shipped boss level.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Paths.h"
#include "levels/GridSystem.h"
#include "levels/LevelCheck.h"

namespace {

// Picks the level with the most cars. The function-local static runs the load and search once, on
// the first call, and every benchmark here then shares the same level by reference.
const Quazzle::LevelConfig& BiggestBossLevel() {
  static const Quazzle::LevelConfig level = [] {
    std::string error;
    auto set = Quazzle::LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/boss.json", error);
    Quazzle::LevelConfig best;
    // The strict comparison keeps the earliest level on a tie: car counts 12, 30, 30 pick index 1.
    for (int32_t i = 0; set && i < set->GetLength(); ++i)
      if (set->GetLevel(i)->_listCars.size() > best._listCars.size()) best = *set->GetLevel(i);
    return Quazzle::WithCarIndices(best);
  }();
  return level;
}

void BM_PlanEveryCarRoute(benchmark::State& state) {
  const auto& level = BiggestBossLevel();
  // Built once outside the loop, so the timing covers route planning and not grid setup.
  const Quazzle::GridSystem grid({}, level);
  for (auto _ : state) {
    for (const auto& car : level._listCars) {
      Quazzle::GridSystem::PathResult result;
      int32_t hit;
      benchmark::DoNotOptimize(grid.GetPathWithHitObjectOnRoad(car, result, hit));
    }
  }
  // One item is one planned route: 1000 iterations over 30 cars count as 30000, which makes the
  // reported rate routes per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(level._listCars.size()));
}
BENCHMARK(BM_PlanEveryCarRoute);

void BM_SolveLevel(benchmark::State& state) {
  // Fetched before the timed loop, which keeps a first-call file load out of the measurement.
  const auto& level = BiggestBossLevel();
  for (auto _ : state) benchmark::DoNotOptimize(Quazzle::SolveLevel(level));
}
BENCHMARK(BM_SolveLevel);

void BM_ValidateLevel(benchmark::State& state) {
  const auto& level = BiggestBossLevel();
  for (auto _ : state) benchmark::DoNotOptimize(Quazzle::ValidateLevelConfig(level));
}
BENCHMARK(BM_ValidateLevel);

}  // namespace
