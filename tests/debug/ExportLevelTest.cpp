// The classic level table: the header exactly, a row per classic level with a boss row after each
// level whose next number is a boss level, the bollard and fence rules, boss timers of ten seconds
// a car, the colours counted after colouring, no line end after the last row; the work split over
// steps; the file in the data folder.
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include <fstream>

#include "debug/LevelExport.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;

Dravolin::Level MakeLevel(int cars, int humans, std::vector<std::string> obstacles, int moves) {
  Dravolin::Level level;
  level.moves = moves;
  level.movableObjects.emplace();
  for (int i = 0; i < cars; ++i) {
    Dravolin::MovableObjectData car;
    car.position = {i, 0};
    level.movableObjects->push_back(car);
  }
  level.humans.emplace(static_cast<size_t>(humans));
  level.obstacles.emplace();
  for (const std::string& name : obstacles) {
    Dravolin::ObstacleData o;
    o.element._nameType = name;
    level.obstacles->push_back(o);
  }
  return level;
}

/// Three classic levels (the second followed by a boss level) and one boss level; cars coloured in
/// turn Pink, Red, Orange, and a car the colouring leaves out (-1) is counted in no colour.
LevelTableSources Fixture() {
  auto classic = std::make_shared<std::vector<Dravolin::Level>>(std::vector<Dravolin::Level>{
      MakeLevel(2, 0, {}, 0), MakeLevel(4, 1, {"Bollard", "ConcreteFrence", "Hydrant", "ConcreteFence"}, 12),
      MakeLevel(5, 2, {"Bollard", "Bollard", "TrashBin"}, 0)});
  auto boss = std::make_shared<Dravolin::Level>(MakeLevel(3, 1, {"ConcreteFrence", "MailBox"}, 20));
  LevelTableSources s;
  s.classic = [classic](int32_t i) -> std::shared_ptr<const Dravolin::Level> {
    return i < static_cast<int32_t>(classic->size()) ? std::shared_ptr<const Dravolin::Level>(classic, &(*classic)[i]) : nullptr;
  };
  s.isFindCar = [](int32_t) { return false; };
  s.isBoss = [](int32_t number) { return number == 2; };
  s.boss = [boss](int32_t) { return boss; };
  s.colour = [](Dravolin::Level& level) {
    int32_t next = 0;
    for (auto& car : *level.movableObjects) car.ColorIndex = next < 4 ? next++ % 3 : -1;
  };
  return s;
}

class ExportLevelTest : public testsupport::EngineTest {};

TEST_F(ExportLevelTest, TheFixtureGivesItsRowsInOrder) {
  LevelTableExport table(0, 3, Fixture());
  EXPECT_TRUE(table.Step(1e9));
  const std::string expected =
      std::string(LevelTableExport::kHeader) + "\n" +
      "Classic-0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0\n"
      "Classic-1,4,1,1,2,12,0,0,0,0,0,0,0,0,0,0,2,1,1,0,0,0,0,0,0,0\n"
      "Boss-0,3,1,0,1,20,30,0,0,0,0,0,0,0,0,0,1,1,1,0,0,0,0,0,0,0\n"
      "Classic-2,5,2,2,3,0,0,0,0,0,0,0,0,0,0,0,2,1,1,0,0,0,0,0,0,0\n"
      "Classic-3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  EXPECT_EQ(table.Text(), expected);
  EXPECT_EQ(table.Rows(), 5);
  EXPECT_EQ(std::string(LevelTableExport::kHeader).find(",Num Granny, Num Bollard,"), 12u);
}

TEST_F(ExportLevelTest, TheWorkSpreadsOverStepsAndReachesTheDataFolder) {
  LevelTableExport table(0, 2, Fixture());
  int steps = 1;
  while (!table.Step(0)) ++steps;  // a spent budget still writes one classic level
  EXPECT_EQ(steps, 3);
  std::string error;
  const std::optional<std::string> path = LevelTableExport::WriteToDataFolder(table.Text(), error);
  ASSERT_TRUE(path) << error;
  EXPECT_EQ(*path, DataDir() + "/_Game/LevelData.csv");
  std::ifstream in(*path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, table.Text());
  EXPECT_NE(text.back(), '\n');
}

}  // namespace
#endif
