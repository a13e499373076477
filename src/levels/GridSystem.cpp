/*
 * Keeps the board as a grid of road, block and car tiles and works out the route a tapped car
 * drives. Load stamps the blocks and then the cars, while boulders and other obstacles stay
 * outside the grid in a lookup that is asked by cell or world position. PlanRoute first lays out
 * the whole drive from the blocks alone, then follows it and cuts it at the first thing it hits.
 * Planning changes nothing; TapCar is the step that frees the car's cells and removes crushed
 * boulders. Routes are in grid units, with row 0 at the top, until they are converted to world
 * positions.
 */
#include "levels/GridSystem.h"

#include <algorithm>

#include "engine/Log.h"

namespace Quazzle {

using engine::Vector2;
using engine::Vector3;
using D = LevelConfig::CarRequireDirection;

// CarId keeps its old value, so it means something only while GridType is TYPE_CAR; check the type
// first.
void GridTile::Remove() { GridType = GridSystem::TYPE_ROAD; }

RecordObstacleLookup::RecordObstacleLookup(const LevelConfig& levelConfig) {
  for (const ObjectDecorConfig& boulder : levelConfig._listBoulder) boulders_.push_back(boulder.GridPos);
}

ObstacleKind RecordObstacleLookup::KindAt(Cell levelCell) const {
  const bool found = std::find(boulders_.begin(), boulders_.end(), levelCell) != boulders_.end();
  return found ? ObstacleKinds::kBoulder : kNoObstacle;
}

// Takes out one entry per call, and returns false when the cell holds none.
bool RecordObstacleLookup::Remove(Cell levelCell) {
  auto it = std::find(boulders_.begin(), boulders_.end(), levelCell);
  if (it == boulders_.end()) return false;
  boulders_.erase(it);
  return true;
}

GridSystem::GridSystem(const GridFrame& frame, const LevelConfig& levelConfig, GridObstacleLookup* obstacles)
    : frame_(frame) {
  SetObstacles(obstacles, levelConfig);
  Load(levelConfig);
}

// A lookup passed in is not owned and must outlive its use by the grid. With null, the grid builds
// and owns one from the level's boulders.
void GridSystem::SetObstacles(GridObstacleLookup* obstacles, const LevelConfig& levelConfig) {
  ownObstacles_.reset();
  if (obstacles == nullptr) {
    ownObstacles_ = std::make_unique<RecordObstacleLookup>(levelConfig);
    obstacles = ownObstacles_.get();
  }
  obstacles_ = obstacles;
}

void GridSystem::Load(const LevelConfig& levelConfig) {
  // A negative size would become a huge count when cast to size_t, so it is cut to 0.
  Width = std::max(0, levelConfig.Width());
  Height = std::max(0, levelConfig.Height());
  // Indexed by x first, then y. Assigning fresh road tiles also wipes whatever an earlier load
  // left.
  GridStatus.assign(static_cast<size_t>(Width), std::vector<GridTile>(static_cast<size_t>(Height), GridTile(TYPE_ROAD)));
  for (const Tile& tile : levelConfig._listTiles) {
    // Level files keep tiles inside the grid; one that is not is skipped rather than trusted.
    if (tile.TypeTile != Tile::Type::Block || IsOutSide(tile.GridPos)) continue;
    GridStatus[tile.GridPos.x][tile.GridPos.y] = GridTile(TYPE_BLOCK);
  }
  const auto& cars = levelConfig._listCars;
  // A car's id is its index in the list. PlanRoute compares these ids with CarIdx to ignore the
  // car's own tiles, so the two must agree. Cars come after blocks and win a shared cell.
  for (size_t id = 0; id < cars.size(); ++id) PlaceCar(cars[id], static_cast<int32_t>(id));
}

bool GridSystem::IsOutSide(Cell cell) const { return cell.x < 0 || cell.y < 0 || cell.x >= Width || cell.y >= Height; }

void GridSystem::RemoveGridStatus(Cell cell) {
  if (!IsOutSide(cell)) GridStatus[cell.x][cell.y].Remove();
}

// Turns the car's cells into road without checking whose tiles they are, so the config must still
// describe where the car was placed.
void GridSystem::FreeCar(const CarConfig& carConfig) {
  for (Cell c : carConfig.GetListPoints()) RemoveGridStatus(c);
}

void GridSystem::PlaceCar(const CarConfig& carConfig, int32_t carId) {
  for (Cell c : carConfig.GetListPoints())
    if (!IsOutSide(c)) GridStatus[c.x][c.y] = GridTile(TYPE_CAR, carId);
}

bool GridSystem::IsOverlapWithWall(Cell cell) const {
  // A cell outside the grid is not a wall, so loops that must stop at the edge test IsOutSide as
  // well.
  return !IsOutSide(cell) && GridStatus[cell.x][cell.y].GridType == TYPE_BLOCK;
}

bool GridSystem::IsOverlapWithCar(Cell cell, int32_t selfCarId, int32_t& carIdHit) const {
  // Reset first, so that each false return leaves -1 rather than an old id.
  carIdHit = -1;
  if (IsOutSide(cell)) return false;
  const GridTile& tile = GridStatus[cell.x][cell.y];
  if (tile.GridType != TYPE_CAR || tile.CarId == selfCarId) return false;
  carIdHit = tile.CarId;
  return true;
}

const ObstacleRule& GridSystem::RuleAt(Cell cell) const {
  // Static because the function returns a reference to it.
  static constexpr ObstacleRule kNothing{};
  if (IsOutSide(cell) || obstacles_ == nullptr) return kNothing;
  return obstacles_->Kinds.Rule(obstacles_->KindAt(cell));
}

// True for any obstacle kind whose rule blocks, not just boulders.
bool GridSystem::IsOverlapWithBoulder(Cell cell) const { return RuleAt(cell).Blocks; }

namespace {
// Cell centres lie on whole numbers, so a cell reaches half a unit to each side and the map's
// outer borders are at -0.5 and size - 0.5.
Vector2 Centre(Cell c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

/// The route as it is planned: cells and their points side by side.
struct Planned {
  // Both lists have the same length and share an index. Corner rounding shifts points but leaves
  // cells alone, so hits are still tested on the real cells.
  std::vector<Cell> cells;
  std::vector<Vector2> points;
  void Add(Cell c) {
    cells.push_back(c);
    points.push_back(Centre(c));
  }
};
}  // namespace

// Works in three steps: lay out the drive to the first cell outside the map, walk it until
// something blocks, and add a tail past the edge on success. Found boulders are appended to the
// list, which the caller must hand over empty.
std::vector<Vector2> GridSystem::PlanRoute(const CarConfig& car, bool throughPass, PathResult& pathResult,
                                           int32_t& carHitId, std::vector<Cell>& boulders) const {
  carHitId = -1;
  pathResult = PathResult::Success;
  const int32_t straight = static_cast<int32_t>(D::Straight);
  int32_t r = car.GetRotationIndex();
  Cell fwd = CarConfig::GetRequireOffset(straight, r);
  Planned plan;
  // The route starts one cell ahead of GridPos, not on it.
  Cell pos = car.GridPos + fwd;
  plan.Add(pos);

  for (int32_t turn : car.GetListRequire()) {
    if (turn == straight) continue;
    // Side probe: how far beside the car the road opens, counting the first block (or outside) cell.
    const Cell side = CarConfig::GetRequireOffset(turn, r);
    // With two open cells beside the car and a block third, i becomes 3. Leaving the map ends the
    // count too.
    Cell probe = pos;
    int32_t i = 0;
    do {
      probe = probe + side;
      ++i;
    } while (!IsOutSide(probe) && !IsOverlapWithWall(probe));
    // Drive on until the cell at distance i beside the car is no longer a block.
    do {
      probe = probe + fwd;
      pos = pos + fwd;
      plan.Add(pos);
    } while (IsOverlapWithWall(probe));
    // Adding 3 modulo 4 is one step back without going negative: a left turn from 0 gives 3.
    r = turn == static_cast<int32_t>(D::Left) ? (r + 3) % 4 : (r + 1) % 4;
    fwd = CarConfig::GetRequireOffset(straight, r);
    if (throughPass) engine::Log::Info("bulldozer turn " + std::to_string(turn) + " probe " + std::to_string(i));
    // Takes as many steps as the probe counted, which brings the car to the depth where the gap
    // was found.
    for (int32_t step = 0; step < i; ++step) {
      const Cell next = pos + fwd;
      if (step == 0) {
        // Round the corner toward the points before and after it.
        Vector2& p = plan.points.back();
        // There are at least two points here: the start cell and one or more from the drive loop
        // above.
        const Vector2 q = plan.points[plan.points.size() - 2];
        const Vector2 n = Centre(next);
        // With q (3, 4), p (4, 4) and n (4, 5), the quarter weights give (3.75, 4.25); the thirds
        // used for a bulldozer cut the corner more, to about (3.67, 4.33).
        p = throughPass ? p + (q - p) / 3.0f + (n - p) / 3.0f : p + (q - p) * 0.25f + (n - p) * 0.25f;
        if (throughPass) engine::Log::Info("bulldozer corner " + std::to_string(p.x) + " " + std::to_string(p.y));
      }
      pos = next;
      plan.Add(pos);
    }
  }
  // After the last turn the car drives straight on, and the first cell outside the map is part of
  // the plan.
  do {
    pos = pos + fwd;
    plan.Add(pos);
  } while (!IsOutSide(pos));

  std::vector<Vector2> route;
  for (size_t k = 0; k < plan.cells.size(); ++k) {
    const Cell c = plan.cells[k];
    // Added before the checks, so a blocked route ends at the obstacle's own cell.
    route.push_back(plan.points[k]);
    int32_t hit = -1;
    if (IsOverlapWithWall(c)) {
      pathResult = PathResult::HitWall;
      return route;
    }
    if (IsOverlapWithCar(c, car.CarIdx, hit)) {
      pathResult = PathResult::HitCar;
      carHitId = hit;
      return route;
    }
    if (const ObstacleRule& rule = RuleAt(c); rule.Blocks) {
      if (!throughPass || !rule.Bulldozable) {
        pathResult = PathResult::HitBoulder;
        return route;
      }
      // Recorded even if the route is blocked further on, so the list may hold boulders when the
      // result is a hit.
      boulders.push_back(c);
    }
  }
  // Reached on success alone; the tail carries on in the last driving direction from the cell
  // outside the map.
  const int32_t tail = TailPastEdge(throughPass, fwd);
  for (int32_t k = 0; k < tail; ++k) {
    pos = pos + fwd;
    route.push_back(Centre(pos));
  }
  return route;
}

std::vector<Vector2> GridSystem::GetPathWithHitObjectOnRoad(const CarConfig& carConfig, PathResult& pathResult,
                                                            int32_t& carHitId) const {
  // Stays empty, because without throughPass a blocking obstacle ends the route before anything is
  // recorded.
  std::vector<Cell> unused;
  return PlanRoute(carConfig, false, pathResult, carHitId, unused);
}

std::vector<Vector2> GridSystem::GetPathWithBoulderThroughPass(const CarConfig& carConfig, PathResult& pathResult,
                                                               int32_t& carHitId,
                                                               std::vector<Cell>& boulderCoordinates) const {
  // PlanRoute just appends, so entries from an earlier call have to go first.
  boulderCoordinates.clear();
  return PlanRoute(carConfig, true, pathResult, carHitId, boulderCoordinates);
}

// Rows count downward while z grows upward, hence the flip: with Height 10, row 0 lands at 9 *
// Spacing + PosOffset and row 9 at PosOffset. Fractional input is allowed, as rounded corners need
// it.
Vector3 GridSystem::ConvertPosGridToWorldPos(float x, float y) const {
  return {x * frame_.Spacing + frame_.PosOffset, 0.0f,
          (static_cast<float>(Height) - 1.0f - y) * frame_.Spacing + frame_.PosOffset};
}

std::vector<Vector3> GridSystem::ToWorld(const std::vector<Vector2>& points) const {
  std::vector<Vector3> world;
  world.reserve(points.size());
  for (Vector2 p : points) world.push_back(ConvertPosGridToWorldPos(p.x, p.y));
  return world;
}

std::vector<Vector3> GridSystem::GetWorldPosPathCanBeMoveWithOutThroughPassObstacle(const CarConfig& carConfig,
                                                                                   PathResult& pathResult,
                                                                                   int32_t& carHitId) const {
  return ToWorld(GetPathWithHitObjectOnRoad(carConfig, pathResult, carHitId));
}

std::vector<Vector3> GridSystem::GetWorldPosPathCanBeMoveWithBoulderThroughPass(
    const CarConfig& carConfig, PathResult& pathResult, int32_t& carHitId,
    std::vector<Cell>& boulderCoordinateOnPath) const {
  return ToWorld(GetPathWithBoulderThroughPass(carConfig, pathResult, carHitId, boulderCoordinateOnPath));
}

// Uses the plain route, where boulders block, and shortens it to end on the first exit checkpoint
// it leaves through. A route that hits something is returned uncut.
std::vector<Vector3> GridSystem::GetWorldPosPathCanBeMoveToEndRoadCheckPoint(const CarConfig& carConfig,
                                                                            PathResult& pathResult,
                                                                            int32_t& carHitId) const {
  const std::vector<Vector2> points = GetPathWithHitObjectOnRoad(carConfig, pathResult, carHitId);
  // Side and bottom checkpoints stand off the map; a top one stands on the top row, so only a
  // route that goes over the top edge right after it ends there, not one that crosses that row.
  auto offMap = [this](Vector2 p) { return p.x < -0.5f || p.y < -0.5f || p.x > Width - 0.5f || p.y > Height - 0.5f; };
  std::vector<Vector3> world;
  for (size_t k = 0; k < points.size(); ++k) {
    const Vector3 w = ConvertPosGridToWorldPos(points[k].x, points[k].y);
    world.push_back(w);
    const bool leaves = offMap(points[k]) || (k + 1 < points.size() && points[k + 1].y < -0.5f);
    if (pathResult == PathResult::Success && leaves && IsOverLapWithEndRoadCheckPoint(w)) break;
  }
  return world;
}

// Undoes ConvertPosGridToWorldPos and compares in grid units, so it must change together with that
// method. Spacing must not be zero.
bool GridSystem::HasLeftMap(Vector3 world) const {
  const float x = (world.x - frame_.PosOffset) / frame_.Spacing;
  const float y = static_cast<float>(Height) - 1.0f - (world.z - frame_.PosOffset) / frame_.Spacing;
  // A car that leaves a top checkpoint's zone outward is half a cell past the row or more; one
  // that drives along the row stays on it.
  constexpr float kPastTopRow = -0.25f;
  return x < -0.5f || x > static_cast<float>(Width) - 0.5f || y > static_cast<float>(Height) - 0.5f || y < kPastTopRow;
}

// Asks by world position instead of going through RuleAt, which gives the empty rule for cells off
// the map, where side and bottom checkpoints stand.
bool GridSystem::IsOverLapWithEndRoadCheckPoint(Vector3 pos) const {
  return obstacles_ != nullptr && obstacles_->Kinds.Rule(obstacles_->KindAt(pos)).ExitCheckPoint;
}

// Leaves the grid as it is, so it can also serve to preview a tap.
GridSystem::Tap GridSystem::PlanTap(const CarConfig& carConfig) const {
  Tap tap;
  if (carConfig.CarType == static_cast<int32_t>(LevelConfig::eCarType::Bulldozer))
    tap.Points = GetPathWithBoulderThroughPass(carConfig, tap.Result, tap.CarHitId, tap.Boulders);
  else
    tap.Points = GetPathWithHitObjectOnRoad(carConfig, tap.Result, tap.CarHitId);
  return tap;
}

GridSystem::Tap GridSystem::TapCar(const CarConfig& carConfig) {
  Tap tap = PlanTap(carConfig);
  // A blocked tap changes nothing: the car keeps its tiles, and boulders found before the hit stay
  // in place.
  if (tap.Result != PathResult::Success) return tap;
  FreeCar(carConfig);
  for (Cell b : tap.Boulders)
    if (obstacles_ != nullptr) obstacles_->Remove(b);
  return tap;
}

}  // namespace Quazzle
