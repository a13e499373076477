// The swipe-board level records: defaults, placements' corners and order, databases' lookups,
// copying, the stuck test and JSON round trips.
#include <gtest/gtest.h>

#include "levels/SwipeLevel.h"

namespace {

using namespace Dravolin;
using Vexlo::Vector2Int;

// Builds elements, placements and levels in memory and checks the record types without loading any
// asset. CarAt and ObstacleAt wrap the two element builders, and the tests put the results into
// levels or databases before asking about corners, order, copies, lookups, JSON or validity.
// CarElement makes cars 2 cells wide and derives the size class from the length, so lengths 3 to 5
// become 0 to 2.
MovableObject CarElement(int32_t length, std::string name = "Car") {
  MovableObject m;
  m._nameType = std::move(name);
  m.fieldElement.size = {2, length};
  m._carSize = static_cast<ECarSize>(length - 3);
  return m;
}

// Occupies one cell unless a size is given. The name matters beyond display, as the stuck test
// tells obstacles apart by it.
Obstacle ObstacleElement(std::string name, Vector2Int size = {1, 1}) {
  Obstacle o;
  o._nameType = std::move(name);
  o.fieldElement.size = size;
  return o;
}

// Sets MoveDirection to match the angle, because validation rejects a car that faces another way.
// Just 90, 180 and 270 are recognised; any other angle, -90 included, leaves the car facing Up.
MovableObjectData CarAt(Vector2Int pos, int32_t angle, int32_t length = 3) {
  MovableObjectData car;
  car.element = CarElement(length);
  car.position = pos;
  car.angle = angle;
  car.MoveDirection = angle == 90 ? EMoveDirection::Right
                      : angle == 180 ? EMoveDirection::Down
                      : angle == 270 ? EMoveDirection::Left
                                     : EMoveDirection::Up;
  return car;
}

ObstacleData ObstacleAt(Vector2Int pos, std::string name = "Hydrant") {
  ObstacleData o;
  o.element = ObstacleElement(std::move(name));
  o.position = pos;
  return o;
}

// The unset markers differ: ColorIndex and the fixed number use -1, while CarId uses the lowest
// 32-bit value. Asking for an obstacle when there is no list gives null.
TEST(SwipeLevel, NewLevelIsFifteenSquareWithoutLimits) {
  Level level;
  EXPECT_EQ(level.Size(), Vector2Int(15, 15));
  EXPECT_FALSE(level.IsUsingMove());
  EXPECT_FALSE(level.IsUsingTime());
  EXPECT_EQ(level.ObstaclesCount(), 0);
  EXPECT_EQ(level.GetObstacle(0), nullptr);
  MovableObjectData car;
  EXPECT_EQ(car.ColorIndex, -1);
  EXPECT_EQ(car.CarId, INT32_MIN);
  EXPECT_EQ(car.FixedCarID(), -1);
}

// The piece turns about its anchor cell, and the corner is the covered cell with the largest x and
// y. At 90 degrees a 2 x 4 car at (5, 5) reaches back to x = 2 and down to y = 6, so the corner is
// (5, 6). GetDirection tells the axis and not the heading: 0 and 180 both give Down, 90 and 270
// both give Right. An angle of -90 must act like 270.
TEST(SwipeLevel, BottomRightCornerDirectionAndCellsFollowTheAngle) {
  struct Case {
    int32_t angle;
    Vector2Int corner;
    EMoveDirection dir;
    Vector2Int firstCell, lastCell;
  };
  // A 2 x 4 element anchored at (5, 5).
  const Case cases[] = {
      {0, {6, 8}, EMoveDirection::Down, {5, 5}, {6, 8}},
      {90, {5, 6}, EMoveDirection::Right, {2, 5}, {5, 6}},
      {180, {5, 5}, EMoveDirection::Down, {4, 2}, {5, 5}},
      {270, {8, 5}, EMoveDirection::Right, {5, 4}, {8, 5}},
      {-90, {5, 5}, EMoveDirection::Right, {5, 4}, {8, 5}},
  };
  for (const Case& c : cases) {
    MovableObjectData car = CarAt({5, 5}, c.angle, 4);
    EXPECT_EQ(car.GetBottomRightCorner(), c.corner) << c.angle;
    EXPECT_EQ(car.GetDirection(), c.dir) << c.angle;
    auto cells = car.Cells();
    // A 2 x 4 piece covers 8 cells. Fatal because front and back may not be called on an empty
    // list.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells.front(), c.firstCell) << c.angle;
    EXPECT_EQ(cells.back(), c.lastCell) << c.angle;
  }
}

// The signs run against the usual order: a piece further down or further right compares as -1, so
// an ascending sort would put it first. Comparing with null also gives -1.
TEST(SwipeLevel, PlacementsCompareByCornerRowThenColumn) {
  MovableObjectData a = CarAt({0, 0}, 0), b = CarAt({0, 0}, 0, 5);
  // Swaps the length 5 element for one of length 3, which brings the corner to (1, 2), the same as
  // that of a. The two then differ in element name alone.
  b.element = CarElement(3, "Other");
  EXPECT_TRUE(a == b);  // same corner, different elements
  MovableObjectData lower = CarAt({0, 2}, 0), righter = CarAt({3, 0}, 0);
  EXPECT_EQ(lower.CompareTo(&a), -1);
  EXPECT_EQ(a.CompareTo(&lower), 1);
  EXPECT_EQ(righter.CompareTo(&a), -1);
  EXPECT_EQ(a.CompareTo(nullptr), -1);
}

// A clone carries what describes the placement and resets what is given to a car later: colour,
// CarId and Width return to their defaults.
TEST(SwipeLevel, CloneKeepsElementPositionAngleAndFixedNumberOnly) {
  MovableObjectData car = CarAt({1, 2}, 90);
  car._fixedCarID = 7;
  car.ColorIndex = 3;
  car.CarId = 4;
  car.Width = 3;
  MovableObjectData copy = car.Clone();
  EXPECT_EQ(copy.position, car.position);
  EXPECT_EQ(copy.angle, 90);
  EXPECT_EQ(copy.FixedCarID(), 7);
  EXPECT_EQ(copy.MoveDirection, EMoveDirection::Right);
  EXPECT_EQ(copy.ColorIndex, -1);
  EXPECT_EQ(copy.CarId, INT32_MIN);
  EXPECT_EQ(copy.Width, 0);

  // The path has to be copied in depth, so lengthening the clone's path leaves the first walker
  // with two points.
  HumanData walker;
  walker.Path = {{0, 0}, {1, 0}};
  HumanData walkerCopy = walker.Clone();
  walkerCopy.Path.push_back({2, 0});
  EXPECT_EQ(walker.Path.size(), 2u);
}

TEST(SwipeLevel, CopyToSkipsLimitsAndEmptyArrays) {
  Level source;
  source.size = {8, 9};
  source.moves = 12;
  source.movableObjects = std::vector{CarAt({0, 0}, 0)};
  // Present but empty, which is not the same as absent. CopyTo must treat both as nothing to copy
  // and keep the target's own obstacles.
  source.obstacles = std::vector<ObstacleData>{};
  Level target;
  target.obstacles = std::vector{ObstacleAt({4, 4})};
  source.CopyTo(&target);
  EXPECT_EQ(target.size, Vector2Int(8, 9));
  EXPECT_EQ(target.moves, 0);
  ASSERT_TRUE(target.movableObjects);
  EXPECT_EQ(target.movableObjects->size(), 1u);
  EXPECT_EQ(target.ObstaclesCount(), 1);  // the source's empty array left it alone
  // Has no expectation of its own; the call must simply return when there is no target.
  source.CopyTo(nullptr);
}

// The car covers columns 3 and 4 and rows 4 to 6. One obstacle lies below it in column 4 and the
// other above it in column 3, so the level counts as stuck although neither touches the car.
TEST(SwipeLevel, StuckTestLooksAtBothSidesOfTheCorner) {
  Level level;
  // A vertical car with its bottom-right corner at (4, 6).
  level.movableObjects = std::vector{CarAt({3, 4}, 0)};
  level.obstacles = std::vector{ObstacleAt({4, 9}), ObstacleAt({3, 2})};
  EXPECT_TRUE(level.IsLevelStuck());
  // With the upper obstacle gone, one side is open and the level is no longer stuck.
  level.obstacles = std::vector{ObstacleAt({4, 9})};
  EXPECT_FALSE(level.IsLevelStuck());
  // Both sides are taken again, but by obstacles of different names, and that does not count as
  // stuck.
  level.obstacles = std::vector{ObstacleAt({4, 9}), ObstacleAt({3, 2}, "Bollard")};
  EXPECT_FALSE(level.IsLevelStuck());
}

// Each level carries its own index in moves, so the tests can tell which one came back. With
// looping, 12 in a list of five gives 2 and -1 gives 4; without it, both ends are refused with
// null.
TEST(SwipeLevel, DatabaseLookupsWrapAndRefuseOutOfRange) {
  LevelDatabase db;
  for (int i = 0; i < 5; ++i) {
    auto level = std::make_shared<Level>();
    level->moves = i;
    db.levels.push_back(level);
  }
  EXPECT_EQ(db.GetLevel(-1, false), nullptr);
  EXPECT_EQ(db.GetLevel(5, false), nullptr);
  EXPECT_EQ(db.GetLevel(12, true)->moves, 2);
  EXPECT_EQ(db.GetLevel(-1, true)->moves, 4);
  db.obstacles = {ObstacleElement("Hydrant"), ObstacleElement("Bollard")};
  db.movableObjects = {CarElement(3), CarElement(4, "Medium")};
  EXPECT_EQ(db.GetObstacle(Vexlo::EObjectId::Bollard)->NameType(), "Bollard");
  EXPECT_EQ(db.GetObstacle(7), nullptr);
  EXPECT_EQ(db.GetMovableObject(-1), nullptr);
  EXPECT_EQ(db.FindMoveableWithSize(2, 4)->NameType(), "Medium");
  // Width and length are not interchangeable: the 2 x 4 car is not found as 4 x 2.
  EXPECT_EQ(db.FindMoveableWithSize(4, 2), nullptr);
  // Both cars have length 5, so the answer comes from the name and not from the size.
  EXPECT_TRUE(CarElement(5, "MainCarLong").IsMainCar());
  EXPECT_FALSE(CarElement(5, "Long").IsMainCar());
}

// With no list the length is 0, and the looping lookup has to return null instead of taking a
// remainder by zero. With three entries, 4 wraps to 1 and -1 to 2.
TEST(SwipeLevel, ManualDatabaseGivesNothingOutsideAndLoopsNonNegative) {
  LevelManualDatabase manual;
  EXPECT_EQ(manual.GetLength(), 0);
  EXPECT_EQ(manual.GetLevelWithLoop(0), nullptr);
  manual.levelData.emplace();
  for (int i = 0; i < 3; ++i) {
    FixedLevelData entry;
    entry.level = i;
    entry.levelData.moves = i;
    manual.levelData->push_back(entry);
  }
  EXPECT_EQ(manual.GetLevel(-1), nullptr);
  EXPECT_EQ(manual.GetLevel(3), nullptr);
  EXPECT_EQ(manual.GetLevel(2)->moves, 2);
  EXPECT_EQ(manual.GetLevelWithLoop(4)->moves, 1);
  EXPECT_EQ(manual.GetLevelWithLoop(-1)->moves, 2);
}

// Stores a plain level beside a boss level, because the JSON has to keep the derived type of each
// entry and not just the fields of the base.
TEST(SwipeLevel, JsonRoundTripKeepsBossLevelsAndPlacements) {
  LevelDatabase db;
  auto boss = std::make_shared<BossLevel>();
  boss->CtaCount = 6;
  boss->movableObjects = std::vector{CarAt({4, 1}, 90)};
  HumanData walker;
  walker.element = ObstacleElement("Human");
  walker.position = {0, 0};
  walker.Path = {{0, 0}, {0, 1}};
  boss->humans = std::vector{walker};
  db.levels = {std::make_shared<Level>(), boss};
  nlohmann::json j = db;
  LevelDatabase back = j.get<LevelDatabase>();
  ASSERT_EQ(back.levels.size(), 2u);
  // The plain level must not come back as a boss level.
  EXPECT_EQ(dynamic_cast<const BossLevel*>(back.levels[0].get()), nullptr);
  auto* readBoss = dynamic_cast<const BossLevel*>(back.levels[1].get());
  ASSERT_NE(readBoss, nullptr);
  EXPECT_EQ(readBoss->CtaCount, 6);
  EXPECT_EQ((*readBoss->movableObjects)[0].MoveDirection, EMoveDirection::Right);
  EXPECT_EQ((*readBoss->humans)[0].Path.size(), 2u);
  // An absent list has to stay absent and not return as an empty one.
  EXPECT_FALSE(back.levels[0]->movableObjects.has_value());
}

// Changes one board step by step so that a single message is expected at each stage. At first car
// 0 covers x 0 to 1 and y 0 to 2, and car 1 covers x 2 to 4 and y 0 to 1, so they touch without
// overlapping.
TEST(SwipeLevel, ValidationNamesTheFirstProblem) {
  Level level;
  level.size = {6, 6};
  level.movableObjects = std::vector{CarAt({0, 0}, 0), CarAt({4, 0}, 90)};
  EXPECT_EQ(ValidateLevel(level), std::nullopt);
  (*level.movableObjects)[1].position = {1, 0};  // its cells now start at x = -1
  // Car 1 also lies over car 0 at this point, so leaving the board has to be reported ahead of the
  // overlap.
  EXPECT_EQ(ValidateLevel(level), "car 1 leaves the board");
  (*level.movableObjects)[1].position = {3, 1};
  // Car 1 now covers x 1 to 3 and y 1 to 2 and shares the cells (1, 1) and (1, 2) with car 0.
  EXPECT_EQ(ValidateLevel(level), "car 1 overlaps another piece");
  (*level.movableObjects)[1] = CarAt({4, 3}, 90);
  (*level.movableObjects)[1].MoveDirection = EMoveDirection::Up;
  EXPECT_EQ(ValidateLevel(level), "car 1 faces another way than its angle");
  (*level.movableObjects)[1].MoveDirection = EMoveDirection::Right;
  HumanData walker;
  walker.element = ObstacleElement("Human");
  walker.position = {5, 5};
  // Steps from y = 5 to y = 3 and misses (5, 4), while both points are on the board.
  walker.Path = {{5, 5}, {5, 3}};
  level.humans = std::vector{walker};
  EXPECT_EQ(ValidateLevel(level), "pedestrian 0 jumps between cells that are not neighbours");
}

}  // namespace
