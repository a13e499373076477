/*
 * Keeps a puzzle board as three parallel arrays sharing one cell index: what stands on a cell,
 * which lane flags it still has, and which exit constraints cars have laid on it. Placing an
 * obstacle writes the grid and lowers lane flags along its row and column; placing a car through
 * PutCar reads those flags, writes the grid, then lays constraints for later cars to respect. The
 * path and line queries walk the grid outward from a car. The escape build uses the grid alone and
 * reserves the main car's rows until it completes.
 */
#include "levels/PuzzleMap.h"

#include <algorithm>
#include <stdexcept>

#include "levels/PuzzlePieces.h"

namespace Vexlo {
namespace {

template <class E>
constexpr int32_t Bits(E e) {
  return static_cast<int32_t>(e);
}

// objectId alone decides emptiness; a cell's id and index are not looked at.
bool IsEmpty(const PMapItem& item) { return item.objectId == EObjectId::None; }
bool IsObstacleItem(const PMapItem& item) { return item.objectId != EObjectId::None && item.objectId != EObjectId::Car; }

/// The constraint bit of a direction on its own axis: Left and Up 1, Right and Down 2.
int32_t ConstraintBit(EMoveDirection d) {
  return d == EMoveDirection::Left || d == EMoveDirection::Up ? 1 : 2;
}

}  // namespace

const char* ObjectIdName(EObjectId id) {
  switch (id) {
    case EObjectId::None: return "None";
    case EObjectId::Hydrant: return "Hydrant";
    case EObjectId::Bollard: return "Bollard";
    case EObjectId::ConcreteFrence: return "ConcreteFrence";
    case EObjectId::MailBox: return "MailBox";
    case EObjectId::TrafficCone: return "TrafficCone";
    case EObjectId::TrashBin: return "TrashBin";
    case EObjectId::Human: return "Human";
    case EObjectId::Car: return "Car";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "Unknown";
}

// Packs the two axes into one value: 1 for vertical, 2 for horizontal, 3 for both, 0 for a cell
// that no car can run on.
ECarRunableDirection CarRunablePoint::GetRunableDirection() const {
  return static_cast<ECarRunableDirection>((IsVertRunable() ? 1 : 0) | (IsHorzRunable() ? 2 : 0));
}

// Returns whether anything changed. Flags 3 less mask 1 leave 2; taking 1 away again returns
// false.
bool CarRunablePoint::RemoveVert(ECarRunableVert removeDir) {
  if ((Bits(Vert) & Bits(removeDir)) == 0) return false;
  Vert = static_cast<ECarRunableVert>(Bits(Vert) & ~Bits(removeDir));
  return true;
}

bool CarRunablePoint::RemoveHorz(ECarRunableHorz removeDir) {
  if ((Bits(Horz) & Bits(removeDir)) == 0) return false;
  Horz = static_cast<ECarRunableHorz>(Bits(Horz) & ~Bits(removeDir));
  return true;
}

ECarContraint CarContraintPoint::GetContraints() const {
  return static_cast<ECarContraint>((IsVertContraint() ? 1 : 0) | (IsHorzContraint() ? 2 : 0));
}

// The opposite of the Remove methods above: bits are set, and false means that a requested bit was
// there already, in which case nothing is written.
bool CarContraintPoint::AddVert(ECarVertContraint addDir) {
  if ((Bits(Vert) & Bits(addDir)) != 0) return false;
  Vert = static_cast<ECarVertContraint>(Bits(Vert) | Bits(addDir));
  return true;
}

bool CarContraintPoint::AddHorz(ECarHorzContraint addDir) {
  if ((Bits(Horz) & Bits(addDir)) != 0) return false;
  Horz = static_cast<ECarHorzContraint>(Bits(Horz) | Bits(addDir));
  return true;
}

bool CarContraintPoint::IsContainsVert(ECarVertContraint c) const { return (Bits(Vert) & Bits(c)) != 0; }
bool CarContraintPoint::IsContainsHorz(ECarHorzContraint c) const { return (Bits(Horz) & Bits(c)) != 0; }

// ---- construction and size

PMap::PMap(int32_t width, int32_t height) : width_(width), height_(height) { InternalInit(); }

// Negative sizes count as 0 before the multiplication, since converting them to size_t directly
// would ask for a huge allocation. The three arrays must keep the same length, because one index
// serves them all.
void PMap::InternalInit() {
  const size_t cells = static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0));
  grid_.assign(cells, NoneItem);
  runable_.assign(cells, CarRunablePoint{});
  constraints_.assign(cells, CarContraintPoint{});
}

// The upper bound of each range is not drawn: a widthRange of {6, 9} gives 6, 7 or 8. Resizing
// discards the contents of all three cell arrays.
void PMap::RandomDimension(PPoint widthRange, PPoint heightRange, engine::Rng& rng) {
  width_ = rng.Range(widthRange.x, widthRange.y);
  height_ = rng.Range(heightRange.x, heightRange.y);
  InternalInit();
}

// The copy gets the grid and the lane flags but blank constraints, and the list of put cars is not
// carried over. Constraint checks on a copy therefore start afresh.
PMap PMap::Clone() const {
  PMap copy;
  copy.width_ = width_;
  copy.height_ = height_;
  copy.grid_ = grid_;
  copy.runable_ = runable_;
  copy.constraints_.assign(grid_.size(), CarContraintPoint{});
  return copy;
}

// Empties car cells in the grid only; the list of put cars, the lane flags and the constraints
// stay as they are.
void PMap::ClearCars() {
  for (PMapItem& item : grid_)
    if (item.objectId == EObjectId::Car) item = NoneItem;
}

// ---- cells

void PMap::ThrowInvalidIndex(int32_t x, int32_t y) {
  throw std::runtime_error("Invalid index x:" + std::to_string(x) + " y:" + std::to_string(y));
}

// Writes only to an empty cell inside the map, so nothing is ever overwritten here.
bool PMap::TakeIndex(int32_t x, int32_t y, const PMapItem& item) {
  if (!IsValidIndex(x, y) || !IsEmpty(grid_[Idx(x, y)])) return false;
  PMapItem& cell = grid_[Idx(x, y)];
  cell = item;
  // The caller's item may carry any index, as PutObstacle's {0, 0} does; the stored copy gets its
  // real cell.
  cell.index = {x, y};
  return true;
}

// All or nothing: a point off the map, an occupied one, or the same point listed twice refuses the
// whole placement.
bool PMap::TakeIndexes(const std::vector<PPoint>& points, const PMapItem& item) {
  // Every cell written here was empty before, so undoing a refusal empties the written ones.
  for (size_t i = 0; i < points.size(); ++i) {
    if (TakeIndex(points[i].x, points[i].y, item)) continue;
    for (size_t k = 0; k < i; ++k) grid_[Idx(points[k].x, points[k].y)] = NoneItem;
    return false;
  }
  return true;
}

// The id must match in every case and the kind must match unless the cell is empty, so one piece
// cannot remove another that happens to share its id but not its kind.
bool PMap::TakeOutIndex(int32_t x, int32_t y, const PMapItem& item) {
  if (!IsValidIndex(x, y)) return false;
  PMapItem& cell = grid_[Idx(x, y)];
  if (!(IsEmpty(cell) || cell.objectId == item.objectId) || cell.id != item.id) return false;
  cell = NoneItem;
  return true;
}

bool PMap::TakeOutIndexes(const std::vector<PPoint>& points, const PMapItem& item) {
  std::vector<PMapItem> before;
  before.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const PPoint p = points[i];
    // Entry k belongs to points[k], because the first invalid point ends the loop. That point
    // needs no entry, as the undo below covers only the points before it.
    if (IsValidIndex(p.x, p.y)) before.push_back(grid_[Idx(p.x, p.y)]);
    if (TakeOutIndex(p.x, p.y, item)) continue;
    // Restoring from last to first matters when a point is listed twice: its later entry holds the
    // already emptied cell, and the earlier one, written last, brings back the original content.
    for (size_t k = i; k-- > 0;) grid_[Idx(points[k].x, points[k].y)] = before[k];
    return false;
  }
  return true;
}

// Demands the same id and kind on every point. An empty point list counts as being on the map.
bool PMap::IsOnMap(const std::vector<PPoint>& points, const PMapItem& item) const {
  for (PPoint p : points) {
    if (!IsValidIndex(p.x, p.y)) return false;
    const PMapItem& cell = grid_[Idx(p.x, p.y)];
    if (cell.id != item.id || cell.objectId != item.objectId) return false;
  }
  return true;
}

// The result has the grid's size and cell order, so the same cell index works on both.
std::vector<PMapItem> PMap::GetCarMap() const {
  std::vector<PMapItem> cars(grid_.size(), NoneItem);
  for (size_t i = 0; i < grid_.size(); ++i)
    if (grid_[i].objectId == EObjectId::Car) cars[i] = grid_[i];
  return cars;
}

// Lists column by column, each from y = 0 upward. FindParkingPos takes the first point that fits,
// so the order of such a list decides where a car lands.
std::vector<PPoint> PMap::GetEmptyPoints() const {
  std::vector<PPoint> points;
  for (int32_t x = 0; x < width_; ++x)
    for (int32_t y = 0; y < height_; ++y)
      if (IsEmpty(grid_[Idx(x, y)])) points.emplace_back(x, y);
  return points;
}

// Leaves out the outer ring: a 5 by 4 map offers at most 3 * 2 = 6 points, and a map narrower than
// 3 in either direction offers none.
std::vector<PPoint> PMap::GetEmptyPointsForStaticObstacles() const {
  std::vector<PPoint> points;
  for (int32_t x = 1; x < width_ - 1; ++x)
    for (int32_t y = 1; y < height_ - 1; ++y)
      if (IsEmpty(grid_[Idx(x, y)])) points.emplace_back(x, y);
  return points;
}

std::string PMap::ToString() const {
  std::string text = "------ [Map] ------\n";
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) text += std::string("\t") + ObjectIdName(grid_[Idx(x, y)].objectId);
    text += "\n";
  }
  return text;
}

// ---- pieces

bool PMap::PutObstacle(const PObstacle& obs) {
  const auto& cells = obs.Transform.GetPoints();
  if (!TakeIndexes(cells, PMapItem(obs.Id, obs.ObsType, {0, 0}))) return false;
  UpdateRunableByPointBlocker(cells);
  return true;
}

// Empties the obstacle's cells; lane flags that PutObstacle lowered are not raised again.
bool PMap::RemoveObstacle(const PObstacle& obs) {
  return TakeOutIndexes(obs.Transform.GetPoints(), PMapItem(obs.Id, obs.ObsType, {0, 0}));
}

// A negative x means no position was found. The car is then turned once and tried again, unless
// isInverted says the turn is already spent. A car that fails after the turn stays turned, so a
// caller that retries it starts from the new direction.
bool PMap::PutCar(const PCarPtr& car, const std::vector<PPoint>& emptyPoints, bool isInverted, bool isRand) {
  PPoint pos = isRand ? FindParkingPos(*car, emptyPoints) : car->Position();
  while (pos.x < 0) {
    if (isInverted) return false;
    car->InvertForwardDirection();
    isInverted = true;
    pos = isRand ? FindParkingPos(*car, emptyPoints) : car->Position();
  }
  if (!car->SetMapPosition(*this, pos, false)) return false;
  // Has to follow the placement, since the lanes are measured from the car's position on the map.
  UpdateCarContraints(*car);
  putCars_.push_back(car);
  return true;
}

// The cells go first, and if they do not hold this car the list stays untouched. A car that was
// never listed, such as one placed by Esc_PutCar, is still taken off the grid.
bool PMap::RemoveCar(const PCar& car) {
  if (!TakeOutIndexes(car.Transform.GetPoints(), car.MapItem)) return false;
  auto it = std::find_if(putCars_.begin(), putCars_.end(), [&](const PCarPtr& c) { return c.get() == &car; });
  if (it != putCars_.end()) putCars_.erase(it);
  return true;
}

// First fit in list order. The flag and constraint test comes first, and SetMapPosition is asked
// only about points that pass it. {-1, -1} means that no point fits.
PPoint PMap::FindParkingPos(PCar& car, const std::vector<PPoint>& emptyPoints) {
  for (PPoint p : emptyPoints)
    if (CarCanMoveableAtPoint(car, p) && car.SetMapPosition(*this, p, true)) return p;
  return {-1, -1};
}

// ---- lane flags and constraints

ECarRunableDirection PMap::GetCarRunableStatus(int32_t x, int32_t y) const {
  return runable_[Idx(x, y)].GetRunableDirection();
}

bool PMap::IsRunableStatusContains(int32_t x, int32_t y, ECarRunableDirection dir) const {
  const ECarRunableDirection status = GetCarRunableStatus(x, y);
  // The equality test is needed for a dir of 0: a bit test alone could never match a cell without
  // flags.
  return status == dir || (Bits(status) & Bits(dir)) != 0;
}

// Each placed point lowers one flag on every other cell of its row and column. With a blocker at
// (3, 2), cells of row 2 with x below 3 lose Left and those above lose Right; in column 3, y below
// 2 loses Up and y above 2 loses Down. A cell between two blockers of one row loses both
// horizontal flags, and CarCanMoveableAtPoint then refuses it to horizontal cars.
void PMap::UpdateRunableByPointBlocker(const std::vector<PPoint>& placedPoints) {
  for (PPoint p : placedPoints) {
    runable_[Idx(p.x, p.y)].Block();
    for (int32_t x = 0; x < width_; ++x) {
      if (x == p.x) continue;
      runable_[Idx(x, p.y)].RemoveHorz(x < p.x ? ECarRunableHorz::Left : ECarRunableHorz::Right);
    }
    for (int32_t y = 0; y < height_; ++y) {
      if (y == p.y) continue;
      runable_[Idx(p.x, y)].RemoveVert(y < p.y ? ECarRunableVert::Up : ECarRunableVert::Down);
    }
  }
}

bool PMap::CarCanMoveableAtPoint(const PCar& car, PPoint pos) const {
  if (!IsContraintsOkay(car, pos)) return false;
  // Each cell with a single flag strikes that bit from allowed, so such cells must all agree.
  // Flags 1 and 1 leave 2 and pass; flags 1 and 2 leave 0 and refuse, which happens when two lanes
  // of a wide car are closed on opposite sides. Cells with both flags have no say.
  int32_t allowed = 3;
  const bool vertical = car.IsVerticalForward();
  for (PPoint rel : car.Transform.GetRelativePoints()) {
    const PPoint c = pos + rel;
    if (!IsValidIndex(c.x, c.y)) return false;
    const CarRunablePoint& flags = runable_[Idx(c.x, c.y)];
    const int32_t bits = vertical ? Bits(flags.Vert) : Bits(flags.Horz);
    if (bits == 0) return false;
    if (bits != 3) {
      allowed &= ~bits;
      if (allowed == 0) return false;
    }
  }
  return true;
}

// Prevents a standoff: a constraint ahead means that another car has to leave through this lane in
// that direction, and an obstacle ahead means that this car cannot clear the way by driving there.
// Either one alone is acceptable, and the two may lie on different lines of the same side. Both
// sides along the car's axis are checked.
bool PMap::IsContraintsOkay(const PCar& putCar, PPoint pos) const {
  // One side of the car: a constraint and an obstacle ahead on the lines of that side refuse it.
  auto sideRefused = [&](bool alongX, int32_t first, int32_t count, int32_t fixed, EMoveDirection dir) {
    bool constraint = false, obstacle = false;
    for (int32_t i = first; i < first + count; ++i) {
      const int32_t x = alongX ? i : fixed, y = alongX ? fixed : i;
      // Lines that start outside the map, as for a car touching the right edge, add neither a
      // constraint nor an obstacle.
      if (!IsValidIndex(x, y)) continue;
      constraint = constraint || IsContraintsAhead(x, y, dir);
      obstacle = obstacle || IsObstacleAhead(x, y, dir);
      if (constraint && obstacle) return true;
    }
    return false;
  };
  if (putCar.IsVerticalForward())
    return !sideRefused(true, pos.x, putCar.Width, pos.y, EMoveDirection::Up) &&
           !sideRefused(true, pos.x, putCar.Width, pos.y + putCar.Height, EMoveDirection::Down);
  return !sideRefused(false, pos.y, putCar.Height, pos.x, EMoveDirection::Left) &&
         !sideRefused(false, pos.y, putCar.Height, pos.x + putCar.Width, EMoveDirection::Right);
}

// Walks from the start cell, included, to the map's edge. Only the bit of the asked direction on
// its own axis counts, so a Left constraint does not show when looking Right.
bool PMap::IsContraintsAhead(int32_t startX, int32_t startY, EMoveDirection aheadDir) const {
  const PPoint step = StepOf(aheadDir);
  const int32_t bit = ConstraintBit(aheadDir);
  for (int32_t x = startX, y = startY; IsValidIndex(x, y); x += step.x, y += step.y) {
    const CarContraintPoint& c = constraints_[Idx(x, y)];
    if ((IsHorizontal(aheadDir) ? Bits(c.Horz) : Bits(c.Vert)) & bit) return true;
  }
  return false;
}

// Cars are ignored, since they may still drive away; an obstacle stays where it is.
bool PMap::IsObstacleAhead(int32_t startX, int32_t startY, EMoveDirection aheadDir) const {
  const PPoint step = StepOf(aheadDir);
  for (int32_t x = startX, y = startY; IsValidIndex(x, y); x += step.x, y += step.y)
    if (IsObstacleItem(grid_[Idx(x, y)])) return true;
  return false;
}

// A car with an obstacle on one side can leave only by the other, so the cells of that free side
// are marked with the exit direction. A horizontal car at x = 2, width 2, with an obstacle at x =
// 0 on a map 7 wide marks x = 4, 5 and 6 of its rows with Right. IsContraintsOkay reads these
// marks for each car placed later.
void PMap::UpdateCarContraints(const PCar& putCar) {
  EMoveDirection blocked = EMoveDirection::Left;
  // With no obstacle on either side the car keeps two ways out and lays no constraint.
  if (!IsCarBlockedByObstacle(putCar, blocked)) return;
  std::vector<PPoint> points;
  for (const auto& lane : GetMapItemsOnCarPath(putCar, OppositeOf(blocked)))
    for (const PMapItem& item : lane) points.push_back(item.index);
  // A car touching the edge on its free side has no cells to mark there.
  if (points.empty()) return;
  switch (blocked) {
    case EMoveDirection::Left: SetCarHorzContraintPoints(points, ECarHorzContraint::Right); break;
    case EMoveDirection::Right: SetCarHorzContraintPoints(points, ECarHorzContraint::Left); break;
    case EMoveDirection::Up: SetCarVertContraintPoints(points, ECarVertContraint::Down); break;
    case EMoveDirection::Down: SetCarVertContraintPoints(points, ECarVertContraint::Up); break;
  }
}

void PMap::SetCarVertContraintPoints(const std::vector<PPoint>& points, ECarVertContraint vertContraint) {
  for (PPoint p : points) constraints_[Idx(p.x, p.y)].AddVert(vertContraint);
}

void PMap::SetCarHorzContraintPoints(const std::vector<PPoint>& points, ECarHorzContraint horzContraint) {
  for (PPoint p : points) constraints_[Idx(p.x, p.y)].AddHorz(horzContraint);
}

// Gathers onto each put car the constraints of every cell it covers. Cells marked 1 and 2 give 1 |
// 2 = 3, so the car records both directions. Run it before RemoveInvalidContraintsCars, which
// reads these totals and not the map.
void PMap::CarsSelfUpdateContraints() {
  for (const PCarPtr& car : putCars_) {
    int32_t vert = 0, horz = 0;
    for (PPoint p : car->Transform.GetPoints()) {
      vert |= Bits(constraints_[Idx(p.x, p.y)].Vert);
      horz |= Bits(constraints_[Idx(p.x, p.y)].Horz);
    }
    car->Contraints.Vert = static_cast<ECarVertContraint>(vert);
    car->Contraints.Horz = static_cast<ECarHorzContraint>(horz);
  }
}

void PMap::RemoveInvalidContraintsCars() {
  // Going from the back lets RemoveCar erase entry i without shifting the entries still to be
  // visited.
  for (size_t i = putCars_.size(); i-- > 0;) {
    // A copy of the pointer, not a reference to the entry: it keeps the car alive while RemoveCar
    // erases the list's own.
    const PCarPtr car = putCars_[i];
    // Opposite constraints along the car's own axis mean that it stands between cars needing to
    // leave toward each other, so it could not make way for both.
    const bool both = car->IsVerticalForward() ? car->Contraints.Vert == ECarVertContraint::Both
                                               : car->Contraints.Horz == ECarHorzContraint::Both;
    if (both) RemoveCar(*car);
  }
}

// ---- lines and car paths

std::vector<PMapItem> PMap::ItemsAlong(int32_t x, int32_t y, int32_t dx, int32_t dy, bool includeEmpty) const {
  std::vector<PMapItem> items;
  for (; IsValidIndex(x, y); x += dx, y += dy) {
    const PMapItem& cell = grid_[Idx(x, y)];
    if (includeEmpty || !IsEmpty(cell)) {
      items.push_back(cell);
      // Stamped again because an emptied cell holds NoneItem and a blocked row holds copies of one
      // blocker, neither with its own position. UpdateCarContraints and
      // CacheHumanFullExcludePoints use the index of empty cells too.
      items.back().index = {x, y};
    }
    // A zero step would never leave the start cell; it yields that one cell at most.
    if (dx == 0 && dy == 0) break;
  }
  return items;
}

std::vector<PMapItem> PMap::GetMapItemOnRowFromIndex(int32_t x, int32_t y, bool includeEmpty, int32_t direction) const {
  return ItemsAlong(x, y, direction, 0, includeEmpty);
}

std::vector<PMapItem> PMap::GetMapItemOnColumnFromIndex(int32_t x, int32_t y, bool includeEmpty, int32_t direction) const {
  return ItemsAlong(x, y, 0, direction, includeEmpty);
}

// One lane per row or column that the car covers, starting at the first cell beyond its body, so
// the car never finds itself. Empty cells are included, and a car touching the edge gets empty
// lanes. A dir from the other axis is not refused: it is read as Right for a horizontal car and as
// Up for a vertical one.
std::vector<std::vector<PMapItem>> PMap::GetMapItemsOnCarPath(const PCar& car, EMoveDirection dir) const {
  std::vector<std::vector<PMapItem>> lanes;
  const PPoint pos = car.Position();
  if (car.IsHorizontalForward()) {
    const bool left = dir == EMoveDirection::Left;
    for (int32_t y = pos.y; y < pos.y + car.Height; ++y)
      lanes.push_back(GetMapItemOnRowFromIndex(left ? pos.x - 1 : pos.x + car.Width, y, true, left ? -1 : 1));
  } else {
    const bool down = dir == EMoveDirection::Down;
    for (int32_t x = pos.x; x < pos.x + car.Width; ++x)
      lanes.push_back(GetMapItemOnColumnFromIndex(x, down ? pos.y + car.Height : pos.y - 1, true, down ? 1 : -1));
  }
  return lanes;
}

// Anything that is not empty blocks here, cars included, unlike the obstacle test below.
bool PMap::IsBlockedOnPath(const PCar& car, EMoveDirection dir) const {
  for (const auto& lane : GetMapItemsOnCarPath(car, dir))
    for (const PMapItem& item : lane)
      if (!IsEmpty(item)) return true;
  return false;
}

bool PMap::IsObstacleBlockedOnPath(const PCar& car, EMoveDirection dir) const {
  for (const auto& lane : GetMapItemsOnCarPath(car, dir))
    for (const PMapItem& item : lane)
      if (IsObstacleItem(item)) return true;
  return false;
}

// Left or Up is tried first, so a car blocked on both sides reports only that one. On false,
// blockedDir is set to Left as a filler, so read it only when the result is true.
bool PMap::IsCarBlockedByObstacle(const PCar& car, EMoveDirection& blockedDir) const {
  const EMoveDirection first = car.IsHorizontalForward() ? EMoveDirection::Left : EMoveDirection::Up;
  for (EMoveDirection d : {first, OppositeOf(first)}) {
    if (IsObstacleBlockedOnPath(car, d)) {
      blockedDir = d;
      return true;
    }
  }
  blockedDir = EMoveDirection::Left;
  return false;
}

int32_t PMap::CountMovableStepAhead(const PCar& car, EMoveDirection dir, bool& canExist) const {
  canExist = false;
  if (!car.IsMoveableDirection(dir)) return 0;
  const PPoint pos = car.Position(), step = StepOf(dir);
  const bool horizontal = car.IsHorizontalForward();
  // The first line beyond the car, then outward; a line spans the car's width (or height).
  int32_t line = horizontal ? (step.x < 0 ? pos.x - 1 : pos.x + car.Width) : (step.y < 0 ? pos.y - 1 : pos.y + car.Height);
  const int32_t delta = horizontal ? step.x : step.y;
  int32_t steps = 0;
  for (;; line += delta, ++steps) {
    if (line < 0 || line >= (horizontal ? width_ : height_)) break;
    bool free = true;
    const int32_t span = horizontal ? car.Height : car.Width;
    for (int32_t k = 0; k < span && free; ++k) {
      const int32_t x = horizontal ? line : pos.x + k, y = horizontal ? pos.y + k : line;
      free = IsValidIndex(x, y) && IsEmpty(grid_[Idx(x, y)]);
    }
    if (!free) break;
  }
  return steps;
}

// Cars are compared by id, because a long or wide car fills several cells of the lanes and would
// otherwise be listed once per cell. Each entry is the first cell met for that car.
std::vector<PMapItem> PMap::FindCarBlocker(const PCar& curCar, EMoveDirection exitDir) const {
  std::vector<PMapItem> blockers;
  for (const auto& lane : GetMapItemsOnCarPath(curCar, exitDir))
    for (const PMapItem& item : lane) {
      if (item.objectId != EObjectId::Car) continue;
      if (std::none_of(blockers.begin(), blockers.end(), [&](const PMapItem& b) { return b.id == item.id; }))
        blockers.push_back(item);
    }
  return blockers;
}

// Looks for a blocker that moves along the exit direction and is reported as stopped by an
// obstacle on that side. Blockers that drive across the exit do not count against it.
bool PMap::CanCarExitAfterLayout(EMoveDirection curCarExitDir, const std::vector<PCarPtr>& carBlockers) const {
  for (const PCarPtr& car : carBlockers) {
    EMoveDirection blocked = EMoveDirection::Left;
    if (car->IsMoveableDirection(curCarExitDir) && IsCarBlockedByObstacle(*car, blocked) && blocked == curCarExitDir)
      return false;
  }
  return true;
}

// ---- edges

PPoint PMap::GetElementIndexOnEdge(EEdge edge, int32_t elementPos) const {
  switch (edge) {
    case EEdge::Lelf: return {0, elementPos};
    case EEdge::Right: return {width_ - 1, elementPos};
    case EEdge::Up: return {elementPos, 0};
    case EEdge::Down: return {elementPos, height_ - 1};
  }
  return {-1, -1};
}

// Corners belong to both edges that meet there. On a map without cells the line may hold points
// off the map, which is why its users test each one with IsValidIndex.
std::vector<PPoint> PMap::EdgeLine(EEdge edge) const {
  std::vector<PPoint> line;
  if (edge == EEdge::Lelf || edge == EEdge::Right) {
    const int32_t x = edge == EEdge::Lelf ? 0 : width_ - 1;
    for (int32_t y = 0; y < height_; ++y) line.emplace_back(x, y);
  } else {
    const int32_t y = edge == EEdge::Up ? 0 : height_ - 1;
    for (int32_t x = 0; x < width_; ++x) line.emplace_back(x, y);
  }
  return line;
}

PPoint PMap::FindFirstEmptyPointOnEdge(EEdge edge) const {
  for (PPoint p : EdgeLine(edge))
    if (IsValidIndex(p.x, p.y) && IsEmpty(grid_[Idx(p.x, p.y)])) return p;
  return {-1, -1};
}

// Collects the empty cells first and then draws once, so a crowded edge needs no repeated tries.
// No draw is made on a full edge.
PPoint PMap::RandomEmptyPointOnEdge(EEdge edge, engine::Rng& rng) const {
  std::vector<PPoint> empty;
  for (PPoint p : EdgeLine(edge))
    if (IsValidIndex(p.x, p.y) && IsEmpty(grid_[Idx(p.x, p.y)])) empty.push_back(p);
  if (empty.empty()) return {-1, -1};
  return empty[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(empty.size())))];
}

// Tries to extend a fence already on the edge. The first fence cell with two empty neighbours gets
// one of them by a coin draw; one at an end of the line gets its only neighbour if that is empty.
// An inner fence cell with an occupied neighbour is passed over, and if none qualifies any empty
// cell of the edge may be drawn.
PPoint PMap::RandomConcreteFrencePoint(EEdge edge, engine::Rng& rng) const {
  const std::vector<PPoint> line = EdgeLine(edge);
  const int32_t n = static_cast<int32_t>(line.size());
  auto emptyAt = [&](int32_t i) {
    const PPoint p = line[static_cast<size_t>(i)];
    return IsValidIndex(p.x, p.y) && IsEmpty(grid_[Idx(p.x, p.y)]);
  };
  for (int32_t i = 0; i < n; ++i) {
    const PPoint p = line[static_cast<size_t>(i)];
    if (!IsValidIndex(p.x, p.y) || grid_[Idx(p.x, p.y)].objectId != EObjectId::ConcreteFrence) continue;
    const bool hasPrev = i - 1 >= 0, hasNext = i + 1 < n;
    const bool prevEmpty = hasPrev && emptyAt(i - 1), nextEmpty = hasNext && emptyAt(i + 1);
    if (prevEmpty && nextEmpty) return line[static_cast<size_t>(rng.Range(0, 2) == 1 ? i + 1 : i - 1)];
    if (prevEmpty && !hasNext) return line[static_cast<size_t>(i - 1)];
    if (nextEmpty && !hasPrev) return line[static_cast<size_t>(i + 1)];
  }
  return RandomEmptyPointOnEdge(edge, rng);
}

// ---- escape build

bool PMap::Esc_CanPlaceCar(const PCar& car, PPoint pos) const {
  for (PPoint rel : car.Transform.GetRelativePoints()) {
    const PPoint c = pos + rel;
    if (!IsValidIndex(c.x, c.y) || !IsEmpty(grid_[Idx(c.x, c.y)])) return false;
  }
  return true;
}

// Scans columns from the left and each column from y = 0, which packs cars toward that corner. The
// bounds use the car's current width and height, so turning the car calls for a new scan.
PPoint PMap::Esc_FindPackingPos(const PCar& car) const {
  for (int32_t x = 0; x <= width_ - car.Width; ++x)
    for (int32_t y = 0; y <= height_ - car.Height; ++y)
      if (Esc_CanPlaceCar(car, {x, y})) return {x, y};
  return {-1, -1};
}

// Comes first in the escape build: the car is set, then the empty rest of its rows is filled with
// the blocker so that Esc_PutCar cannot use them. Esc_RandomComplete lifts this afterwards.
void PMap::Esc_PutMainCar(PCar& car) {
  if (!car.SetMapPosition(*this, car.Position(), false))
    throw std::runtime_error("Escapse mode random - Put main car failed");
  for (int32_t row = car.Position().y; row < car.Position().y + car.Height; ++row) BlockRow(row, itemBlocker_);
}

// Gives the car one turn at most, and none when isInverted is true. A car that fits neither way is
// left turned. Unlike PutCar, this lays no constraints and does not add the car to the list.
bool PMap::Esc_PutCar(PCar& car, bool isInverted) {
  PPoint pos = Esc_FindPackingPos(car);
  if (pos.x < 0) {
    if (isInverted) return false;
    car.InvertForwardDirection();
    pos = Esc_FindPackingPos(car);
    if (pos.x < 0) return false;
  }
  return car.SetMapPosition(*this, pos, false);
}

void PMap::BlockRow(int32_t row, const PMapItem& blocker) {
  if (row < 0 || row >= height_) return;
  // Only empty cells are filled, so the main car's own cells survive in its rows.
  for (int32_t x = 0; x < width_; ++x)
    if (IsEmpty(grid_[Idx(x, row)])) grid_[Idx(x, row)] = blocker;
}

void PMap::ReleaseRow(int32_t row, const PMapItem& blocker) {
  if (row < 0 || row >= height_) return;
  for (int32_t x = 0; x < width_; ++x) {
    PMapItem& cell = grid_[Idx(x, row)];
    // Id and kind must both match the blocker, which leaves any car standing in the row alone.
    if (!IsEmpty(cell) && cell.id == blocker.id && cell.objectId == blocker.objectId) cell = NoneItem;
  }
}

// The rows are worked out again from the main car's position, so it must still stand where
// Esc_PutMainCar set it; otherwise other rows would be released and the reserved ones stay filled.
void PMap::Esc_RandomComplete(const PCar& mainCar) {
  for (int32_t row = mainCar.Position().y; row < mainCar.Position().y + mainCar.Height; ++row)
    ReleaseRow(row, itemBlocker_);
}

// ---- pedestrians

PHumanPath PMap::GetHumanPath() const { return PHumanPath(*this); }

// Records the lane a car must leave through when an obstacle closes its other side. If only
// forward is closed the lane is the one behind; if backward is closed, or both are, it is the one
// ahead. A car with two open sides records nothing.
void PMap::CacheHumanFullExcludePoints(const PCar& putCar) {
  const EMoveDirection forward = putCar.ForwardDirection, backward = OppositeOf(forward);
  const bool forwardBlocked = IsObstacleBlockedOnPath(putCar, forward);
  const bool backwardBlocked = IsObstacleBlockedOnPath(putCar, backward);
  if (!forwardBlocked && !backwardBlocked) return;
  std::vector<PPoint> lane;
  for (const auto& items : GetMapItemsOnCarPath(putCar, backwardBlocked ? forward : backward))
    for (const PMapItem& item : items)
      if (std::find(lane.begin(), lane.end(), item.index) == lane.end()) lane.push_back(item.index);
  if (!lane.empty()) humanTotallyExcludePoints_.push_back(std::move(lane));
}

// A path lying wholly inside one recorded lane is refused, as it would keep to a car's way out.
// With lane (3, 1), (4, 1), (5, 1), the path (3, 1), (4, 1) fails, while (4, 1), (4, 2) merely
// crosses and passes.
bool PMap::IsHumanPathValid(const std::vector<PPoint>& path) const {
  // Needed because all_of is true for an empty range, so any recorded lane would refuse an empty
  // path.
  if (path.empty()) return true;
  for (const auto& lane : humanTotallyExcludePoints_) {
    const bool all = std::all_of(path.begin(), path.end(), [&](PPoint p) {
      return std::find(lane.begin(), lane.end(), p) != lane.end();
    });
    if (all) return false;
  }
  return true;
}

// ---- entrances

void PMap::ReadEntraces() {
  carEntrances_.clear();
  for (EMapEdge edge : {EMapEdge::Left, EMapEdge::Right, EMapEdge::Up, EMapEdge::Down}) {
    PCarEntrance entrance(edge, *this);
    if (!entrance.RowsOrColumns.empty()) carEntrances_.push_back(std::move(entrance));
  }
}

void PMap::UpdateEntraces() {
  for (PCarEntrance& e : carEntrances_) e.UpdateCarPlaceablePoints(*this);
}

// Makes no draw: carIdx picks the entrance and the line in turn, and lines with a blocker are
// preferred. The returned pointer leads into carEntrances_ and lasts only until that list changes.
// key stays {-1, -1} when there is no line to give.
PCarEntrance* PMap::RandomCarEntrance(PPoint& key, int32_t carIdx) {
  key = {-1, -1};
  if (carEntrances_.empty()) return nullptr;
  // Wraps negative numbers as well: for n = 4, 5 gives 1 and -1 gives 3. n must not be 0, which
  // the checks before each use ensure.
  auto wrap = [](int32_t i, size_t n) { return static_cast<size_t>(((i % static_cast<int32_t>(n)) + static_cast<int32_t>(n)) % static_cast<int32_t>(n)); };
  PCarEntrance& e = carEntrances_[wrap(carIdx, carEntrances_.size())];
  const auto blocked = e.GetPointsHasBlocker();
  if (!blocked.empty()) key = blocked[wrap(carIdx, blocked.size())]->Key;
  else if (!e.RowsOrColumns.empty()) key = e.RowsOrColumns[wrap(carIdx, e.RowsOrColumns.size())].Key;
  return &e;
}

// The entrance itself goes only when its last line has been removed. It is found by address, so e
// must come from this map's list, and after the erase neither e nor other pointers into the list
// may be used.
void PMap::RemoveEntrace(PCarEntrance* e, PPoint key) {
  if (e == nullptr || !e->RemoveRowsOrCols(key) || !e->RowsOrColumns.empty()) return;
  auto it = std::find_if(carEntrances_.begin(), carEntrances_.end(), [&](const PCarEntrance& c) { return &c == e; });
  if (it != carEntrances_.end()) carEntrances_.erase(it);
}

// ---- line grouping

void AddToLineDict(CarLineDict& dict, PPoint key, const PCarPtr& car) {
  auto it = std::find_if(dict.begin(), dict.end(), [&](const auto& entry) { return entry.first == key; });
  if (it == dict.end()) dict.push_back({key, {car}});
  else it->second.push_back(car);
}

namespace {
// The cars driving along the axis go into dict under their lines (last car first, as they are
// taken out); the rest stay, in order. A car not standing on its own lines is a broken board.
std::vector<PCarPtr> TakeCarsOnTheirLines(const std::vector<PCarPtr>& cars, CarLineDict& dict, bool vertical) {
  std::vector<PCarPtr> rest = cars;
  // Walking backward keeps the erase below from shifting cars not yet looked at.
  for (size_t i = rest.size(); i-- > 0;) {
    const PCarPtr car = rest[i];
    if (vertical ? !car->IsVerticalForward() : !car->IsHorizontalForward()) continue;
    const PPoint key = vertical ? car->GetColumns() : car->GetRows();
    AddToLineDict(dict, key, car);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    // Checked after the car has been filed, so when this throws, dict already holds that car and
    // those before it.
    const bool placed = vertical ? car->IsCarPlaceOnColumn(key, true, PPoint::Zero(), false)
                                 : car->IsCarPlaceOnRow(key, true, PPoint::Zero(), false);
    if (!placed)
      throw std::runtime_error(vertical ? "Car is on vertical forward but not on the cols?"
                                        : "Car is on horizontal forward but not on the rows?");
  }
  return rest;
}
}  // namespace

// Adds to columnDict without clearing it, and returns the cars that do not drive vertically.
std::vector<PCarPtr> PMap::GetColumnsContainsCarsDict(const std::vector<PCarPtr>& cars, CarLineDict& columnDict) const {
  return TakeCarsOnTheirLines(cars, columnDict, true);
}

std::vector<PCarPtr> PMap::GetRowsContainsCarsDict(const std::vector<PCarPtr>& cars, CarLineDict& rowDict) const {
  return TakeCarsOnTheirLines(cars, rowDict, false);
}

// Files a car under each pair of neighbouring columns it covers, so one car may appear under
// several keys. At x = 2 with width 3 the pairs tried are {2, 3} and {3, 4}; a car of width 1
// gives no pair.
void PMap::DivideCarBlockersIntoColumns(const std::vector<PCarPtr>& cars, CarLineDict& columnDict) const {
  for (const PCarPtr& car : cars)
    for (int32_t i = car->Position().x; i <= car->Position().x + car->Width - 2; ++i)
      if (car->IsCarPlaceOnColumn({i, i + 1}, false, PPoint::Zero(), false)) AddToLineDict(columnDict, {i, i + 1}, car);
}

void PMap::DivideCarBlockersIntoRows(const std::vector<PCarPtr>& cars, CarLineDict& rowDict) const {
  // The row variant runs over the map's height, the column variant over the car's width.
  for (const PCarPtr& car : cars)
    for (int32_t i = car->Position().y; i <= car->Position().y + height_ - 2; ++i)
      if (car->IsCarPlaceOnRow({i, i + 1}, false, PPoint::Zero(), false)) AddToLineDict(rowDict, {i, i + 1}, car);
}

}  // namespace Vexlo
