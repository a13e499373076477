/*
 * Runs the build of a board in a fixed order and answers questions about the level last built.
 * StartBuild stops a running build and starts GenLevel, which checks the level, keeps it in
 * level_, makes the grid, clears the old board and then lays tiles, obstacles, skin and cars. The
 * order matters, since the decor placed with the skin depends on both the road layout and the
 * obstacles. The map, obstacle and car managers are looked up when needed, and the steps of a
 * missing one are skipped.
 */
#include "roadgrid/LevelController.h"

#include "engine/Log.h"
#include "game/GameController.h"
#include "levels/LevelCheck.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "ui/GameUIController.h"

namespace Quazzle {
// Level rows count from the far edge while z grows toward it, hence the flip. With height 10,
// spacing 1 and offset 0.5, (2, 0) gives (2.5, 0, 9.5) and (2, 9) gives a z of 0.5. BuildGrid has
// to run first, as it sets the height.
engine::Vector3 LevelController::ConvertPosGridToWorldPos(float x, float y) const {
  return {x * _spacing + _posOffset, 0.0f, (static_cast<float>(mapHeight_) - 1.0f - y) * _spacing + _posOffset};
}

GridFrame LevelController::MakeGridFrame() const {
  GridFrame frame;
  frame.ExtraMapIndex = GetExtraMapIndex();
  frame.Spacing = _spacing;
  frame.PosOffset = _posOffset;
  return frame;
}

GridSystem& LevelController::BuildGrid(const LevelConfig& level) {
  mapHeight_ = level.Height();
  // Replacing the grid destroys the former one, so a pointer from Grid() must not be kept across
  // builds.
  grid_ = MakeGrid(level);
  return *grid_;
}

std::unique_ptr<GridSystem> LevelController::MakeGrid(const LevelConfig& level) const {
  // In the scene the grid sees the obstacle manager's boulders and checkpoints as they stand now.
  return std::make_unique<GridSystem>(MakeGridFrame(), level, ObstacleManager::Ins());
}

MovableController* LevelController::GetCarManager() const { return MovableController::Ins(); }

ObstacleManager* LevelController::GetObstacleManager() const { return ObstacleManager::Ins(); }

// Takes the level by value: the routine can outlive the call, and a replay passes level_ itself,
// which is assigned to below.
engine::Routine LevelController::GenLevel(LevelConfig level) {
  // Downloaded levels reach this point too: a level that fails its checks is never built.
  if (auto reason = RefuseLevel(level)) {
    engine::Log::Error("[Map] level not built: " + *reason);
    co_return;
  }
  Vexlo::GameController::Session().isReplayCurrentLevel = false;
  level_ = std::move(level);
  OnBuildStart();
  MapWith = level_.Width();
  MapHeight = level_.Height();
  BuildGrid(level_);
  MapController* map = MapController::Ins();
  if (map != nullptr) map->StartRoutine(map->ClearMapDecor());
  MovableController* cars = GetCarManager();
  ObstacleManager* obstacles = GetObstacleManager();
  if (isReplaying) {
    if (obstacles != nullptr) obstacles->StartRoutine(obstacles->HideAllHuman());
    if (cars != nullptr) {
      // The handle is kept so that StartBuild can stop this routine, which runs on the spawner.
      // The wait lets the old cars finish their exit before the board under them is cleared.
      waitedOn_ = cars->StartRoutine(cars->HideCurrentCars());
      co_await waitedOn_;
    }
  } else {
    if (cars != nullptr) cars->ClearMovable();
    if (obstacles != nullptr) obstacles->ClearObstacle();
  }
  ClearLevel();
  OnBeforeTiles();
  GenTileItem(level_);
  GenObstacle(level_);
  if (map != nullptr) map->TryApplySkinForEnv();
  // GenCar takes the level by reference and runs over many frames, so it is given the member,
  // which lasts as long as the builder.
  co_await StartRoutine(GenCar(level_));
  OnBuildEnd();
}

std::optional<std::string> LevelController::RefuseLevel(const LevelConfig& level) const { return ValidateLevelConfig(level); }

void LevelController::OnBuildStart() {
  if (Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins()) manager->ReadyToMove = false;
}

void LevelController::OnBuildEnd() {
  if (Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins()) {
    if (CameraQZController* camera = manager->CameraControl()) camera->ResetCameraDefaultPosOnMap();
    manager->ListenGenLevelSuccess();
  }
}

// Lays the map without waits and without cars; level_ and the grid stay those of the last full
// build.
bool LevelController::BuildMap(const LevelConfig& level) {
  if (auto reason = ValidateLevelConfig(level)) {
    engine::Log::Error("[Map] level not built: " + *reason);
    return false;
  }
  MapController* map = MapController::Ins();
  if (map == nullptr) return false;
  map->StartRoutine(map->ClearMapDecor());
  ClearLevel();
  GenTileItem(level);
  GenObstacle(level);
  map->TryApplySkinForEnv();
  return true;
}

void LevelController::GenTileItem(const LevelConfig& level) {
  MapController* map = MapController::Ins();
  if (map == nullptr) return;
  map->GenGrid(level);
  if (!level._listRoad.empty()) {
    map->GenTileItem(level._listRoad);
    return;
  }
  LevelConfig found = level;  // an empty road list is found from the level's tiles
  map->GenTileItem(found.GetListRoad());
}

void LevelController::GenObstacle(const LevelConfig& level) {
  if (ObstacleManager* obstacles = GetObstacleManager()) obstacles->GenObstacle(level);
}

engine::Routine LevelController::GenCar(const LevelConfig& level) {
  MovableController* cars = GetCarManager();
  if (cars == nullptr) co_return;
  waitedOn_ = cars->StartRoutine(cars->GenLevelCar(level.ListCars()));
  co_await waitedOn_;
}

void LevelController::ClearLevel() {
  if (ObstacleManager* obstacles = GetObstacleManager()) obstacles->ClearObstacle();
  if (MapController* map = MapController::Ins()) map->ClearTileItem();
}

bool LevelController::IsMoveAllCar() const {
  const MovableController* cars = GetCarManager();
  return cars == nullptr || cars->IsRemovedAll();
}

void LevelController::StartBuild(const LevelConfig& level) {
  if (build_.IsRunning()) engine::Routines::Stop(build_);
  // Stopping the build alone would leave the spawner's routine hiding or adding cars for the
  // abandoned level.
  if (waitedOn_.IsRunning()) engine::Routines::Stop(waitedOn_);
  build_ = StartRoutine(GenLevel(level));
}

void LevelController::ReplayGame() {
  StartBuild(level_);
  if (Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins()) hud->SetInteractableGenerateButton(true);
  TouchController::IsEnableTouch = true;
}

// The cheap tests come before route planning, so no route is planned for a car that could not be
// hinted anyway.
CarObject* LevelController::FindCarToHint() const {
  const MovableController* cars = GetCarManager();
  if (cars == nullptr || grid_ == nullptr) return nullptr;
  for (const engine::Ref<CarObject>& ref : cars->ListCars) {
    CarObject* car = ref.Get();
    if (car == nullptr || car->IsRemoved || car->IsHint()) continue;
    if (car->PlanRoute().Result == GridSystem::PathResult::Success) return car;
  }
  return nullptr;
}

void CustomLevelController::GetLevel(const LevelConfig& level) {
  MapWith = level.Width();
  MapHeight = level.Height();
  StartBuild(level);
}

}  // namespace Quazzle
