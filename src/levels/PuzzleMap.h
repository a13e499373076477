#pragma once
// The swipe-board puzzle grid: what occupies every cell, lane flags (on which side of a cell an
// obstacle stands in its row or column), exit constraints (cells a car blocked on one side needs to
// leave on the other), the exit lanes no pedestrian path may lie in entirely, and the car entrances.
// No clock and no presentation; randomness is a parameter. Errors of a caller (reading a cell off
// the board, a main car that cannot stand, inconsistent line grouping) throw std::runtime_error.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "levels/CarEntrance.h"
#include "levels/PuzzleTypes.h"

namespace Vexlo {

class PCar;
class PObstacle;
class PHumanPath;

using PCarPtr = std::shared_ptr<PCar>;
/// Cars grouped under a pair of columns or rows, in the order the keys were first added.
using CarLineDict = std::vector<std::pair<PPoint, std::vector<PCarPtr>>>;

class PMap {
 public:
  /// The content of an empty cell.
  static constexpr PMapItem NoneItem{2147483647, EObjectId::None, {0, 0}};
  /// A wall cell.
  static constexpr PMapItem WallItem{2147483647, EObjectId::ConcreteFrence, {0, 0}};

  /// An empty map of size 0 x 0; RandomDimension gives it its size.
  PMap() = default;
  /// A map of width x height empty cells.
  PMap(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  /// Allocates the grids at Width x Height: empty cells, lane flags Both/Both, no constraints.
  void InternalInit();
  /// Width from [widthRange.x, widthRange.y), then Height from [heightRange.x, heightRange.y); then InternalInit.
  void RandomDimension(PPoint widthRange, PPoint heightRange, engine::Rng& rng);
  /// A map of the same size with the same cells and lane flags; no cars list, constraints, lanes or entrances.
  PMap Clone() const;
  /// Every Car cell becomes empty.
  void ClearCars();

  // ---- cells
  bool IsValidIndex(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  /// The cell; throws "Invalid index x:<x> y:<y>" off the board.
  const PMapItem& GetMapItem(int32_t x, int32_t y) const {
    if (!IsValidIndex(x, y)) ThrowInvalidIndex(x, y);
    return grid_[Idx(x, y)];
  }
  /// Every cell, column by column from the left (index x * Height + y), for fast readers.
  const PMapItem* Cells() const { return grid_.data(); }
  /// The cell is not empty (throws off the board).
  bool IsBlocked(int32_t x, int32_t y) const { return GetMapItem(x, y).objectId != EObjectId::None; }
  /// Writes item (its index set to the cell) into an empty cell on the board; false otherwise.
  bool TakeIndex(int32_t x, int32_t y, const PMapItem& item);
  /// TakeIndex of every point in order; all or nothing.
  bool TakeIndexes(const std::vector<PPoint>& points, const PMapItem& item);
  /// Empties a cell on the board that is empty or holds item's kind, and whose id is item's id.
  bool TakeOutIndex(int32_t x, int32_t y, const PMapItem& item);
  /// TakeOutIndex of every point in order; all or nothing.
  bool TakeOutIndexes(const std::vector<PPoint>& points, const PMapItem& item);
  /// Every point is on the board and holds item's id and kind (true for no points).
  bool IsOnMap(const std::vector<PPoint>& points, const PMapItem& item) const;
  /// The board with only its Car cells (column-major, index x * Height + y); the rest empty.
  std::vector<PMapItem> GetCarMap() const;
  /// Every empty cell, column by column from the left, top to bottom.
  std::vector<PPoint> GetEmptyPoints() const;
  /// GetEmptyPoints without the border cells.
  std::vector<PPoint> GetEmptyPointsForStaticObstacles() const;
  /// "------ [Map] ------\n" then each row from the top: "\t<kind>" per cell and "\n".
  std::string ToString() const;

  // ---- pieces
  /// Writes the obstacle's cells (all or nothing) and updates the lane flags; false when it does not fit.
  bool PutObstacle(const PObstacle& obs);
  /// Takes the obstacle's cells out (all or nothing); the lane flags stay.
  bool RemoveObstacle(const PObstacle& obs);
  /// Places a car at a parking point (isRand) or its own position, switching its axis once unless
  /// isInverted; records its exit constraints and appends it to the placed cars. False when it does not fit.
  bool PutCar(const PCarPtr& car, const std::vector<PPoint>& emptyPoints, bool isInverted, bool isRand);
  /// Takes the car's cells out and drops it from the placed cars; false when its cells are not all there.
  bool RemoveCar(const PCar& car);
  const std::vector<PCarPtr>& GetPutCars() const { return putCars_; }
  /// The first point where the car may stand and fits; (-1, -1) when none.
  PPoint FindParkingPos(PCar& car, const std::vector<PPoint>& emptyPoints);

  // ---- lane flags and constraints
  ECarRunableDirection GetCarRunableStatus(int32_t x, int32_t y) const;
  /// The status equals dir or shares a bit with it.
  bool IsRunableStatusContains(int32_t x, int32_t y, ECarRunableDirection dir) const;
  /// Each placed cell blocks its own flags and clears the facing side from the rest of its row and column.
  void UpdateRunableByPointBlocker(const std::vector<PPoint>& placedPoints);
  /// The car may stand at pos: constraints allow it and no cell has obstacles on both sides along its axis.
  bool CarCanMoveableAtPoint(const PCar& car, PPoint pos) const;
  /// False when one side of the car at pos has both a constraint and an obstacle ahead.
  bool IsContraintsOkay(const PCar& putCar, PPoint pos) const;
  /// Some cell from the start (inclusive) to the edge has a constraint containing aheadDir.
  bool IsContraintsAhead(int32_t startX, int32_t startY, EMoveDirection aheadDir) const;
  /// Some cell from the start (inclusive) to the edge is neither empty nor a car.
  bool IsObstacleAhead(int32_t startX, int32_t startY, EMoveDirection aheadDir) const;
  /// A car blocked by an obstacle on one side marks its path on the other side as its exit.
  void UpdateCarContraints(const PCar& putCar);
  void SetCarVertContraintPoints(const std::vector<PPoint>& points, ECarVertContraint vertContraint);
  void SetCarHorzContraintPoints(const std::vector<PPoint>& points, ECarHorzContraint horzContraint);
  /// Each placed car's Contraints = the OR of the marks of its cells.
  void CarsSelfUpdateContraints();
  /// Removes, last placed first, each car whose constraints along its axis are Both.
  void RemoveInvalidContraintsCars();
  const CarContraintPoint& GetContraint(int32_t x, int32_t y) const { return constraints_[Idx(x, y)]; }
  const CarRunablePoint& GetRunable(int32_t x, int32_t y) const { return runable_[Idx(x, y)]; }

  // ---- lines and car paths
  /// Cells (x, y), (x + direction, y), ... on the board; empty ones only with includeEmpty.
  std::vector<PMapItem> GetMapItemOnRowFromIndex(int32_t x, int32_t y, bool includeEmpty, int32_t direction) const;
  /// Cells (x, y), (x, y + direction), ... on the board; empty ones only with includeEmpty.
  std::vector<PMapItem> GetMapItemOnColumnFromIndex(int32_t x, int32_t y, bool includeEmpty, int32_t direction) const;
  /// One list per lane of the car, from the cell beyond it to the edge in dir, empty cells included.
  std::vector<std::vector<PMapItem>> GetMapItemsOnCarPath(const PCar& car, EMoveDirection dir) const;
  bool IsBlockedOnPath(const PCar& car, EMoveDirection dir) const;
  bool IsObstacleBlockedOnPath(const PCar& car, EMoveDirection dir) const;
  /// The first direction of the car's axis whose path holds an obstacle; blockedDir Left and false when none.
  bool IsCarBlockedByObstacle(const PCar& car, EMoveDirection& blockedDir) const;
  /// Whole free lines beyond the car in dir (0 across its axis); canExist is always left false.
  int32_t CountMovableStepAhead(const PCar& car, EMoveDirection dir, bool& canExist) const;
  /// The Car cells on the exit path, one per car id, in path order.
  std::vector<PMapItem> FindCarBlocker(const PCar& curCar, EMoveDirection exitDir) const;
  /// False when some blocker moves along curCarExitDir and is blocked by an obstacle exactly that way.
  bool CanCarExitAfterLayout(EMoveDirection curCarExitDir, const std::vector<PCarPtr>& carBlockers) const;

  // ---- edges
  /// The cell at elementPos along an edge line; (-1, -1) for an unknown edge.
  PPoint GetElementIndexOnEdge(EEdge edge, int32_t elementPos) const;
  /// The first empty cell of the edge line from index 0; (-1, -1) when full.
  PPoint FindFirstEmptyPointOnEdge(EEdge edge) const;
  /// A uniformly drawn empty cell of the edge line; (-1, -1) without drawing when full.
  PPoint RandomEmptyPointOnEdge(EEdge edge, engine::Rng& rng) const;
  /// Where the next wall piece of an edge goes: next to a lone fence or a fence at the line's end, else random.
  PPoint RandomConcreteFrencePoint(EEdge edge, engine::Rng& rng) const;

  // ---- escape build
  bool Esc_CanPlaceCar(const PCar& car, PPoint pos) const;
  /// The first pos, x outer and y inner, where the car fits; (-1, -1) when none.
  PPoint Esc_FindPackingPos(const PCar& car) const;
  /// Places the main car at its position (throws "Escapse mode random - Put main car failed") and blocks its rows.
  void Esc_PutMainCar(PCar& car);
  /// Packs the car at the first free position, switching its axis once unless isInverted.
  bool Esc_PutCar(PCar& car, bool isInverted);
  /// Every empty cell of the row receives blocker as it is.
  void BlockRow(int32_t row, const PMapItem& blocker);
  /// Every cell of the row holding blocker's id and kind becomes empty.
  void ReleaseRow(int32_t row, const PMapItem& blocker);
  /// Releases the main car's rows.
  void Esc_RandomComplete(const PCar& mainCar);
  /// The filler BlockRow writes: {-2147483648, (0, 0), Hydrant}.
  const PMapItem& ItemBlocker() const { return itemBlocker_; }

  // ---- pedestrians
  /// The path trees over this map's empty cells.
  PHumanPath GetHumanPath() const;
  /// Keeps the exit lane of a car blocked by an obstacle on one side.
  void CacheHumanFullExcludePoints(const PCar& putCar);
  /// False when one exit lane holds every point of the path.
  bool IsHumanPathValid(const std::vector<PPoint>& path) const;

  // ---- entrances
  /// Reads the entrances of the edges Left, Right, Up, Down; keeps those with lanes.
  void ReadEntraces();
  void UpdateEntraces();
  /// The entrance for the car counter, with key its lane (blocked lanes preferred); null when none.
  PCarEntrance* RandomCarEntrance(PPoint& key, int32_t carIdx);
  /// Removes the lane; an entrance left without lanes leaves the list.
  void RemoveEntrace(PCarEntrance* e, PPoint key);
  const std::vector<PCarEntrance>& GetCarEntrances() const { return carEntrances_; }

  // ---- line grouping (the hint logic's column analysis)
  /// Groups the vertical cars (last first) by their column pair; returns the other cars.
  std::vector<PCarPtr> GetColumnsContainsCarsDict(const std::vector<PCarPtr>& cars, CarLineDict& columnDict) const;
  /// Groups the horizontal cars (last first) by their row pair; returns the other cars.
  std::vector<PCarPtr> GetRowsContainsCarsDict(const std::vector<PCarPtr>& cars, CarLineDict& rowDict) const;
  void DivideCarBlockersIntoColumns(const std::vector<PCarPtr>& cars, CarLineDict& columnDict) const;
  void DivideCarBlockersIntoRows(const std::vector<PCarPtr>& cars, CarLineDict& rowDict) const;

 private:
  /// The cells from (x, y) on, one step of (dx, dy) at a time until off the board (only the first
  /// for a zero step), empty ones only when asked; each carries its index.
  std::vector<PMapItem> ItemsAlong(int32_t x, int32_t y, int32_t dx, int32_t dy, bool includeEmpty) const;
  size_t Idx(int32_t x, int32_t y) const { return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y); }
  std::vector<PPoint> EdgeLine(EEdge edge) const;
  [[noreturn]] static void ThrowInvalidIndex(int32_t x, int32_t y);

  int32_t width_ = 0, height_ = 0;
  std::vector<PMapItem> grid_;
  std::vector<CarRunablePoint> runable_;
  std::vector<CarContraintPoint> constraints_;
  std::vector<PCarPtr> putCars_;
  std::vector<std::vector<PPoint>> humanTotallyExcludePoints_;
  PMapItem itemBlocker_{-2147483647 - 1, EObjectId::Hydrant, {0, 0}};
  std::vector<PCarEntrance> carEntrances_;
};

/// Adds car under key, keeping the order in which keys first appeared.
void AddToLineDict(CarLineDict& dict, PPoint key, const PCarPtr& car);

}  // namespace Vexlo
