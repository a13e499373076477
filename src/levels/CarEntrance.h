#pragma once
// Car entrances: the two-cell-wide lanes along one board edge through which the level generator
// drives cars in, each with the free anchor cells of its first line, innermost first.
#include <vector>

#include "levels/PuzzleTypes.h"

namespace Vexlo {

class PMap;

class PCarEntrance {
 public:
  /// One lane: its pair of rows (left and right edges) or columns (top and bottom edges).
  struct CarPlaceablePoints {
    PPoint Key;
    /// Empty cells of the lane's first line (Key.x) at which a car may be anchored, innermost first.
    std::vector<PPoint> Points;
    /// Both lines of the lane run into an occupied cell inside the board.
    bool IsBlockedOneSide = false;
  };

  /// Reads the lanes of `edge` on map.
  PCarEntrance(EMapEdge edge, const PMap& map);

  EMapEdge MapEdge;
  /// The lanes in the order they were found (an insertion-ordered dictionary by Key).
  std::vector<CarPlaceablePoints> RowsOrColumns;

  /// Adds a lane for every two consecutive empty cells of the edge line.
  void ReadEntraces(const PMap& map);
  /// Builds the lane of the pair `cols`; with isUpdate it replaces an existing lane of that key
  /// (and is dropped when there is none), otherwise it is added.
  void AddRowOrColumn(const PMap& map, PPoint cols, bool isVertical, bool isUpdate);
  /// Rebuilds every lane from the map as it is now.
  void UpdateCarPlaceablePoints(const PMap& map);
  /// Removes the lane of that key; true when one was removed.
  bool RemoveRowsOrCols(PPoint rowsOrCols);
  /// The edge is Left or Right.
  bool IsVerticalEdge() const { return MapEdge == EMapEdge::Left || MapEdge == EMapEdge::Right; }
  /// The edge is Up or Down.
  bool IsHorizontalEdge() const { return MapEdge == EMapEdge::Up || MapEdge == EMapEdge::Down; }
  /// The lanes blocked on one side, in lane order.
  std::vector<const CarPlaceablePoints*> GetPointsHasBlocker() const;
  /// The lane of that key; null when there is none.
  CarPlaceablePoints* Find(PPoint key);
};

}  // namespace Vexlo
