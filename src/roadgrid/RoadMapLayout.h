#pragma once
// The road-grid map as plain values: the road tiles of a level and the edge strips around it in the
// extended grid, each tile's neighbours, model rule, closed sides and lane centre line. The map
// builder applies a layout to its scene; tools, tests and the fuzz target use it without a scene.
// Scene coordinate (x, r): r = height - 1 - level y. Extended coordinate (x + E, r + E).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "levels/LevelConfig.h"
#include "roadgrid/RuleTile3D.h"

namespace Quazzle {

using eRoadDirectionType = RoadTileConfigData::eRoadDirectionType;

/// One road tile of the map or of an edge strip.
struct MapRoad {
  /// Scene coordinate of a map tile; the extended coordinate of a strip tile.
  Cell Coordinate;
  Cell CoordinateExtraMap;
  eRoadDirectionType Lane = eRoadDirectionType::None;
  bool IsStrip = false;
  /// On the extended grid's outer ring: no model, every side open.
  bool OnOuterRing = false;
  NeighbourFlags Neighbours{};
  /// The rule that gave the model, or -1.
  int32_t Rule = -1;
  bool BlockLeft = false, BlockRight = false, BlockTop = false, BlockDown = false;
  /// Shows the lane centre line.
  bool LineCenter = false;

  bool operator==(const MapRoad&) const = default;
};

/// A level's road map.
struct RoadMapLayout {
  /// The level's width and height.
  Cell MapSize;
  /// Width and height of the extended grid.
  Cell ExtraMapSize;
  /// Border width E of the extended grid.
  int32_t ExtraMapIndex = 0;
  /// Map tiles in road-list order, then strip tiles in creation order.
  std::vector<MapRoad> Roads;
  /// How many of Roads are map tiles.
  size_t MapRoadCount = 0;
  /// Scene cells still free of road, row by row: the decor candidates.
  std::vector<Cell> DecorCandidates;

  /// Index in Roads of the map tile at a scene cell, or -1 (outside the map too).
  int32_t MapTileAt(Cell scene) const;
  /// Index in Roads of the tile at an extended cell, or -1 (outside the extended grid too).
  int32_t TileAtExtra(Cell extra) const;
  /// Extended coordinate of a scene cell.
  Cell ToExtra(Cell scene) const { return {scene.x + ExtraMapIndex, scene.y + ExtraMapIndex}; }
  /// True when the extended cell is inside the extended grid.
  bool InsideExtra(Cell extra) const;
  /// Number of strip tiles.
  size_t StripCount() const { return Roads.size() - MapRoadCount; }

  // The first tile wins a cell; both indexes are filled by LayOutRoadMap.
  std::vector<int32_t> sceneIndex;
  std::vector<int32_t> extraIndex;

  bool operator==(const RoadMapLayout&) const = default;
};

/// Level cell to scene cell and back (the mapping is its own inverse).
inline Cell SwapToSceneGrid(Cell c, int32_t height) { return {c.x, height - 1 - c.y}; }

/// Lays out the map tiles of the road records (records off the map are skipped) and the straight
/// strips from every edge road out to the extended grid's edge; no rules yet. The extended grid has
/// rowsAbove rows above the map (E when negative).
RoadMapLayout LayOutRoadMap(int32_t width, int32_t height, std::span<const RoadTileConfigData> roads,
                            int32_t extraMapIndex, int32_t rowsAbove = -1);
/// As above for a level; an empty road list is found from its tiles as the level does.
RoadMapLayout LayOutRoadMap(const LevelConfig& level, int32_t extraMapIndex);
/// First pass: neighbours, model rule and closed sides of every tile off the outer ring.
void ApplyTileRules(RoadMapLayout& layout, std::span<const Rule> rules);
/// Second pass, once every tile's closed sides are known: the lane centre lines.
void ApplyCentreLines(RoadMapLayout& layout);
/// Both passes.
void ApplyRoadRules(RoadMapLayout& layout, std::span<const Rule> rules);
/// True when some map tile shows its centre line (a road of two or more parallel lanes).
bool IsMultiTrack(const RoadMapLayout& layout);
/// Map and strip tiles off the outer ring that got no model.
std::vector<size_t> UnmodelledTiles(const RoadMapLayout& layout);

/// Decor count drawn per build: 4 to 9.
inline constexpr int32_t kMinDecor = 4, kMaxDecorExclusive = 10;
/// Draws the decor count, then per decor a start index; from there the first candidate that is not
/// unsuitable nor already chosen is taken, else that decor is not placed. `placed` runs once per
/// chosen candidate index, in order, before the next draw (so its own draws interleave).
void ChooseDecorCells(size_t candidateCount, const std::function<bool(size_t)>& unsuitable, engine::Rng& rng,
                      const std::function<void(size_t)>& placed);
/// The level's traffic-light and pedestrian-walk cells as scene cells: where decor never goes.
std::vector<Cell> DecorForbiddenCells(const LevelConfig& level);

}  // namespace Quazzle
