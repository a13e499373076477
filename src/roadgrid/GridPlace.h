#pragma once
// The grid place computes the layout grid of a level and the larger extended grid around it as
// plain cell records with positions. Lookups by coordinate are bounds-checked on both signs.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class LevelController;

/// A cell of the layout or the extended grid.
struct GridCell {
  /// The cell's coordinate in its own grid.
  Cell Coordinate;
  Tile::Type _typeObjectContain = Tile::Type::Block;
  /// Nothing reads or writes it.
  bool IsObstacle = false;
  engine::Vector3 LocalPos;

  GridCell() = default;
  GridCell(Cell coordinate, engine::Vector3 localPos, Tile::Type type)
      : Coordinate(coordinate), _typeObjectContain(type), LocalPos(localPos) {}
  engine::Vector3 GetLocalPos() const { return LocalPos; }
};

class GridPlace : public engine::Component {
 public:
  float _spacing = 1.0f;
  engine::Ref<engine::Transform> _centerTarget;
  /// Editor flag; nothing reads it.
  bool CameraForcusCenter = false;
  /// Layout grid rows [row][column] by scene coordinate.
  std::vector<std::vector<GridCell>> _lsGridCells;
  /// Extended grid rows [R][X].
  std::vector<std::vector<GridCell>> _lsExtraGridCells;
  float _posOffset = 0.5f;
  engine::Ref<LevelController> _levelController;
  engine::Vector3 _centerGridPos;
  /// Scene coordinates of the layout cells that may receive decor, in layout order.
  std::vector<Cell> lsCellForMapDecor;
  Cell ExtraMapSize;

  float Spacing() const { return _spacing; }
  float PosOffset() const { return _posOffset; }
  engine::Vector3 CenterGridPos() const { return _centerGridPos; }
  /// The border width E of the level builder (0 without one).
  int32_t ExtraMapIndex() const;

  /// Both grids for a level: every layout cell Block and a decor candidate, the centre, the extended grid.
  virtual void GenGridCell(LevelController* levelController, const LevelConfig& level);
  /// The extended grid of numX by numZ cells around layout cell (0, 0); E is not scaled by the spacing.
  virtual void GenExtraGridCell(int32_t numX, int32_t numZ);
  /// A Block cell with that coordinate and position.
  GridCell GenCell(engine::Vector3 position, Cell coordinate) const;
  /// Centre = half the lengths (the origin for a length pair of nearly zero).
  void UpdateCenterTarget(engine::Vector2 lengths);
  /// The layout cell, or null outside the grid (negative coordinates included).
  GridCell* GetGridCell(Cell c);
  /// The extended cell, or null outside the grid.
  GridCell* GetExtraGridCell(Cell c);
  /// The extended-grid lookup of the map builder and the obstacle manager.
  GridCell* GetExtraTileGridItem(Cell c) { return GetExtraGridCell(c); }
  /// The extended cell of a scene cell.
  GridCell* ConvertTileGridToExtraTileGrid(Cell scene);
  /// Empties both grids.
  void Clear();

 protected:
  /// The extended grid's size around a width x height map: E on every side.
  virtual Cell ExtendedSize(int32_t width, int32_t height) const;
};

}  // namespace Quazzle
