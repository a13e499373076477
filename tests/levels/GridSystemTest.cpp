/*
 * Checks how routes are planned and cars leave on small road grids, most of them drawn as text. A
 * drawing becomes a level, the level and a frame become a GridSystem, and the tests compare the
 * route's points, its result and the car it hit. Planning leaves the grid as it is, while TapCar
 * also applies the outcome, so in tests that tap, the order of the taps matters. Obstacles are
 * asked of a lookup at the time of planning; the small lookups defined here let a test place or
 * remove them after the grid exists. Level rows count downwards, so a car heading up moves towards
 * smaller y.
 */
#include <gtest/gtest.h>

#include "levels/GridSystem.h"
#include "roadgrid/LevelController.h"
#include "Drawn.h"

using engine::Vector2;
using engine::Vector3;
using leveltest::Drawn;
using Quazzle::Cell;
using Quazzle::GridFrame;
using Quazzle::GridSystem;
using Result = Quazzle::GridSystem::PathResult;

namespace {

// A two-lane road up the middle meeting a road across row 1.
const char* kTwoLane = R"(
level 5 6
##||# .....
--..- .....
##||# .....
##||# .....
##||# ...a.
##||# ...a.
car a up left
)";

// What one planning call returns, gathered from its return value and two output parameters. hit is
// the index of the car in the way, or -1 when the route met none.
struct Planned {
  std::vector<Vector2> points;
  Result result;
  int32_t hit;
};

// Exit checkpoints a test places whenever it likes.
struct CheckPoints : Quazzle::GridObstacleLookup {
  // Filled after the grid is built. This works because the grid keeps a pointer to the lookup and
  // asks it anew for each route.
  std::vector<Vector3> points;
  Quazzle::ObstacleKind KindAt(Cell) const override { return Quazzle::kNoObstacle; }
  Quazzle::ObstacleKind KindAt(Vector3 world) const override {
    // World positions are computed floats, so a point matches within a small squared distance and
    // not by equality.
    for (const Vector3& p : points)
      if ((p - world).SqrMagnitude() < GridSystem::kCheckPointSqrEpsilon) return Quazzle::ObstacleKinds::kExitCheckPoint;
    return Quazzle::kNoObstacle;
  }
  bool Remove(Cell) override { return false; }
};

// Takes the grid as const, so planning the same car repeatedly gives the same route and tests may
// plan cars in any order.
Planned Plan(const GridSystem& grid, const Quazzle::CarConfig& car) {
  Planned p;
  p.points = grid.GetPathWithHitObjectOnRoad(car, p.result, p.hit);
  return p;
}

TEST(GridSystem, StraightCarLeavesWithTheBorderTail) {
  const auto level = Drawn(R"(
level 3 4
#|# ...
#|# ...
#|# .a.
#|# .a.
car a up straight
)");
  // Two lengths show that the tail follows ExtraMapIndex: 12 gives 16 points ending at (1, -13),
  // 20 gives 24 points ending at (1, -21).
  for (int32_t border : {12, 20}) {
    GridFrame frame;
    frame.ExtraMapIndex = border;
    const GridSystem grid(frame, level);
    const Planned p = Plan(grid, level._listCars[0]);
    EXPECT_EQ(p.result, Result::Success);
    EXPECT_EQ(p.hit, -1);
    // (1,2) .. (1,-1): every cell ahead of the rear cell up to the first one outside, then the tail.
    ASSERT_EQ(p.points.size(), 4u + static_cast<size_t>(border));
    EXPECT_EQ(p.points[0], Vector2(1, 2));
    EXPECT_EQ(p.points[3], Vector2(1, -1));
    EXPECT_EQ(p.points.back(), Vector2(1, static_cast<float>(-1 - border)));
  }
}

TEST(GridSystem, BlockedRoutesEndAtTheBlockingCell) {
  const auto level = Drawn(R"(
level 4 6
#|#| ....
#|#| .b.*
#|#| .b.d
###| ...d
#|#| .a.c
#|#| .a.c
car a up straight
car b up straight
car c up straight
car d up straight
)");
  const GridSystem grid({}, level);
  // The length counts the blocking cell too. Car a has its rear at (1, 5), so its route is (1, 4),
  // (1, 3), two points with the wall last. Car b gets (1, 1), (1, 0), (1, -1) and the tail of 12,
  // together 15.
  struct Case {
    int car;
    Result result;
    int32_t hit;
    Vector2 last;
    size_t length;
  } cases[] = {
      {0, Result::HitWall, -1, {1, 3}, 2},  // a block two cells ahead of the rear cell
      {1, Result::Success, -1, {1, -13}, 15},
      {2, Result::HitCar, 3, {3, 3}, 2},    // its own front cell is no hit, car d is
      {3, Result::HitBoulder, -1, {3, 1}, 2},
  };
  for (const Case& c : cases) {
    // Drawn numbers the cars in the order of their lines, so index 3, the hit expected for car c,
    // is car d.
    const Planned p = Plan(grid, level._listCars[c.car]);
    EXPECT_EQ(p.result, c.result) << "car " << c.car;
    EXPECT_EQ(p.hit, c.hit) << "car " << c.car;
    ASSERT_EQ(p.points.size(), c.length) << "car " << c.car;
    EXPECT_EQ(p.points.back(), c.last) << "car " << c.car;
  }
}

TEST(GridSystem, LeftTurnWaitsForTheSideRoadAndRoundsTheCorner) {
  const auto level = Drawn(kTwoLane);
  const GridSystem grid({}, level);
  const Planned p = Plan(grid, level._listCars[0]);
  // In rows 2 to 4 only column 2 is open beside the car and column 1 is a block. Row 1 is the
  // first where both are free, and there the route turns. The corner cell (3, 1) is replaced by a
  // point a quarter cell towards each neighbour: (2.75, 1.25).
  ASSERT_EQ(p.result, Result::Success);
  // Up the right lane to row 1, two cells left across the other lane, out through the left edge.
  const std::vector<Vector2> head = {{3, 4}, {3, 3}, {3, 2}, {2.75f, 1.25f}, {2, 1}, {1, 1}, {0, 1}, {-1, 1}};
  ASSERT_EQ(p.points.size(), head.size() + 12);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(p.points[i], head[i]) << i;
  EXPECT_EQ(p.points.back(), Vector2(-13, 1));
}

TEST(GridSystem, UTurnProbesEachTurnOnItsOwn) {
  const auto level = Drawn(R"(
level 5 6
#|#|# .....
-.-.- .....
#|#|# .....
#|#|# .....
#|#|# ...a.
#|#|# ...a.
car a up uleft
)");
  const GridSystem grid({}, level);
  const Planned p = Plan(grid, level._listCars[0]);
  ASSERT_EQ(p.result, Result::Success);
  // Both corners are rounded: (3, 1) becomes (2.75, 1.25) and (1, 1) becomes (1.25, 1.25). The car
  // then drives down column 1 to (1, 6), the first cell below a grid of 6 rows, where the tail
  // begins.
  const std::vector<Vector2> head = {{3, 4}, {3, 3}, {3, 2}, {2.75f, 1.25f}, {2, 1}, {1.25f, 1.25f},
                                     {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
  ASSERT_EQ(p.points.size(), head.size() + 12);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(p.points[i], head[i]) << i;
}

TEST(GridSystem, TurnTowardAnOpenEdgeEndsAtTheEdge) {
  // Nothing blocks to the left of the car: the probe stops at the first cell outside and counts it.
  const auto level = Drawn(R"(
level 2 3
.| ..
.| .a
.| .a
car a up left
)");
  const GridSystem grid({}, level);
  const Planned p = Plan(grid, level._listCars[0]);
  EXPECT_EQ(p.result, Result::Success);
  // One cell up (the corner), two cells left to the first outside cell, and the straight-out
  // step, which always moves at least once, adds one more before the tail.
  const std::vector<Vector2> head = {{1, 1}, {0.75f, 0.25f}, {0, 0}, {-1, 0}, {-2, 0}};
  // Five points and the default tail of 12, so 17 in all.
  ASSERT_EQ(p.points.size(), head.size() + 12);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(p.points[i], head[i]) << i;
}

TEST(GridSystem, BulldozerRoundsWiderAndListsTheBouldersItPasses) {
  auto level = Drawn(kTwoLane);
  level._listCars[0].CarType = static_cast<int32_t>(Quazzle::LevelConfig::eCarType::Bulldozer);
  // The boulder lies on the corner cell itself, so it has to be noticed although the route
  // replaces that cell with a rounded point. Both edits come before the grid is built, because the
  // grid is loaded from this level.
  level._listBoulder.push_back({{3, 1}});
  const GridSystem grid({}, level);
  GridSystem::PathResult result;
  int32_t hit;
  std::vector<Cell> boulders;
  const auto points = grid.GetPathWithBoulderThroughPass(level._listCars[0], result, hit, boulders);
  ASSERT_EQ(result, Result::Success);
  EXPECT_EQ(boulders, std::vector<Cell>{Cell(3, 1)});
  // A bulldozer cuts the corner by a third of a cell, not a quarter: (3, 1) becomes about (2.67,
  // 1.33).
  EXPECT_FLOAT_EQ(points[3].x, 3.0f - 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(points[3].y, 1.0f + 1.0f / 3.0f);
  EXPECT_EQ(points.size(), 8u + GridSystem::kBulldozerTail);
  // The route leaves the grid at (-1, 1) and its tail runs 10 cells further, against 12 for an
  // ordinary car.
  EXPECT_EQ(points.back(), Vector2(-11, 1));
}

TEST(GridSystem, BulldozerCarriesBouldersOffOnlyWhenItLeaves) {
  const auto level = Drawn(R"(
level 3 6
#|# .c.
#|# .c.
#|# .*.
#|# ...
#|# .a.
#|# .a.
car a up straight bulldozer
car c up straight
)");
  GridSystem grid({}, level);
  // The way up passes the boulder at (1, 2) and then meets car c at (1, 1). The boulder is listed
  // as passed but stays on the board, because the bulldozer did not get out.
  const auto bump = grid.TapCar(level._listCars[0]);
  EXPECT_EQ(bump.Result, Result::HitCar);
  EXPECT_EQ(bump.CarHitId, 1);
  EXPECT_EQ(bump.Boulders, std::vector<Cell>{Cell(1, 2)});
  EXPECT_TRUE(grid.IsOverlapWithBoulder({1, 2}));
  EXPECT_EQ(grid.TapCar(level._listCars[1]).Result, Result::Success);
  // With car c gone the same tap succeeds, and only now is the boulder removed.
  EXPECT_EQ(grid.TapCar(level._listCars[0]).Result, Result::Success);
  EXPECT_FALSE(grid.IsOverlapWithBoulder({1, 2}));
}

TEST(GridSystem, BouldersAreAskedOfTheLookupLive) {
  const auto level = Drawn(R"(
level 3 4
#|# ...
#|# .*.
#|# .a.
#|# .a.
car a up straight
)");
  // Declared before the grid, so it also outlives it: the grid is given only its address.
  Quazzle::RecordObstacleLookup board(level);
  GridSystem grid({}, level, &board);
  EXPECT_EQ(grid.PlanTap(level._listCars[0]).Result, Result::HitBoulder);
  EXPECT_TRUE(board.Remove({1, 1}));  // carried off by someone else: the grid sees it at once
  // The second removal finds the cell empty and reports false, so a caller can tell whether it was
  // the one that took the boulder.
  EXPECT_FALSE(board.Remove({1, 1}));
  EXPECT_EQ(grid.PlanTap(level._listCars[0]).Result, Result::Success);
}

// One obstacle of any kind on a cell, for kinds a test adds to the table.
struct OneObstacle : Quazzle::GridObstacleLookup {
  Cell cell;
  Quazzle::ObstacleKind kind = Quazzle::kNoObstacle;
  Quazzle::ObstacleKind KindAt(Cell c) const override { return c == cell ? kind : Quazzle::kNoObstacle; }
  Quazzle::ObstacleKind KindAt(Vector3) const override { return Quazzle::kNoObstacle; }
  // Removing clears the kind, which is how the test sees that a bulldozer took the obstacle. A
  // wrong cell or a repeated call changes nothing and returns false.
  bool Remove(Cell c) override {
    if (c != cell || kind == Quazzle::kNoObstacle) return false;
    kind = Quazzle::kNoObstacle;
    return true;
  }
};

TEST(GridSystem, RoutesFollowTheRuleOfAKindAddedToTheTable) {
  const auto level = Drawn(R"(
level 3 4
#|# ...
#|# ...
#|# .a.
#|# .a.
car a up straight
)");
  // A copy of the same car with only the type changed. It keeps its index, so the grid still takes
  // the car's own cells as its own and not as a hit.
  auto bulldozer = level._listCars[0];
  bulldozer.CarType = static_cast<int32_t>(Quazzle::LevelConfig::eCarType::Bulldozer);
  struct Case {
    const char* name;
    Quazzle::ObstacleRule rule;
    Result car, dozer;
    bool dozerTakesIt;
  };
  // Blocks stops an ordinary car. A bulldozer passes a blocking kind only if it is also
  // Bulldozable, and then takes it away. Bulldozable without Blocks is simply driven over and
  // stays, so removal needs both flags.
  const Case cases[] = {{"like a boulder", {.Blocks = true, .Bulldozable = true}, Result::HitBoulder, Result::Success, true},
                        {"too heavy to carry", {.Blocks = true}, Result::HitBoulder, Result::HitBoulder, false},
                        {"driven over", {.Bulldozable = true}, Result::Success, Result::Success, false}};
  for (const Case& c : cases) {
    // A fresh lookup for each case, so that kinds added or removed by one case do not reach the
    // next.
    OneObstacle board;
    board.cell = {1, 1};
    board.kind = board.Kinds.Add(c.rule);
    GridSystem grid({}, level, &board);
    EXPECT_EQ(grid.PlanTap(level._listCars[0]).Result, c.car) << c.name;
    // The tap comes after the plan because it can change things: on success the car leaves its
    // cells and the obstacle may be gone.
    EXPECT_EQ(grid.TapCar(bulldozer).Result, c.dozer) << c.name;
    EXPECT_EQ(board.kind == Quazzle::kNoObstacle, c.dozerTakesIt) << c.name;
  }
  // The shipped rows come first; an id off the table has no rule.
  const Quazzle::ObstacleKinds kinds;
  EXPECT_TRUE(kinds.Rule(Quazzle::ObstacleKinds::kBoulder).Bulldozable);
  EXPECT_TRUE(kinds.Rule(Quazzle::ObstacleKinds::kExitCheckPoint).ExitCheckPoint);
  EXPECT_FALSE(kinds.Rule(Quazzle::kNoObstacle).Blocks);
  // An id without a row must get a rule that does not block, instead of a read past the end of the
  // table.
  EXPECT_FALSE(kinds.Rule(2).Blocks);
}

TEST(GridSystem, LeavingFreesTheCellsForTheCarsBehind) {
  const auto level = Drawn(R"(
level 3 5
#|# .b.
#|# .b.
#|# ...
#|# .a.
#|# .a.
car a up straight
car b up straight
)");
  GridSystem grid({}, level);
  const auto bump = grid.TapCar(level._listCars[0]);
  EXPECT_EQ(bump.Result, Result::HitCar);
  EXPECT_EQ(bump.CarHitId, 1);
  // GridStatus is indexed by column, then row: [1][4] is the rear cell of car a. A car that bumps
  // stays where it was and must go on blocking others.
  EXPECT_EQ(grid.GridStatus[1][4].GridType, GridSystem::TYPE_CAR);  // a bump keeps the car's cells
  EXPECT_EQ(grid.TapCar(level._listCars[1]).Result, Result::Success);
  EXPECT_EQ(grid.GridStatus[1][0].GridType, GridSystem::TYPE_ROAD);
  // Whether a cell is occupied is decided by GridType alone. Code that looked only at CarId would
  // still find car 1 here.
  EXPECT_EQ(grid.GridStatus[1][0].CarId, 1);  // the number stays behind, harmlessly
  EXPECT_EQ(grid.TapCar(level._listCars[0]).Result, Result::Success);
}

// Built by hand, since the level needs tiles beyond its own 3 x 3 size. Each such cell must be
// skipped on loading; an unchecked index would write outside the grid's storage.
TEST(GridSystem, LoadSkipsCellsOutsideTheGrid) {
  Quazzle::LevelConfig level;
  level.SetSize(3, 3);
  level._listTiles.push_back({{5, 1}, Quazzle::Tile::Type::Block});
  level._listTiles.push_back({{-1, 0}, Quazzle::Tile::Type::Block});
  level._listTiles.push_back({{2, 2}, Quazzle::Tile::Type::Road});  // road tiles are not walls
  Quazzle::CarConfig car;
  // GridPos is the rear cell and the second cell lies one step ahead, here (1, -1). Only the half
  // inside the grid is recorded.
  car.GridPos = {1, 0};  // heading up: its second cell lies outside
  level._listCars.push_back(car);
  GridSystem grid({}, level);
  EXPECT_FALSE(grid.IsOverlapWithWall({2, 2}));
  EXPECT_FALSE(grid.IsOverlapWithWall({5, 1}));
  int32_t hit;
  // The second argument is the car that asks. Car 7 finds car 0 on the cell; car 0 itself must not
  // be stopped by its own cells, so it gets false and -1.
  EXPECT_TRUE(grid.IsOverlapWithCar({1, 0}, 7, hit));
  EXPECT_EQ(hit, 0);
  EXPECT_FALSE(grid.IsOverlapWithCar({1, 0}, 0, hit));
  EXPECT_EQ(hit, -1);
  grid.RemoveGridStatus({1, -1});  // ignored
  EXPECT_TRUE(grid.IsOutSide({3, 0}));
}

TEST(GridSystem, WorldPositionsAndTheCheckPointStop) {
  const auto level = Drawn(R"(
level 3 4
#|# ...
#|# ...
#|# .a.
#|# .a.
car a up straight
)");
  GridFrame frame;
  frame.Spacing = 2.0f;
  frame.PosOffset = 0.5f;
  CheckPoints board;
  const GridSystem grid(frame, level, &board);
  // Placed after the grid exists, as the level builder does: the top edge's checkpoint stands at
  // the world position of level cell (1, -1).
  board.points = {{2.5f, 0.0f, 8.5f}};
  // World z runs against the level's rows: with 4 rows, z = (3 - y) x 2 + 0.5. Row 3 gives 0.5 and
  // row -1 gives 8.5, the checkpoint's place; x = 1 x 2 + 0.5 = 2.5.
  EXPECT_EQ(grid.ConvertPosGridToWorldPos(1, 3), Vector3(2.5f, 0, 0.5f));
  GridSystem::PathResult result;
  int32_t hit;
  const auto full = grid.GetWorldPosPathCanBeMoveWithOutThroughPassObstacle(level._listCars[0], result, hit);
  // Four points up to (1, -1) and the tail of 12; this call goes past the checkpoint.
  EXPECT_EQ(full.size(), 16u);
  const auto toExit = grid.GetWorldPosPathCanBeMoveToEndRoadCheckPoint(level._listCars[0], result, hit);
  // The other call ends at the checkpoint and includes it: (1, 2), (1, 1), (1, 0), (1, -1).
  ASSERT_EQ(toExit.size(), 4u);
  EXPECT_EQ(toExit.back(), Vector3(2.5f, 0, 8.5f));
}

TEST(GridSystem, ACarHasLeftTheMapPastASideOrTheBottomEdgeOrPastTheTopRow) {
  const auto level = Drawn("level 3 4\n... ...\n... ...\n... ...\n... .a.\ncar a up straight\n");
  GridFrame frame;
  frame.Spacing = 2.0f;
  const GridSystem grid(frame, level);
  struct Case {
    float x, y;  // level point
    bool left;
  };
  // At the sides and the bottom the limit is tested near half a cell beyond the outer cell
  // centres: 2.4 and 3.4 are still inside, 2.6 and 3.6 outside. At the top, -0.1 is inside and
  // -0.5 has already left.
  const Case cases[] = {{1, 0, false},    {0, 3, false},   {2.4f, 3.4f, false}, {-0.6f, 1, true}, {2.6f, 1, true},
                        {1, 3.6f, true},  {1, -0.1f, false}, {1, -0.5f, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(grid.HasLeftMap(grid.ConvertPosGridToWorldPos(c.x, c.y)), c.left) << c.x << " " << c.y;
  }
}

// A grid whose routes end a fixed number of cells past the edge, as a derived planner may ask.
class ShortTailGrid : public GridSystem {
 public:
  // The level is not passed to the base constructor, so the two loading steps are done here,
  // obstacles first and then the cells.
  ShortTailGrid(const Quazzle::LevelConfig& level, int32_t tail) : tail_(tail) {
    SetObstacles(nullptr, level);
    Load(level);
  }

 protected:
  // Ignores its argument, so every car on this grid gets the same tail.
  int32_t RouteTail(bool) const override { return tail_; }

 private:
  int32_t tail_;
};

TEST(GridSystem, TheRouteTailIsAnOverridableHook) {
  const auto level = Drawn(R"(
level 3 3
#|# ...
#|# .a.
#|# .a.
car a up straight
)");
  // (1,1) (1,0) (1,-1), then the tail.
  EXPECT_EQ(Plan(GridSystem({}, level), level._listCars[0]).points.size(), 3u + 12u);
  // Only the tail changes: the three route points stay the same and 3 cells follow instead of 12.
  EXPECT_EQ(Plan(ShortTailGrid(level, 3), level._listCars[0]).points.size(), 3u + 3u);
  auto bulldozer = level._listCars[0];
  bulldozer.CarType = static_cast<int32_t>(Quazzle::LevelConfig::eCarType::Bulldozer);
  EXPECT_EQ(GridSystem({}, level).PlanTap(bulldozer).Points.size(), 3u + GridSystem::kBulldozerTail);
}

TEST(GridSystem, LevelControllerHandsItsValuesToTheGrid) {
  Quazzle::LevelController builder;
  // Set before BuildGrid, which hands the builder's values on to the grid it creates.
  builder._spacing = 1.5f;
  const auto level = Drawn(kTwoLane);
  GridSystem& grid = builder.BuildGrid(level);
  // BuildGrid returns a reference to the grid the builder holds, not a copy.
  EXPECT_EQ(builder.Grid(), &grid);
  EXPECT_EQ(builder.MakeGridFrame().ExtraMapIndex, 12);
  // Both convert the same cell and must agree exactly. If they differed, objects placed by the
  // builder would not line up with the routes the grid plans.
  EXPECT_EQ(grid.ConvertPosGridToWorldPos(3, 4), builder.ConvertPosGridToWorldPos(3, 4));
}

}  // namespace
