// The road-grid level set loader on any file: loading and validation never crash, and every level
// of a set it accepts loads into the grid, where a tap on every car, in turn, cannot crash either;
// each such level's map is laid out with the shipped road rules, and its lookups stay in bounds;
// its obstacles are planned as the manager places them, every one on the extended grid.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "levels/GridSystem.h"
#include "levels/LevelCheck.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/RoadMapLayout.h"
#include "roadgrid/RuleTile3D.h"

namespace {

const Quazzle::RuleTileScriptableObject& Rules() {
  static const Quazzle::RuleTileScriptableObject rules =
      Quazzle::LoadShippedRuleTileAsset().value_or(Quazzle::RuleTileScriptableObject{});
  return rules;
}

void PlanLevelObstacles(const Quazzle::LevelConfig& level, const Quazzle::RoadMapLayout& layout) {
  const Quazzle::ObstaclePlan plan = Quazzle::PlanObstacles(
      level, layout.ExtraMapIndex, [&layout](Quazzle::Cell scene) { return layout.MapTileAt(scene) >= 0; });
  auto onMap = [&level](Quazzle::Cell c) { return c.x >= 0 && c.y >= 0 && c.x < level.Width() && c.y < level.Height(); };
  for (const Quazzle::ObstaclePlan::Walk& walk : plan.Humans) {
    if (walk.Cells.size() < 2) __builtin_trap();
    for (Quazzle::Cell c : walk.Cells)
      if (!onMap(c)) __builtin_trap();
  }
  for (Quazzle::Cell c : plan.Lights)
    if (!layout.InsideExtra(c)) __builtin_trap();
  for (Quazzle::Cell c : plan.Boulders)
    if (!layout.InsideExtra(c)) __builtin_trap();
  for (const Quazzle::ObstaclePlan::CheckPoint& point : plan.CheckPoints)
    if (!layout.InsideExtra(point.Extra)) __builtin_trap();
}

void LayOutMap(const Quazzle::LevelConfig& level) {
  Quazzle::RoadMapLayout layout = Quazzle::LayOutRoadMap(level, Quazzle::LevelController::kExtraMapIndex);
  Quazzle::ApplyRoadRules(layout, Rules().rules);
  for (const Quazzle::MapRoad& road : layout.Roads) {
    if (layout.TileAtExtra(road.CoordinateExtraMap) < 0) __builtin_trap();
    layout.MapTileAt(road.Coordinate);
  }
  layout.TileAtExtra({-1, 0});
  layout.MapTileAt({level.Width(), level.Height()});
  PlanLevelObstacles(level, layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::PutOnly("levels.json", std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(fuzzsupport::DataDir() + "/levels.json", error);
  if (!set) return 0;
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    const Quazzle::LevelConfig level = Quazzle::WithCarIndices(*set->GetLevel(i));
    Quazzle::GridSystem grid(Quazzle::GridFrame{}, level);
    for (const auto& car : level._listCars) grid.TapCar(car);
    LayOutMap(level);
  }
  return 0;
}
