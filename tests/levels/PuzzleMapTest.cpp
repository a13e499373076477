// The puzzle grid: cells and all-or-nothing writes, lane flags, placement tests, paths, exits,
// edges, exit lanes of pedestrians and copies, on drawn fixtures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PuzzleDrawn.h"

namespace {

using namespace Vexlo;
using puzzletest::DrawnMap;
using puzzletest::Picture;
using puzzletest::PlaceCar;

TEST(PuzzleMap, FreshMapIsEmptyWithOpenLanesAndColumnOrder) {
  PMap map(3, 2);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      EXPECT_FALSE(map.IsBlocked(x, y));
      EXPECT_EQ(map.GetCarRunableStatus(x, y), ECarRunableDirection::Both);
      EXPECT_EQ(map.GetContraint(x, y).GetContraints(), ECarContraint::None);
    }
  // Empty cells are listed column by column, x outermost. Code that takes the first fitting point
  // therefore depends on this order.
  const std::vector<PPoint> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  EXPECT_EQ(map.GetEmptyPoints(), expected);
  EXPECT_THROW(map.GetMapItem(3, 0), std::runtime_error);
  try {
    map.GetMapItem(-1, 4);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid index x:-1 y:4");
  }
}

// A write or take-out over several cells either changes all of them or none. Each refused list
// here has its bad cell last, so the good cells before it would show up in the picture if they
// were not restored.
TEST(PuzzleMap, MultiCellWritesAreAllOrNothing) {
  PMap map = DrawnMap({"....", "..#."});
  const PMapItem car(5, EObjectId::Car, {0, 0});
  EXPECT_FALSE(map.TakeIndexes({{0, 0}, {1, 0}, {2, 1}}, car));  // last cell is a wall
  EXPECT_FALSE(map.TakeIndexes({{2, 0}, {3, 0}, {4, 0}}, car));  // last cell off the board
  EXPECT_EQ(Picture(map), (std::vector<std::string>{"....", "..#."}));
  EXPECT_FALSE(map.IsOnMap({{3, 0}, {4, 0}}, car));
  // An empty list has no cell that could disagree, so the answer is true.
  EXPECT_TRUE(map.IsOnMap({}, car));
  ASSERT_TRUE(map.TakeIndexes({{0, 0}, {1, 0}}, car));
  // The stored item carries the index of its own cell, not the {0, 0} of the item passed in.
  EXPECT_EQ(map.GetMapItem(1, 0).index, PPoint(1, 0));
  EXPECT_TRUE(map.IsOnMap({{0, 0}, {1, 0}}, car));
  // Taking out needs the same id; a refused cell undoes the whole take-out.
  EXPECT_FALSE(map.TakeOutIndexes({{0, 0}, {1, 0}}, PMapItem(6, EObjectId::Car, {0, 0})));
  EXPECT_FALSE(map.TakeOutIndexes({{0, 0}, {2, 1}}, car));
  EXPECT_EQ(Picture(map), (std::vector<std::string>{"cc..", "..#."}));
  EXPECT_TRUE(map.TakeOutIndexes({{0, 0}, {1, 0}}, car));
  EXPECT_EQ(Picture(map), (std::vector<std::string>{"....", "..#."}));
}

TEST(PuzzleMap, ObstaclesSetTheLaneFlagsOfTheirRowAndColumn) {
  PMap map = DrawnMap({"......", "......", "...0..", "......", "......"});
  // One obstacle reduces a cell's lane from Both to the side facing the obstacle: at (3, 2) it
  // leaves Right on columns 0 to 2 and Left on columns 4 and 5. Columns work the same way, with
  // Down above it and Up below.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(map.GetRunable(x, 2).Horz, ECarRunableHorz::Right) << x;
  for (int x = 4; x < 6; ++x) EXPECT_EQ(map.GetRunable(x, 2).Horz, ECarRunableHorz::Left) << x;
  for (int y = 0; y < 2; ++y) EXPECT_EQ(map.GetRunable(3, y).Vert, ECarRunableVert::Down) << y;
  for (int y = 3; y < 5; ++y) EXPECT_EQ(map.GetRunable(3, y).Vert, ECarRunableVert::Up) << y;
  EXPECT_EQ(map.GetCarRunableStatus(3, 2), ECarRunableDirection::None);
  PObstacle second;
  second.SetId(9).SetSize({1, 1}).SetPosition({5, 2});
  ASSERT_TRUE(map.PutObstacle(second));
  // Cell (4, 2) now has obstacles at x 3 and x 5, which takes away its last horizontal flag.
  // Column 4 holds no obstacle, so its vertical lane stays open.
  EXPECT_EQ(map.GetRunable(4, 2).Horz, ECarRunableHorz::None);
  EXPECT_TRUE(map.IsRunableStatusContains(4, 2, ECarRunableDirection::Vert));
  EXPECT_FALSE(map.IsRunableStatusContains(4, 2, ECarRunableDirection::Horz));
}

TEST(PuzzleMap, CarMayNotStandBetweenObstaclesOnOppositeSides) {
  // Upper row has an obstacle to the right, lower row one to the left.
  PMap map = DrawnMap({"......0", "0......", "......."});
  PCarPtr car = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Right);
  // The car is 3 by 2 and would cover rows 0 and 1. Each row alone has one open side, but the car
  // needs both rows free on the same side: row 0 is closed on the right and row 1 on the left.
  EXPECT_FALSE(map.CarCanMoveableAtPoint(*car, {2, 0}));
  EXPECT_TRUE(map.CarCanMoveableAtPoint(*car, {2, 1}));  // rows 1 and 2: only the left obstacle
  // Columns 5 to 7 would be needed, and the board ends at column 6.
  EXPECT_FALSE(map.CarCanMoveableAtPoint(*car, {5, 1}));  // off the board
}

TEST(PuzzleMap, PathsBlockersAndFreeSteps) {
  PMap map = DrawnMap({"........", "........", "........", "......0.", "........"});
  PCarPtr h = PlaceCar(map, ECarSize::Short, 1, EMoveDirection::Right, {1, 2});  // rows 2-3, cols 1-3
  PCarPtr v = PlaceCar(map, ECarSize::Short, 2, EMoveDirection::Up, {4, 0});     // cols 4-5, rows 0-2
  // The path comes back as one list per row the car covers, starting at the cell next to its
  // front. Row 3 gives columns 4 to 7, which is four cells, so the list runs on to the board edge
  // past the obstacle at (6, 3).
  auto right = map.GetMapItemsOnCarPath(*h, EMoveDirection::Right);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0].front().index, PPoint(4, 2));
  EXPECT_EQ(right[1].size(), 4u);
  EXPECT_TRUE(map.IsBlockedOnPath(*h, EMoveDirection::Right));
  EXPECT_TRUE(map.IsObstacleBlockedOnPath(*h, EMoveDirection::Right));
  EXPECT_FALSE(map.IsBlockedOnPath(*h, EMoveDirection::Left));
  EMoveDirection blocked = EMoveDirection::Up;
  EXPECT_TRUE(map.IsCarBlockedByObstacle(*h, blocked));
  EXPECT_EQ(blocked, EMoveDirection::Right);
  EXPECT_FALSE(map.IsCarBlockedByObstacle(*v, blocked));
  // The out direction is overwritten with Left even when the answer is false, so it means
  // something only after a true result.
  EXPECT_EQ(blocked, EMoveDirection::Left);
  auto blockers = map.FindCarBlocker(*h, EMoveDirection::Right);
  // The upright car covers both (4, 2) and (5, 2) on this path but is reported once.
  ASSERT_EQ(blockers.size(), 1u);
  EXPECT_EQ(blockers[0].id, 2);
  bool canExist = true;
  EXPECT_EQ(map.CountMovableStepAhead(*h, EMoveDirection::Up, canExist), 0);  // across its axis
  EXPECT_FALSE(canExist);
  // From column 1 there is a single free column to the left.
  EXPECT_EQ(map.CountMovableStepAhead(*h, EMoveDirection::Left, canExist), 1);
  EXPECT_EQ(map.CountMovableStepAhead(*v, EMoveDirection::Up, canExist), 0);  // touches the top edge
  // The car covers rows 0 to 2 of five, which leaves rows 3 and 4. The obstacle in column 6 is
  // beside its two columns, not in them.
  EXPECT_EQ(map.CountMovableStepAhead(*v, EMoveDirection::Down, canExist), 2);
  // The exit of the blocked car is its other side: its path to the left is marked Left.
  map.UpdateCarContraints(*h);
  EXPECT_TRUE(map.GetContraint(0, 2).IsContainsHorz(ECarHorzContraint::Left));
  EXPECT_TRUE(map.GetContraint(0, 3).IsContainsHorz(ECarHorzContraint::Left));
  EXPECT_TRUE(map.IsContraintsAhead(0, 2, EMoveDirection::Left));
  EXPECT_FALSE(map.IsContraintsAhead(0, 2, EMoveDirection::Right));
  // A side holding both another car's exit and an obstacle refuses a car.
  PCarPtr other = CarPrototype::GetCar(ECarSize::Short, 3, EMoveDirection::Right);
  // The left side holds an exit mark but no obstacle, and the right side an obstacle but no mark,
  // so neither side conflicts yet. Marking (7, 3) below puts a mark and the obstacle at (6, 3) on
  // the same side.
  EXPECT_TRUE(map.IsContraintsOkay(*other, {1, 2}));
  map.SetCarHorzContraintPoints({{7, 3}}, ECarHorzContraint::Right);
  EXPECT_FALSE(map.IsContraintsOkay(*other, {1, 2}));
  EXPECT_FALSE(map.CarCanMoveableAtPoint(*other, {1, 2}));
  // The exit is judged with the car already laid out: the obstacle in row 3 closes the right,
  // while column 0 is free on the left.
  EXPECT_FALSE(map.CanCarExitAfterLayout(EMoveDirection::Right, {h}));
  EXPECT_TRUE(map.CanCarExitAfterLayout(EMoveDirection::Left, {h}));
}

TEST(PuzzleMap, PutCarSwitchesTheAxisOnceWhenNothingFits) {
  // Too narrow for a horizontal car, tall enough for a vertical one.
  PMap map(2, 4);
  PCarPtr car = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Right);
  // The third argument holds the car to its axis. A refused put must leave the direction as it
  // was, since the next call starts from the same car.
  EXPECT_FALSE(map.PutCar(car, map.GetEmptyPoints(), true, true));
  EXPECT_EQ(car->ForwardDirection, EMoveDirection::Right);
  // Without that hold the car is turned upright, and 2 by 3 fits into the 2 by 4 board.
  ASSERT_TRUE(map.PutCar(car, map.GetEmptyPoints(), false, true));
  EXPECT_EQ(car->ForwardDirection, EMoveDirection::Up);
  EXPECT_EQ(map.GetPutCars().size(), 1u);
  EXPECT_TRUE(map.RemoveCar(*car));
  EXPECT_TRUE(map.GetPutCars().empty());
  EXPECT_EQ(map.GetEmptyPoints().size(), 8u);
}

TEST(PuzzleMap, CarsThatMustLeaveBothWaysAreRemoved) {
  PMap map(6, 4);
  PCarPtr both = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Up);
  PCarPtr one = CarPrototype::GetCar(ECarSize::Short, 2, EMoveDirection::Up);
  ASSERT_TRUE(map.PutCar(both, {{0, 0}}, true, true));
  ASSERT_TRUE(map.PutCar(one, {{3, 0}}, true, true));
  // Marks are written on cells under the cars. The first car covers columns 0 and 1, rows 0 to 2,
  // so it collects Up from (0, 1) and Down from (1, 2); the second collects only Down from (3, 0).
  map.SetCarVertContraintPoints({{0, 1}}, ECarVertContraint::Up);
  map.SetCarVertContraintPoints({{1, 2}, {3, 0}}, ECarVertContraint::Down);
  // The removal below reads the constraints stored on the cars, so they have to be gathered from
  // the cells first.
  map.CarsSelfUpdateContraints();
  EXPECT_EQ(both->Contraints.Vert, ECarVertContraint::Both);
  EXPECT_EQ(one->Contraints.Vert, ECarVertContraint::Down);
  map.RemoveInvalidContraintsCars();
  ASSERT_EQ(map.GetPutCars().size(), 1u);
  EXPECT_EQ(map.GetPutCars()[0], one);
  // Removal also frees the car's cells, not only its place in the list.
  EXPECT_FALSE(map.IsBlocked(0, 0));
}

TEST(PuzzleMap, FenceGrowthAndEdgeLines) {
  engine::Rng rng(3);
  PMap open(5, 3);
  const PPoint anyCell = open.RandomConcreteFrencePoint(EEdge::Up, rng);
  EXPECT_EQ(anyCell.y, 0);
  PMap full = DrawnMap({"#####", ".....", "....."});
  // The point (-1, -1) means that the edge has no free cell; callers must test for it before using
  // the result as an index.
  EXPECT_EQ(full.RandomConcreteFrencePoint(EEdge::Up, rng), PPoint(-1, -1));
  EXPECT_EQ(full.FindFirstEmptyPointOnEdge(EEdge::Up), PPoint(-1, -1));
  EXPECT_EQ(full.FindFirstEmptyPointOnEdge(EEdge::Lelf), PPoint(0, 1));
  // A fence at the line's start grows inward; a lone fence grows to either side.
  PMap start = DrawnMap({"#....", ".....", "....."});
  EXPECT_EQ(start.RandomConcreteFrencePoint(EEdge::Up, rng), PPoint(1, 0));
  PMap lone = DrawnMap({"..#..", ".....", "....."});
  // The side is drawn at random, so the pick is repeated; each draw has to touch the fence at (2,
  // 0).
  for (int i = 0; i < 8; ++i) {
    const PPoint p = lone.RandomConcreteFrencePoint(EEdge::Up, rng);
    EXPECT_TRUE(p == PPoint(1, 0) || p == PPoint(3, 0));
  }
  // An edge and an offset become a cell: on this 5 by 3 board the right edge is x 4 and the lower
  // edge is y 2.
  EXPECT_EQ(lone.GetElementIndexOnEdge(EEdge::Right, 2), PPoint(4, 2));
  EXPECT_EQ(lone.GetElementIndexOnEdge(EEdge::Down, 1), PPoint(1, 2));
}

TEST(PuzzleMap, PedestrianPathInsideOneExitLaneIsRefused) {
  // A horizontal car blocked on its right: its exit lane is the two rows to its left.
  PMap map = DrawnMap({".......", ".......", "......0", "......."});
  PCarPtr car = PlaceCar(map, ECarSize::Short, 1, EMoveDirection::Right, {3, 2});
  // Stores the exit lane, columns 0 to 2 of rows 2 and 3, which the path checks below are measured
  // against.
  map.CacheHumanFullExcludePoints(*car);
  EXPECT_FALSE(map.IsHumanPathValid({{0, 2}, {1, 2}, {1, 3}}));
  // One cell outside the lane, (0, 1), is enough to make the path valid, although its other two
  // cells lie inside.
  EXPECT_TRUE(map.IsHumanPathValid({{0, 1}, {0, 2}, {1, 2}}));
  EXPECT_TRUE(map.IsHumanPathValid({}));
}

TEST(PuzzleMap, CloneKeepsCellsAndLanesButNotCarsOrConstraints) {
  PMap map = DrawnMap({"......", "....0.", "......", "......"});
  PCarPtr car = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Right);
  ASSERT_TRUE(map.PutCar(car, {{0, 0}}, true, true));
  map.SetCarHorzContraintPoints({{5, 2}}, ECarHorzContraint::Left);
  PMap copy = map.Clone();
  EXPECT_EQ(Picture(copy), Picture(map));
  EXPECT_EQ(copy.GetRunable(2, 1).Horz, ECarRunableHorz::Right);
  // The copy still shows the car in its cells, yet its list of put cars is empty. Code working on
  // a copy cannot reach the cars through that list.
  EXPECT_TRUE(copy.GetPutCars().empty());
  EXPECT_EQ(copy.GetContraint(5, 2).GetContraints(), ECarContraint::None);
  // Clearing works from the cells, as the copy's car list is already empty. The original keeps its
  // car, so the two maps do not share cell storage.
  copy.ClearCars();
  EXPECT_EQ(Picture(copy)[0], "......");
  EXPECT_EQ(Picture(map)[0], "ccc...");
}

TEST(PuzzleMap, EscapeRowsAreBlockedAndReleased) {
  PMap map(8, 6);
  PCarPtr main = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Right);
  // Placing the main car uses the position it already has, so this must be set first.
  main->Transform.SetPosition({1, 2});
  map.Esc_PutMainCar(*main);
  // The rest of the main car's row is filled with obstacles, which keeps later cars out of its way
  // until Esc_RandomComplete releases the row.
  EXPECT_EQ(Picture(map)[2], "occcoooo");
  PCarPtr other = CarPrototype::GetCar(ECarSize::Short, 2, EMoveDirection::Right);
  ASSERT_TRUE(map.Esc_PutCar(*other, false));
  // The car finds its own place: columns 0 to 2 of rows 0 and 1 are free above the blocked row.
  EXPECT_EQ(other->Position(), PPoint(0, 0));
  map.Esc_RandomComplete(*main);
  EXPECT_EQ(Picture(map)[2], ".ccc....");
  PCarPtr blockedMain = CarPrototype::GetCar(ECarSize::Long, 3, EMoveDirection::Right);
  blockedMain->Transform.SetPosition({0, 0});
  // The long car would overlap the one just placed at (0, 0). It throws, and the row must look the
  // same afterwards.
  EXPECT_THROW(map.Esc_PutMainCar(*blockedMain), std::runtime_error);
  EXPECT_EQ(Picture(map)[0], "ccc.....");
}

TEST(PuzzleMap, LineGroupingByColumnPairs) {
  PMap map(8, 8);
  PCarPtr v = PlaceCar(map, ECarSize::Short, 1, EMoveDirection::Up, {2, 0});
  PCarPtr h = PlaceCar(map, ECarSize::Short, 2, EMoveDirection::Right, {1, 5});
  CarLineDict columns;
  auto rest = map.GetColumnsContainsCarsDict({v, h}, columns);
  ASSERT_EQ(columns.size(), 1u);
  // The key is a pair of neighbouring columns stored as a point, not a cell: the upright car fills
  // columns 2 and 3. The horizontal car fits no single pair and is handed back in the rest.
  EXPECT_EQ(columns[0].first, PPoint(2, 3));
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0], h);
  CarLineDict crossed;
  map.DivideCarBlockersIntoColumns(rest, crossed);
  ASSERT_EQ(crossed.size(), 2u);  // the 3-wide car crosses the pairs (1, 2) and (2, 3)
  EXPECT_EQ(crossed[0].first, PPoint(1, 2));
}

}  // namespace
