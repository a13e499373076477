// The level generator: determinism and the golden board table, tuning choice, walls, the car
// trim, pedestrians, the escape board and its faults, colours, and the model of designed levels.
#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "PuzzleDrawn.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"

namespace {

using namespace Vexlo;
using puzzletest::Picture;

// Every entry takes one cell except TrashBin, whose 2 by 1 footprint makes turning visible.
std::shared_ptr<Dravolin::LevelDatabase> Catalogue() {
  auto db = std::make_shared<Dravolin::LevelDatabase>();
  const char* names[] = {"Hydrant", "Bollard", "ConcreteFrence", "MailBox", "TrafficCone", "TrashBin", "Human"};
  for (const char* name : names) {
    Dravolin::Obstacle o;
    o._nameType = name;
    o.fieldElement.size = std::string(name) == "TrashBin" ? Vector2Int(2, 1) : Vector2Int(1, 1);
    db->obstacles.push_back(o);
  }
  return db;
}

// Size ranges exclude their upper bound, so {12, 13} always gives 12 and a span of one pins the
// board size. Walls are switched off here, and a test that wants them sets QualityRange itself.
ClassicLevelRandomize ClassicEntry(Vector2Int width, Vector2Int height, int32_t maxCar) {
  ClassicLevelRandomize e;
  e.WidthRange = width;
  e.HeightRange = height;
  e.MaxCar = maxCar;
  e.CarSizes = {ECarSize::Short, ECarSize::Medium, ECarSize::Long};
  e.WallRandomize.QualityRange = {0, 0};
  return e;
}

// The entries are copied in, so changing an entry afterwards has no effect on tuning already built
// from it. Classic and boss share one entry.
std::shared_ptr<PRandomizeConfigurations> Tuning(ClassicLevelRandomize classic, EscapseLevelRandomize escape = {}) {
  auto t = std::make_shared<PRandomizeConfigurations>();
  t->classicDesign.DefaultClassicRandomize = classic;
  t->bossDesign.DefaultBossRandomize = classic;
  t->escapeDesign.DefaultEscapseRandomize = escape;
  return t;
}

// The golden files store exactly this text, so any change to the format makes every stored line
// mismatch. The hash is padded to 16 hex digits.
std::string Line(const PGameLogic& g, int32_t index) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%d %dx%d cars %zu obstacles %zu hash %016" PRIx64, index, g.Map().Width(),
                g.Map().Height(), g.GetCars().size(), g.GetObstacles().size(), g.Hash());
  return buf;
}

TEST(LevelGenerator, SameIndexAndModeGiveTheSameBoardIdsAndColours) {
  PGameLogic logic(Catalogue(), Tuning(ClassicEntry({9, 11}, {11, 13}, 10)));
  engine::Rng a(1), b(999);
  // The passed generator does not decide the board: index and mode do. Building 42, then 43, then
  // 42 again on one object also shows that ids start over and that nothing from an earlier board
  // leaks into the next.
  logic.InitGame(PMap(), 42, EGameMode::Classic, {}, 8, a);
  const uint64_t first = logic.Hash();
  const int32_t firstId = logic.GetCars().front()->Id;
  const auto picture = Picture(logic.Map());
  logic.InitGame(PMap(), 43, EGameMode::Classic, {}, 8, a);
  EXPECT_NE(logic.Hash(), first);
  logic.InitGame(PMap(), 42, EGameMode::Classic, {}, 8, b);  // another generator state, same seed
  EXPECT_EQ(logic.Hash(), first);
  EXPECT_EQ(logic.GetCars().front()->Id, firstId);
  EXPECT_EQ(Picture(logic.Map()), picture);
  // Custom mode generates no cars, and the cars of the previous board must be gone as well.
  logic.InitGame(PMap(), 42, EGameMode::Custom, {}, 8, b);
  EXPECT_TRUE(logic.GetCars().empty());
}

// Each golden file holds one line per index, in order from 1. The first mismatch ends the test,
// since later lines would add little. A deliberate change to the generator or to the shipped
// tuning that alters any of these boards requires new golden files.
TEST(LevelGenerator, ShippedTuningMatchesTheGoldenTable) {
  auto content = LoadSwipeGeneratorContent(GameControllerSettings::Load());
  ASSERT_TRUE(content);
  PGameLogic logic(content->catalogue, content->tuning);
  const std::pair<const char*, EGameMode> builds[] = {
      {"classic", EGameMode::Classic}, {"boss", EGameMode::Boss}, {"escape", EGameMode::Escapse}};
  for (const auto& [name, mode] : builds) {
    std::ifstream golden(std::string(VEXLO_ASSET_ROOT) + "/../tests/levels/golden/" + name + ".txt");
    ASSERT_TRUE(golden) << name;
    std::string expected;
    for (int32_t index = 1; index <= 200; ++index) {
      ASSERT_TRUE(std::getline(golden, expected)) << name << " " << index;
      logic.InitGame(PMap(), index, mode, {}, content->ColorCount(mode), engine::Random::Global());
      ASSERT_EQ(Line(logic, index), expected) << name;
    }
  }
}

TEST(LevelGenerator, TuningEntryByRangeWithDefaultAndRemoteRecords) {
  LevelClassicDesign design;
  design.DefaultClassicRandomize = ClassicEntry({6, 7}, {6, 7}, 0);
  ClassicLevelRandomize ranged = ClassicEntry({9, 10}, {9, 10}, 0);
  // Level ranges include both ends as far as the upper one goes: 20 still matches and 21 falls
  // back to the default. This differs from the size ranges, where the upper bound is excluded.
  ranged.LevelRange = {10, 20};
  design.ClassicLevelRandomizes = ClassicLevelRandomList{ranged};
  EXPECT_EQ(FindClassicEntry(design.ClassicLevelRandomizes, design.DefaultClassicRandomize, 20).WidthRange.x, 9);
  EXPECT_EQ(FindClassicEntry(design.ClassicLevelRandomizes, design.DefaultClassicRandomize, 21).WidthRange.x, 6);
  EXPECT_EQ(FindClassicEntry(std::nullopt, design.DefaultClassicRandomize, 15).WidthRange.x, 6);

  PGameLogic logic(Catalogue(), Tuning(ClassicEntry({12, 13}, {12, 13}, 0)));
  engine::Rng rng(0);
  logic.InitGame(PMap(), 15, EGameMode::Classic, {}, 8, rng);
  EXPECT_EQ(logic.Map().Width(), 12);  // no remote record: the built-in tuning
  // The remote designs are passed as pointers, so the design must stay alive during the call.
  // Index 15 lies within 10 to 20, so the remote entry gives width 9 where the built-in tuning
  // gave 12.
  GeneratorDesigns remote;
  remote.classic = &design;
  logic.InitGame(PMap(), 15, EGameMode::Classic, remote, 8, rng);
  EXPECT_EQ(logic.Map().Width(), 9);
}

TEST(LevelGenerator, WallPercentagesPerEdge) {
  ClassicLevelRandomize e = ClassicEntry({10, 11}, {13, 14}, 0);
  PGameLogic none(Catalogue(), Tuning(e));
  engine::Rng rng(0);
  none.InitGame(PMap(), 3, EGameMode::Classic, {}, 8, rng);
  EXPECT_TRUE(none.GetObstacles().empty());

  // Equal bounds mean a fixed 30 percent here, not an empty range as they would for sizes.
  e.WallRandomize.QualityRange = {30, 30};
  PGameLogic walls(Catalogue(), Tuning(e));
  walls.InitGame(PMap(), 3, EGameMode::Classic, {}, 8, rng);
  int32_t vertical = 0, horizontal = 0;
  // The axis tells the edges apart: vertical pieces stand on the sides, whose length is the height
  // of 13, and horizontal ones on the top and bottom, 10 long. Each edge is rounded down by itself
  // before the two are added.
  for (const PObstacle& o : walls.GetObstacles()) {
    EXPECT_EQ(o.ObsType, EObjectId::ConcreteFrence);
    (o.Axis == EAxis::Vertical ? vertical : horizontal) += 1;
  }
  EXPECT_EQ(vertical, 6);    // 0.3 x 13 = 3.9: 3 on each side edge
  EXPECT_EQ(horizontal, 6);  // 0.3 x 10: 3 on the top and 3 on the bottom
}

TEST(LevelGenerator, TrimKeepsMaxCarAndLeavesNoCellsOfRemovedCars) {
  ClassicLevelRandomize e = ClassicEntry({12, 13}, {14, 15}, 4);
  // Obstacles are included so that the trim runs on a board that holds more than cars.
  e.ObstacleRandomizes = {{EObjectId::Hydrant, {1, 2}}, {EObjectId::TrashBin, {1, 1}}};
  PGameLogic logic(Catalogue(), Tuning(e));
  engine::Rng rng(0);
  for (int32_t index = 1; index <= 20; ++index) {
    logic.InitGame(PMap(), index, EGameMode::Classic, {}, 8, rng);
    // The count is exact, not merely a limit: boards of this size always have room for more than
    // the four cars kept.
    ASSERT_EQ(logic.GetCars().size(), 4u) << index;
    std::set<int32_t> ids;
    size_t cells = 0;
    for (const PCarPtr& c : logic.GetCars()) {
      ids.insert(c->Id);
      cells += c->Transform.GetPoints().size();
      // First direction of the check: every cell of a kept car still carries that car's map item.
      EXPECT_TRUE(logic.Map().IsOnMap(c->Transform.GetPoints(), c->MapItem));
    }
    // Second direction: the map is scanned for car cells. A cell left over from a removed car
    // would show an id outside the kept set, or push the total above the sum of the kept cars'
    // cells.
    size_t carCells = 0;
    for (const PMapItem& item : logic.Map().GetCarMap())
      if (item.objectId == EObjectId::Car) {
        ++carCells;
        EXPECT_TRUE(ids.count(item.id)) << index;
      }
    EXPECT_EQ(carCells, cells) << index;
  }
}

TEST(LevelGenerator, ClassicPedestriansNeverShareACell) {
  ClassicLevelRandomize e = ClassicEntry({10, 12}, {12, 14}, 6);
  // The count runs from 0 up to and including 2, and a path has at most 5 cells. Sixty boards are
  // enough for each count to turn up, which the final comparison relies on.
  e.HumanRandomize = {2, {2, 5}};
  PGameLogic logic(Catalogue(), Tuning(e));
  engine::Rng rng(0);
  std::set<size_t> counts;
  for (int32_t index = 1; index <= 60; ++index) {
    logic.InitGame(PMap(), index, EGameMode::Classic, {}, 8, rng);
    counts.insert(logic.GetHumans().size());
    // One set is shared by all pedestrians of a board, so an insert fails both when two paths
    // cross and when one path returns to its own cell.
    std::set<std::pair<int, int>> used;
    for (const PHuman& h : logic.GetHumans()) {
      ASSERT_FALSE(h.Path.empty());
      EXPECT_LE(h.Path.size(), 5u);
      EXPECT_EQ(h.Position(), h.Path.front());
      for (PPoint p : h.Path) {
        EXPECT_TRUE(used.insert({p.x, p.y}).second) << index;
        EXPECT_FALSE(logic.Map().IsBlocked(p.x, p.y));
      }
    }
  }
  EXPECT_EQ(counts, (std::set<size_t>{0, 1, 2}));
}

// The main car is Long while the others are Short or Medium, so its length sets it apart. MaxCar
// counts the extra cars only: with 0 the main car is still placed.
EscapseLevelRandomize EscapeEntry(int32_t maxCar, int32_t shuffleTimes) {
  EscapseLevelRandomize e;
  e.WidthRange = {10, 11};
  e.HeightRange = {10, 11};
  e.MaxCar = maxCar;
  e.CarSizes = {ECarSize::Short, ECarSize::Medium};
  e.MainCar = ECarSize::Long;
  e.ShuffleTimes = shuffleTimes;
  return e;
}

TEST(LevelGenerator, EscapeBoardIsWalledWithADoorForTheMainCar) {
  PGameLogic logic(Catalogue(), Tuning(ClassicEntry({6, 7}, {6, 7}, 0), EscapeEntry(6, 20)));
  engine::Rng rng(0);
  logic.InitGame(PMap(), 7, EGameMode::Escapse, {}, 8, rng);
  const PMap& map = logic.Map();
  // The door starts at half the height left after taking off the two wall rows. On a map 10 rows
  // high that is row 4, and rows 4 to 6 stay open on the right edge.
  const int32_t door = (map.Height() - 2) / 2;
  for (int32_t y = 0; y < map.Height(); ++y) {
    EXPECT_EQ(map.GetMapItem(0, y).objectId, EObjectId::ConcreteFrence) << y;
    const bool open = y >= door && y <= door + 2;
    EXPECT_EQ(map.GetMapItem(map.Width() - 1, y).objectId == EObjectId::ConcreteFrence, !open) << y;
  }
  for (int32_t x = 0; x < map.Width(); ++x) {
    EXPECT_EQ(map.GetMapItem(x, 0).objectId, EObjectId::ConcreteFrence);
    EXPECT_EQ(map.GetMapItem(x, map.Height() - 1).objectId, EObjectId::ConcreteFrence);
  }
  // The main car comes first in the list, faces the door on the right and has its position on the
  // first open row.
  const PCarPtr& main = logic.GetCars().front();
  EXPECT_EQ(main->ForwardDirection, EMoveDirection::Right);
  EXPECT_EQ(main->Position().y, door);
  EXPECT_EQ(main->Width, 5);
  EXPECT_GE(main->CarColorIndex, 0);
  EXPECT_LT(main->CarColorIndex, 8);
  // In escape mode only the main car gets a colour index; -1 marks the others as uncoloured.
  for (size_t i = 1; i < logic.GetCars().size(); ++i) EXPECT_EQ(logic.GetCars()[i]->CarColorIndex, -1);
  // The blocker rows are released.
  for (int32_t x = 0; x < map.Width(); ++x)
    EXPECT_NE(map.GetMapItem(x, door).id, map.ItemBlocker().id) << x;
}

TEST(LevelGenerator, EscapeFaults) {
  engine::Rng rng(0);
  // No extra cars: the main car is still in the result and its rows are released.
  PGameLogic alone(Catalogue(), Tuning(ClassicEntry({6, 7}, {6, 7}, 0), EscapeEntry(0, 20)));
  alone.InitGame(PMap(), 3, EGameMode::Escapse, {}, 8, rng);
  ASSERT_EQ(alone.GetCars().size(), 1u);
  // The main car is two cells wide, so the rows to check are its own row and the next one.
  const int32_t door = alone.GetCars()[0]->Position().y;
  for (int32_t y = door; y < door + 2; ++y)
    for (int32_t x = 0; x < alone.Map().Width(); ++x)
      EXPECT_NE(alone.Map().GetMapItem(x, y).id, alone.Map().ItemBlocker().id) << x << "," << y;
  // An empty colour set: no division by zero; the main car gets colour 1 (no wrap).
  alone.InitGame(PMap(), 3, EGameMode::Escapse, {}, 0, rng);
  EXPECT_EQ(alone.GetCars()[0]->CarColorIndex, 1);
  // A shuffle asking for more slides than the board can ever give ends: a board packed so
  // tight that nothing slides ends after its first pass whatever ShuffleTimes says.
  EscapseLevelRandomize packed = EscapeEntry(999, INT32_MAX);
  // Asking for 999 of the smallest cars fills the board. Returning from the call below is the real
  // check on the shuffle, as INT32_MAX slides could never be reached; the expectation only
  // confirms that extra cars were placed.
  packed.CarSizes = {ECarSize::Short};
  PGameLogic full(Catalogue(), Tuning(ClassicEntry({6, 7}, {6, 7}, 0), packed));
  full.InitGame(PMap(), 5, EGameMode::Escapse, {}, 8, rng);
  EXPECT_GT(full.GetCars().size(), 1u);
}

TEST(LevelGenerator, ColouringWrapsAndEmptySetsNumberWithoutWrapping) {
  ClassicLevelRandomize e = ClassicEntry({12, 13}, {14, 15}, 12);
  PGameLogic logic(Catalogue(), Tuning(e));
  engine::Rng rng(0);
  // With 3 colours for up to 12 cars the numbering must wrap, so exactly 0, 1 and 2 appear.
  logic.InitGame(PMap(), 9, EGameMode::Classic, {}, 3, rng);
  std::set<int32_t> colours;
  for (const PCarPtr& c : logic.GetCars()) colours.insert(c->CarColorIndex);
  EXPECT_EQ(colours, (std::set<int32_t>{0, 1, 2}));
  logic.InitGame(PMap(), 9, EGameMode::Classic, {}, 0, rng);
  colours.clear();
  for (const PCarPtr& c : logic.GetCars()) colours.insert(c->CarColorIndex);
  // As many distinct colours as cars means that no number was repeated. Counting starts at 0 here,
  // unlike the main car of an escape board with an empty colour set, which gets 1.
  EXPECT_EQ(colours.size(), logic.GetCars().size());
  EXPECT_EQ(*colours.begin(), 0);
}

// The footprint is 2 wide and as long as the car, and the size value is the length minus 3: 3 is
// Short, 4 is Medium and 5 is Long. Other lengths have no matching size.
Dravolin::MovableObjectData Placement(int32_t length, Vector2Int pos, int32_t angle, const char* name = "Car") {
  Dravolin::MovableObjectData car;
  car.element._nameType = name;
  car.element.fieldElement.size = {2, length};
  car.element._carSize = static_cast<ECarSize>(length - 3);
  car.position = pos;
  car.angle = angle;
  return car;
}

TEST(LevelGenerator, FillCarColorSortsNumbersAndColoursListedSizes) {
  Dravolin::Level level;
  // The sort uses the far corner, position plus footprint minus one: the main car at (5, 5), 2 by
  // 4, gives (6, 8), and the car at (3, 6), 2 by 3, gives (4, 8). They tie on y, so x decides.
  level.movableObjects = std::vector{Placement(3, {0, 0}, 0), Placement(4, {5, 5}, 0, "MainCar"),
                                     Placement(3, {3, 6}, 0), Placement(5, {8, 0}, 0)};
  (*level.movableObjects)[1].ColorIndex = 7;
  // The main car has the Medium size listed in the first set, but it neither takes a colour nor
  // uses up a number, so the first Short car still gets 0.
  PGameLogic::FillCarColor(level, {{{ECarSize::Short, ECarSize::Medium}, 2}, {{ECarSize::Long}, 4}});
  const auto& cars = *level.movableObjects;
  // Corners: (6, 8) main, (4, 8), (9, 4), (1, 2): larger y first, then larger x.
  EXPECT_EQ(cars[0].element.NameType(), "MainCar");
  EXPECT_EQ(cars[1].position, Vector2Int(3, 6));
  // Ids are given after sorting, so an id equals the car's place in the sorted list.
  for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(cars[static_cast<size_t>(j)].CarId, j);
  EXPECT_EQ(cars[0].ColorIndex, 7);  // the main car keeps its colour
  EXPECT_EQ(cars[1].ColorIndex, 0);
  EXPECT_EQ(cars[3].ColorIndex, 1);
  EXPECT_EQ(cars[2].ColorIndex, 0);  // the second set counts from 0 again
  Dravolin::Level untouched = level;
  // A set with no colours ends the pass before anything is divided by its count, and cars coloured
  // earlier keep their values.
  PGameLogic::FillCarColor(untouched, {{{ECarSize::Short}, 0}, {{ECarSize::Long}, 4}});
  EXPECT_EQ((*untouched.movableObjects)[3].ColorIndex, 1);  // stopped at the set without colours
  // With the flag set, Classic answers true and Boss answers false, so a true result means a boss
  // level within classic play, not that the mode is Boss.
  EXPECT_TRUE(PGameLogic::IsBossLevel(EGameMode::Classic, true));
  EXPECT_FALSE(PGameLogic::IsBossLevel(EGameMode::Boss, true));
}

TEST(LevelGenerator, DesignedLevelModelWallsTheWholeTurnedFootprint) {
  Dravolin::Level level;
  level.size = {6, 6};
  // Turned by 90, the 2 by 1 bin covers (1, 1) and (1, 2). Unturned at (3, 4), it covers (3, 4)
  // and (4, 4).
  Dravolin::ObstacleData bin;
  bin.element._nameType = "TrashBin";
  bin.element.fieldElement.size = {2, 1};
  bin.position = {1, 1};
  bin.angle = 90;
  Dravolin::ObstacleData flat = bin;
  flat.position = {3, 4};
  flat.angle = 0;
  level.obstacles = std::vector{bin, flat};
  level.movableObjects = std::vector{Placement(3, {4, 0}, 0)};
  PGameLogic logic(Catalogue(), Tuning(ClassicEntry({6, 7}, {6, 7}, 0)));
  logic.InitGame(PMap(6, 6), level);
  // Rows are listed from y = 0, and the car placed at (4, 0) does not appear as a wall.
  EXPECT_EQ(Picture(logic.Map()), (std::vector<std::string>{"......", ".#....", ".#....", "......", "...##.", "......"}));
  // Neither obstacles nor cars are set, so both optional lists must be accepted as absent. All 9
  // cells being empty also shows that the walls of the previous level are gone.
  Dravolin::Level bare;
  logic.InitGame(PMap(3, 3), bare);
  EXPECT_EQ(logic.Map().GetEmptyPoints().size(), 9u);
}

}  // namespace
