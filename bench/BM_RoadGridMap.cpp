// Building a road-grid map in the road-grid scene: the grids, the road tiles with their edge strips,
// both rule passes and the environment's road sides (decor excluded: its draw count varies).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCount.h"
#include "DataFolder.h"
#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "levels/LevelCheck.h"
#include "roadgrid/MapController.h"
#include "shop/ShopDatabase.h"

namespace {

using namespace Quazzle;

LevelConfig AllRoad(int32_t width, int32_t height) {
  LevelConfig level;
  level.SetSize(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      level._listRoad.emplace_back(Cell{x, y}, Tile::Type::Road, RoadTileConfigData::eRoadDirectionType::Vertical);
  return level;
}

LevelConfig LargestMainLevel() {
  std::string error;
  auto set = LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/main.json", error);
  LevelConfig best;
  for (int32_t i = 0; set && i < set->GetLength(); ++i) {
    const LevelConfig& l = *set->GetLevel(i);
    if (l.Width() * l.Height() > best.Width() * best.Height()) best = l;
  }
  return best;
}

/// The road-grid scene loaded in a throw-away data folder, or null.
MapController* LoadScene() {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  benchsupport::DataFolder("roadgrid");
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  for (int i = 0; i < 10 && MapController::Ins() == nullptr; ++i) engine::Driver::Frames(1);
  return MapController::Ins();
}

void BuildMap(benchmark::State& state, const LevelConfig& level) {
  MapController* map = LoadScene();
  if (map == nullptr || !Vexlo::ShopDatabase::Ins()) {
    state.SkipWithError("the road-grid scene did not load");
    return;
  }
  benchalloc::allocations = 0;
  long long builds = 0;
  for (auto _ : state) {
    benchalloc::counting = true;
    map->GenGrid(level);
    map->GenTileItem(level._listRoad);
    map->TryApplySkinForEnv();
    benchalloc::counting = false;
    ++builds;
    state.PauseTiming();
    map->ClearTileItem();
    for (const auto& decor : map->_mapDecorObjects) engine::Destroy(decor.Get());
    map->_mapDecorObjects.clear();
    engine::Driver::Frames(1);  // the deferred destroys happen at the end of the frame
    state.ResumeTiming();
  }
  state.counters["allocs_per_build"] =
      builds > 0 ? static_cast<double>(benchalloc::allocations) / static_cast<double>(builds) : 0.0;
  engine::Engine::Reset();
}

void BM_RoadGridMapBuild20x30(benchmark::State& state) { BuildMap(state, AllRoad(20, 30)); }
BENCHMARK(BM_RoadGridMapBuild20x30)->Unit(benchmark::kMillisecond);

void BM_RoadGridMapBuildMain(benchmark::State& state) { BuildMap(state, LargestMainLevel()); }
BENCHMARK(BM_RoadGridMapBuildMain)->Unit(benchmark::kMillisecond);

}  // namespace
