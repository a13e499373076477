/*
 * Draws a road layout, lists every car shape that can leave it when empty, and fills the board
 * from that list. The stages share one random generator, so the order of the draws is part of the
 * result. While placing, Placer keeps two maps per cell: what stands there, and which placed cars'
 * routes pass over it. Each new car is tested and scored against both maps and then written into
 * them. Hazards come after all cars, since their sites are chosen by the finished route traffic,
 * and Build copies everything into a LevelConfig.
 */
#include "RoadGridGen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "levels/GridSystem.h"

namespace tools {
namespace {

using namespace Quazzle;
using Lane = RoadTileConfigData::eRoadDirectionType;
using engine::Rng;

// Up to 24 fitting candidates are compared for one car, while the 400 tries also count draws that
// do not fit, so the search ends on a crowded board.
constexpr int32_t kSamplesPerCar = 24;
constexpr int32_t kTriesPerCar = 400;

// Rounds the offset to the nearest whole number, halves away from zero: Lerp(6, 9, 0.5) is 6 +
// lround(1.5) = 8.
int32_t Lerp(int32_t from, int32_t to, double t) {
  return from + static_cast<int32_t>(std::lround((to - from) * t));
}

/// Which positions of an axis of `length` cells are road, for `roads` roads of which `twoLane` have two lanes.
std::vector<bool> AxisRoads(int32_t length, int32_t roads, int32_t twoLane, Rng& rng) {
  // There is at least one road to begin with, even when zero are asked for.
  std::vector<int32_t> widths(static_cast<size_t>(std::max(roads, 1)), 1);
  std::vector<int32_t> order(widths.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  // The shuffled order decides which roads get the second lane; a twoLane above the number of
  // roads simply widens them all.
  rng.Shuffle(order);
  for (int32_t k = 0; k < twoLane && k < static_cast<int32_t>(order.size()); ++k) widths[order[k]] = 2;
  // The shortest axis that holds the roads with one block cell between neighbours: widths 1, 2, 1
  // need 2 + 4 = 6 cells.
  auto needed = [&] {
    int32_t sum = static_cast<int32_t>(widths.size()) - 1;
    for (int32_t w : widths) sum += w;
    return sum;
  };
  // On a short axis second lanes go first, and roads are dropped only when none is left to narrow.
  // Widths 1, 2, 1 on 5 cells become 1, 1, 1, which fits exactly.
  while (needed() > length) {
    auto two = std::find(widths.begin(), widths.end(), 2);
    if (two != widths.end()) *two = 1;
    else widths.pop_back();
  }
  // Gaps: the edges may be empty (a road on the border), roads stand at least one block apart.
  std::vector<int32_t> gaps(widths.size() + 1, 1);
  gaps.front() = gaps.back() = 0;
  // Hands out the spare cells one by one to random gaps. A border gap below 2 or an inner gap
  // below 3 takes the cell at once; a wider one takes it only on a one in eight roll, which also
  // lets the loop end when every gap has reached its limit.
  for (int32_t extra = length - needed(); extra > 0; --extra) {
    for (;;) {
      const size_t g = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(gaps.size())));
      const bool edge = g == 0 || g + 1 == gaps.size();
      if (gaps[g] < (edge ? 2 : 3) || rng.Range(0, 8) == 0) {
        ++gaps[g];
        break;
      }
    }
  }
  // Gaps and widths add up to `length`, so the result covers the axis exactly: gaps 1, 1, 1, 0
  // around widths 1, 2, 1 give seven cells with road at 1, 3, 4 and 6.
  std::vector<bool> road;
  for (size_t i = 0; i < widths.size(); ++i) {
    road.insert(road.end(), static_cast<size_t>(gaps[i]), false);
    road.insert(road.end(), static_cast<size_t>(widths[i]), true);
  }
  road.insert(road.end(), static_cast<size_t>(gaps.back()), false);
  return road;
}

/// The board: road cells with their lanes.
struct Layout {
  int32_t w = 0, h = 0;
  std::vector<Lane> lane;
  std::vector<bool> road;
  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; }
  // Row by row index without a bounds check; IsRoad and IsBlock test Inside first, so both are
  // false for a cell off the board.
  size_t At(Cell c) const { return static_cast<size_t>(c.y * w + c.x); }
  bool IsRoad(Cell c) const { return Inside(c) && road[At(c)]; }
  bool IsBlock(Cell c) const { return Inside(c) && !road[At(c)]; }
};

/// Cuts roads from one edge back to the first crossing road, turning crossings into T-junctions.
/// The lanes of a two-lane road are cut alike, so it stays a two-lane road.
void CutRoads(Layout& layout, const std::vector<bool>& cols, const std::vector<bool>& rows, int32_t percent, Rng& rng) {
  for (bool horizontal : {true, false}) {
    const auto& lines = horizontal ? rows : cols;
    const auto& cross = horizontal ? cols : rows;
    const int32_t length = horizontal ? layout.w : layout.h;
    bool fromStart = true;
    for (size_t line = 0; line < lines.size(); ++line) {
      if (!lines[line]) continue;
      // Only the first line of a road draws its fate. A second lane right after it skips this
      // block and reuses `fromStart`, so both lanes are cut from the same end.
      if (line == 0 || !lines[line - 1]) {
        // With percent 25 the rolls 0 to 24 cut the road; otherwise its remaining lanes are
        // skipped too, or they would draw again.
        if (rng.Range(0, 100) >= percent) {
          while (line + 1 < lines.size() && lines[line + 1]) ++line;
          continue;
        }
        fromStart = rng.Range(0, 2) == 0;
      }
      for (int32_t k = 0; k < length; ++k) {
        const int32_t p = fromStart ? k : length - 1 - k;
        // Stops at the crossings of the uncut plan, so a cut made in the other direction cannot
        // lengthen this one. A crossing road on the border means nothing is removed.
        if (cross[static_cast<size_t>(p)]) break;
        const int32_t l = static_cast<int32_t>(line);
        // Only the road flag is cleared and the lane value stays, so readers of `lane` have to ask
        // IsRoad first.
        layout.road[layout.At(horizontal ? Cell{p, l} : Cell{l, p})] = false;
      }
    }
  }
}

Layout MakeLayout(const RoadGridParams& p, Rng& rng) {
  Layout layout;
  layout.w = p.Width;
  layout.h = p.Height;
  // The two-lane roads are split at random between the axes: of 2, the vertical roads get 0, 1 or
  // 2 and the horizontal ones the rest.
  const int32_t twoV = p.TwoLaneRoads > 0 ? rng.Range(0, p.TwoLaneRoads + 1) : 0;
  const std::vector<bool> cols = AxisRoads(p.Width, p.VerticalRoads, twoV, rng);
  const std::vector<bool> rows = AxisRoads(p.Height, p.HorizontalRoads, p.TwoLaneRoads - twoV, rng);
  const size_t cells = static_cast<size_t>(p.Width * p.Height);
  layout.lane.assign(cells, Lane::None);
  layout.road.assign(cells, false);
  for (int32_t y = 0; y < p.Height; ++y) {
    for (int32_t x = 0; x < p.Width; ++x) {
      const bool v = cols[static_cast<size_t>(x)], hz = rows[static_cast<size_t>(y)];
      const size_t at = layout.At({x, y});
      layout.road[at] = v || hz;
      // A junction gets None, which LaneFits accepts for both directions and which ends a
      // pedestrian's or light's strip in PlaceCrossing.
      layout.lane[at] = v && hz ? Lane::None : v ? Lane::Vertical : hz ? Lane::Horizontal : Lane::None;
    }
  }
  if (p.CutPercent > 0) CutRoads(layout, cols, rows, p.CutPercent, rng);
  return layout;
}

/// A car that could stand on the board, with the cells its route crosses on an empty board.
struct Candidate {
  CarConfig car;
  std::vector<Cell> cells;
  std::vector<Cell> route;
};

// Serves as the empty board for route planning and again as the base of the finished level, so
// both see the same blocks.
LevelConfig BlocksOnly(const Layout& layout) {
  LevelConfig level;
  level.SetSize(layout.w, layout.h);
  for (int32_t y = 0; y < layout.h; ++y)
    for (int32_t x = 0; x < layout.w; ++x)
      if (layout.IsBlock({x, y})) level._listTiles.emplace_back(Cell{x, y}, Tile::Type::Block);
  return level;
}

// Headings 0 and 2 run along vertical roads, 1 and 3 along horizontal ones; a junction takes
// either.
bool LaneFits(Lane lane, int32_t heading) {
  return lane == Lane::None || (heading % 2 == 0 ? lane == Lane::Vertical : lane == Lane::Horizontal);
}

/// Every car shape whose route leaves an empty board, grouped by route kind (straight, turn, U-turn).
std::vector<std::vector<Candidate>> Candidates(const Layout& layout) {
  // The planning level holds no cars, so a route found here depends on the layout alone; other
  // cars are considered later by Fits.
  const LevelConfig empty = BlocksOnly(layout);
  const GridSystem grid({}, empty);
  std::vector<std::vector<Candidate>> byKind(3);
  for (int32_t y = 0; y < layout.h; ++y) {
    for (int32_t x = 0; x < layout.w; ++x) {
      for (int32_t heading = 0; heading < 4; ++heading) {
        for (int32_t size = 2; size <= 3; ++size) {
          for (int32_t route = 0; route < 5; ++route) {
            Candidate c;
            c.car.GridPos = {x, y};
            c.car.Rotation = heading * 90;
            c.car.Size = size;
            c.car.Direction = route;
            c.cells = c.car.GetListPoints();
            // Every cell under the car must be road of its own direction or a junction, so no car
            // stands crosswise on a lane.
            const bool fits = std::all_of(c.cells.begin(), c.cells.end(), [&](Cell cell) {
              return layout.IsRoad(cell) && LaneFits(layout.lane[layout.At(cell)], heading);
            });
            if (!fits) continue;
            GridSystem::PathResult result;
            int32_t hit;
            const auto points = grid.GetPathWithHitObjectOnRoad(c.car, result, hit);
            if (result != GridSystem::PathResult::Success) continue;
            for (auto p : points) {
              // Route points are rounded to cells and several may land on the same one. Repeats,
              // cells off the board and the car's own cells are dropped, so `route` lists each
              // further cell once, in driving order.
              const Cell cell{static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
              if (layout.Inside(cell) && std::find(c.cells.begin(), c.cells.end(), cell) == c.cells.end() &&
                  std::find(c.route.begin(), c.route.end(), cell) == c.route.end())
                c.route.push_back(cell);
            }
            // Route 0 is straight, 1 and 2 have one turn, 3 and 4 are U-turns; Sample uses the
            // same three indices.
            byKind[route == 0 ? 0 : route <= 2 ? 1 : 2].push_back(c);
          }
        }
      }
    }
  }
  return byKind;
}

/// The board while cars are placed backwards.
class Placer {
 public:
  Placer(const Layout& layout, const RoadGridParams& params, Rng& rng)
      : layout_(layout), params_(params), rng_(rng), byKind_(Candidates(layout)),
        occ_(static_cast<size_t>(layout.w * layout.h), kFree), users_(occ_.size()) {}

  void PlaceAll() {
    const int32_t bulldozers = params_.Bulldozers;
    for (int32_t n = 0; n < params_.Cars; ++n) {
      // Spreads the bulldozers through the placing order. With 22 cars and 2 bulldozers the turns
      // come from n = 22 * 1 / 4 = 5 and n = 22 * 2 / 4 = 11. If none can be placed, a plain car
      // takes the turn and the next n tries again.
      const bool bulldozerTurn = placedBulldozers_ < bulldozers &&
                                 n >= params_.Cars * (placedBulldozers_ + 1) / (bulldozers + 2);
      if (bulldozerTurn && PlaceBulldozer()) continue;
      // A bulldozer counts as one of the cars. When no plain car fits either, the level keeps what
      // it has.
      if (!PlaceCar()) break;
    }
  }

  void PlaceHazards() {
    for (int32_t k = 0; k < params_.Pedestrians; ++k) PlaceCrossing(false);
    for (int32_t k = 0; k < params_.Lights; ++k) PlaceCrossing(true);
  }

  LevelConfig Build() {
    LevelConfig level = BlocksOnly(layout_);
    for (int32_t y = 0; y < layout_.h; ++y)
      for (int32_t x = 0; x < layout_.w; ++x)
        if (layout_.IsRoad({x, y}))
          level._listRoad.emplace_back(Cell{x, y}, Tile::Type::Road, layout_.lane[layout_.At({x, y})]);
    std::vector<CarConfig> cars;
    for (auto& p : placed_) cars.push_back(p.candidate.car);
    // Unshuffled, the list would stand in placing order and, read backwards, give a solution away.
    rng_.Shuffle(cars);
    level._listCars = cars;
    // Row by row, as a drawing lists them.
    std::vector<Cell> boulders = boulders_;
    std::sort(boulders.begin(), boulders.end(), [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (Cell b : boulders) level._listBoulder.push_back({b});
    level._listHumanConfig = humans_;
    level._listTrafficLight = lights_;
    return level;
  }

 private:
  // Values from 0 up are indices into placed_, so these markers must stay negative for the `o >=
  // 0` test in Fits.
  static constexpr int32_t kFree = -1, kBoulder = -2, kHazard = -3;

  struct Placed {
    Candidate candidate;
    // Length of the waiting chain this car headed when it was placed.
    int32_t tail;
  };

  int32_t& Occ(Cell c) { return occ_[layout_.At(c)]; }

  const Candidate& Sample() {
    const int32_t roll = rng_.Range(0, 100);
    // With 15 percent U-turns and 40 percent turns, rolls 0 to 14 pick a U-turn, 15 to 54 a turn
    // and the rest a straight route. An empty kind hands over to the next one, 2 to 0 to 1.
    size_t kind = roll < params_.UTurnPercent ? 2 : roll < params_.UTurnPercent + params_.TurnPercent ? 1 : 0;
    while (byKind_[kind].empty()) kind = (kind + 1) % 3;
    const bool wantLong = rng_.Range(0, 100) < params_.LongCarPercent;
    const auto& list = byKind_[kind];
    // Eight draws look for the wanted length, then whatever comes is taken, so the long-car
    // percentage is a wish and not a guarantee.
    for (int32_t tries = 0; tries < 8; ++tries) {
      const Candidate& c = list[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(list.size())))];
      if ((c.car.Size == 3) == wantLong) return c;
    }
    return list[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(list.size())))];
  }

  /// Leaves before every placed car: its cells are free and its route crosses no car (nor a boulder, unless it carries them).
  bool Fits(const Candidate& c, bool bulldozer) {
    for (Cell cell : c.cells)
      if (Occ(cell) != kFree) return false;
    for (Cell cell : c.route) {
      const int32_t o = Occ(cell);
      if (o >= 0 || (o == kBoulder && !bulldozer)) return false;
    }
    return true;
  }

  /// The chain a car would head: one more than the longest chain of the cars waiting on its cells.
  int32_t TailOf(const std::vector<Cell>& cells, int32_t& blocked) {
    // A set, because one route may pass several of these cells and its car must count once.
    std::set<int32_t> waiting;
    for (Cell cell : cells)
      for (int32_t id : users_[layout_.At(cell)]) waiting.insert(id);
    blocked = static_cast<int32_t>(waiting.size());
    // A car nobody waits for has a chain of 1; one that holds up cars with tails 1 and 3 gets 4,
    // with `blocked` at 2.
    int32_t tail = 1;
    for (int32_t id : waiting) tail = std::max(tail, placed_[static_cast<size_t>(id)].tail + 1);
    return tail;
  }

  int32_t Score(int32_t tail, int32_t blocked) {
    // Beyond the wanted depth each extra link costs two: with Depth 5 a tail of 5 counts 5, a tail
    // of 6 counts 3 and a tail of 7 counts 1.
    const int32_t depth = tail <= params_.Depth ? tail : params_.Depth - 2 * (tail - params_.Depth);
    // Blocked cars add at most 6 and chance at most 6, together enough to outweigh one depth step
    // of 8.
    return depth * 8 + std::min(blocked, 3) * 2 + rng_.Range(0, 7);
  }

  void Commit(const Candidate& c, int32_t tail) {
    // The id is the index the car is about to get in placed_, so it must be read before the push.
    const int32_t id = static_cast<int32_t>(placed_.size());
    placed_.push_back({c, tail});
    for (Cell cell : c.cells) Occ(cell) = id;
    for (Cell cell : c.route) users_[layout_.At(cell)].push_back(id);
  }

  bool PlaceCar() {
    const Candidate* best = nullptr;
    int32_t bestScore = -1000, bestTail = 1, samples = 0;
    for (int32_t tries = 0; tries < kTriesPerCar && samples < kSamplesPerCar; ++tries) {
      const Candidate& c = Sample();
      if (!Fits(c, false)) continue;
      ++samples;
      int32_t blocked;
      const int32_t tail = TailOf(c.cells, blocked);
      const int32_t score = Score(tail, blocked);
      if (score > bestScore) {
        // Points into byKind_, which is not changed after construction, so the pointer stays good
        // until Commit.
        best = &c;
        bestScore = score;
        bestTail = tail;
      }
    }
    if (!best) return false;
    Commit(*best, bestTail);
    return true;
  }

  /// A bulldozer whose route crosses routes of placed cars; boulders go on those crossings.
  bool PlaceBulldozer() {
    for (int32_t tries = 0; tries < kTriesPerCar; ++tries) {
      // A copy, since the car type is changed and the shared candidate list must keep plain cars.
      Candidate c = Sample();
      if (c.car.Size != 2) continue;
      c.car.CarType = static_cast<int32_t>(LevelConfig::eCarType::Bulldozer);
      if (!Fits(c, true)) continue;
      std::vector<Cell> spots;
      for (Cell cell : c.route)
        if (Occ(cell) == kFree && !users_[layout_.At(cell)].empty()) spots.push_back(cell);
      if (spots.empty()) continue;
      rng_.Shuffle(spots);
      // Keeps one or two of the shuffled spots.
      spots.resize(std::min<size_t>(spots.size(), static_cast<size_t>(rng_.Range(1, 3))));
      // Cars passing the boulder spots wait for the bulldozer just like those passing its own
      // cells, so both sets go into the chain length.
      std::vector<Cell> reach = c.cells;
      reach.insert(reach.end(), spots.begin(), spots.end());
      int32_t blocked;
      const int32_t tail = TailOf(reach, blocked);
      for (Cell b : spots) {
        // From here on Fits rejects plain cars whose route passes this cell: they would have to
        // leave before the bulldozer has cleared it.
        Occ(b) = kBoulder;
        boulders_.push_back(b);
      }
      Commit(c, tail);
      ++placedBulldozers_;
      return true;
    }
    return false;
  }

  /// A pedestrian walk or a light across a road that some route passes, off the cars and boulders.
  void PlaceCrossing(bool light) {
    // One possible strip: the lane cells in walking order, the block cell at each end, and the
    // route passes over the lanes.
    struct Site {
      std::vector<Cell> lanes;
      Cell before, after;
      int32_t traffic;
    };
    std::vector<Site> sites;
    for (int32_t y = 0; y < layout_.h; ++y) {
      for (int32_t x = 0; x < layout_.w; ++x) {
        for (bool across : {false, true}) {
          // across: a walk over a vertical road (cells run along x); else over a horizontal road.
          const Cell step = across ? Cell{1, 0} : Cell{0, 1};
          const Lane lane = across ? Lane::Vertical : Lane::Horizontal;
          Site s{{}, Cell{x, y}, {}, 0};
          if (!layout_.IsBlock(s.before)) continue;
          Cell c = s.before + step;
          // Ends at a junction, whose lane is None, and at any car, boulder or earlier hazard, so
          // the strip is plain free road.
          while (layout_.IsRoad(c) && layout_.lane[layout_.At(c)] == lane && Occ(c) == kFree) {
            s.lanes.push_back(c);
            c = c + step;
          }
          // Both ends must be unused block cells on the board, so a road along the border offers
          // no site across it.
          if (s.lanes.empty() || !layout_.IsBlock(c) || Occ(c) != kFree || Occ(s.before) != kFree) continue;
          s.after = c;
          // Counted per cell, so a route that covers both lanes of a road adds 2.
          for (Cell l : s.lanes) s.traffic += static_cast<int32_t>(users_[layout_.At(l)].size());
          if (s.traffic > 0) sites.push_back(s);
        }
      }
    }
    if (sites.empty()) return;
    std::sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.traffic > b.traffic; });
    // Picks among the three busiest sites, or fewer when there are not three.
    const Site& s = sites[static_cast<size_t>(rng_.Range(0, std::min(3, static_cast<int32_t>(sites.size()))))];
    // Marking the lanes and both ends keeps later crossings off these cells.
    for (Cell l : s.lanes) Occ(l) = kHazard;
    Occ(s.before) = Occ(s.after) = kHazard;
    if (light) {
      TrafficLightConfig config;
      config.GridPos = rng_.Range(0, 2) == 0 ? s.before : s.after;
      for (Cell l : s.lanes) config.AddRedLightRange(l);
      lights_.push_back(config);
      return;
    }
    HumanConfig human;
    human.ListPosMove.push_back(s.before);
    human.ListPosMove.insert(human.ListPosMove.end(), s.lanes.begin(), s.lanes.end());
    human.ListPosMove.push_back(s.after);
    if (rng_.Range(0, 2) == 0) std::reverse(human.ListPosMove.begin(), human.ListPosMove.end());
    // Read after the possible reversal, so the start matches the first step of the walk.
    human.PosGridStart = human.ListPosMove.front();
    humans_.push_back(human);
  }

  const Layout& layout_;
  const RoadGridParams& params_;
  Rng& rng_;
  std::vector<std::vector<Candidate>> byKind_;
  std::vector<int32_t> occ_;
  std::vector<std::vector<int32_t>> users_;
  std::vector<Placed> placed_;
  std::vector<Cell> boulders_;
  std::vector<HumanConfig> humans_;
  std::vector<TrafficLightConfig> lights_;
  int32_t placedBulldozers_ = 0;
};

}  // namespace

RoadGridParams RoadGridParamsFor(const std::string& set, int32_t index, int32_t count) {
  // Runs from 0 at the first level to 1 at the last; a set with a single level gets the hardest
  // values.
  const double t = count > 1 ? static_cast<double>(index) / (count - 1) : 1.0;
  RoadGridParams p;
  if (set == "boss") {
    p.Width = Lerp(8, 10, t);
    p.Height = Lerp(11, 14, t);
    p.Cars = Lerp(14, 26, t);
    p.Depth = Lerp(5, 9, t);
    p.VerticalRoads = 3;
    p.HorizontalRoads = p.Height >= 13 ? 5 : 4;
    // The remainders vary the mix from level to level: index 5 has 2 two-lane roads, a pedestrian
    // and a bulldozer, but no light. Light and bulldozer never meet, as they need different
    // remainders of 3.
    p.TwoLaneRoads = 1 + index % 2;
    p.LongCarPercent = 30;
    p.TurnPercent = 40;
    p.UTurnPercent = 15;
    p.Pedestrians = index % 2;
    p.Lights = index % 3 == 1 ? 1 : 0;
    p.Bulldozers = index % 3 == 2 ? 1 : 0;
    p.CutPercent = 25;
    return p;
  }
  p.Width = Lerp(6, 9, t);
  p.Height = Lerp(8, 13, t);
  p.Cars = Lerp(5, 22, t);
  p.Depth = Lerp(2, 8, t);
  // Road counts follow the size just computed, so Width and Height must be set first.
  p.VerticalRoads = p.Width >= 8 ? 3 : 2;
  p.HorizontalRoads = p.Height >= 11 ? 4 : 3;
  p.TwoLaneRoads = index < 8 ? 0 : index < 40 ? 1 : 2;
  p.LongCarPercent = Lerp(15, 40, t);
  p.TurnPercent = index < 3 ? 0 : Lerp(15, 50, t);
  p.UTurnPercent = index < 15 ? 0 : Lerp(5, 20, t);
  // Each comparison adds 0 or 1: index 93 gives 1 + 1 + 1 = 3 pedestrians, while index 92 has
  // remainder 2 and gives none.
  p.Pedestrians = index >= 20 && index % 3 != 2 ? 1 + (index >= 60) + (index >= 90) : 0;
  p.Lights = index >= 35 && index % 3 != 0 ? 1 + (index >= 75) : 0;
  // Index 90 has remainder 2 of 4 and gets two bulldozers; index 93 has remainder 1 and gets one.
  p.Bulldozers = index >= 50 && (index % 4 == 1 || index % 4 == 2) ? 1 + (index >= 90 && index % 4 == 2) : 0;
  p.CutPercent = index >= 12 ? 25 : 0;
  return p;
}

std::optional<LevelConfig> GenerateRoadGridLevel(const RoadGridParams& params, Rng& rng) {
  const Layout layout = MakeLayout(params, rng);
  Placer placer(layout, params, rng);
  placer.PlaceAll();
  placer.PlaceHazards();
  LevelConfig level = placer.Build();
  // A board without a single car is no level, so the caller gets nothing and can draw again.
  if (level._listCars.empty()) return std::nullopt;
  return level;
}

}  // namespace tools
