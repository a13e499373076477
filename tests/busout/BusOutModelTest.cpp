// The bus-out model: a level played by the game's rules from settled board to settled board, and
// the search that proves a level winnable under every variant it can meet.
#include <gtest/gtest.h>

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
    "level 3 9 colors 7\n"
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
}  // namespace busoutmodeltest
