/*
 * Builds a level's road map as one growing tile list plus two index grids, one over the map and
 * one over the extended grid, through which later steps find neighbours. Laying out places the map
 * tiles first, then runs strips outwards from the edge roads. The tile rules then fill in
 * neighbours, models and closed sides, and the centre lines read those closed sides, so the passes
 * must keep that order. Decor selection stands apart and works on candidate indexes and callbacks.
 */
#include "roadgrid/RoadMapLayout.h"

#include <algorithm>

namespace Quazzle {
namespace {

// Row-major index of a cell inside the grid: at width 5, cell (2, 3) gives 3 * 5 + 2 = 17.
int32_t Slot(Cell c, Cell size) { return c.y * size.x + c.x; }

bool Inside(Cell c, Cell size) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; }

/// Appends a tile; the first tile of a cell is the one lookups answer.
void AddTile(RoadMapLayout& layout, MapRoad road) {
  const int32_t index = static_cast<int32_t>(layout.Roads.size());
  const Cell e = road.CoordinateExtraMap;
  road.OnOuterRing = e.x == 0 || e.y == 0 || e.x == layout.ExtraMapSize.x - 1 || e.y == layout.ExtraMapSize.y - 1;
  int32_t& slot = layout.extraIndex[static_cast<size_t>(Slot(e, layout.ExtraMapSize))];
  if (slot < 0) slot = index;
  layout.Roads.push_back(road);
}

/// A straight strip from the edge tile at `from` (extended), `count` tiles along `step`.
void AddStrip(RoadMapLayout& layout, Cell from, Cell step, int32_t count) {
  // Copied by value, since AddTile grows Roads and may move its elements.
  const eRoadDirectionType lane = layout.Roads[static_cast<size_t>(layout.TileAtExtra(from))].Lane;
  Cell c = from;
  for (int32_t i = 0; i < count; ++i) {
    c = c + step;
    MapRoad strip;
    strip.Coordinate = c;
    strip.CoordinateExtraMap = c;
    strip.Lane = lane;
    strip.IsStrip = true;
    AddTile(layout, strip);
  }
}

/// The strips of every edge road: rows (left, right) first, then columns (top, bottom).
void AddEdgeStrips(RoadMapLayout& layout) {
  const Cell map = layout.MapSize, ext = layout.ExtraMapSize;
  // Only the map index is asked here, and strips never enter it, so no strip starts another; a
  // corner road gets one strip per edge it touches.
  for (int32_t r = 0; r < map.y; ++r) {
    if (layout.MapTileAt({0, r}) >= 0) {
      const Cell e = layout.ToExtra({0, r});
      AddStrip(layout, e, {-1, 0}, e.x);
    }
    if (layout.MapTileAt({map.x - 1, r}) >= 0) {
      const Cell e = layout.ToExtra({map.x - 1, r});
      // With width 4 and E = 2 the extended width is 8 and the edge tile sits at x = 5, so 8 - 1 -
      // 5 = 2 tiles fill x = 6 and 7.
      AddStrip(layout, e, {1, 0}, ext.x - 1 - e.x);
    }
  }
  for (int32_t x = 0; x < map.x; ++x) {
    if (layout.MapTileAt({x, map.y - 1}) >= 0) {
      const Cell e = layout.ToExtra({x, map.y - 1});
      AddStrip(layout, e, {0, 1}, ext.y - 1 - e.y);
    }
    if (layout.MapTileAt({x, 0}) >= 0) {
      const Cell e = layout.ToExtra({x, 0});
      AddStrip(layout, e, {0, -1}, e.y);
    }
  }
}

/// The run of parallel lanes starting at a tile, collected along `step` while the lane stays `lane`;
/// every tile but the last shows the line between it and the next.
void ShowRun(RoadMapLayout& layout, size_t start, Cell step, eRoadDirectionType lane, int32_t maxSteps) {
  size_t previous = start;
  Cell c = layout.Roads[start].CoordinateExtraMap;
  for (int32_t i = 0; i < maxSteps; ++i) {
    c = c + step;
    const int32_t next = layout.TileAtExtra(c);
    if (next < 0 || layout.Roads[static_cast<size_t>(next)].Lane != lane) break;
    // Three lanes at x = 2, 3 and 4 mark 2 and 3; a lone lane gets no line.
    layout.Roads[previous].LineCenter = true;
    previous = static_cast<size_t>(next);
  }
}

/// A lane starts a run where its side is closed or the neighbour there runs another way.
bool StartsRun(const RoadMapLayout& layout, const MapRoad& road, bool closed, Cell side) {
  if (closed) return true;
  const int32_t n = layout.TileAtExtra(road.CoordinateExtraMap + side);
  // An open side without a tile, as on the outer ring where sides are never closed, starts no run.
  return n >= 0 && layout.Roads[static_cast<size_t>(n)].Lane != road.Lane;
}

}  // namespace

int32_t RoadMapLayout::MapTileAt(Cell scene) const {
  return Inside(scene, MapSize) ? sceneIndex[static_cast<size_t>(Slot(scene, MapSize))] : -1;
}

int32_t RoadMapLayout::TileAtExtra(Cell extra) const {
  return InsideExtra(extra) ? extraIndex[static_cast<size_t>(Slot(extra, ExtraMapSize))] : -1;
}

bool RoadMapLayout::InsideExtra(Cell extra) const { return Inside(extra, ExtraMapSize); }

RoadMapLayout LayOutRoadMap(int32_t width, int32_t height, std::span<const RoadTileConfigData> roads,
                            int32_t extraMapIndex, int32_t rowsAbove) {
  RoadMapLayout layout;
  if (width <= 0 || height <= 0 || extraMapIndex < 0) return layout;
  layout.MapSize = {width, height};
  layout.ExtraMapIndex = extraMapIndex;
  // Height 5 with E = 2 gives 9 rows by default and 13 with rowsAbove = 6; the map's top row is
  // extended row 6 in both.
  layout.ExtraMapSize = {width + 2 * extraMapIndex, height + extraMapIndex + (rowsAbove < 0 ? extraMapIndex : rowsAbove)};
  layout.sceneIndex.assign(static_cast<size_t>(width) * static_cast<size_t>(height), -1);
  layout.extraIndex.assign(static_cast<size_t>(layout.ExtraMapSize.x) * static_cast<size_t>(layout.ExtraMapSize.y), -1);
  for (const RoadTileConfigData& record : roads) {
    // Checked before the flip: mirroring y keeps an inside cell inside, so the slot below is in
    // range.
    if (!Inside(record.GridPos, layout.MapSize)) continue;
    MapRoad road;
    road.Coordinate = SwapToSceneGrid(record.GridPos, height);
    road.CoordinateExtraMap = layout.ToExtra(road.Coordinate);
    road.Lane = record.RoadDirectionType;
    int32_t& slot = layout.sceneIndex[static_cast<size_t>(Slot(road.Coordinate, layout.MapSize))];
    // Roads.size() is the index the tile is about to get, so this must come before AddTile.
    if (slot < 0) slot = static_cast<int32_t>(layout.Roads.size());
    AddTile(layout, road);
  }
  layout.MapRoadCount = layout.Roads.size();
  for (int32_t r = 0; r < height; ++r)
    for (int32_t x = 0; x < width; ++x)
      if (layout.MapTileAt({x, r}) < 0) layout.DecorCandidates.push_back({x, r});
  AddEdgeStrips(layout);
  return layout;
}

RoadMapLayout LayOutRoadMap(const LevelConfig& level, int32_t extraMapIndex) {
  if (!level._listRoad.empty()) return LayOutRoadMap(level.Width(), level.Height(), level._listRoad, extraMapIndex);
  // Working on a copy leaves the caller's level untouched; the layout stores values and keeps no
  // view of the road list.
  LevelConfig found = level;
  return LayOutRoadMap(level.Width(), level.Height(), found.GetListRoad(), extraMapIndex);
}

void ApplyTileRules(RoadMapLayout& layout, std::span<const Rule> rules) {
  const auto& steps = NeighbourSteps();
  for (MapRoad& road : layout.Roads) {
    // Ring tiles border on cells beyond the grid, which would read as missing road and close their
    // sides.
    if (road.OnOuterRing) continue;
    for (size_t i = 0; i < steps.size(); ++i)
      road.Neighbours[i] = layout.TileAtExtra(road.CoordinateExtraMap + Cell{steps[i][0], steps[i][1]}) >= 0;
    road.Rule = FirstFittingRule(rules, road.Neighbours);
    road.BlockLeft = !road.Neighbours[static_cast<size_t>(Neighbour::L)];
    road.BlockRight = !road.Neighbours[static_cast<size_t>(Neighbour::R)];
    road.BlockTop = !road.Neighbours[static_cast<size_t>(Neighbour::T)];
    road.BlockDown = !road.Neighbours[static_cast<size_t>(Neighbour::B)];
  }
}

void ApplyCentreLines(RoadMapLayout& layout) {
  for (size_t i = 0; i < layout.Roads.size(); ++i) {
    const MapRoad& road = layout.Roads[i];
    // Vertical lanes lie side by side along x, so their runs go right from the leftmost;
    // horizontal lanes are stacked and run upwards from the lowest.
    if (road.Lane == eRoadDirectionType::Vertical && StartsRun(layout, road, road.BlockLeft, {-1, 0}))
      ShowRun(layout, i, {1, 0}, road.Lane, layout.ExtraMapSize.x - 1);
    else if (road.Lane == eRoadDirectionType::Horizontal && StartsRun(layout, road, road.BlockDown, {0, -1}))
      ShowRun(layout, i, {0, 1}, road.Lane, layout.ExtraMapSize.y - 1);
  }
}

void ApplyRoadRules(RoadMapLayout& layout, std::span<const Rule> rules) {
  ApplyTileRules(layout, rules);
  ApplyCentreLines(layout);
}

bool IsMultiTrack(const RoadMapLayout& layout) {
  return std::any_of(layout.Roads.begin(), layout.Roads.begin() + static_cast<std::ptrdiff_t>(layout.MapRoadCount),
                     [](const MapRoad& r) { return r.LineCenter; });
}

// Meaningful only after ApplyTileRules, since every tile starts with Rule -1.
std::vector<size_t> UnmodelledTiles(const RoadMapLayout& layout) {
  std::vector<size_t> out;
  for (size_t i = 0; i < layout.Roads.size(); ++i)
    if (!layout.Roads[i].OnOuterRing && layout.Roads[i].Rule < 0) out.push_back(i);
  return out;
}

void ChooseDecorCells(size_t candidateCount, const std::function<bool(size_t)>& unsuitable, engine::Rng& rng,
                      const std::function<void(size_t)>& placed) {
  // Drawn before the empty check, so the generator advances even when there are no candidates.
  const int32_t count = rng.Range(kMinDecor, kMaxDecorExclusive);
  if (candidateCount == 0) return;
  std::vector<bool> chosen(candidateCount, false);
  for (int32_t d = 0; d < count; ++d) {
    // The search does not wrap round: with 10 candidates and a start of 7, only 7, 8 and 9 are
    // tried, so fewer decors than drawn may be placed.
    for (size_t i = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(candidateCount))); i < candidateCount; ++i) {
      if (chosen[i] || unsuitable(i)) continue;
      chosen[i] = true;
      placed(i);
      break;
    }
  }
}

// Flipped into scene cells to match DecorCandidates; the list may hold repeats.
std::vector<Cell> DecorForbiddenCells(const LevelConfig& level) {
  std::vector<Cell> cells;
  for (const TrafficLightConfig& light : level._listTrafficLight) cells.push_back(SwapToSceneGrid(light.GridPos, level.Height()));
  for (const HumanConfig& human : level._listHumanConfig)
    for (Cell c : human.ListPosMove) cells.push_back(SwapToSceneGrid(c, level.Height()));
  return cells;
}

}  // namespace Quazzle
