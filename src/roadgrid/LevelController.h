#pragma once
// The road-grid level builder: turns a level record into a playable board step by step (grid, old
// level cleared, map tiles, obstacles, environment skin, cars), then hands the level to the mode
// manager. It also places level cells in the world, answers whether every car is gone, replays the
// level in use and picks the car for a hint. Its steps are overridable; the bus-out builder
// overrides each of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "levels/GridSystem.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class CarObject;
class MovableController;
class ObstacleManager;

class LevelController : public engine::Component {
 public:
  /// Border width of the extended grid around a road-grid level, in cells.
  static constexpr int32_t kExtraMapIndex = 12;

  /// World units per cell.
  float _spacing = 1.0f;
  /// World offset of cell 0 on both ground axes.
  float _posOffset = 0.5f;
  /// The level's width and height in cells, set at every build.
  int32_t MapWith = 0, MapHeight = 0;
  /// The build under way replays the level in use: the old cars bounce away first. Set by the
  /// mode manager's replay, cleared by the spawner when its cars are in.
  bool isReplaying = false;

  /// The whole build; its steps up to the first wait run at once.
  virtual engine::Routine GenLevel(LevelConfig level);
  /// The map builder's grid and road tiles for the level.
  virtual void GenTileItem(const LevelConfig& level);
  /// The obstacle manager's pedestrians, lights, boulders and exit checkpoints.
  virtual void GenObstacle(const LevelConfig& level);
  /// The spawner's cars of the level; ends when they are all in.
  virtual engine::Routine GenCar(const LevelConfig& level);
  /// The obstacles and the map builder's tiles cleared.
  virtual void ClearLevel();
  /// Every car of the level has left the grid (true without cars).
  virtual bool IsMoveAllCar() const;
  /// Builds the level in use again; HUD buttons and road-grid taps back on.
  virtual void ReplayGame();
  /// The border width in cells; the bus-out builder overrides it with 20.
  virtual int32_t GetExtraMapIndex() const { return kExtraMapIndex; }

  /// World position of a level point: (x s + o, 0, (height - 1 - y) s + o) for the level built last.
  engine::Vector3 ConvertPosGridToWorldPos(float x, float y) const;
  /// The plain values the grid takes from this builder.
  GridFrame MakeGridFrame() const;
  /// Makes a new grid for the level and keeps it as this builder's grid.
  GridSystem& BuildGrid(const LevelConfig& level);
  /// The map of a level at once: decor cleared, old tiles and obstacles cleared, tiles and obstacles
  /// laid, environment skin on. A level that fails validation is logged and never built.
  bool BuildMap(const LevelConfig& level);
  /// Starts a build of the level, stopping one still under way: two builds at once would lay two
  /// boards over each other.
  void StartBuild(const LevelConfig& level);
  /// The first car in spawn order that is on the board, not hinted and whose route leaves it; or null.
  CarObject* FindCarToHint() const;
  /// The grid of the level built last, or null before the first build.
  GridSystem* Grid() const { return grid_.get(); }
  /// The level in use (the one built last).
  const LevelConfig& Level() const { return level_; }
  /// The scene's car spawner, or null.
  MovableController* GetCarManager() const;
  /// The scene's obstacle manager, or null.
  ObstacleManager* GetObstacleManager() const;

 protected:
  /// The first reason the level cannot be built in this mode, or nothing.
  virtual std::optional<std::string> RefuseLevel(const LevelConfig& level) const;
  /// The level is in use and its grid not yet made: the mode manager stops taking taps.
  virtual void OnBuildStart();
  /// The old level is cleared and the new map not yet laid.
  virtual void OnBeforeTiles() {}
  /// The cars are in: the camera back on the map and the mode manager told.
  virtual void OnBuildEnd();
  /// A new grid of this builder's mode for the level, seeing the obstacle manager live.
  virtual std::unique_ptr<GridSystem> MakeGrid(const LevelConfig& level) const;
  /// The level in use and the spawner routine the build waits for (stopped with the build).
  LevelConfig level_;
  engine::RoutineHandle waitedOn_;

 private:
  int32_t mapHeight_ = 0;
  /// The build under way.
  engine::RoutineHandle build_;
  std::unique_ptr<GridSystem> grid_;
};

/// The builder of the road-grid scene: the base steps plus the entry that starts a build.
class CustomLevelController : public LevelController {
 public:
  /// Keeps the level's size and starts GenLevel.
  void GetLevel(const LevelConfig& level);
};

}  // namespace Quazzle
