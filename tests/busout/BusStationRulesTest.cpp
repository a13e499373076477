// The rules that decide a bus-out level, as plain functions: slot and road geometry, the
// passenger's reservation, the jam and the win, the colour runs and the sign's text.
#include <gtest/gtest.h>

#include <vector>

#include "busout/BusStationRules.h"

namespace busouttest {

using namespace Vexlo;
using namespace Vexlo::BusStationRules;
using engine::Vector3;

// The snapshot of a car standing in its slot: coming counts the passengers on their way to it,
// toMatch the seats still open to a reservation. With toMatch left at 0 the car takes no further
// passenger, which the jam and win tests do not look at.
SlotSnapshot Parked(int32_t colour, int32_t seats, int32_t coming, bool reserved = false, int32_t toMatch = 0) {
  SlotSnapshot s;
  s.working = true;
  s.colour = colour;
  s.seats = seats;
  s.coming = coming;
  s.hasReservation = reserved;
  s.seatsToMatch = toMatch;
  return s;
}
// A default snapshot already stands for an open slot with no car.
SlotSnapshot FreeSlot() { return {}; }
SlotSnapshot LockedSlot() {
  SlotSnapshot s;
  s.available = false;
  return s;
}
/// A car reserved the slot and is still driving in.
SlotSnapshot Reserved() {
  // The working flag is left unset, and that is what sets this apart from a parked car with the
  // same colour and open seats.
  SlotSnapshot s;
  s.colour = 0;
  s.seats = 4;
  s.seatsToMatch = 4;
  return s;
}

// Slot i lies at spacing * (i - (count - 1) / 2). With eight slots the centre falls between two of
// them, at 3.5, so slot 0 is at 1.7 * -3.5 = -5.95; whole-number halving would give 3 and shift
// the row. With five slots, slot 2 is exactly on the centre.
TEST(BusStationGeometry, SlotsAreCentredOnTheStationInFloatingPoint) {
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_FLOAT_EQ(SlotLocalX(i, 8, 1.7f), 1.7f * (static_cast<float>(i) - 3.5f)) << i;
  EXPECT_FLOAT_EQ(SlotLocalX(2, 5, 2.0f), 0.0f);
}

// From -3.5 to 9.5 is 13 cells, hence 14 points with both ends counted. The last point must be the
// given right end itself, even where the length is no multiple of the cell, as in the half-cell
// case at the end.
TEST(BusStationGeometry, RoadRunsFromEndToEndInCellStepsAndEndsOnTheRightEnd) {
  const std::vector<Vector3> road = BuildRoadCells({-3.5f, 0.2f, 17.0f}, {9.5f, 0.2f, 17.0f}, 1.0f);
  ASSERT_EQ(road.size(), 14u);
  EXPECT_FLOAT_EQ(road.front().x, -3.5f);
  EXPECT_FLOAT_EQ(road[12].x, 8.5f);
  EXPECT_EQ(road.back(), Vector3(9.5f, 0.2f, 17.0f));
  for (const Vector3& p : road) EXPECT_EQ(p.z, 17.0f);
  // Ends closer than a cell still give the left point and the right end.
  EXPECT_EQ(BuildRoadCells({0, 0, 1}, {0.5f, 0, 1}, 1.0f).size(), 2u);
}

// The road has points at x -2 to 8, and the slot is at x 3. Coming from the left, the route runs
// over the road points 1, 2 and 3, goes on half a cell to 3.5 and only then turns into the slot.
TEST(BusStationGeometry, PathToSlotFollowsTheRoadFromEitherSide) {
  const std::vector<Vector3> road = BuildRoadCells({-2, 0, 10}, {8, 0, 10}, 1.0f);
  const Vector3 slot{3.0f, 0.0f, 12.0f};
  // From the map's top edge below the road, right of nothing: up onto the road, then left to right.
  std::vector<Vector3> fromLeft = PathToSlot(road, {0.5f, 0, 8}, slot);
  ASSERT_GE(fromLeft.size(), 5u);
  EXPECT_EQ(fromLeft[0], Vector3(0.5f, 0, 8));
  EXPECT_EQ(fromLeft[1], Vector3(0.5f, 0, 10));
  EXPECT_EQ(fromLeft[2], Vector3(1, 0, 10));
  EXPECT_EQ(fromLeft[fromLeft.size() - 3], Vector3(3, 0, 10));
  EXPECT_EQ(fromLeft[fromLeft.size() - 2], Vector3(3.5f, 0, 10));
  EXPECT_EQ(fromLeft.back(), slot);
  // From the right road end: walks down the points, stops before the first at or left of the slot.
  std::vector<Vector3> fromRight = PathToSlot(road, road.back(), slot);
  // One start, the four road points 7, 6, 5 and 4, and two closing points. Point 3 is left out
  // because it is level with the slot.
  ASSERT_EQ(fromRight.size(), 1u + 4u + 2u);
  EXPECT_EQ(fromRight[1], Vector3(7, 0, 10));
  EXPECT_EQ(fromRight[4], Vector3(4, 0, 10));
  // A start beyond the road's last point on the slot's side finds no path.
  EXPECT_TRUE(PathToSlot(road, {20.0f, 0, 10}, {30.0f, 0, 12}).empty());
  EXPECT_TRUE(PathToSlot(road, {-5.0f, 0, 10}, {-9.0f, 0, 12}).empty());
}

// The first path goes down from z 20 to 19 in half steps, then left by 0.5 until it reaches or
// passes 2.9, so it stops at 2.5 and not at 3.0. The repeated point is the pause, and the last one
// steps in to z 18.5.
TEST(BusStationGeometry, FillPathStepsDownThenAlongThenPausesAndStepsIn) {
  const Vector3 head{4, 0, 20};
  std::vector<Vector3> left = BuildFillPath(head, 0.5f, 2.9f);
  ASSERT_EQ(left.size(), 3u + 3u + 2u);
  EXPECT_EQ(left[2], Vector3(4, 0, 19));
  EXPECT_EQ(left[5], Vector3(2.5f, 0, 19));
  EXPECT_EQ(left[6], left[5]);
  EXPECT_EQ(left[7], Vector3(2.5f, 0, 18.5f));
  std::vector<Vector3> right = BuildFillPath(head, 0.5f, 5.0f);
  EXPECT_EQ(right[3], Vector3(4, 0, 19));  // the right walk starts on the corner itself
  EXPECT_EQ(right[right.size() - 2], Vector3(5, 0, 19));
  std::vector<Vector3> same = BuildFillPath(head, 0.5f, 4.0f);
  // With the target straight below the head there is nothing to walk along: the path ends on the
  // corner, given twice, with no step in.
  ASSERT_EQ(same.size(), 4u);
  EXPECT_EQ(same[3], same[2]);
}

// Eight places with three in the column leave five in the row, at x 0 to 2. The column then rises
// from the row's end, z 5.5 to 6.5. A newcomer bound for place 2 passes 7, 6, 5, 4, 3 and 2, which
// makes six points.
TEST(BusStationGeometry, QueuePlacesFormARowThenAColumnAndNewcomersWalkFromTheBack) {
  const std::vector<Vector3> places = BuildWaitPlaces({0, 0, 5}, 0.5f, 8, 3);
  ASSERT_EQ(places.size(), 8u);
  EXPECT_EQ(places[0], Vector3(0, 0, 5));
  EXPECT_EQ(places[4], Vector3(2, 0, 5));
  EXPECT_EQ(places[5], Vector3(2, 0, 5.5f));
  EXPECT_EQ(places[7], Vector3(2, 0, 6.5f));
  const std::vector<Vector3> join = JoinPathTo(places, 2);
  ASSERT_EQ(join.size(), 6u);
  EXPECT_EQ(join.front(), places[7]);
  EXPECT_EQ(join.back(), places[2]);
}

TEST(BusStationReservation, PrefersTheCarHoldingReservationsElseTheLastCandidate) {
  struct Case {
    const char* what;
    std::vector<SlotSnapshot> slots;
    int32_t colour;
    std::optional<size_t> want;
  };
  // A held reservation outweighs position: in the second case slot 0 wins although slot 1 is
  // further right. It counts only while seats are left to match, so a car with reservations and
  // toMatch 0 is passed over.
  const std::vector<Case> cases = {
      {"neither reserved: the one further right", {Parked(1, 4, 0, false, 4), Parked(1, 4, 0, false, 4)}, 1, 1},
      {"the left one reserved", {Parked(1, 4, 1, true, 3), Parked(1, 4, 0, false, 4)}, 1, 0},
      {"the right one reserved", {Parked(1, 4, 0, false, 4), FreeSlot(), Parked(1, 4, 1, true, 3)}, 1, 2},
      {"a full reservation list is no candidate", {Parked(1, 4, 0, true, 0), Parked(1, 4, 0, false, 4)}, 1, 1},
      {"other colours are not", {Parked(2, 4, 0, false, 4)}, 1, std::nullopt},
      {"a car driving in is not", {Reserved()}, 0, std::nullopt},
      {"a locked slot is not", {[] {
                                  SlotSnapshot s = Parked(1, 4, 0, false, 4);
                                  // Apart from this flag the slot would be chosen, so the flag
                                  // alone decides the case.
                                  s.available = false;
                                  return s;
                                }()},
       1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseSlotForPassenger(c.slots, c.colour), c.want) << c.what;
}

// Each variant changes one slot of the same jammed row, where indices 0 to 4 are parked cars and 5
// to 7 are locked. Locked slots do not prevent a jam, but one free slot or one car driving in
// does.
TEST(BusStationJam, FiveParkedCarsWaitingIsAJamAndAnythingFreeOrLeavingIsNot) {
  std::vector<SlotSnapshot> five;
  for (int32_t c = 1; c <= 5; ++c) five.push_back(Parked(c, 4, 0));
  const std::vector<SlotSnapshot> locked(3, LockedSlot());
  std::vector<SlotSnapshot> row = five;
  row.insert(row.end(), locked.begin(), locked.end());
  EXPECT_TRUE(IsStationJammed(row)) << "five parked, three locked";

  std::vector<SlotSnapshot> unlocked = row;
  unlocked[5] = FreeSlot();
  EXPECT_FALSE(IsStationJammed(unlocked)) << "a sixth slot unlocked and free";
  std::vector<SlotSnapshot> driving = row;
  driving[4] = Reserved();
  EXPECT_FALSE(IsStationJammed(driving)) << "the fifth car still driving in";
  std::vector<SlotSnapshot> leaving = row;
  // Four seats and four coming: this car will leave and free its slot. With six seats and four
  // coming, as further down, two seats still wait and the jam stands.
  leaving[2] = Parked(3, 4, 4);
  EXPECT_FALSE(IsStationJammed(leaving)) << "all passengers of a car on their way";
  std::vector<SlotSnapshot> partly = row;
  partly[2] = Parked(3, 6, 4);
  EXPECT_TRUE(IsStationJammed(partly)) << "some passengers on their way is still waiting";
}

// The first count may be zero or below, as the -1 row shows, while a 1 in either count blocks the
// win.
TEST(BusStationWin, OnlyWhilePlayingWithNobodyLeftAndNoSlotWorking) {
  const std::vector<SlotSnapshot> empty(8, FreeSlot());
  std::vector<SlotSnapshot> oneWorking = empty;
  // Even a car whose four seats are all accounted for holds back the win while its slot is
  // working.
  oneWorking[3] = Parked(0, 4, 4);
  EXPECT_TRUE(IsReadyToFinish(true, 0, 0, empty));
  EXPECT_TRUE(IsReadyToFinish(true, -1, 0, empty));
  EXPECT_FALSE(IsReadyToFinish(false, 0, 0, empty));
  EXPECT_FALSE(IsReadyToFinish(true, 1, 0, empty));
  EXPECT_FALSE(IsReadyToFinish(true, 0, 1, empty));
  EXPECT_FALSE(IsReadyToFinish(true, 0, 0, oneWorking));
}

OddEvenPassenger Rule(bool odd, bool even) {
  OddEvenPassenger r;
  r.modes.odd = odd;
  r.modes.even = even;
  return r;
}

// One flag alone fixes the mode whatever the level: odd lengths run from 1 to 5, even ones from 2
// to 6. With both set the level's parity decides, so level 4 starts at 2 and level 5 at 1. With
// neither set the lengths are odd, even on level 4.
TEST(PassengerColourRuns, TheModeFollowsTheFlagsAndTheShownLevel) {
  struct Case {
    bool odd, even;
    int32_t level, first;
  };
  for (const Case& c : std::vector<Case>{{true, false, 4, 1}, {false, true, 5, 2}, {true, true, 4, 2},
                                         {true, true, 5, 1}, {false, false, 4, 1}}) {
    // The rule is a temporary that is gone after this statement, so the span must point to storage
    // that outlives it.
    const std::span<const int32_t> runs = RunLengths(Rule(c.odd, c.even), c.level);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], c.first) << c.odd << c.even << " level " << c.level;
    EXPECT_EQ(runs[2], c.first + 4);
  }
}

/// The first seed whose first draw over three lengths picks index want.
uint32_t SeedDrawingFirst(int32_t want) {
  // A fresh generator is made for each seed, because only its first draw counts. The tests using
  // this rely on DrawColourRun drawing the length before anything else.
  for (uint32_t seed = 1;; ++seed)
    if (engine::Rng(seed).Range(0, 3) == want) return seed;
}

// Colour 0 was the previous one, so colour 1 is taken although it has fewer seats. The drawn
// length of 3 is cut to its 2 seats, and its entry stays in the list with a count of 0.
TEST(PassengerColourRuns, ARunAvoidsThePreviousColourAndIsCutToItsSeats) {
  engine::Rng rng(SeedDrawingFirst(1));  // length 3
  ColourCounts counts = {{0, 5}, {1, 2}};
  int32_t previous = 0;
  std::vector<int32_t> queue;
  DrawColourRun(RunLengths(Rule(true, false), 1), counts, previous, queue, rng);
  EXPECT_EQ(queue, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(counts, (ColourCounts{{0, 5}, {1, 0}}));
}

// Colour 4 is the only one with seats left, so it is taken although it was also the previous one.
// Here the run is not cut: five passengers against two seats leave 2 - 5 = -3, so callers must
// expect negative counts.
TEST(PassengerColourRuns, TheLastColourFillsTheWholeRunPastItsSeats) {
  engine::Rng rng(SeedDrawingFirst(2));  // length 5
  ColourCounts counts = {{3, 0}, {4, 2}};
  int32_t previous = 4;
  std::vector<int32_t> queue;
  DrawColourRun(RunLengths(Rule(true, false), 1), counts, previous, queue, rng);
  EXPECT_EQ(queue, std::vector<int32_t>(5, 4));
  EXPECT_EQ(counts[1].second, -3);
  EXPECT_EQ(previous, 4);
}

TEST(PassengerColourRuns, TheSameSeedGivesTheSameRunsAndEveryRunIsOneColour) {
  // Generator, counts and previous colour are made anew in each call, so two calls with one seed
  // can differ only if the drawing depends on something else.
  auto draw = [](uint32_t seed) {
    engine::Rng rng(seed);
    ColourCounts counts = {{0, 8}, {1, 6}, {2, 4}};
    int32_t previous = 0;
    std::vector<std::vector<int32_t>> runs;
    while (true) {
      std::vector<int32_t> run;
      DrawColourRun(RunLengths(Rule(true, true), 4), counts, previous, run, rng);
      // An empty run is the sign that no colour has seats left, and it is the loop's only way out.
      if (run.empty()) break;
      runs.push_back(run);
    }
    return runs;
  };
  const auto runs = draw(77);
  EXPECT_EQ(runs, draw(77));
  ASSERT_FALSE(runs.empty());
  EXPECT_NE(runs.front().front(), 0) << "the first run never takes the previous colour";
  for (const auto& run : runs)
    for (int32_t c : run) EXPECT_EQ(c, run.front());
}

// Shorter numbers are padded with zeros to three digits. The limit lies between 999, which is
// shown, and 1000, which is not.
TEST(PassengerSign, ThreeDigitsBelowAThousand) {
  EXPECT_EQ(FormatPassengerCount(7), "007");
  EXPECT_EQ(FormatPassengerCount(0), "000");
  EXPECT_EQ(FormatPassengerCount(42), "042");
  EXPECT_EQ(FormatPassengerCount(123), "123");
  EXPECT_TRUE(IsShownPassengerAmount(999));
  EXPECT_FALSE(IsShownPassengerAmount(1000));
}

// In the table the car is at x 1, left of the station centre at 3, so the two Right answers can
// come only from the direction. Direction 0 falls back on the side: Left for x 1 at yaw 84, Right
// for x 5 in the last check.
TEST(BusCarDirection, YawBandsAndTheRoadEndTheyPick) {
  struct Case {
    float yaw;
    int32_t direction;
    RoadEnd end;
  };
  for (const Case& c : std::vector<Case>{{92, 3, RoadEnd::Right}, {180, 1, RoadEnd::Right}, {268, 2, RoadEnd::Left},
                                         {84, 0, RoadEnd::Left}, {275, 2, RoadEnd::Left}}) {
    EXPECT_EQ(DirectionOnScreen(c.yaw), c.direction) << c.yaw;
    EXPECT_EQ(RoadEndFor(DirectionOnScreen(c.yaw), 1.0f, 3.0f), c.end) << c.yaw;
  }
  // Heading up with no road end of its own: the side of the station centre the car is on.
  EXPECT_EQ(RoadEndFor(0, 5.0f, 3.0f), RoadEnd::Right);
}

}  // namespace busouttest
