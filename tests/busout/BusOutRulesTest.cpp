// The bus-out rules without a scene: the planner's routes and their ends, the exit checkpoints'
// distance by screen shape, the camera's framing, the colour seeding, the seats and their totals,
// and the reasons a level is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "busout/BOGridSystem.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusStationController.h"
#include "levels/Drawn.h"
#include "levels/LevelCheck.h"

namespace busoutrulestest {

using engine::Vector2;
using leveltest::Drawn;
using Quazzle::CarConfig;
using Quazzle::LevelConfig;
using Result = Quazzle::GridSystem::PathResult;
using namespace Vexlo;

// What the planner returned for one car. The index of the car that was hit stays -1 when the route
// ends in anything but a car.
struct Route {
  std::vector<Vector2> points;
  Result result = Result::Success;
  int32_t hit = -1;
};

// Each call builds a new grid from the level, so no route depends on an earlier one. The planner
// returns the points and fills the result and the hit car through its reference arguments.
Route Plan(const LevelConfig& level, size_t car = 0) {
  Route route;
  BOGridSystem grid(level);
  route.points = grid.GetPathWithHitObjectOnRoad(level._listCars[car], route.result, route.hit);
  return route;
}

// Both ends are included and the direction follows from their order. Column(2, 4, -1) gives the
// six points from (2,4) up to (2,-1), and equal ends give a single point.
std::vector<Vector2> Column(float x, int32_t from, int32_t to) {
  std::vector<Vector2> points;
  for (int32_t y = from; from <= to ? y <= to : y >= to; y += from <= to ? 1 : -1)
    points.push_back({x, static_cast<float>(y)});
  return points;
}

// Rows count downward from the top, so driving up lowers y. The route starts at the car's front
// cell, (2,4), and ends at y = -1, the first row outside.
TEST(BusOutRoute, AnUpwardExitStopsAtTheFirstCellPastTheMap) {
  const auto level = Drawn(R"(level 5 8
..... .....
..... .....
..... .....
..... .....
..... ..a..
..... ..a..
..... .....
..... .....
car a up straight
)");
  const Route up = Plan(level);
  EXPECT_EQ(up.result, Result::Success);
  EXPECT_EQ(up.points, Column(2, 4, -1));
}

// The front is at (2,6) and the map has rows 0 to 7. Row 8 is the first outside, and twenty more
// cells end the route at 8 + 20 = 28.
TEST(BusOutRoute, OtherExitsRunTwentyCellsFurther) {
  const auto level = Drawn(R"(level 5 8
..... .....
..... .....
..... .....
..... .....
..... .....
..... ..a..
..... ..a..
..... .....
car a down straight
)");
  const Route down = Plan(level);
  EXPECT_EQ(down.result, Result::Success);
  EXPECT_EQ(down.points, Column(2, 6, 28));  // (2,6) (2,7) (2,8), then (2,9) ... (2,28)
}

// The car drives right with its front at (1,1), and its right turn leads down. The block fills
// (1,2) and (2,2), so the first open column is 3. The corner cell (3,1) becomes (2.75, 1.25), a
// quarter back toward the way in and a quarter toward the way out. The map is five rows high, so
// the route ends at 5 + 20 = 25.
TEST(BusOutRoute, ARightTurnBesideABlockRoundsItsCornerAndLeavesDownward) {
  const auto level = Drawn(R"(level 6 5
...... ......
...... aa....
.##... ......
...... ......
...... ......
car a right right
)");
  const Route route = Plan(level);
  ASSERT_EQ(route.result, Result::Success);
  std::vector<Vector2> expected = {{1, 1}, {2, 1}, {2.75f, 1.25f}};
  for (Vector2 p : Column(3, 2, 25)) expected.push_back(p);
  EXPECT_EQ(route.points, expected);
}

TEST(BusOutRoute, AUTurnProbesFromTheLaneOfItsFirstTurn) {
  const auto level = Drawn(R"(level 5 6
..... .....
..... .....
..... .....
..... .....
.#... a....
..... a....
car a up uright
)");
  const Route route = Plan(level);
  ASSERT_EQ(route.result, Result::Success);
  // The copy below takes five points from the start, so a shorter route must stop the test here.
  ASSERT_GE(route.points.size(), 5u);
  // Up one, right one beside the block, then down past it: each corner pulled a quarter inward.
  const std::vector<Vector2> head(route.points.begin(), route.points.begin() + 5);
  EXPECT_EQ(head, (std::vector<Vector2>{{0, 4}, {0.25f, 3.25f}, {1, 3}, {1.75f, 3.25f}, {2, 4}}));
  // The map has six rows: the first one outside is 6, and twenty further cells give 26.
  EXPECT_EQ(route.points.back(), Vector2(2, 26));
}

// The car looks up from (0,3) with open cells all along its right side, so no block tells it where
// to turn. It turns in the next row, y = 2, and drives right.
TEST(BusOutRoute, ATurnWithNoBlockOnItsSideMovesIntoTheOpenSide) {
  const auto level = Drawn(R"(level 4 5
.... ....
.... ....
.... ....
.... a...
.... a...
car a up right
)");
  const Route route = Plan(level);
  ASSERT_EQ(route.result, Result::Success);
  // The probe ends at the first outside cell, four to the right: the car drives out through the side.
  ASSERT_EQ(route.points.size(), 7u + BOGridSystem::kExtraMapIndex);
  // With one cell to a point, x = 3 at index 4 puts x = 25 at index 26, the last of 27 points.
  EXPECT_EQ(route.points[4], Vector2(3, 2));
  EXPECT_EQ(route.points.back(), Vector2(25, 2));
}

// The route includes the cell of the obstacle itself, not the one before it: the front starts at
// (1,2) and the wall case ends on the wall at (1,0). Only a car is reported by index, while a wall
// and a boulder leave -1.
TEST(BusOutRoute, AWallACarOrABoulderEndsTheRouteAtItsCell) {
  struct Case {
    const char* name;
    const char* drawing;
    Result result;
    int32_t hit;
    Vector2 last;
  };
  const Case cases[] = {
      {"wall", "level 3 4\n.#. ...\n... ...\n... .a.\n... .a.\ncar a up straight\n", Result::HitWall, -1, {1, 0}},
      {"car", "level 3 4\n... ...\n... bb.\n... .a.\n... .a.\ncar a up straight\ncar b left straight\n", Result::HitCar, 1,
       {1, 1}},
      {"boulder", "level 3 4\n... ...\n... .*.\n... .a.\n... .a.\ncar a up straight\n", Result::HitBoulder, -1, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Route route = Plan(Drawn(c.drawing));
    EXPECT_EQ(route.result, c.result);
    EXPECT_EQ(route.hit, c.hit);
    // Calling back() on an empty vector is undefined, so an empty route has to end the test first.
    ASSERT_FALSE(route.points.empty());
    EXPECT_EQ(route.points.back(), c.last);
  }
}

// The counts depend on width divided by height alone. In portrait, a narrower screen gets more
// rows, up to 10 at 1080x2520, and a wider one more columns, 5 at 1536x2048. From a square screen
// on, the result stays at 11 and 6.
TEST(BusOutExtraCells, ByScreenShape) {
  struct Case {
    int w, h, horizontal, vertical;
  };
  const Case cases[] = {{1080, 1920, 3, 6}, {1080, 2340, 3, 8}, {1080, 2400, 3, 8},
                        {1080, 2520, 3, 10}, {1536, 2048, 5, 6}, {1668, 2388, 4, 6},
                        // Landscape screens frame as a square one, never with fewer cells.
                        {2048, 2048, 11, 6}, {2400, 1080, 11, 6}, {4096, 1366, 11, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const float a = static_cast<float>(c.w) / static_cast<float>(c.h);
    EXPECT_EQ(HorizontalExtraCells(a), c.horizontal);
    EXPECT_EQ(VerticalExtraCells(a), c.vertical);
  }
  // NaN fails every ordered comparison, so its result depends on how the limits are tested. It
  // must give the counts of a 1080x1920 screen.
  EXPECT_EQ(HorizontalExtraCells(std::nanf("")), 3);
  EXPECT_EQ(VerticalExtraCells(std::nanf("")), 6);
}

TEST(BusOutCamera, TallScreensFrameTheAreaAndOthersTakeTheFixedPose) {
  // The first value is the vertical view angle in degrees, whose half is the 20 used below. The
  // second is the ratio that divides the framed width, and the third is the camera's tilt.
  const BusOutCameraValues values{40.0f, 1.8f, {60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  EXPECT_EQ(BusOutCameraPosition(1080, 1920, values), engine::Vector3(6.5f, 30.2f, -9.0f));
  EXPECT_EQ(BusOutCameraPosition(1536, 2048, values), engine::Vector3(6.5f, 30.2f, -9.0f));

  const engine::Vector3 pos = BusOutCameraPosition(1080, 2340, values);
  const engine::Vector3 centre{6.5f, 0.0f, 7.5f};
  const engine::Vector3 forward = engine::Quaternion::Euler(values.angleCamera) * engine::Vector3::forward();
  const engine::Vector3 toCentre = centre - pos;
  // On the line of sight through the area's centre, at the distance where the view is 26.4 / 1.8 wide.
  EXPECT_NEAR((toCentre.Normalized() - forward).Magnitude(), 0.0f, 1e-4f);
  const double aspect = 1080.0 / 2340.0;
  // This turns half the vertical angle into half the horizontal one through the aspect. The width
  // seen at distance d is then 2 * d * tan(half), so a width of 26.4 / 1.8, about 14.67, needs a
  // distance of about 43.7.
  const double half = std::atan(std::tan(20.0 * M_PI / 180.0) * aspect);
  EXPECT_NEAR(2.0 * toCentre.Magnitude() * std::tan(half), 26.4 / 1.8, 1e-3);
  // A long ratio never frames less than 5.5 units.
  BusOutCameraValues narrow = values;
  // A ratio of 10 would ask for a width of 2.64, which lies below the lower limit, so 5.5 is
  // framed instead.
  narrow.lengthRatio = 10.0f;
  EXPECT_NEAR(2.0 * (centre - BusOutCameraPosition(1080, 2340, narrow)).Magnitude() * std::tan(half), 5.5, 1e-3);
}

TEST(BusOutColours, TheLevelNumberFixesItsColours) {
  // The generators start from different seeds, so equal picks can only come from the level number.
  engine::Rng a(1), b(99);
  const std::vector<int32_t> first = PickLevelColors(a, 7, 6, 4);
  EXPECT_EQ(PickLevelColors(b, 7, 6, 4), first);
  ASSERT_EQ(first.size(), 4u);
  // A set drops duplicates, so a size of 4 shows that the four colours differ.
  EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()).size(), 4u);
  for (int32_t c : first) EXPECT_TRUE(c >= 0 && c < 6) << c;
  // No limit (0 or less) or a limit past the palette uses every colour.
  for (int32_t select : {0, -1, 6, 9}) {
    std::vector<int32_t> all = PickLevelColors(a, 7, 6, select);
    // The order of the picks is not part of this rule, so the list is sorted before it is compared
    // with the full palette.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << select;
  }
}

TEST(BusOutColours, CarsUseOnlyTheLevelsColoursAndTheScriptedLevelCountsUp) {
  const auto level = Drawn(R"(level 6 2 colors 4
...... abcdef
...... abcdef
car a up straight
car b up straight
car c up straight
car d up straight
car e up straight
car f up straight
)");
  engine::Rng rng;
  // The arguments repeat what the plan below uses: level number 12, a palette of 8 and the
  // drawing's limit of 4. With other values the two colour lists would not belong together.
  const std::vector<int32_t> allowed = PickLevelColors(rng, 12, 8, 4);
  const BusOutCarPlan plan = PlanBusOutCars(rng, level, 12, 8, false);
  for (int32_t c : plan.colours) EXPECT_NE(std::find(allowed.begin(), allowed.end(), c), allowed.end()) << c;
  // A car's colour depends only on the level number and its own number.
  engine::Rng other(5);
  EXPECT_EQ(PlanBusOutCars(other, level, 12, 8, false).colours, plan.colours);
  // In scripted mode car i takes colour i, and the drawing's limit of 4 does not apply: six cars
  // use colours 0 to 5.
  EXPECT_EQ(PlanBusOutCars(rng, level, 12, 8, true).colours, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  // A draw from no colours is none, not a read past an empty list.
  EXPECT_EQ(DrawColorIndex(rng, 1, {}), -1);
  EXPECT_TRUE(PickLevelColors(rng, 1, 0, 4).empty());
}

// Only the size is set, because the seat rules tested here look at nothing but the sizes and the
// order of the cars.
std::vector<CarConfig> Cars(std::initializer_list<int32_t> sizes) {
  std::vector<CarConfig> cars;
  for (int32_t size : sizes) {
    CarConfig car;
    car.Size = size;
    cars.push_back(car);
  }
  return cars;
}

// Of n short cars the first n / 2, rounded down, seat four and the rest six. Five short cars split
// into two and three, and a single one falls in the later half. Cars of size 3 seat four and are
// not counted when the short ones are halved.
TEST(BusOutSeats, TheLaterHalfOfTheShortCarsCarrySix) {
  EXPECT_EQ(BusOutSeats(Cars({2, 2, 3, 2, 2})), (std::vector<int32_t>{4, 4, 4, 6, 6}));
  EXPECT_EQ(BusOutSeats(Cars({2, 2, 2, 2, 2})), (std::vector<int32_t>{4, 4, 6, 6, 6}));
  EXPECT_EQ(BusOutSeats(Cars({2})), (std::vector<int32_t>{6}));
  EXPECT_EQ(BusOutSeats(Cars({3, 3})), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(NumberOfSmallCars(Cars({2, 3, 2})), 2);
}

// Adding a colour again raises its total but leaves its place. Colour 3 gets 4 + 6 = 10 and stays
// first, although colour 1 was added in between. A colour that was never added has 0 seats.
TEST(BusOutSeats, TotalsKeepTheColoursInTheOrderTheyFirstCome) {
  PassengerTypeData data;
  data.Add(3, 4);
  data.Add(1, 6);
  data.Add(3, 6);
  data.Add(0, 4);
  EXPECT_EQ(data.Entries(), (std::vector<std::pair<int32_t, int32_t>>{{3, 10}, {1, 6}, {0, 4}}));
  EXPECT_EQ(data.SeatsOf(3), 10);
  EXPECT_EQ(data.SeatsOf(7), 0);
  EXPECT_EQ(data.Total(), 20);
}

// An empty result means the level is accepted, and anything else is the reason it was refused. The
// good drawing is checked first, so the refusals below come from what each drawing changes.
TEST(BusOutLevelCheck, RefusesWhatTheBusOutCarHasNoRuleFor) {
  const char* good = "level 3 3\n... .a.\n... .a.\n... ...\ncar a up straight\n";
  EXPECT_EQ(ValidateBusOutLevel(Drawn(good), 8), std::nullopt);
  EXPECT_NE(ValidateBusOutLevel(Drawn(good), 0), std::nullopt);  // no palette to paint with
  struct Case {
    const char* name;
    const char* drawing;
  };
  const Case refused[] = {
      {"no car", "level 3 3\n... ...\n... ...\n... ...\n"},
      {"bulldozer", "level 3 3\n... .a.\n... .a.\n... ...\ncar a up straight bulldozer\n"},
      {"pedestrian", "level 3 3\n... .a.\n... .a.\n... ...\ncar a up straight\nwalk 0,2 1,2 2,2\n"},
      {"light", "level 3 3\n#.. !a.\n... .a.\n... ...\ncar a up straight\nlight 0,0 0,1\n"},
      {"too wide", "level 14 2\n.............. a.............\n.............. a.............\ncar a up straight\n"},
  };
  for (const Case& c : refused) EXPECT_NE(ValidateBusOutLevel(Drawn(c.drawing), 8), std::nullopt) << c.name;
  // The road-grid reasons come first: a car off the grid.
  LevelConfig offGrid = Drawn(good);
  // The grid is 3 by 3, so cell (7,7) lies outside it.
  offGrid._listCars[0].GridPos = {7, 7};
  EXPECT_NE(ValidateBusOutLevel(offGrid, 8), std::nullopt);

  // 200 short cars: 100 of 4 and 100 of 6 seats, one more than the sign shows.
  LevelConfig crowded;
  crowded.SetSize(10, 40);
  // Ten columns with a car at every odd row from 1 to 39 make 10 * 20 = 200 cars, two rows apart
  // so that cars two cells long can stand one behind another.
  for (int32_t x = 0; x < 10; ++x)
    for (int32_t y = 1; y < 40; y += 2) {
      CarConfig car;
      car.GridPos = {x, y};
      crowded._listCars.push_back(car);
    }
  const auto reason = ValidateBusOutLevel(crowded, 8);
  ASSERT_NE(reason, std::nullopt);
  // The seats add up to 100 * 4 + 100 * 6 = 1000, and the reason has to name that total. The
  // assertion above keeps an accepted level from being dereferenced here.
  EXPECT_NE(reason->find("1000"), std::string::npos) << *reason;
}

// A normal level opens the first five slots and still shows the three locked ones. The scripted
// level opens only slots 2 to 5 and hides the others, so there being visible and being available
// are the same thing.
TEST(BusOutSlots, EveryLevelStartsWithItsRowOfSlotStates) {
  using S = BusStationController::State;
  const auto normal = BusStationController::SlotPatternFor(false);
  EXPECT_EQ(normal.states, (std::array<S, 8>{S::Available, S::Available, S::Available, S::Available, S::Available,
                                             S::Locked, S::Locked, S::Locked}));
  EXPECT_TRUE(std::all_of(normal.visible.begin(), normal.visible.end(), [](bool v) { return v; }));
  const auto scripted = BusStationController::SlotPatternFor(true);
  EXPECT_EQ(scripted.states, (std::array<S, 8>{S::Locked, S::Locked, S::Available, S::Available, S::Available,
                                               S::Available, S::Locked, S::Locked}));
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(scripted.visible[i], scripted.states[i] == S::Available) << i;
}

}  // namespace busoutrulestest

namespace busoutrulestest {

/// The fixture folder beside this test.
std::string Fixtures() { return std::string(VEXLO_ASSET_ROOT) + "/../tests/busout/fixtures"; }

/// The cars that leave when tapped on a grid where the cars `gone` have left.
std::vector<int32_t> FreeCars(const LevelConfig& level, std::initializer_list<int32_t> gone) {
  // The cars in `gone` are taken off the grid by position in the list but left out of the answer
  // by CarIdx, so the level must carry indices that match its order. All of them are freed before
  // the first tap is planned, and no car found free is removed, so the result is every car that
  // could leave next.
  BOGridSystem grid(level);
  for (int32_t i : gone) grid.FreeCar(level._listCars[static_cast<size_t>(i)]);
  std::vector<int32_t> free;
  for (const CarConfig& car : level._listCars)
    if (std::find(gone.begin(), gone.end(), car.CarIdx) == gone.end() && grid.PlanTap(car).Result == Result::Success)
      free.push_back(car.CarIdx);
  return free;
}

// Every set must load under a palette of 8 and hold only levels the solver can win. The fixture's
// first hard level is then checked for the order in which its cars come free.
TEST(BusOutLevelSets, TheShippedSetsLoadAndHardZeroTeachesCarByCar) {
  for (const std::string& path : {BusOutLevelSetPath("hard"), BusOutLevelSetPath("normal"),
                                 Fixtures() + "/hard.json",
                                 Fixtures() + "/normal.json"}) {
    std::string error;
    const auto set = LoadBusOutLevelSet(path, 8, error);
    ASSERT_TRUE(set) << path << ": " << error;
    EXPECT_GE(set->GetLength(), 1) << path;
    for (int32_t i = 0; i < set->GetLength(); ++i)
      EXPECT_TRUE(Quazzle::SolveLevel(*set->GetLevel(i)).Winnable) << path << " level " << i;
  }
  std::string error;
  const auto hard = LoadBusOutLevelSet(Fixtures() + "/hard.json", 8, error);
  // Levels 0, 1 and 2 are read below, so a shorter set has to stop the test here.
  ASSERT_TRUE(hard && hard->GetLength() >= 3) << error;
  // FreeCars compares positions with CarIdx, so the indices are assigned before it is called.
  const LevelConfig first = Quazzle::WithCarIndices(*hard->GetLevel(0));
  ASSERT_EQ(first._listCars.size(), 7u);
  // Cars 0 to 3 each free once those before it have left; 4 to 6 once car 3 has.
  EXPECT_EQ(FreeCars(first, {}), (std::vector<int32_t>{0}));
  EXPECT_EQ(FreeCars(first, {0}), (std::vector<int32_t>{1}));
  EXPECT_EQ(FreeCars(first, {0, 1}), (std::vector<int32_t>{2}));
  EXPECT_EQ(FreeCars(first, {0, 1, 2}), (std::vector<int32_t>{3}));
  EXPECT_EQ(FreeCars(first, {0, 1, 2, 3}), (std::vector<int32_t>{4, 5, 6}));
  // Each car's seats fit the queue of one of the scripted level's four slots.
  for (int32_t seats : BusOutSeats(first._listCars)) EXPECT_LE(seats, kBusOutLongSeats);
  // The other hard levels turn.
  for (int32_t i : {1, 2}) {
    const auto& cars = hard->GetLevel(i)->_listCars;
    EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const CarConfig& c) { return !c.GetListRequire().empty(); })) << i;
  }
  // A path that does not exist must give both no set and a reason, since the caller has only that
  // text to report.
  std::string missing;
  EXPECT_FALSE(LoadBusOutLevelSet("/no/such/set.json", 8, missing));
  EXPECT_FALSE(missing.empty());
}

}  // namespace busoutrulestest
