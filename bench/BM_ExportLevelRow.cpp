// One row of the developer console's level table: a shipped classic level counted and its cars
// coloured for classic play with the shipped colour sets. The table is a developer tool, so the
// benchmark exists in builds with the developer tools (the dev preset's vexlo_bench).
#include <benchmark/benchmark.h>

#ifdef VEXLO_DEV_TOOLS
#include <filesystem>

#include "DataFolder.h"
#include "debug/LevelExport.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "game/GameControllerSettings.h"
#include "game/LevelGeneration.h"

namespace {

void BM_ExportLevelRow(benchmark::State& state) {
  const std::string dir = benchsupport::DataFolder("export-row");
  engine::Engine::Reset();
  const auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  const Dravolin::Level* level = content ? content->catalogue->GetLevel(10, true) : nullptr;
  if (level == nullptr) {
    state.SkipWithError("no shipped classic level");
    return;
  }
  const auto colour = [](Dravolin::Level& l) { Vexlo::FillCarColorFor(l, Vexlo::EGameMode::Classic); };
  for (auto _ : state) benchmark::DoNotOptimize(Vexlo::LevelTableExport::Row("Classic-10", level, false, colour));
  std::filesystem::remove_all(dir);
  engine::Paths::Reset();
}
BENCHMARK(BM_ExportLevelRow);

}  // namespace
#endif
