/*
 * Checks the rules for car-puzzle levels and the level sets stored under the asset root. Small
 * levels drawn as text go through Drawn into a LevelConfig, which is then validated, solved or
 * tapped through in a given order. The stored sets are loaded through Shipped and must be
 * winnable, agree with the tutorial steps, grow harder and survive a round trip through the
 * drawing format. kGood is the shared base: several tests use its cars by list index, a to d being
 * 0 to 3, so redrawing it changes their expected numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/Paths.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDrawing.h"
#include "Drawn.h"

using leveltest::Drawn;
using Quazzle::LevelConfig;

namespace {

// A chain of two cars, a turning car that needs the bulldozer to carry the boulder off its
// route, a pedestrian crossing and a light.
const char* kGood = R"(
level 6 7
#|##|# ...!..
-.--.- ..dd.*
#|##|# .a....
#|##|# .a..c.
#|##|# .b..c.
#|##|# .b....
#|##|# ......
car a up straight
car b up straight
car c up right
car d right straight bulldozer
walk 3,2 4,2 5,2
light 3,0 4,0
)";

// nullopt means no problem was found. The table of broken levels below relies on this result,
// since an edit proves its own check only if the unedited level passes.
TEST(ValidateLevelConfig, AGoodLevelPasses) {
  const LevelConfig level = Drawn(kGood);
  EXPECT_EQ(Quazzle::ValidateLevelConfig(level), std::nullopt);
}

TEST(ValidateLevelConfig, NamesTheFirstProblem) {
  using Edit = std::function<void(LevelConfig&)>;
  // Each entry pairs one edit with a piece of the expected reason. y grows downward from the top
  // row, and a car's cells run from GridPos towards its heading: car a faces up, so moving it to
  // (1,0) also puts it on (1,-1), outside the grid. Some edits break several rules: width 0 leaves
  // no room for the cars either, yet the size must be reported.
  const std::pair<Edit, const char*> cases[] = {
      {[](LevelConfig& l) { l._width = 0; }, "size 0x7"},
      {[](LevelConfig& l) { l._height = 41; }, "size 6x41"},
      {[](LevelConfig& l) { l.maxNumberOfColors = 0; }, "maxNumberOfColors 0"},
      {[](LevelConfig& l) { l._listCars.clear(); }, "no cars"},
      {[](LevelConfig& l) { l._listCars[0].GridPos = {1, 0}; }, "car 0 cell (1,-1) outside the grid"},
      {[](LevelConfig& l) { l._listCars[1].Rotation = 45; }, "car 1 heading 45"},
      {[](LevelConfig& l) { l._listCars[1].Rotation = 360; }, "car 1 heading 360"},
      {[](LevelConfig& l) { l._listCars[2].Direction = 5; }, "car 2 turn route 5"},
      {[](LevelConfig& l) { l._listCars[2].Size = 4; }, "car 2 size 4"},
      {[](LevelConfig& l) { l._listCars[3].CarType = 2; }, "car 3 type 2"},
      {[](LevelConfig& l) { l._listCars[0].GridPos = {0, 3}; }, "car 0 cell (0,3) lies on a block"},
      {[](LevelConfig& l) { l._listCars[1].GridPos = {1, 3}; }, "car 1 cell (1,3) overlaps another car"},
      {[](LevelConfig& l) { l._listTiles[0].GridPos = {6, 0}; }, "tile 0 (6,0) outside the grid"},
      {[](LevelConfig& l) { l._listRoad[0].GridPos = {0, 0}; }, "lies on a block"},
      {[](LevelConfig& l) { l._listBoulder[0].GridPos = {-1, 1}; }, "boulder 0 (-1,1) outside the grid"},
      {[](LevelConfig& l) { l._listBoulder[0].GridPos = {4, 3}; }, "car 2 cell (4,3) lies on a boulder"},
      {[](LevelConfig& l) { l._listHumanConfig[0].ListPosMove.resize(1); }, "pedestrian 0 walks fewer than 2"},
      {[](LevelConfig& l) { l._listHumanConfig[0].ListPosMove[2] = {2, 7}; }, "walk cell (2,7) outside"},
      {[](LevelConfig& l) { l._listTrafficLight[0].GridPos = {4, 1}; }, "does not stand on a block"},
      {[](LevelConfig& l) { l._listTrafficLight[0].ListRedLightUp = {{4, 0}}; }, "red cell (4,0) is not in line"},
      {[](LevelConfig& l) { l._listTrafficLight[0].ListRedLightRight = {{4, 0}, {5, 0}}; }, "red cell (5,0) lies on a block"},
      {[](LevelConfig& l) { l._listTrafficLight[0].ListRedLightDown = {{4, 0}}; }, "(4,0) is not in line on its side"},
      {[](LevelConfig& l) { l._listTrafficLight[0].ListRedLightLeft = {{1, 1}}; }, "red cell (1,1) is not in line"},
      {[](LevelConfig& l) { l.CurCarType = 3; }, "CurCarType 3"},
  };
  for (const auto& [edit, expected] : cases) {
    // Drawn afresh for each case, so one edit cannot carry over into the next.
    LevelConfig level = Drawn(kGood);
    edit(level);
    const auto reason = Quazzle::ValidateLevelConfig(level);
    // Fatal on purpose, because the next line dereferences the reason.
    ASSERT_TRUE(reason) << expected;
    EXPECT_NE(reason->find(expected), std::string::npos) << *reason << " / " << expected;
  }
}

TEST(SolveLevel, RemovesFreeCarsRoundByRound) {
  const auto solved = Quazzle::SolveLevel(Drawn(kGood));
  EXPECT_TRUE(solved.Winnable);
  EXPECT_EQ(solved.Moves, 4);
  // a and the bulldozer first; then b, and c once the boulder is gone.
  EXPECT_EQ(solved.Order, (std::vector<int32_t>{0, 3, 1, 2}));
  // A round takes the cars that are free when it starts. Car b comes before d in the list but
  // still waits for round two, because a was in its way at the start of round one; that gives 0,
  // 3, then 1, 2.
  EXPECT_EQ(solved.Rounds, 2);
}

TEST(SolveLevel, FindsLevelsThatCannotBeWon) {
  const char* cases[] = {
      // A car that drives into a wall never leaves.
      R"(
level 3 4
#|# ...
###  ...
#|# .a.
#|# .a.
car a up straight
)",
      // Two cars waiting for each other.
      R"(
level 4 1
---- aabb
car a right straight
car b left straight
)",
      // A boulder with no bulldozer to carry it.
      R"(
level 3 4
#|# .*.
#|# ...
#|# .a.
#|# .a.
car a up straight
)",
  };
  for (const char* text : cases) {
    const LevelConfig level = Drawn(text);
    const auto solved = Quazzle::SolveLevel(level);
    EXPECT_FALSE(solved.Winnable) << text;
    // In these drawings no car is free at the start, so not even a first move is counted.
    EXPECT_EQ(solved.Moves, 0);
  }
}

TEST(CheckTapOrder, EveryTapOfTheOrderMustLeave) {
  const LevelConfig level = Drawn(kGood);
  // Differs from the solver's order but is just as good: b may follow a directly, while c must
  // come after d, which takes the boulder away.
  EXPECT_EQ(Quazzle::CheckTapOrder(level, std::vector<int32_t>{0, 1, 3, 2}), std::nullopt);
  // Car b is tapped while a still blocks it; the next order names car 9, which a level of four
  // cars does not have.
  EXPECT_NE(Quazzle::CheckTapOrder(level, std::vector<int32_t>{1, 0}), std::nullopt);
  EXPECT_NE(Quazzle::CheckTapOrder(level, std::vector<int32_t>{0, 9}), std::nullopt);
  EXPECT_EQ(Quazzle::TutorialTapOrder(0).size(), 3u);
  EXPECT_EQ(Quazzle::TutorialTapOrder(1).size(), 4u);
  EXPECT_TRUE(Quazzle::TutorialTapOrder(2).empty());
}

// Gives an empty set when loading fails, so callers have something to loop over. The failure is
// recorded by EXPECT, as ASSERT cannot be used in a function that returns a value.
Quazzle::LevelEscapeDatabase Shipped(const std::string& stem) {
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/" + stem + ".json", error);
  EXPECT_TRUE(set) << stem << ": " << error;
  return set ? *set : Quazzle::LevelEscapeDatabase{};
}

TEST(LoadLevelEscapeDatabase, RefusesASetWithOneBadLevel) {
  const std::string path = testing::TempDir() + "/one-bad-level.json";
  LevelConfig bad = Drawn(kGood);
  bad._listCars[2].Rotation = 30;
  Quazzle::LevelEscapeDatabase set;
  set.levelData = {Drawn(kGood), bad};
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << nlohmann::json(set).dump();
  std::string error;
  EXPECT_FALSE(Quazzle::LoadLevelEscapeDatabase(path, error));
  // Levels are counted from 0, so the second one is level 1. Its error costs the whole set,
  // including the good level.
  EXPECT_EQ(error, "level 1: car 2 heading 30 is not 0, 90, 180 or 270");
  EXPECT_FALSE(Quazzle::LoadLevelEscapeDatabase(path + ".missing", error));
}

TEST(ShippedLevels, EverySetIsValidAndWinnable) {
  // The numbers are the fewest levels each set may hold, so a set can grow without a change here.
  const std::pair<const char*, int32_t> sets[] = {{"tutorial", 2}, {"main", 100}, {"boss", 20}};
  for (const auto& [stem, least] : sets) {
    const auto set = Shipped(stem);
    EXPECT_GE(set.GetLength(), least) << stem;
    for (int32_t i = 0; i < set.GetLength(); ++i) {
      const auto solved = Quazzle::SolveLevel(*set.GetLevel(i));
      EXPECT_TRUE(solved.Winnable) << stem << " " << i;
    }
  }
}

TEST(ShippedLevels, TutorialsFollowTheirStepOrder) {
  const auto set = Shipped("tutorial");
  for (int32_t i = 0; i < set.GetLength(); ++i) {
    const auto order = Quazzle::TutorialTapOrder(i);
    // Ties each tutorial to its step list: adding a car to a level, or a level to the set, needs a
    // matching order in TutorialTapOrder.
    EXPECT_EQ(set.GetLevel(i)->_listCars.size(), order.size());
    EXPECT_EQ(Quazzle::CheckTapOrder(*set.GetLevel(i), order), std::nullopt) << i;
  }
}

TEST(ShippedLevels, MainSetGrowsHarderAndBringsInTheHazards) {
  const auto set = Shipped("main");
  // Fatal, since the sums below read levels 0 to 19 and n - 20 to n - 1; a shorter set could make
  // these groups overlap or run out of range.
  ASSERT_GE(set.GetLength(), 100);
  auto sumOf = [&](int32_t from, int32_t to, auto measure) {
    int32_t sum = 0;
    for (int32_t i = from; i < to; ++i) sum += measure(*set.GetLevel(i));
    return sum;
  };
  auto cars = [](const LevelConfig& l) { return static_cast<int32_t>(l._listCars.size()); };
  auto rounds = [](const LevelConfig& l) { return Quazzle::SolveLevel(l).Rounds; };
  const int32_t n = set.GetLength();
  // Both groups have twenty levels, so comparing sums compares averages: 80 cars in the first
  // group would require at least 161 in the last.
  EXPECT_GT(sumOf(n - 20, n, cars), 2 * sumOf(0, 20, cars));
  EXPECT_GT(sumOf(n - 20, n, rounds), 2 * sumOf(0, 20, rounds));
  auto has = [](const LevelConfig& l) {
    // The order must match the names w, l, b where the tuple is unpacked; all three are bool, so a
    // swap would still compile.
    return std::make_tuple(!l._listHumanConfig.empty(), !l._listTrafficLight.empty(), !l._listBoulder.empty());
  };
  int32_t walks = 0, lights = 0, boulders = 0;
  for (int32_t i = 0; i < n; ++i) {
    auto [w, l, b] = has(*set.GetLevel(i));
    // Adds 1 for a level with the hazard, however many it holds.
    walks += w;
    lights += l;
    boulders += b;
    if (i < 10) {
      EXPECT_FALSE(w || l || b) << "level " << i << " is early for hazards";
    }
  }
  EXPECT_GT(walks, 10);
  EXPECT_GT(lights, 10);
  EXPECT_GT(boulders, 5);
}

TEST(ShippedLevels, DrawingsReadBackToTheSameLevels) {
  for (const char* stem : {"tutorial", "main", "boss"}) {
    const auto set = Shipped(stem);
    std::string error;
    const auto drawn = Quazzle::DrawLevelSet(set, error);
    ASSERT_TRUE(drawn) << stem << ": " << error;
    const auto back = Quazzle::ParseLevelDrawing(*drawn, error);
    ASSERT_TRUE(back) << stem << ": " << error;
    // Fatal, so the loop does not ask the parsed set for levels it lacks.
    ASSERT_EQ(back->GetLength(), set.GetLength()) << stem;
    for (int32_t i = 0; i < set.GetLength(); ++i)
      EXPECT_TRUE(nlohmann::json(*back->GetLevel(i)) == nlohmann::json(*set.GetLevel(i))) << stem << " " << i;
  }
}

TEST(LevelDrawing, ReportsTheLineOfAMistake) {
  // A mistake within a line is reported at that line, but something found lacking once the level
  // is read, such as a car without its car line, is reported at the 'level' line.
  const std::pair<const char*, const char*> cases[] = {
      {"car a up straight\n", "line 1: expected a 'level' line first"},
      {"level 2 1\n.. a\n", "line 2: a row needs two words"},
      {"level 2 1\n.x aa\n", "line 2: unknown road character 'x'"},
      {"level 2 1\n.. aa\ncar a north straight\n", "line 3: unknown heading 'north'"},
      {"level 2 1\n.. aa\n", "line 1: car a has no car line"},
      {"level 3 1\n... a.a\ncar a right straight\n", "not a straight line"},
      {"level 2 2\n.. ..\n", "line 1: the level has fewer rows"},
      {"level 2 1\n.. ..\nlight 0,0\n", "line 3: light at 0,0 is not drawn with '!'"},
      {"level 2 1\n.. !.\n", "line 1: a '!' has no light line"},
      {"level 99 1\n", "line 1: expected 'level"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Quazzle::ParseLevelDrawing(text, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error << " / " << expected;
  }
}

}  // namespace
