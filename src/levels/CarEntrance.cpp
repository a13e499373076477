/*
 * Finds the pairs of free neighbouring cells on one board edge and keeps, for each pair, the cells
 * where a car may be anchored. The constructor scans the edge, and each pair goes through
 * AddRowOrColumn, which measures how far the lane runs inward. Updating sends the stored keys
 * through that same method, so a lane is built one way in both cases. Lanes sit in a plain vector,
 * so pointers into it stop being valid once a lane is added or removed.
 */
#include "levels/CarEntrance.h"

#include <algorithm>

#include "levels/PuzzleMap.h"

namespace Vexlo {
namespace {

/// Position (from the edge) of the first occupied cell of a line; -1 when it has none.
int32_t FirstOccupied(const std::vector<PMapItem>& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i].objectId != EObjectId::None) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// MapEdge has to be set before the scan, because ReadEntraces picks rows or columns from it.
PCarEntrance::PCarEntrance(EMapEdge edge, const PMap& map) : MapEdge(edge) { ReadEntraces(map); }

void PCarEntrance::ReadEntraces(const PMap& map) {
  const bool vertical = IsVerticalEdge();
  const int32_t length = vertical ? map.Height() : map.Width();
  const int32_t fixed = MapEdge == EMapEdge::Left || MapEdge == EMapEdge::Up ? 0
                        : vertical                                            ? map.Width() - 1
                                                                              : map.Height() - 1;
  // The last free cell, or -1 after an occupied one. Pairs overlap: free cells 2, 3 and 4 give the
  // lanes (2, 3) and (3, 4).
  int32_t previous = -1;
  for (int32_t i = 0; i < length; ++i) {
    const bool occupied = vertical ? map.IsBlocked(fixed, i) : map.IsBlocked(i, fixed);
    if (occupied) {
      previous = -1;
      continue;
    }
    if (previous != -1) AddRowOrColumn(map, {previous, i}, vertical, false);
    previous = i;
  }
}

void PCarEntrance::AddRowOrColumn(const PMap& map, PPoint cols, bool isVertical, bool isUpdate) {
  std::vector<PMapItem> first, second;
  int32_t length = 0;
  if (isVertical) {
    const bool fromLeft = MapEdge == EMapEdge::Left;
    const int32_t x = fromLeft ? 0 : map.Width() - 1, step = fromLeft ? 1 : -1;
    first = map.GetMapItemOnRowFromIndex(x, cols.x, true, step);
    second = map.GetMapItemOnRowFromIndex(x, cols.y, true, step);
    length = map.Width();
  } else {
    const bool fromTop = MapEdge == EMapEdge::Up;
    const int32_t y = fromTop ? 0 : map.Height() - 1, step = fromTop ? 1 : -1;
    first = map.GetMapItemOnColumnFromIndex(cols.x, y, true, step);
    second = map.GetMapItemOnColumnFromIndex(cols.y, y, true, step);
    length = map.Height();
  }
  // The nearer of the two first obstacles; a line without one yields -1, which wins the minimum
  // and marks the lane as open.
  const int32_t m = std::min(FirstOccupied(first), FirstOccupied(second));
  CarPlaceablePoints lane;
  lane.Key = cols;
  lane.IsBlockedOneSide = m != -1;
  // An open lane offers the outer half of the board, 4 cells for a length of 9. A blocked one
  // offers the cells up to the nearer obstacle: with obstacles at 5 and 3, keep is 4 and positions
  // 3 to 0 are tried.
  const size_t keep = std::min(first.size(), static_cast<size_t>(m == -1 ? length / 2 : m + 1));
  for (size_t i = keep; i-- > 0;)
    if (first[i].objectId == EObjectId::None) lane.Points.push_back(first[i].index);
  // Overwriting in place keeps the lane's position in the order.
  if (CarPlaceablePoints* existing = Find(cols)) {
    *existing = std::move(lane);
  } else if (!isUpdate) {
    RowsOrColumns.push_back(std::move(lane));
  }
}

void PCarEntrance::UpdateCarPlaceablePoints(const PMap& map) {
  // Works on the stored keys alone, so pairs that became free since the scan are not picked up and
  // removed lanes stay removed.
  std::vector<PPoint> keys;
  for (const auto& lane : RowsOrColumns) keys.push_back(lane.Key);
  for (PPoint key : keys) AddRowOrColumn(map, key, IsVerticalEdge(), true);
}

bool PCarEntrance::RemoveRowsOrCols(PPoint rowsOrCols) {
  auto it = std::find_if(RowsOrColumns.begin(), RowsOrColumns.end(), [&](const auto& l) { return l.Key == rowsOrCols; });
  if (it == RowsOrColumns.end()) return false;
  RowsOrColumns.erase(it);
  return true;
}

std::vector<const PCarEntrance::CarPlaceablePoints*> PCarEntrance::GetPointsHasBlocker() const {
  std::vector<const CarPlaceablePoints*> blocked;
  for (const auto& lane : RowsOrColumns)
    if (lane.IsBlockedOneSide) blocked.push_back(&lane);
  return blocked;
}

PCarEntrance::CarPlaceablePoints* PCarEntrance::Find(PPoint key) {
  for (auto& lane : RowsOrColumns)
    if (lane.Key == key) return &lane;
  return nullptr;
}

}  // namespace Vexlo
