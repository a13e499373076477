/*
 * Checks road-grid levels for broken data and plays them to find out whether they can be won.
 * ValidateLevelConfig runs its checks in a fixed order because they share one CellMap: tiles mark
 * blocks, boulders are tested against blocks and marked, cars are tested against both, and
 * pedestrians and lights only read the map. SolveLevel and CheckTapOrder drive a GridSystem over
 * their own copy of the level, with cars numbered by list position. LoadLevelEscapeDatabase joins
 * parsing and validation, so one bad level rejects the whole set. The swipe-board search in
 * Dravolin is a separate breadth-first search that shares no state with the rest.
 */
#include "levels/LevelCheck.h"

#include <algorithm>
#include <deque>
#include <set>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "levels/PuzzleTypes.h"

namespace Quazzle {
namespace {

using Reason = std::optional<std::string>;

std::string Str(Cell c) {
  std::string text(1, '(');
  text += std::to_string(c.x);
  text += ',';
  text += std::to_string(c.y);
  text += ')';
  return text;
}

/// The level's cells as the checks see them: inside, block, boulder, car.
class CellMap {
 public:
  // Both sides must already be positive: a negative one would turn into a huge size_t here.
  // CheckSizes has to pass before a map is built.
  CellMap(int32_t w, int32_t h) : w_(w), h_(h), kind_(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < w_ && c.y < h_; }
  // Separate bits, so one cell can carry several marks and Has can test for one of them; 0 is an
  // unmarked cell.
  enum : uint8_t { kBlock = 1, kBoulder = 2, kCar = 4 };
  // Inside is tested first, so a cell off the grid reads as unmarked instead of indexing past the
  // vector.
  bool Has(Cell c, uint8_t what) const { return Inside(c) && (At(c) & what); }
  // Has no bounds test of its own; callers check Inside before they mark.
  void Mark(Cell c, uint8_t what) { At(c) |= what; }

 private:
  // Cells are stored row by row: on a map 5 wide, cell (2,3) is at 3 * 5 + 2 = 17.
  uint8_t& At(Cell c) { return kind_[static_cast<size_t>(c.y) * static_cast<size_t>(w_) + static_cast<size_t>(c.x)]; }
  uint8_t At(Cell c) const {
    return kind_[static_cast<size_t>(c.y) * static_cast<size_t>(w_) + static_cast<size_t>(c.x)];
  }
  int32_t w_, h_;
  std::vector<uint8_t> kind_;
};

// Both ends count as inside, which is why enumerations are checked up to Max - 1.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Runs before the other checks, which rely on its bounds for the map size and for the length of
// their loops.
Reason CheckSizes(const LevelConfig& cfg) {
  const int32_t maxSide = LevelLimits::kMaxSide;
  if (!InRange(cfg._width, 1, maxSide) || !InRange(cfg._height, 1, maxSide))
    return "size " + std::to_string(cfg._width) + "x" + std::to_string(cfg._height) + " outside 1.." +
           std::to_string(maxSide);
  if (!InRange(cfg.maxNumberOfColors, 1, LevelLimits::kMaxColors))
    return "maxNumberOfColors " + std::to_string(cfg.maxNumberOfColors) + " outside 1.." +
           std::to_string(LevelLimits::kMaxColors);
  if (!InRange(cfg.CurCarType, 0, static_cast<int32_t>(LevelConfig::eCarType::Max) - 1))
    return "CurCarType " + std::to_string(cfg.CurCarType) + " is no car type";
  // Computed after the side check, so the product is at most 40 * 40 = 1600.
  const size_t cells = static_cast<size_t>(cfg._width) * static_cast<size_t>(cfg._height);
  if (cfg._listCars.empty()) return std::string("no cars");
  if (cfg._listCars.size() > static_cast<size_t>(LevelLimits::kMaxCars))
    return std::to_string(cfg._listCars.size()) + " cars, more than " + std::to_string(LevelLimits::kMaxCars);
  if (cfg._listTiles.size() > cells || cfg._listRoad.size() > cells) return std::string("more tiles or roads than cells");
  const size_t maxObjects = LevelLimits::kMaxObjects;
  if (cfg._listHumanConfig.size() > maxObjects || cfg._listTrafficLight.size() > maxObjects ||
      cfg._listBoulder.size() > maxObjects)
    return "more than " + std::to_string(maxObjects) + " pedestrians, lights or boulders";
  return std::nullopt;
}

// All tiles are marked before the first road is looked at, so a road on a block is found wherever
// the two stand in their lists.
Reason CheckTiles(const LevelConfig& cfg, CellMap& map) {
  for (size_t i = 0; i < cfg._listTiles.size(); ++i) {
    const Tile& t = cfg._listTiles[i];
    const std::string who = "tile " + std::to_string(i) + " " + Str(t.GridPos);
    if (!map.Inside(t.GridPos)) return who + " outside the grid";
    // An enum variable can hold a number that names no enumerator, so the type is compared as a
    // number.
    if (!InRange(static_cast<int32_t>(t.TypeTile), 0, 1)) return who + " has unknown type";
    // A tile of the other type leaves no mark, so the later checks let things stand on it.
    if (t.TypeTile == Tile::Type::Block) map.Mark(t.GridPos, CellMap::kBlock);
  }
  for (size_t i = 0; i < cfg._listRoad.size(); ++i) {
    const RoadTileConfigData& r = cfg._listRoad[i];
    const std::string who = "road " + std::to_string(i) + " " + Str(r.GridPos);
    if (!map.Inside(r.GridPos)) return who + " outside the grid";
    if (!InRange(static_cast<int32_t>(r.TypeTile), 0, 1)) return who + " has unknown type";
    if (!InRange(static_cast<int32_t>(r.RoadDirectionType), 0, 2)) return who + " has unknown lane direction";
    if (map.Has(r.GridPos, CellMap::kBlock)) return who + " lies on a block";
  }
  return std::nullopt;
}

Reason CheckBoulders(const LevelConfig& cfg, CellMap& map) {
  for (size_t i = 0; i < cfg._listBoulder.size(); ++i) {
    const Cell c = cfg._listBoulder[i].GridPos;
    const std::string who = "boulder " + std::to_string(i) + " " + Str(c);
    if (!map.Inside(c)) return who + " outside the grid";
    if (map.Has(c, CellMap::kBlock)) return who + " lies on a block";
    if (map.Has(c, CellMap::kBoulder)) return who + " shares its cell with another boulder";
    // Marking inside the loop is what exposes duplicates: with boulders 0 and 1 both at (2,2),
    // boulder 1 finds the mark of boulder 0 and is the one reported.
    map.Mark(c, CellMap::kBoulder);
  }
  return std::nullopt;
}

// Heading and size are checked before the cells are worked out: GetListPoints would pile all cells
// of an unknown heading onto the rear cell, and it builds one entry for each unit of size.
Reason CheckCar(const CarConfig& car, size_t index, CellMap& map) {
  const std::string who = "car " + std::to_string(index);
  if (car.Rotation != 0 && car.Rotation != 90 && car.Rotation != 180 && car.Rotation != 270)
    return who + " heading " + std::to_string(car.Rotation) + " is not 0, 90, 180 or 270";
  if (!InRange(car.Direction, 0, static_cast<int32_t>(LevelConfig::CarRequireDirection::Max) - 1))
    return who + " turn route " + std::to_string(car.Direction) + " is unknown";
  if (!InRange(car.Size, LevelLimits::kMinCarSize, LevelLimits::kMaxCarSize))
    return who + " size " + std::to_string(car.Size) + " outside " + std::to_string(LevelLimits::kMinCarSize) +
           ".." + std::to_string(LevelLimits::kMaxCarSize);
  if (!InRange(car.CarType, 0, static_cast<int32_t>(LevelConfig::eCarType::Max) - 1))
    return who + " type " + std::to_string(car.CarType) + " is unknown";
  // The rear cell first: the other cells are steps from it and must not overflow.
  if (!map.Inside(car.GridPos)) return who + " cell " + Str(car.GridPos) + " outside the grid";
  const std::vector<Cell> cells = car.GetListPoints();
  for (Cell c : cells) {
    if (!map.Inside(c)) return who + " cell " + Str(c) + " outside the grid";
    if (map.Has(c, CellMap::kBlock)) return who + " cell " + Str(c) + " lies on a block";
    if (map.Has(c, CellMap::kBoulder)) return who + " cell " + Str(c) + " lies on a boulder";
    if (map.Has(c, CellMap::kCar)) return who + " cell " + Str(c) + " overlaps another car";
  }
  // Marks are set only after the whole car has passed, so a rejected car leaves nothing in the
  // map. Later cars are tested against these marks, so of two overlapping cars the later one is
  // named.
  for (Cell c : cells) map.Mark(c, CellMap::kCar);
  return std::nullopt;
}

// Start and walk cells only have to lie on the grid; they may cross blocks, boulders and cars.
Reason CheckHumans(const LevelConfig& cfg, const CellMap& map) {
  for (size_t i = 0; i < cfg._listHumanConfig.size(); ++i) {
    const HumanConfig& h = cfg._listHumanConfig[i];
    const std::string who = "pedestrian " + std::to_string(i);
    if (h.ListPosMove.size() < 2) return who + " walks fewer than 2 cells";
    if (h.ListPosMove.size() > static_cast<size_t>(LevelLimits::kMaxObjects)) return who + " walks too many cells";
    if (!map.Inside(h.PosGridStart)) return who + " start " + Str(h.PosGridStart) + " outside the grid";
    for (Cell c : h.ListPosMove)
      if (!map.Inside(c)) return who + " walk cell " + Str(c) + " outside the grid";
  }
  return std::nullopt;
}

Reason CheckLights(const LevelConfig& cfg, const CellMap& map) {
  for (size_t i = 0; i < cfg._listTrafficLight.size(); ++i) {
    const TrafficLightConfig& light = cfg._listTrafficLight[i];
    const std::string who = "light " + std::to_string(i) + " " + Str(light.GridPos);
    if (!map.Inside(light.GridPos)) return who + " outside the grid";
    if (!map.Has(light.GridPos, CellMap::kBlock)) return who + " does not stand on a block";
    // Pairs each list with the side of the light its cells must lie on, so a cell filed under the
    // wrong side is caught.
    const std::pair<const std::vector<Cell>*, TrafficLightConfig::LightDirection> sides[] = {
        {&light.ListRedLightUp, TrafficLightConfig::Up},
        {&light.ListRedLightDown, TrafficLightConfig::Down},
        {&light.ListRedLightLeft, TrafficLightConfig::Left},
        {&light.ListRedLightRight, TrafficLightConfig::Right}};
    for (auto& [list, side] : sides) {
      if (list->size() > static_cast<size_t>(LevelLimits::kMaxSide)) return who + " has too many red cells";
      for (Cell c : *list) {
        if (!map.Inside(c)) return who + " red cell " + Str(c) + " outside the grid";
        if (map.Has(c, CellMap::kBlock)) return who + " red cell " + Str(c) + " lies on a block";
        // SideOf alone is not enough, since it also gives an answer for cells that are out of
        // line. For a light at (4,4), cell (4,2) is in line and Up; (5,3) would also be called Up,
        // but shares neither row nor column and is refused.
        if (!light.IsCanBeRedLightDirection(c) || c == light.GridPos || light.SideOf(c) != side)
          return who + " red cell " + Str(c) + " is not in line on its side";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// Stops at the first reason found. Reordering the calls would test cars or lights against a map
// that lacks its blocks or boulders.
std::optional<std::string> ValidateLevelConfig(const LevelConfig& cfg) {
  if (auto r = CheckSizes(cfg)) return r;
  CellMap map(cfg._width, cfg._height);
  if (auto r = CheckTiles(cfg, map)) return r;
  if (auto r = CheckBoulders(cfg, map)) return r;
  for (size_t i = 0; i < cfg._listCars.size(); ++i)
    if (auto r = CheckCar(cfg._listCars[i], i, map)) return r;
  if (auto r = CheckHumans(cfg, map)) return r;
  return CheckLights(cfg, map);
}

LevelConfig WithCarIndices(const LevelConfig& cfg) {
  LevelConfig copy = cfg;
  for (size_t i = 0; i < copy._listCars.size(); ++i) copy._listCars[i].CarIdx = static_cast<int32_t>(i);
  return copy;
}

SolveResult SolveLevel(const LevelConfig& cfg, const GridFrame& frame) {
  // Car numbers in Order are list positions, whatever CarIdx the caller's level held.
  const LevelConfig level = WithCarIndices(cfg);
  RecordObstacleLookup board(level);  // the checker plays the record, never a scene
  // The grid gets the address of board, so board is declared first and is destroyed after the
  // grid.
  GridSystem grid(frame, level, &board);
  const auto& cars = level._listCars;
  std::vector<bool> gone(cars.size(), false);
  SolveResult result;
  // Each round takes out at least one car or ends the loop, so there are at most as many rounds as
  // cars. If car 1 waits for car 0 and car 0 waits for car 2, the rounds are {2}, {0}, {1}: Order
  // is 2, 0, 1 and Rounds is 3.
  for (;;) {
    // Every car free at the start of the round leaves in it; leaving only frees cells, so the
    // cars found free stay free while the others of the round go first.
    std::vector<int32_t> free;
    for (size_t i = 0; i < cars.size(); ++i)
      if (!gone[i] && grid.PlanTap(cars[i]).Result == GridSystem::PathResult::Success)
        free.push_back(static_cast<int32_t>(i));
    if (free.empty()) break;
    for (int32_t i : free) {
      grid.TapCar(cars[static_cast<size_t>(i)]);
      gone[static_cast<size_t>(i)] = true;
      result.Order.push_back(i);
    }
    ++result.Rounds;
  }
  // Cars left over when no car is free mean a deadlock. A level without cars would count as won in
  // 0 rounds.
  result.Winnable = result.Order.size() == cars.size();
  // Stays 0 for a stuck level, so Winnable has to be read first.
  result.Moves = result.Winnable ? static_cast<int32_t>(cars.size()) : 0;
  return result;
}

// One grid takes all the taps, so each car is judged with the earlier ones already gone. An order
// that is empty or leaves cars over passes as long as its own taps succeed.
std::optional<std::string> CheckTapOrder(const LevelConfig& cfg, std::span<const int32_t> order) {
  LevelConfig level = WithCarIndices(cfg);
  GridSystem grid({}, level);
  for (int32_t id : order) {
    // Tested before the cast is used as an index, so a negative or too large number becomes a
    // message.
    if (id < 0 || static_cast<size_t>(id) >= level._listCars.size())
      return "tap order names car " + std::to_string(id) + ", which the level does not have";
    const GridSystem::Tap tap = grid.TapCar(level._listCars[static_cast<size_t>(id)]);
    if (tap.Result != GridSystem::PathResult::Success) return "tap order: car " + std::to_string(id) + " does not leave";
  }
  return std::nullopt;
}

// Levels count from 0 here. The arrays are static because the returned span only points at them; a
// plain local array would be gone after the return.
std::span<const int32_t> TutorialTapOrder(int32_t classicLevel) {
  static constexpr int32_t kLevel1[] = {1, 2, 0};
  static constexpr int32_t kLevel2[] = {0, 1, 2, 3};
  if (classicLevel == 0) return kLevel1;
  if (classicLevel == 1) return kLevel2;
  return {};
}

std::optional<LevelEscapeDatabase> LoadLevelEscapeDatabase(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    engine::Log::Error("[Levels] " + error);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto set = ParseLevelEscapeDatabase(text.str(), error);
  // The test of set skips the loop after a failed parse and ends it after the first bad level has
  // reset the set. A set without levels passes.
  for (int32_t i = 0; set && i < set->GetLength(); ++i) {
    if (auto reason = ValidateLevelConfig(*set->GetLevel(i))) {
      error = "level " + std::to_string(i) + ": " + *reason;
      set.reset();
    }
  }
  // Parse and validation failures are both logged here, once; an unreadable file was logged above.
  if (!set) engine::Log::Error("[Levels] " + path + ": " + error);
  return set;
}

}  // namespace Quazzle

namespace Dravolin {

namespace {
using Cells = std::vector<Vexlo::Vector2Int>;

// A position's key: each car's first cell, or -1 once it has left.
std::vector<int32_t> PositionKey(const std::vector<Cells>& cars) {
  std::vector<int32_t> key;
  key.reserve(cars.size());
  // The first cell is enough because a slide keeps a car's shape. Cell (3,5) becomes 3 * 64 + 5 =
  // 197, which is distinct for y from 0 to 63.
  for (const Cells& c : cars) key.push_back(c.empty() ? -1 : c.front().x * 64 + c.front().y);
  return key;
}
}  // namespace

int32_t FewestSwipes(const Level& level, bool mainCarOnly, size_t maxStates) {
  using Vexlo::Vector2Int;
  // A missing car list has no answer, unlike an empty one, which the search finds solved with 0
  // swipes.
  if (!level.movableObjects) return -1;
  const Vector2Int size = level.size;
  std::set<std::pair<int, int>> walls;
  for (const auto& o : level.obstacles.value_or(std::vector<ObstacleData>{}))
    for (Vector2Int c : o.Cells()) walls.insert({c.x, c.y});
  const auto& cars = *level.movableObjects;
  std::vector<Cells> start;
  for (const auto& c : cars) start.push_back(c.Cells());
  auto onBoard = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
  // An empty cell list means the car has left. With mainCarOnly the other cars may stay on the
  // board.
  auto solved = [&](const std::vector<Cells>& s) {
    for (size_t i = 0; i < s.size(); ++i)
      if (!s[i].empty() && (!mainCarOnly || cars[i].element.IsMainCar())) return false;
    return true;
  };
  // Positions are recorded when queued, not when taken out, so no position is queued twice.
  std::set<std::vector<int32_t>> seen{PositionKey(start)};
  std::deque<std::pair<std::vector<Cells>, int32_t>> open{{start, 0}};
  // The queue is first in, first out, so positions come out by rising swipe count and the first
  // solved one has the fewest. The limit is tested between expansions, so one expansion may run
  // past it.
  while (!open.empty() && seen.size() < maxStates) {
    // Copies the front entry, because pop_front destroys it.
    auto [state, swipes] = open.front();
    open.pop_front();
    if (solved(state)) return swipes;
    std::set<std::pair<int, int>> taken = walls;
    for (const Cells& c : state)
      for (Vector2Int p : c) taken.insert({p.x, p.y});
    for (size_t i = 0; i < state.size(); ++i) {
      if (state[i].empty()) continue;
      const Vexlo::PPoint f = Vexlo::StepOf(cars[i].MoveDirection);
      for (Vexlo::PPoint step : {f, f * -1}) {
        Cells pos = state[i];
        int32_t moved = 0;
        // Slides cell by cell but stores only the resting place, so a slide of any length costs
        // one swipe. A car on x 0..1 with a wall at x 4 reaches 1..2 and 2..3, is refused at 3..4
        // and rests on 2..3.
        for (;;) {
          Cells next = pos;
          bool free = true, anyOn = false;
          for (Vector2Int& p : next) {
            p = {p.x + step.x, p.y + step.y};
            // The set taken still holds the car's cells from before the swipe, so they are
            // excused; otherwise a car would block itself.
            const bool mine = std::find(state[i].begin(), state[i].end(), p) != state[i].end();
            if (onBoard(p)) anyOn = true;
            if (onBoard(p) && !mine && taken.count({p.x, p.y})) free = false;
          }
          if (!free) break;
          // The car stays in play while any of its cells is on the board and becomes empty once
          // the last one is off.
          pos = anyOn ? next : Cells{};
          ++moved;
          // Without this the loop would never end, since an empty car meets no obstacle.
          if (pos.empty()) break;
        }
        if (moved == 0) continue;
        auto next = state;
        next[i] = pos;
        if (seen.insert(PositionKey(next)).second) open.push_back({next, swipes + 1});
      }
    }
  }
  // Reached when the queue runs dry, which means no clear exists, or when the limit stops the
  // search, which leaves the question open.
  return -1;
}

}  // namespace Dravolin
