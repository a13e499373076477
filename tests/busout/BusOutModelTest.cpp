// The bus-out model: a level played by the game's rules from settled board to settled board, and
// the search that proves a level winnable under every variant it can meet.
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

}  // namespace busoutmodeltest
