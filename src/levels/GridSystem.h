#pragma once
// The occupancy grid of a road-grid level in play and the planner of car routes. It takes what
// it needs of the scene's level builder as plain values (GridFrame), so the level checker drives
// the very same operations without a scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "levels/LevelConfig.h"
#include "levels/ObstacleKinds.h"

namespace Quazzle {

/// What the grid reads of its level builder, as plain values.
struct GridFrame {
  /// Border width of the extended grid around the level, in cells (12; the bus-out builder uses 20).
  int32_t ExtraMapIndex = 12;
  /// World units per cell.
  float Spacing = 1.0f;
  /// World offset of cell 0 on both ground axes.
  float PosOffset = 0.5f;
};

/// What the grid asks, live, of the obstacles on the board: routes always see them as they stand
/// now, whoever placed or removed them, and act on the rule of their kind.
class GridObstacleLookup {
 public:
  virtual ~GridObstacleLookup() = default;
  /// The kind of the obstacle on the level cell, or kNoObstacle.
  virtual ObstacleKind KindAt(Cell levelCell) const = 0;
  /// The kind of the obstacle at the world position (exit checkpoints stand off the level), or kNoObstacle.
  virtual ObstacleKind KindAt(engine::Vector3 world) const = 0;
  /// Takes the obstacle on the level cell off the board (a board in motion: once its taker reaches
  /// it); false when none stood there.
  virtual bool Remove(Cell levelCell) = 0;
  /// The rules of the kinds the lookup answers.
  ObstacleKinds Kinds;
};

/// The lookup over a level record, for the scene-free checker: the record's boulders, no checkpoints
/// (road-grid routes run past the edge instead).
class RecordObstacleLookup : public GridObstacleLookup {
 public:
  explicit RecordObstacleLookup(const LevelConfig& levelConfig);
  ObstacleKind KindAt(Cell levelCell) const override;
  ObstacleKind KindAt(engine::Vector3) const override { return kNoObstacle; }
  bool Remove(Cell levelCell) override;

 private:
  std::vector<Cell> boulders_;
};

/// One cell of the occupancy grid.
struct GridTile {
  int32_t GridType = 0;
  /// The car on the cell; meaningful while GridType is TYPE_CAR.
  int32_t CarId = 0;
  explicit GridTile(int32_t gridType) : GridType(gridType) {}
  GridTile(int32_t gridType, int32_t carId) : GridType(gridType), CarId(carId) {}
  /// Turns the cell into road.
  void Remove();
};

class GridSystem {
 public:
  static constexpr int32_t TYPE_ROAD = 0, TYPE_BLOCK = 1, TYPE_CAR = 2;
  /// Extra cells a bulldozer's route runs past the edge.
  static constexpr int32_t kBulldozerTail = 10;
  /// Positions closer than this squared distance are the same checkpoint (nearest float to 1e-10).
  static constexpr float kCheckPointSqrEpsilon = 9.99999944e-11f;

  enum class PathResult : int32_t { Success = 0, HitCar = 1, HitWall = 2, HitBoulder = 3 };

  /// The result of a tap: the route, its result, the car hit (or -1) and the boulders passed.
  struct Tap {
    std::vector<engine::Vector2> Points;
    PathResult Result = PathResult::Success;
    int32_t CarHitId = -1;
    std::vector<Cell> Boulders;
  };

  /// Keeps the frame and loads the level; boulders and checkpoints come from obstacles, or from the
  /// level record when none is given. The lookup must outlive the grid.
  GridSystem(const GridFrame& frame, const LevelConfig& levelConfig, GridObstacleLookup* obstacles = nullptr);
  virtual ~GridSystem() = default;

  /// Builds the occupancy: blocks, then cars numbered in list order; out-of-grid cells are skipped.
  void Load(const LevelConfig& levelConfig);
  bool IsOutSide(Cell cell) const;
  /// An in-grid cell becomes road; its CarId is kept. Outside cells are ignored.
  void RemoveGridStatus(Cell cell);
  /// Every in-grid cell of the car becomes road (a car that leaves).
  void FreeCar(const CarConfig& carConfig);
  /// Every in-grid cell of the car is taken again by car carId (a car put back).
  void PlaceCar(const CarConfig& carConfig, int32_t carId);
  /// Inside the grid and a block.
  bool IsOverlapWithWall(Cell cell) const;
  /// Inside the grid, a car and not selfCarId; carIdHit is that car or -1.
  bool IsOverlapWithCar(Cell cell, int32_t selfCarId, int32_t& carIdHit) const;
  /// Inside the grid and an obstacle whose kind blocks routes.
  bool IsOverlapWithBoulder(Cell cell) const;

  /// The route of a tapped car in level cell coordinates, up to the blocking cell or past the edge.
  virtual std::vector<engine::Vector2> GetPathWithHitObjectOnRoad(const CarConfig& carConfig, PathResult& pathResult,
                                                                  int32_t& carHitId) const;
  /// The bulldozer's route: obstacles it may remove are passed and listed instead of ending it.
  std::vector<engine::Vector2> GetPathWithBoulderThroughPass(const CarConfig& carConfig, PathResult& pathResult,
                                                             int32_t& carHitId,
                                                             std::vector<Cell>& boulderCoordinates) const;
  /// The overridable route in world positions.
  virtual std::vector<engine::Vector3> GetWorldPosPathCanBeMoveWithOutThroughPassObstacle(const CarConfig& carConfig,
                                                                                         PathResult& pathResult,
                                                                                         int32_t& carHitId) const;
  /// The bulldozer's route in world positions.
  std::vector<engine::Vector3> GetWorldPosPathCanBeMoveWithBoulderThroughPass(
      const CarConfig& carConfig, PathResult& pathResult, int32_t& carHitId,
      std::vector<Cell>& boulderCoordinateOnPath) const;
  /// The overridable route in world positions; on Success it ends at the first road-end checkpoint
  /// where it leaves the map.
  std::vector<engine::Vector3> GetWorldPosPathCanBeMoveToEndRoadCheckPoint(const CarConfig& carConfig,
                                                                          PathResult& pathResult,
                                                                          int32_t& carHitId) const;
  /// True when a car at the world position has left the map: past a side or the bottom edge, where
  /// those checkpoints stand, or past the top row, on which the top ones stand.
  bool HasLeftMap(engine::Vector3 world) const;
  /// True when an obstacle whose kind is an exit checkpoint stands at the world position.
  bool IsOverLapWithEndRoadCheckPoint(engine::Vector3 pos) const;
  /// World position of a level point: (x s + o, 0, (Height - 1 - y) s + o).
  engine::Vector3 ConvertPosGridToWorldPos(float x, float y) const;
  /// A route's level points in world positions.
  std::vector<engine::Vector3> ToWorld(const std::vector<engine::Vector2>& points) const;

  /// What a tap on the car would do now, changing nothing: its route (a bulldozer's passes boulders).
  Tap PlanTap(const CarConfig& carConfig) const;
  /// The one move of the game: PlanTap, and on Success the car's cells are freed and the
  /// boulders it passed leave the board.
  Tap TapCar(const CarConfig& carConfig);

  int32_t Width = 0, Height = 0;
  /// Indexed [x][y] in level cells.
  std::vector<std::vector<GridTile>> GridStatus;

 protected:
  /// For derived grids, which set the frame and lookup and call Load themselves.
  GridSystem() = default;
  /// Cells a route runs past the edge: the border width, or kBulldozerTail for a route through boulders.
  virtual int32_t RouteTail(bool throughPass) const { return throughPass ? kBulldozerTail : frame_.ExtraMapIndex; }
  /// Cells a route that met nothing runs past the edge when its last step is heading; RouteTail by default.
  virtual int32_t TailPastEdge(bool throughPass, Cell /*heading*/) const { return RouteTail(throughPass); }
  /// Uses obstacles, or a lookup over the level record when null.
  void SetObstacles(GridObstacleLookup* obstacles, const LevelConfig& levelConfig);
  GridFrame frame_;

 private:
  std::unique_ptr<GridObstacleLookup> ownObstacles_;
  GridObstacleLookup* obstacles_ = nullptr;

  /// The rule of the obstacle on the level cell (none outside the grid).
  const ObstacleRule& RuleAt(Cell cell) const;
  /// The shared planner; blocking obstacles end the walk unless throughPass collects the removable ones.
  std::vector<engine::Vector2> PlanRoute(const CarConfig& car, bool throughPass, PathResult& pathResult,
                                         int32_t& carHitId, std::vector<Cell>& boulders) const;
};

}  // namespace Quazzle
