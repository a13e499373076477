// The bus-out model: the board's moves one at a time, as the game asks them while the board moves;
// a level played from settled board to settled board; and the search that proves a level
// winnable under every variant it can meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "busout/BusOutModel.h"
#include "levels/LevelDrawing.h"

namespace busoutmodeltest {

using namespace Vexlo;
using Outcome = BusOutModel::Outcome;
using TapResult = BusOutModel::TapResult;

Quazzle::LevelConfig Draw(const std::string& text) {
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(text, error);
  EXPECT_TRUE(set) << error;
  return set ? *set->GetLevel(0) : Quazzle::LevelConfig{};
}

const char* kScripted =
    "level 3 9 colors 4\n"
    "... a..\n... a..\n... b..\n... b..\n... c..\n... c..\n... dee\n... dff\n... dgg\n"
    "car a up straight\ncar b up straight\ncar c up straight\ncar d up straight\n"
    "car e left straight\ncar f left straight\ncar g left straight\n";

BusOutModel Start(const Quazzle::LevelConfig& level, const BusOutRules& rules) {
  return BusOutModel(level, std::make_shared<const BusOutRules>(rules));
}

TEST(BusOutModel, TheScriptedLevelPlaysCarByCarAndWins) {
  const Quazzle::LevelConfig level = Draw(kScripted);
  BusOutModel model = Start(level, ScriptedBusOutRules(level));
  EXPECT_EQ(model.Tap(1), TapResult::Refused);  // the script holds car 1 until car 0 has left
  for (int32_t car : {0, 1, 2, 3, 6, 4}) {
    EXPECT_EQ(model.Tap(car), TapResult::Parked) << car;
    EXPECT_EQ(model.GetOutcome(), Outcome::Playing) << car;
  }
  EXPECT_EQ(model.Tap(5), TapResult::Parked);
  EXPECT_EQ(model.GetOutcome(), Outcome::Won);
  EXPECT_EQ(model.PassengersLeft(), 0);
}

// Five lone cars of five colours and a queue that asks for a sixth first: with five slots full of
// cars nobody at the head wants, the station jams.
const char* kFiveWrong =
    "level 6 4 colors 6\n"
    "...... abcdef\n...... abcdef\n...... abcdef\n...... ......\n"
    "car a up straight\ncar b up straight\ncar c up straight\ncar d up straight\ncar e up straight\n"
    "car f up straight\n";

BusOutRules Hand(const Quazzle::LevelConfig& level, std::vector<int32_t> colours, std::vector<int32_t> passengers) {
  BusOutRules rules = PlainBusOutRules(level, 8, 0, false, -1);
  rules.colours = std::move(colours);
  rules.draw = PassengerDraw::Fixed(passengers);
  rules.passengers = std::move(passengers);
  return rules;
}

TEST(BusOutModel, FiveCarsNobodyAtTheHeadWantsJamTheStation) {
  const Quazzle::LevelConfig level = Draw(kFiveWrong);
  std::vector<int32_t> passengers;
  for (int32_t colour : {5, 0, 1, 2, 3, 4}) passengers.insert(passengers.end(), 4, colour);
  BusOutModel model = Start(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers));
  for (int32_t car = 0; car < 4; ++car) {
    model.Tap(car);
    EXPECT_EQ(model.GetOutcome(), Outcome::Playing) << "a free slot is left after car " << car;
  }
  model.Tap(4);
  EXPECT_EQ(model.GetOutcome(), Outcome::Jammed);
  EXPECT_EQ(model.Tap(5), TapResult::Refused);  // the level is decided

  // Tapping the head's colour first lets every car fill in turn.
  BusOutModel winner = Start(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers));
  for (int32_t car : {5, 0, 1, 2, 3, 4}) winner.Tap(car);
  EXPECT_EQ(winner.GetOutcome(), Outcome::Won);
  const BusOutProof proof = ProveBusOutLevel(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers));
  ASSERT_TRUE(proof.proven);
  EXPECT_EQ(proof.taps.front(), 5);
  EXPECT_TRUE(FindBusOutJam(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers)));
}

TEST(BusOutModel, ACopyPlaysOnFromTheSameBoard) {
  const Quazzle::LevelConfig level = Draw(kScripted);
  BusOutModel model = Start(level, ScriptedBusOutRules(level));
  model.Tap(0);
  model.Tap(1);
  BusOutModel copy = model;
  EXPECT_EQ(copy.Key(), model.Key());
  EXPECT_EQ(copy.Tap(1), TapResult::Refused);  // gone in the copy too
  EXPECT_EQ(copy.Tap(2), TapResult::Parked);   // its way is free: the copy's grid freed cars 0 and 1
  EXPECT_NE(copy.Key(), model.Key());
  EXPECT_EQ(model.PassengersLeft(), 34 - 8);
}

TEST(BusOutModel, TwoCarsWaitingForEachOtherAreNeverProven) {
  const Quazzle::LevelConfig level = Draw("level 4 1 colors 2\n.... aabb\ncar a right straight\ncar b left straight\n");
  for (const BusOutRules& rules : PlainBusOutVariants(level, 8)) {
    BusOutModel model = Start(level, rules);
    EXPECT_EQ(model.Tap(0), TapResult::Bumped);
    EXPECT_EQ(model.Tap(1), TapResult::Bumped);
    EXPECT_FALSE(ProveBusOutLevel(level, rules).proven) << rules.name;
  }
}

/// The colour of each passenger as the index of its colour's first car: labels differ by counter,
/// classes must not.
std::vector<int32_t> Classes(const BusOutRules& rules) {
  std::vector<int32_t> classes;
  for (int32_t colour : rules.passengers)
    classes.push_back(static_cast<int32_t>(std::find(rules.colours.begin(), rules.colours.end(), colour) - rules.colours.begin()));
  return classes;
}

TEST(BusOutModel, VariantsCoverEveryCounterAndEveryPassengerHasASeat) {
  const Quazzle::LevelConfig level = Draw(kFiveWrong);
  const std::vector<BusOutRules> variants = PlainBusOutVariants(level, 8);
  const int32_t colours = BusOutColourCount(level, 8);
  EXPECT_EQ(variants.size(), static_cast<size_t>(2 * (1 + colours)));
  for (const BusOutRules& rules : variants) {
    EXPECT_EQ(rules.passengers.size(), 24u) << rules.name;
    for (int32_t colour : rules.colours)
      EXPECT_EQ(std::count(rules.passengers.begin(), rules.passengers.end(), colour),
                4 * std::count(rules.colours.begin(), rules.colours.end(), colour))
          << rules.name;
  }
  // At any counter the cars fall into the same colour classes and the passengers come in the same
  // class order, so a proof at counter 0 holds at every counter.
  for (int32_t counter : {1, 7, 42})
    for (bool even : {false, true}) {
      const BusOutRules base = PlainBusOutRules(level, 8, 0, even, -1);
      const BusOutRules other = PlainBusOutRules(level, 8, counter, even, -1);
      EXPECT_EQ(Classes(other), Classes(base)) << counter;
    }
}

using Kind = BusOutStep::Kind;

/// The kinds of the steps, with the car, slot or passenger each names: a compact line to compare.
std::string Line(const BusOutSteps& steps) {
  std::string line;
  for (const BusOutStep& s : steps) {
    if (!line.empty()) line += ' ';
    switch (s.kind) {
      case Kind::NoSlot: line += "noslot" + std::to_string(s.car); break;
      case Kind::Refused: line += "refused" + std::to_string(s.car); break;
      case Kind::Bumped: line += "bump" + std::to_string(s.car); break;
      case Kind::Reserved: line += "reserve" + std::to_string(s.car) + "@" + std::to_string(s.slot); break;
      case Kind::Parked: line += "park" + std::to_string(s.car); break;
      case Kind::Matched: line += "match" + std::to_string(s.passenger) + ">" + std::to_string(s.car); break;
      case Kind::Entered: line += "enter" + std::to_string(s.passenger) + "c" + std::to_string(s.colour); break;
      case Kind::Leaving: line += "leave" + std::to_string(s.passenger) + ">" + std::to_string(s.car) + "#" + std::to_string(s.count); break;
      case Kind::Boarded: line += "seat" + std::to_string(s.car) + "." + std::to_string(s.count); break;
      case Kind::Full: line += "full" + std::to_string(s.car); break;
      case Kind::Departed: line += "depart" + std::to_string(s.car); break;
      case Kind::Recoloured: line += "recolour" + std::to_string(s.passenger) + "c" + std::to_string(s.colour); break;
      case Kind::Jammed: line += "jam"; break;
      case Kind::Won: line += "won"; break;
    }
  }
  return line;
}

/// One move of the board: a tap ('t'), an arrival ('a'), a matching step ('m'), a passenger
/// sitting down ('b') or a departure ('d'), on a car (-1 for the matching step).
struct Move {
  char op;
  int32_t car;
  const char* want;
};

BusOutSteps Play(BusOutModel& model, const Move& move) {
  BusOutSteps steps;
  switch (move.op) {
    case 't': model.TapCar(move.car, steps); break;
    case 'a': model.Arrive(move.car, steps); break;
    case 'm': model.MatchHead(steps); break;
    case 'b': model.Board(move.car, steps); break;
    case 'd': model.Depart(move.car, steps); break;
  }
  return steps;
}

// Six lone cars of colours 0-5 with four seats; the queue asks for 0, 0, 0, 0, 1, 1, 1, 1, then 5s.
TEST(BusOutModel, TapsWhileTheBoardMovesAreAnsweredStepByStep) {
  const Quazzle::LevelConfig level = Draw(kFiveWrong);
  std::vector<int32_t> passengers{0, 0, 0, 0, 1, 1, 1, 1};
  passengers.insert(passengers.end(), 16, 5);
  struct Case {
    const char* name;
    std::vector<Move> moves;
  };
  const std::vector<Case> cases = {
      {"a car driving in holds its slot and takes nobody yet",
       {{'t', 0, "reserve0@0"}, {'m', -1, ""}, {'t', 1, "reserve1@1"}, {'a', 1, "park1 match4>1 match5>1 match6>1 match7>1"},
        {'m', -1, ""}, {'a', 0, "park0 match0>0 match1>0 match2>0 match3>0"}, {'m', -1, "leave0>0#23 enter8c5"}}},
      {"the head walks, sits down, and the full car leaves its slot to the next tap",
       {{'t', 0, "reserve0@0"}, {'a', 0, "park0 match0>0 match1>0 match2>0 match3>0"}, {'b', 0, ""},
        {'m', -1, "leave0>0#23 enter8c5"}, {'m', -1, "leave1>0#22 enter9c5"}, {'b', 0, "seat0.0"},
        {'m', -1, "leave2>0#21 enter10c5"}, {'m', -1, "leave3>0#20 enter11c5"}, {'m', -1, ""}, {'b', 0, "seat0.1"},
        {'b', 0, "seat0.2"}, {'d', 0, ""}, {'b', 0, "seat0.3 full0"}, {'t', 1, "reserve1@1"}, {'d', 0, "depart0"},
        {'t', 2, "reserve2@0"}}},
      {"five cars driving in are no jam; parked, they are",
       {{'t', 1, "reserve1@0"}, {'t', 2, "reserve2@1"}, {'t', 3, "reserve3@2"}, {'t', 4, "reserve4@3"},
        {'t', 5, "reserve5@4"}, {'t', 0, "noslot0"}, {'m', -1, ""}, {'a', 2, "park2"}, {'a', 3, "park3"},
        {'a', 4, "park4"}, {'a', 5, "park5"}, {'m', -1, ""}, {'a', 1, "park1 match4>1 match5>1 match6>1 match7>1"},
        {'m', -1, "jam"}, {'t', 0, "refused0"}}},
      {"a car gone or tapped twice is refused",
       {{'t', 0, "reserve0@0"}, {'t', 0, "refused0"}, {'t', 9, "refused9"}, {'a', 0, "park0 match0>0 match1>0 match2>0 match3>0"},
        {'a', 0, ""}}},
  };
  for (const Case& c : cases) {
    BusOutModel model = Start(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers));
    for (size_t k = 0; k < c.moves.size(); ++k)
      EXPECT_EQ(Line(Play(model, c.moves[k])), c.moves[k].want) << c.name << ", move " << k;
  }
}

TEST(BusOutModel, ASettledTapIsItsMovesPlayedToTheEnd) {
  const Quazzle::LevelConfig level = Draw(kScripted);
  const BusOutRules rules = ScriptedBusOutRules(level);
  BusOutModel settled = Start(level, rules), stepped = Start(level, rules);
  for (int32_t car : {0, 1, 2, 3, 6, 4, 5}) {
    settled.Tap(car);
    BusOutSteps steps;
    stepped.TapCar(car, steps);
    stepped.Arrive(car, steps);
    // The heads leave one matching step at a time, and each sits down before the next leaves.
    for (;;) {
      const size_t before = steps.size();
      stepped.MatchHead(steps);
      if (steps.size() == before) break;
      for (const BusOutStep& s : std::vector<BusOutStep>(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end()))
        if (s.kind == Kind::Leaving) stepped.Board(s.car, steps);
    }
    for (const BusOutStep& s : BusOutSteps(steps))
      if (s.kind == Kind::Full) stepped.Depart(s.car, steps);
    EXPECT_EQ(stepped.Key(), settled.Key()) << car;
  }
  EXPECT_EQ(stepped.GetOutcome(), Outcome::Won);
}

TEST(BusOutModel, AReviveRecoloursTheWaitingToWhatTheParkedCarsLack) {
  const Quazzle::LevelConfig level = Draw(kFiveWrong);
  std::vector<int32_t> passengers(4, 5);
  passengers.insert(passengers.end(), {0, 0, 0, 0, 1, 1, 1, 1});
  BusOutModel model = Start(level, Hand(level, {0, 1, 2, 3, 4, 5}, passengers));
  model.Tap(0);  // parks colour 0; the head asks for 5: no car, no jam
  ASSERT_EQ(model.WaitingCount(), 8u);
  BusOutSteps steps;
  model.Revive(steps);
  // The 0s' reservations are dropped and the first four waiting take colour 0 and a seat in car 0.
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(model.WaitingColour(k), 0) << k;
    EXPECT_EQ(model.ReservedSlot(model.WaitingId(k)), model.SlotOf(0)) << k;
  }
  for (size_t k = 4; k < 8; ++k) EXPECT_GE(model.WaitingColour(k), 0) << "drawn afresh " << k;
  EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const BusOutStep& s) { return s.kind == Kind::Recoloured; }), 8);
  BusOutSteps next;
  model.MatchHead(next);
  EXPECT_EQ(Line(next).substr(0, 9), "leave0>0#") << "the head now has a car";

  // Two waiting for a car that lacks four: the other two come with the next passengers to enter.
  BusOutModel few = Start(level, Hand(level, {0, 1, 2, 3, 4, 5}, {5, 5}));
  few.Tap(0);
  steps.clear();
  few.Revive(steps);
  EXPECT_EQ(few.WaitingColour(0), 0);
  EXPECT_EQ(few.WaitingColour(1), 0);
  EXPECT_EQ(few.PendingColours(), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(few.GetOutcome(), Outcome::Playing);
}

}  // namespace busoutmodeltest
