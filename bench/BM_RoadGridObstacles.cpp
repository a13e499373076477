// One frame of the road-grid scene with 20 pedestrians walking their crossings beside 40 standing
// cars: each pedestrian's clearance test and crossing contacts, and the physics step under them.
#include <benchmark/benchmark.h>

#include <string>

#include "DataFolder.h"
#include "app/GameScenes.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/Layers.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"

namespace {

using namespace Quazzle;

constexpr int32_t kColumns = 20, kRows = 5;

/// An all-road map: a pedestrian walks rows 0 to 2 of each column, two cars stand on rows 3 and 4.
LevelConfig CrossingsBesideCars() {
  LevelConfig level;
  level.SetSize(kColumns, kRows);
  for (int32_t y = 0; y < kRows; ++y)
    for (int32_t x = 0; x < kColumns; ++x)
      level._listRoad.emplace_back(Cell{x, y}, Tile::Type::Road, RoadTileConfigData::eRoadDirectionType::Vertical);
  for (int32_t x = 0; x < kColumns; ++x) {
    HumanConfig walk;
    walk.ListPosMove = {{x, 0}, {x, 1}, {x, 2}};
    level._listHumanConfig.push_back(walk);
  }
  return level;
}

/// No car template exists yet: a car body is a box collider on the car layer standing on its cell.
void StandCars(const ObstacleManager& obstacles) {
  for (int32_t x = 0; x < kColumns; ++x)
    for (int32_t y = 3; y < kRows; ++y) {
      engine::GameObject* car = engine::GameObject::Create("StandingCar");
      car->SetLayer(Vexlo::Layers::kCar);
      car->transform()->SetPosition(obstacles.GetTargetToMoveOnMap({x, y}) + engine::Vector3{0, 0.5f, 0});
      car->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    }
}

void BM_RoadGridPedestrians20(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  benchsupport::DataFolder("obstacles");
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  for (int i = 0; i < 10 && ObstacleManager::Ins() == nullptr; ++i) engine::Driver::Frames(1);
  ObstacleManager* obstacles = ObstacleManager::Ins();
  MapController* map = MapController::Ins();
  if (obstacles == nullptr || map == nullptr) {
    state.SkipWithError("the road-grid scene did not load");
    return;
  }
  const LevelConfig level = CrossingsBesideCars();
  map->GenGrid(level);
  map->GenTileItem(level._listRoad);
  StandCars(*obstacles);
  obstacles->GenObstacle(level);
  engine::Driver::Frames(2);  // every walk under way
  for (auto _ : state) engine::Driver::Frames(1);
  if (obstacles->_lsHuman.size() != static_cast<size_t>(kColumns)) state.SkipWithError("not every pedestrian placed");
  engine::Engine::Reset();
}
BENCHMARK(BM_RoadGridPedestrians20)->Unit(benchmark::kMicrosecond);

}  // namespace
