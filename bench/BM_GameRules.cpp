// The rule reads of a level start: a record getter served from the client's cache, the
// interstitial schedule, and a Data entry of the defaults table built anew (its asset re-read).
#include <benchmark/benchmark.h>

#include "core/DataTable.h"
#include "core/GameConfig.h"
#include "engine/Engine.h"

namespace {

void BM_GameConfigCachedRecord(benchmark::State& state) {
  engine::Engine::Reset();
  for (auto _ : state) benchmark::DoNotOptimize(Vexlo::GameConfig::GetHardLevelMoveDiff());
}
BENCHMARK(BM_GameConfigCachedRecord);

void BM_GameConfigInterstitialSchedule(benchmark::State& state) {
  engine::Engine::Reset();
  int32_t level = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Vexlo::GameConfig::IsCanShowInterstitial(level++ & 1023));
}
BENCHMARK(BM_GameConfigInterstitialSchedule);

void BM_DataTableDataEntry(benchmark::State& state) {
  const Vexlo::DataTable table = Vexlo::DataTable::LoadRemoteDefaults();
  for (auto _ : state) benchmark::DoNotOptimize(table.GetString("LeaderboardConfig"));
}
BENCHMARK(BM_DataTableDataEntry);

}  // namespace
