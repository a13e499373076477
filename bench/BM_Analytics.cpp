// One analytics event with the level-end parameter set: the line alone, and the line appended
// to analytics.jsonl (the file is opened per event, as the sink does).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "services/AnalyticsService.h"

namespace {
nlohmann::ordered_json LevelEndParams() {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  p["level"] = "42";
  p["level_mode"] = "Normal";
  p["success"] = "True";
  p["param_coin"] = 1250;
  p["param_placement"] = "iv_level_end";
  return p;
}

void BM_AnalyticsFormatLine(benchmark::State& state) {
  auto params = LevelEndParams();
  for (auto _ : state) benchmark::DoNotOptimize(services::AnalyticsService::FormatLine(12.5, "analytics", "level_end", params));
}
BENCHMARK(BM_AnalyticsFormatLine);

void BM_AnalyticsLogEvent(benchmark::State& state) {
  const std::string dir = benchsupport::DataFolder("analytics");
  engine::Engine::Reset();
  services::AnalyticsService analytics("analytics");
  analytics.Initialize();
  engine::Engine::Frame(1.0f / 60.0f);
  auto params = LevelEndParams();
  for (auto _ : state) analytics.LogEvent("level_end", params);
  std::filesystem::remove_all(dir);
  engine::Paths::Reset();
}
BENCHMARK(BM_AnalyticsLogEvent);
}  // namespace
