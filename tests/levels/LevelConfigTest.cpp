/*
 * Exercises the road-grid level model, from single cars up to a stored set of levels. Cars turn a
 * position, size and heading into covered cells, and the editing calls of a level rely on occupied
 * cells to refuse overlaps. Blocks and the road list are tied together: placing a block takes its
 * road cell away, and removing it brings the cell back. Traffic lights are built by several calls
 * in order, because the level remembers the selected light until it is cancelled. Level sets are
 * then looked up by plain or wrapped index and sent through JSON and back.
 */
#include <gtest/gtest.h>

#include "levels/LevelConfig.h"

using Quazzle::CarConfig;
using Quazzle::Cell;
using Quazzle::LevelConfig;
using Quazzle::LevelEscapeDatabase;
using D = Quazzle::LevelConfig::CarRequireDirection;

namespace {

TEST(CarConfig, CellsHeadingsAndTurns) {
  // GridPos is the rear cell and the body extends towards the heading: 90 runs along +x, so size 3
  // from (4, 4) ends at (6, 4). The rotation index counts quarter turns, 90 giving 1.
  CarConfig car;
  car.GridPos = {4, 4};
  car.Size = 3;
  car.Rotation = 90;
  EXPECT_EQ(car.GetListPoints(), (std::vector<Cell>{{4, 4}, {5, 4}, {6, 4}}));
  EXPECT_EQ(car.GetRotationIndex(), 1);
  car.Rotation = 45;  // an odd heading covers its rear cell Size times
  EXPECT_EQ(car.GetListPoints(), (std::vector<Cell>(3, Cell{4, 4})));
  EXPECT_EQ(car.GetRotationIndex(), 0);

  car.Direction = static_cast<int32_t>(D::Straight);
  EXPECT_TRUE(car.GetListRequire().empty());
  // A U-turn is listed as the same turn twice, 1 for left and 2 for right. An unhandled number
  // such as 9 reads like a straight route, with no turns.
  car.Direction = static_cast<int32_t>(D::ULeft);
  EXPECT_EQ(car.GetListRequire(), (std::vector<int32_t>{1, 1}));
  car.Direction = static_cast<int32_t>(D::URight);
  EXPECT_EQ(car.GetListRequire(), (std::vector<int32_t>{2, 2}));
  car.Direction = 9;
  EXPECT_TRUE(car.GetListRequire().empty());

  // Index 0 faces -y, 1 faces +x and 2 faces +y. Left and Right give the step after a quarter turn
  // from there, so a car facing +x leaves by (0, -1) or (0, 1).
  struct Case {
    D route;
    int32_t index;
    Cell step;
  } cases[] = {{D::Straight, 0, {0, -1}}, {D::Straight, 2, {0, 1}}, {D::Straight, 7, {-1, 0}},
               {D::Left, 0, {-1, 0}},     {D::Left, 1, {0, -1}},    {D::Right, 1, {0, 1}},
               {D::Right, 3, {0, -1}},    {D::ULeft, 2, {-1, 0}}};
  for (const Case& c : cases)
    EXPECT_EQ(CarConfig::GetRequireOffset(static_cast<int32_t>(c.route), c.index), c.step)
        << static_cast<int>(c.route) << " " << c.index;

  // The default size of 2 ends this car at (4, 4), the one cell it shares with the first car.
  CarConfig other;
  other.GridPos = {4, 5};
  other.Rotation = 0;  // covers (4,5) and (4,4)
  car.Rotation = 90;
  EXPECT_TRUE(car.IsIntersect(other));
  EXPECT_TRUE(other.IsInGrid(4, 4));
  EXPECT_FALSE(other.IsInGrid(4, 3));
}

TEST(LevelConfig, RoadListIsFoundRowsFirstAroundTheBlocks) {
  LevelConfig level;
  // Cells are listed with x running fastest, so on a board 3 wide, index 3 is the first cell of
  // the second row.
  level.SetSize(3, 2);
  EXPECT_EQ(level.GetListRoad().size(), 6u);
  EXPECT_EQ(level.GetListRoad()[1].GridPos, Cell(1, 0));
  EXPECT_EQ(level.GetListRoad()[3].GridPos, Cell(0, 1));
  level.AddTile(1, 1, Quazzle::Tile::Type::Block);
  EXPECT_EQ(level.ListRoad().size(), 5u);
  EXPECT_EQ(level.GetRoad(1, 1), nullptr);
  level.RemoveBlock(1, 1);
  EXPECT_NE(level.GetRoad(1, 1), nullptr);  // back, at the end of the list
  // After a block has been removed, the list is no longer in row order: (1, 1) now follows (2, 1).
  // A cell's index therefore can't be worked out from its position, and GetRoad is the way to find
  // it.
  EXPECT_EQ(level.ListRoad().back().GridPos, Cell(1, 1));
}

TEST(LevelConfig, AuthoringRefusesOverlaps) {
  LevelConfig level;
  level.SetSize(5, 5);
  level.AddTile(0, 0, Quazzle::Tile::Type::Block);
  EXPECT_TRUE(level.AddCar(2, 3, 0, 0, 2));   // covers (2,3), (2,2)
  EXPECT_FALSE(level.AddCar(1, 2, 90, 0, 2));  // would cover (2,2)
  EXPECT_FALSE(level.AddCar(0, 1, 0, 0, 2));   // would cover the tile at (0,0)
  level.AddTile(2, 2, Quazzle::Tile::Type::Block);  // under a car: refused
  EXPECT_EQ(level.GetTile(2, 2), nullptr);
  // The first boulder lands on the car's rear cell and the third repeats the second, so one
  // remains.
  level.AddBoulder(2, 3);
  level.AddBoulder(3, 3);
  level.AddBoulder(3, 3);
  EXPECT_EQ(level.ListBoulder().size(), 1u);
  level.AddRoadDirection(4, 4, 270);
  EXPECT_EQ(level.GetRoad(4, 4)->RoadDirectionType, Quazzle::RoadTileConfigData::eRoadDirectionType::Horizontal);
  // A car is found by any cell it covers: (2, 2) is its front, while its own GridPos is (2, 3).
  EXPECT_EQ(level.GetCarAndRemove(2, 2)->GridPos, Cell(2, 3));
  EXPECT_TRUE(level.ListCars().empty());
}

TEST(LevelConfig, TrafficLightGrowsItsRedCellsOutward) {
  LevelConfig level;
  level.SetSize(5, 5);
  level.AddTile(2, 0, Quazzle::Tile::Type::Block);
  // This call selects the light that the following calls extend. (2, 2) is refused at first and
  // accepted once (2, 1) is red, so red cells must be added outward from the light.
  level.AddTrafficLight(2, 0);  // a light starts on a tile
  level.AddTrafficLight(2, 2);  // not next to the light or a red cell yet
  level.AddTrafficLight(2, 1);
  level.AddTrafficLight(2, 2);
  level.AddTrafficLight(3, 3);  // not in line with the light
  const auto* light = level.GetTrafficLightConfig(2, 0);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->ListRedLightDown, (std::vector<Cell>{{2, 1}, {2, 2}}));
  EXPECT_EQ(light->GetRedLightLength(Quazzle::TrafficLightConfig::Down), 2);
  // An unknown direction counts as having no red cells.
  EXPECT_EQ(light->GetRedLightLength(9), 0);
  EXPECT_TRUE(level.IsRedLightPos({2, 2}));
  level.CancelActionTrafficLight();
  level.AddTrafficLight(4, 4);  // road cell with nothing selected: nothing
  EXPECT_EQ(level.ListTrafficLightConfig().size(), 1u);
}

TEST(HumanConfig, StraightWalks) {
  Quazzle::HumanConfig human;
  // Both ends are included, and within one column the walk can run towards smaller y.
  human.SetListMove({1, 4}, {1, 1});
  EXPECT_EQ(human.ListPosMove, (std::vector<Cell>{{1, 4}, {1, 3}, {1, 2}, {1, 1}}));
  human.ListPosMove.clear();
  human.SetListMove({3, 2}, {5, 7});  // not in one column: along the start's row
  // The walk covers x 3 and 4 in row 2, then ends with the target exactly as given, so the last
  // two points need not be neighbours.
  EXPECT_EQ(human.ListPosMove, (std::vector<Cell>{{3, 2}, {4, 2}, {5, 7}}));
  EXPECT_TRUE(human.CheckIsOnPosMove(2));
}

TEST(LevelEscapeDatabase, LevelsByIndexAndWrapped) {
  LevelEscapeDatabase absent;
  EXPECT_EQ(absent.GetLength(), 0);
  EXPECT_EQ(absent.GetLevel(0), nullptr);
  EXPECT_EQ(absent.GetLevelWithLoop(3), nullptr);

  LevelEscapeDatabase set;
  set.levelData.emplace(5);
  for (int i = 0; i < 5; ++i) (*set.levelData)[i]._width = i;
  // C++ remainders keep the sign of the index, so wrapping has to add the length back: -7 % 5 is
  // -2, which becomes 3. INT32_MIN % 5 is -3, giving 2; it is included because negating that value
  // would overflow.
  struct Case {
    int32_t index;
    int32_t plain;  // -1: null
    int32_t looped;
  } cases[] = {{0, 0, 0}, {4, 4, 4}, {5, -1, 0}, {7, -1, 2}, {-1, -1, 4}, {-5, -1, 0}, {-7, -1, 3},
               {INT32_MIN, -1, 2}};
  for (const Case& c : cases) {
    const LevelConfig* plain = set.GetLevel(c.index);
    if (c.plain < 0) {
      EXPECT_EQ(plain, nullptr) << c.index;
    } else {
      EXPECT_EQ(plain->_width, c.plain) << c.index;
    }
    ASSERT_NE(set.GetLevelWithLoop(c.index), nullptr) << c.index;
    EXPECT_EQ(set.GetLevelWithLoop(c.index)->_width, c.looped) << c.index;
  }
}

TEST(LevelEscapeDatabase, JsonKeepsDefaultsForAbsentFields) {
  std::string error;
  // GridPos has only x, so defaults must also fill in gaps inside nested objects: y stays 0.
  auto set = Quazzle::ParseLevelEscapeDatabase(
      R"({"levelData": [{"_width": 4, "_height": 3, "_listCars": [{"GridPos": {"x": 1}, "Rotation": 90}]}]})", error);
  ASSERT_TRUE(set) << error;
  const LevelConfig& level = *set->GetLevel(0);
  EXPECT_EQ(level.maxNumberOfColors, 4);
  ASSERT_EQ(level._listCars.size(), 1u);
  EXPECT_EQ(level._listCars[0].Size, 2);
  EXPECT_EQ(level._listCars[0].GridPos, Cell(1, 0));
  EXPECT_FALSE(level._humanSelectedConfig);

  // What is written reads back the same.
  const nlohmann::json written = *set;
  auto again = Quazzle::ParseLevelEscapeDatabase(written.dump(), error);
  ASSERT_TRUE(again);
  EXPECT_EQ(nlohmann::json(*again), written);
  // A set without a level list is written without the key, so it does not turn into an empty list
  // on the way through JSON.
  EXPECT_FALSE(nlohmann::json(LevelEscapeDatabase{}).contains("levelData"));

  // One unusable level, such as a null entry, fails the whole set; no partial set is returned.
  for (const char* bad : {"", "[1]", "{\"levelData\": 3}", "{\"levelData\": [{\"_width\": \"wide\"}]}",
                          "{\"levelData\": [null]}"}) {
    EXPECT_FALSE(Quazzle::ParseLevelEscapeDatabase(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
