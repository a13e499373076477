// Car entrances: lanes along the edges, their anchor cells and blocker flags, and the choice of
// the next lane.
#include <gtest/gtest.h>

#include "PuzzleDrawn.h"

namespace {

using namespace Vexlo;
using puzzletest::DrawnMap;

std::vector<PPoint> Keys(const PCarEntrance& e) {
  std::vector<PPoint> keys;
  for (const auto& lane : e.RowsOrColumns) keys.push_back(lane.Key);
  return keys;
}

TEST(CarEntrance, EveryTwoNeighbouringEmptyEdgeCellsStartALane) {
  PMap map = DrawnMap({"......", "......", "......", "......", "0.....", "......"});
  PCarEntrance left(EMapEdge::Left, map);
  EXPECT_EQ(Keys(left), (std::vector<PPoint>{{0, 1}, {1, 2}, {2, 3}}));
  PMap none = DrawnMap({".0.", "0.0", ".0."});
  none.ReadEntraces();
  EXPECT_TRUE(none.GetCarEntrances().empty());
}

TEST(CarEntrance, AnchorsRunInnermostFirstUpToTheNearerBlocker) {
  PMap open(10, 4);
  PCarEntrance left(EMapEdge::Left, open);
  const auto& lane = left.RowsOrColumns.front();
  EXPECT_EQ(lane.Points, (std::vector<PPoint>{{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
  EXPECT_FALSE(lane.IsBlockedOneSide);

  // From the right edge: the first row is blocked at position 3, the second at position 5.
  PMap blocked = DrawnMap({"......0...", "....0.....", "..........", ".........."});
  PCarEntrance right(EMapEdge::Right, blocked);
  const auto* first = right.Find({0, 1});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsBlockedOneSide);
  EXPECT_EQ(first->Points, (std::vector<PPoint>{{7, 0}, {8, 0}, {9, 0}}));
  EXPECT_FALSE(right.Find({1, 2})->IsBlockedOneSide);  // its second row is free all the way
  EXPECT_EQ(right.GetPointsHasBlocker().size(), 1u);
}

TEST(CarEntrance, LanesFollowTheCarsPlacedSince) {
  PMap map(6, 6);
  PCarEntrance top(EMapEdge::Up, map);
  ASSERT_EQ(top.Find({2, 3})->Points.size(), 3u);
  ASSERT_TRUE(puzzletest::PlaceCar(map, ECarSize::Short, 1, EMoveDirection::Up, {2, 3}) != nullptr);
  top.UpdateCarPlaceablePoints(map);
  EXPECT_TRUE(top.Find({2, 3})->IsBlockedOneSide);
  EXPECT_EQ(top.Find({2, 3})->Points, (std::vector<PPoint>{{2, 2}, {2, 1}, {2, 0}}));
  EXPECT_TRUE(top.RemoveRowsOrCols({2, 3}));
  EXPECT_FALSE(top.RemoveRowsOrCols({2, 3}));
  top.UpdateCarPlaceablePoints(map);
  EXPECT_EQ(top.Find({2, 3}), nullptr);
}

TEST(CarEntrance, TheCounterCyclesEntrancesAndPrefersBlockedLanes) {
  // Left and right edges only: the top and bottom rows are full.
  PMap map = DrawnMap({"000000", "......", "...0..", "...0..", "......", "000000"});
  map.ReadEntraces();
  ASSERT_EQ(map.GetCarEntrances().size(), 2u);
  PPoint key;
  // Lanes (1,2) (2,3) (3,4) on each side; only (2,3) meets an obstacle in both rows.
  PCarEntrance* e = map.RandomCarEntrance(key, 5);
  EXPECT_EQ(e->MapEdge, EMapEdge::Right);
  EXPECT_EQ(key, PPoint(2, 3));
  e = map.RandomCarEntrance(key, 0);
  EXPECT_EQ(e->MapEdge, EMapEdge::Left);
  EXPECT_EQ(key, PPoint(2, 3));
  // Without blocked lanes the counter picks the lane.
  PMap open(6, 6);
  open.ReadEntraces();
  ASSERT_EQ(open.GetCarEntrances().size(), 4u);
  e = open.RandomCarEntrance(key, 6);
  EXPECT_EQ(e->MapEdge, EMapEdge::Up);
  EXPECT_EQ(key, PPoint(1, 2));  // lanes (0,1)..(4,5): index 6 mod 5

  PMap small = DrawnMap({"0000", "....", "....", "0000"});
  small.ReadEntraces();
  ASSERT_EQ(small.GetCarEntrances().size(), 2u);
  PCarEntrance* first = small.RandomCarEntrance(key, 0);
  small.RemoveEntrace(first, key);
  ASSERT_EQ(small.GetCarEntrances().size(), 1u);
  EXPECT_EQ(small.GetCarEntrances()[0].MapEdge, EMapEdge::Right);
  PMap empty(1, 1);
  empty.ReadEntraces();
  EXPECT_EQ(empty.RandomCarEntrance(key, 3), nullptr);
  EXPECT_EQ(key, PPoint(-1, -1));
}

}  // namespace
