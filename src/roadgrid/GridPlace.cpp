/*
 * Builds two cell grids from one level: the level's own cells, and a larger grid with a border of
 * ExtraMapIndex cells on each side. GenGridCell is the entry point: it stores the controller that
 * gives the border width and creates the origin cell that places the larger grid. Cells are stored
 * by row, so a Cell is read as rows[y][x].
 */
#include "roadgrid/GridPlace.h"

#include <algorithm>

#include "engine/Transform.h"
#include "roadgrid/LevelController.h"

namespace Quazzle {

int32_t GridPlace::ExtraMapIndex() const { return _levelController ? _levelController->GetExtraMapIndex() : 0; }

void GridPlace::GenGridCell(LevelController* levelController, const LevelConfig& level) {
  lsCellForMapDecor.clear();
  _levelController = levelController;
  const int32_t width = std::max(0, level.Width()), height = std::max(0, level.Height());
  _lsGridCells.assign(static_cast<size_t>(height), {});
  for (int32_t r = 0; r < height; ++r) {
    auto& row = _lsGridCells[static_cast<size_t>(r)];
    row.reserve(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
      // The cell's y is its row and becomes Z: with spacing 1 and offset 0.5, cell (2, 3) sits at
      // (2.5, 0, 3.5).
      row.push_back(GenCell({_spacing * x + _posOffset, 0.0f, _spacing * r + _posOffset}, {x, r}));
      lsCellForMapDecor.push_back({x, r});
    }
  }
  UpdateCenterTarget({_spacing * width, _spacing * height});
  ExtraMapSize = ExtendedSize(width, height);
  GenExtraGridCell(ExtraMapSize.x, ExtraMapSize.y);
}

Cell GridPlace::ExtendedSize(int32_t width, int32_t height) const {
  const int32_t e = ExtraMapIndex();
  // With a border of 2, a 6 by 8 level gives 10 by 12.
  return {width + 2 * e, height + 2 * e};
}

void GridPlace::GenExtraGridCell(int32_t numX, int32_t numZ) {
  const float e = static_cast<float>(ExtraMapIndex());
  const GridCell* origin = GetGridCell({0, 0});
  // An empty level has no origin cell, so the position it would have had is used.
  const engine::Vector3 first = origin ? origin->LocalPos : engine::Vector3{_posOffset, 0.0f, _posOffset};
  _lsExtraGridCells.assign(static_cast<size_t>(std::max(0, numZ)), {});
  for (int32_t r = 0; r < numZ; ++r) {
    auto& row = _lsExtraGridCells[static_cast<size_t>(r)];
    row.reserve(static_cast<size_t>(std::max(0, numX)));
    for (int32_t x = 0; x < numX; ++x)
      row.push_back(GenCell({first.x - e + _spacing * x, 0.0f, first.z - e + _spacing * r}, {x, r}));
  }
}

GridCell GridPlace::GenCell(engine::Vector3 position, Cell coordinate) const {
  return GridCell(coordinate, position, Tile::Type::Block);
}

void GridPlace::UpdateCenterTarget(engine::Vector2 lengths) {
  const bool nearlyZero = lengths.x * lengths.x + lengths.y * lengths.y < 1e-10f;
  _centerGridPos = nearlyZero ? engine::Vector3{} : engine::Vector3{lengths.x / 2.0f, 0.0f, lengths.y / 2.0f};
  if (_centerTarget) _centerTarget->SetLocalPosition(_centerGridPos);
}

namespace {
GridCell* At(std::vector<std::vector<GridCell>>& rows, Cell c) {
  if (c.x < 0 || c.y < 0 || static_cast<size_t>(c.y) >= rows.size()) return nullptr;
  auto& row = rows[static_cast<size_t>(c.y)];
  return static_cast<size_t>(c.x) < row.size() ? &row[static_cast<size_t>(c.x)] : nullptr;
}
}  // namespace

GridCell* GridPlace::GetGridCell(Cell c) { return At(_lsGridCells, c); }

GridCell* GridPlace::GetExtraGridCell(Cell c) { return At(_lsExtraGridCells, c); }

GridCell* GridPlace::ConvertTileGridToExtraTileGrid(Cell scene) {
  const int32_t e = ExtraMapIndex();
  // With a border of 2, scene cell (0, 0) is extra cell (2, 2), and (-2, -2) still resolves, to
  // (0, 0).
  return GetExtraGridCell({scene.x + e, scene.y + e});
}

// The getters return pointers into these vectors, so pointers taken earlier dangle after this
// call.
void GridPlace::Clear() {
  _lsGridCells.clear();
  _lsExtraGridCells.clear();
}

}  // namespace Quazzle
