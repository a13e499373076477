#include "roadgrid/LevelController.h"

#include "engine/Log.h"
#include "levels/LevelCheck.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"

namespace Quazzle {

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
  // In the scene the grid sees the obstacle manager's boulders and checkpoints as they stand now.
  grid_ = std::make_unique<GridSystem>(MakeGridFrame(), level, ObstacleManager::Ins());
  return *grid_;
}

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
  if (ObstacleManager* obstacles = ObstacleManager::Ins()) obstacles->GenObstacle(level);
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

void LevelController::ClearLevel() {
  if (ObstacleManager* obstacles = ObstacleManager::Ins()) obstacles->ClearObstacle();
  if (MapController* map = MapController::Ins()) map->ClearTileItem();
}

}  // namespace Quazzle
