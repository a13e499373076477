// The road map as plain values: tiles and edge strips of a level, the rule table, closed sides and
// the lane centre lines, decor choice, and the combined draw batches.
#include <gtest/gtest.h>

#include <set>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "levels/LevelCheck.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MeshCombiner.h"
#include "roadgrid/RoadMapLayout.h"

namespace roadgridtest {

using namespace Quazzle;
using Lane = RoadTileConfigData::eRoadDirectionType;
constexpr int32_t kE = LevelController::kExtraMapIndex;

RoadTileConfigData Road(int32_t x, int32_t y, Lane lane = Lane::None) {
  return RoadTileConfigData({x, y}, Tile::Type::Road, lane);
}

/// Rules a test can read: T, B road and L, R not is a vertical straight; anything else fits "Any".
std::vector<Rule> StraightThenAny() {
  Rule straight;
  straight.T = straight.B = 1;
  straight.L = straight.R = -1;
  straight.tile = "Straight";
  Rule any;
  any.tile = "Any";
  return {straight, any};
}

TEST(RoadMapLayoutTest, OneRoadOnATopLeftCornerGetsTwoStripsToTheEdges) {
  const std::vector<RoadTileConfigData> roads = {Road(0, 0)};
  RoadMapLayout layout = LayOutRoadMap(3, 2, roads, kE);
  EXPECT_EQ(layout.ExtraMapSize, (Cell{27, 26}));
  ASSERT_EQ(layout.MapRoadCount, 1u);
  EXPECT_EQ(layout.Roads[0].Coordinate, (Cell{0, 1}));
  EXPECT_EQ(layout.Roads[0].CoordinateExtraMap, (Cell{12, 13}));
  ASSERT_EQ(layout.StripCount(), 24u);
  for (int32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(layout.Roads[1 + i].CoordinateExtraMap, (Cell{11 - i, 13}));  // the left strip, toward X = 0
    EXPECT_EQ(layout.Roads[13 + i].CoordinateExtraMap, (Cell{12, 14 + i}));  // the top strip, up to R = 25
  }
  for (size_t i = 1; i < layout.Roads.size(); ++i) {
    EXPECT_TRUE(layout.Roads[i].IsStrip);
    EXPECT_EQ(layout.Roads[i].Coordinate, layout.Roads[i].CoordinateExtraMap);
  }
  EXPECT_EQ(layout.MapTileAt({0, 1}), 0);
  EXPECT_EQ(layout.MapTileAt({12, 13}), -1);  // a strip's coordinate is no map cell
  EXPECT_EQ(layout.DecorCandidates.size(), 5u);

  ApplyRoadRules(layout, StraightThenAny());
  const MapRoad& leftEnd = layout.Roads[12];
  const MapRoad& topEnd = layout.Roads[24];
  for (const MapRoad* ring : {&leftEnd, &topEnd}) {
    EXPECT_TRUE(ring->OnOuterRing);
    EXPECT_EQ(ring->Rule, -1);
    EXPECT_FALSE(ring->BlockLeft || ring->BlockRight || ring->BlockTop || ring->BlockDown);
  }
  EXPECT_TRUE(UnmodelledTiles(layout).empty());
}

TEST(RoadMapLayoutTest, LookupsOutsideEitherGridAnswerNothing) {
  const std::vector<RoadTileConfigData> roads = {Road(0, 0), Road(2, 1)};
  const RoadMapLayout layout = LayOutRoadMap(3, 2, roads, kE);
  for (Cell c : {Cell{-1, 5}, Cell{3, 0}, Cell{0, -1}, Cell{0, 2}}) EXPECT_EQ(layout.MapTileAt(c), -1);
  for (Cell c : {Cell{-1, 5}, Cell{5, -1}, Cell{27, 0}, Cell{0, 26}}) EXPECT_EQ(layout.TileAtExtra(c), -1);
}

TEST(RoadMapLayoutTest, RecordsOffTheMapAreSkippedAndTheFirstTileOfACellAnswers) {
  const std::vector<RoadTileConfigData> roads = {Road(1, 0, Lane::Vertical), Road(3, 0), Road(0, 2), Road(-1, 0),
                                                 Road(1, 0, Lane::Horizontal)};
  const RoadMapLayout layout = LayOutRoadMap(3, 2, roads, kE);
  EXPECT_EQ(layout.MapRoadCount, 2u);
  EXPECT_EQ(layout.Roads[static_cast<size_t>(layout.MapTileAt({1, 1}))].Lane, Lane::Vertical);
  EXPECT_TRUE(LayOutRoadMap(0, 0, roads, kE).Roads.empty());
}

TEST(RoadRuleTest, AVerticalStraightFitsWhateverTheDiagonalsHold) {
  const std::vector<Rule> rules = StraightThenAny();
  for (int diagonals = 0; diagonals < 16; ++diagonals) {
    NeighbourFlags flags{};
    flags[static_cast<size_t>(Neighbour::T)] = flags[static_cast<size_t>(Neighbour::B)] = true;
    flags[static_cast<size_t>(Neighbour::TL)] = diagonals & 1;
    flags[static_cast<size_t>(Neighbour::TR)] = diagonals & 2;
    flags[static_cast<size_t>(Neighbour::BL)] = diagonals & 4;
    flags[static_cast<size_t>(Neighbour::BR)] = diagonals & 8;
    EXPECT_EQ(FirstFittingRule(rules, flags), 0) << diagonals;
  }
}

TEST(RoadRuleTest, TheFirstFitWinsAndNoFitGivesNoModel) {
  std::vector<Rule> rules = StraightThenAny();
  NeighbourFlags crossing{};
  for (Neighbour n : {Neighbour::T, Neighbour::B, Neighbour::L, Neighbour::R}) crossing[static_cast<size_t>(n)] = true;
  EXPECT_EQ(FirstFittingRule(rules, crossing), 1);  // the straight refuses road on its sides
  rules.pop_back();
  EXPECT_EQ(FirstFittingRule(rules, crossing), -1);
  EXPECT_EQ(FirstFittingRule({}, crossing), -1);
  Rule mustNotTop;
  mustNotTop.T = -1;
  EXPECT_FALSE(CompareNeighborRules(mustNotTop, crossing));
}

TEST(RoadRuleTest, StripsCountAsRoadAndTheGridEdgeDoesNot) {
  // A single road on the left edge of a 1-high map: its left neighbour is the strip, its right is nothing.
  const std::vector<RoadTileConfigData> roads = {Road(0, 0)};
  RoadMapLayout layout = LayOutRoadMap(2, 1, roads, kE);
  ApplyTileRules(layout, {});
  const MapRoad& road = layout.Roads[0];
  EXPECT_TRUE(road.Neighbours[static_cast<size_t>(Neighbour::L)]);
  EXPECT_TRUE(road.Neighbours[static_cast<size_t>(Neighbour::T)]);  // the top strip
  EXPECT_TRUE(road.Neighbours[static_cast<size_t>(Neighbour::B)]);  // and the bottom strip
  EXPECT_FALSE(road.Neighbours[static_cast<size_t>(Neighbour::R)]);
  EXPECT_TRUE(road.BlockRight);
  EXPECT_FALSE(road.BlockLeft || road.BlockTop || road.BlockDown);
}

/// A level of block cells with the given road cells; `lanes` is one letter per cell, row by row:
/// '.' block, 'V' vertical, 'H' horizontal, 'N' a road without lane.
LevelConfig Drawn(const std::vector<std::string>& rows) {
  LevelConfig level;
  level.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  for (int32_t y = 0; y < level.Height(); ++y)
    for (int32_t x = 0; x < level.Width(); ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '.') level._listTiles.emplace_back(Cell{x, y}, Tile::Type::Block);
      else level._listRoad.push_back(Road(x, y, c == 'V' ? Lane::Vertical : c == 'H' ? Lane::Horizontal : Lane::None));
    }
  return level;
}

bool LineAt(const RoadMapLayout& layout, int32_t x, int32_t y) {
  return layout.Roads[static_cast<size_t>(layout.MapTileAt(SwapToSceneGrid({x, y}, layout.MapSize.y)))].LineCenter;
}

TEST(CentreLineTest, ParallelLanesShowOneLinePerLaneBoundary) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::pair<int32_t, int32_t>> lined;  // level cells (x, y) that show a line
  };
  const std::vector<Case> cases = {
      // Two vertical lanes between blocks: the left one draws the line.
      {{".VV.", ".VV.", ".VV."}, {{1, 0}, {1, 1}, {1, 2}}},
      // Three horizontal lanes: the bottom two draw the lines (y = 2 is the bottom row).
      {{"...", "HHH", "HHH", "HHH", "..."}, {{0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}},
      // A single lane shows nothing.
      {{".V.", ".V.", ".V."}, {}},
  };
  for (const Case& c : cases) {
    const LevelConfig level = Drawn(c.rows);
    RoadMapLayout layout = LayOutRoadMap(level, kE);
    ApplyRoadRules(layout, {});
    for (int32_t y = 0; y < level.Height(); ++y)
      for (int32_t x = 0; x < level.Width(); ++x) {
        if (layout.MapTileAt(SwapToSceneGrid({x, y}, level.Height())) < 0) continue;
        const bool wanted = std::find(c.lined.begin(), c.lined.end(), std::make_pair(x, y)) != c.lined.end();
        EXPECT_EQ(LineAt(layout, x, y), wanted) << c.rows[0] << " at " << x << "," << y;
      }
    EXPECT_EQ(IsMultiTrack(layout), !c.lined.empty());
  }
}

TEST(CentreLineTest, AVerticalLaneBesideAHorizontalRoadStartsItsOwnRun) {
  // Row 1: a horizontal road, then two vertical lanes; the first vertical lane's left neighbour is
  // horizontal, so it starts a run and draws the line between the two.
  const LevelConfig level = Drawn({"..VV.", "HHVV.", "..VV."});
  RoadMapLayout layout = LayOutRoadMap(level, kE);
  ApplyRoadRules(layout, {});
  EXPECT_TRUE(LineAt(layout, 2, 1));
  EXPECT_FALSE(LineAt(layout, 3, 1));
}

TEST(DecorTest, FourToNineDrawsNeverOnAForbiddenOrTakenCell) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    engine::Rng rng(seed);
    std::set<size_t> placed;
    int32_t calls = 0;
    ChooseDecorCells(30, [](size_t i) { return i % 3 == 0; }, rng, [&](size_t i) {
      ++calls;
      EXPECT_NE(i % 3, 0u);
      placed.insert(i);
    });
    EXPECT_EQ(placed.size(), static_cast<size_t>(calls)) << "a cell chosen twice, seed " << seed;
    EXPECT_LE(calls, 9);
  }
  engine::Rng rng(7);
  int32_t none = 0;
  ChooseDecorCells(0, [](size_t) { return false; }, rng, [&](size_t) { ++none; });
  ChooseDecorCells(5, [](size_t) { return true; }, rng, [&](size_t) { ++none; });
  EXPECT_EQ(none, 0);
}

TEST(DecorTest, TheDrawIsFromFourToNineInclusive) {
  std::set<int32_t> counts;
  for (uint32_t seed = 0; seed < 400; ++seed) {
    engine::Rng rng(seed);
    int32_t calls = 0;
    ChooseDecorCells(1000, [](size_t) { return false; }, rng, [&](size_t) { ++calls; });
    counts.insert(calls);
  }
  EXPECT_EQ(*counts.begin(), 4);
  EXPECT_EQ(*counts.rbegin(), 9);
}

TEST(MeshCombineTest, ChunksCloseAfterTheMeshThatPassesTheLimit) {
  const std::vector<MeshDescription> over = {{"A", 30000}, {"B", 40000}, {"C", 10000}};
  const auto batches = CombineMeshDescriptions(over, 65000, "Road");
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].name, "SubCombined - Road Tiles");
  EXPECT_EQ(batches[0].vertexCount, 70000);
  EXPECT_EQ(batches[0].tiles, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(batches[1].vertexCount, 10000);
  const std::vector<MeshDescription> under = {{"A", 30000}, {"B", 35000}};
  ASSERT_EQ(CombineMeshDescriptions(under, 65000, "Road").size(), 1u);
}

TEST(ShippedRulesTest, EveryShippedMapIsFullyModelled) {
  std::string error;
  const auto rules = LoadRuleTileAsset(engine::Paths::AssetRoot() + "/GameAssets/RuleTileScriptableObject.json", error);
  ASSERT_TRUE(rules) << error;
  for (const char* set : {"tutorial", "main", "boss"}) {
    const auto levels = LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/" + set + ".json", error);
    ASSERT_TRUE(levels) << error;
    for (int32_t i = 0; i < levels->GetLength(); ++i) {
      RoadMapLayout layout = LayOutRoadMap(*levels->GetLevel(i), kE);
      ApplyRoadRules(layout, rules->rules);
      EXPECT_TRUE(UnmodelledTiles(layout).empty()) << set << " " << i;
      EXPECT_EQ(LayoutMeshes(layout, *rules).size(), layout.Roads.size() - layout.StripCount() / kE)
          << "every tile but the strips' outer ends has a model";
    }
  }
}

}  // namespace roadgridtest
