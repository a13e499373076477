#pragma once
// The road-grid level builder, as far as the route planner and the map need it: the world placement
// of cells, the border width of the extended grid, the grid it makes for each level built, and the
// map steps of a build.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "levels/GridSystem.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class LevelController : public engine::Component {
 public:
  /// Border width of the extended grid around a road-grid level, in cells.
  static constexpr int32_t kExtraMapIndex = 12;

  /// World units per cell.
  float _spacing = 1.0f;
  /// World offset of cell 0 on both ground axes.
  float _posOffset = 0.5f;

  /// The border width in cells; the bus-out builder overrides it with 20.
  virtual int32_t GetExtraMapIndex() const { return kExtraMapIndex; }
  /// World position of a level point: (x s + o, 0, (height - 1 - y) s + o) for the level built last.
  engine::Vector3 ConvertPosGridToWorldPos(float x, float y) const;
  /// The plain values the grid takes from this builder.
  GridFrame MakeGridFrame() const;
  /// Makes a new grid for the level and keeps it as this builder's grid.
  GridSystem& BuildGrid(const LevelConfig& level);
  /// The map of a level: decor cleared, old tiles and obstacles cleared, grid, tiles and obstacles laid,
  /// environment skin on.
  /// A level that fails validation is logged and never built (downloaded levels reach this point).
  bool BuildMap(const LevelConfig& level);
  /// The map builder's grid and road tiles for the level.
  virtual void GenTileItem(const LevelConfig& level);
  /// The obstacles and the map builder's tiles cleared.
  virtual void ClearLevel();
  /// The grid of the level built last, or null before the first build.
  GridSystem* Grid() const { return grid_.get(); }

 private:
  int32_t mapHeight_ = 0;
  std::unique_ptr<GridSystem> grid_;
};

}  // namespace Quazzle
