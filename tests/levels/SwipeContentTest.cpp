// The shipped swipe-board content: element catalogue, designed databases (valid and winnable),
// colour sets, gameplay settings and generator tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/Defines.h"
#include "engine/Resources.h"
#include "game/GameControllerSettings.h"
#include "levels/GeneratorConfig.h"
#include "levels/LevelCheck.h"
#include "levels/PuzzleTypes.h"

namespace {

using namespace Vexlo;
using Dravolin::Level;
using Dravolin::LevelDatabase;

// Loads the shipped settings record and follows the paths it holds to the level databases, colour
// sets and generator tuning, then checks what those assets contain. ExpectShippable carries the
// checks a designed level must pass, and ExpectRamp those for a tuning list; the tests call them
// after checking that the asset loaded. The boxed-car test builds its own small board instead, so
// the win search that ExpectShippable relies on is shown to report failure as well as success.
GameControllerSettings Settings() { return GameControllerSettings::Load(); }

// Takes the levels in index order through validation, an element lookup and the win search. An
// empty database passes without a single check, so the callers also test the level count
// themselves. An ASSERT here leaves this helper at the first level without cars, and the calling
// test then goes on with its next database. Pass mainCarOnly as true for boards won by the main
// car.
void ExpectShippable(const LevelDatabase& db, const std::string& name, bool mainCarOnly) {
  for (int32_t i = 0; i < db.LevelsCount(); ++i) {
    const Level& level = *db.GetLevel(i, false);
    EXPECT_EQ(Dravolin::ValidateLevel(level), std::nullopt) << name << " level " << i;
    // Fatal because the loop below dereferences the optional list of cars.
    ASSERT_TRUE(level.movableObjects && !level.movableObjects->empty()) << name << " level " << i;
    // The main car's element is stored beside the catalogue list and not in it, so both places
    // have to be tried.
    for (const auto& car : *level.movableObjects)
      EXPECT_TRUE(car.element == db.mainMovableObject ||
                  std::find(db.movableObjects.begin(), db.movableObjects.end(), car.element) != db.movableObjects.end())
          << name << " level " << i << " uses an element outside the catalogue";
    // The search gives -1 when there is no way to win, and a result of 0 fails here too: a shipped
    // level has to ask for at least one swipe.
    EXPECT_GT(Dravolin::FewestSwipes(level, mainCarOnly), 0) << name << " level " << i << " cannot be won";
  }
}

// The car covers columns 0 and 1 and rows 1 to 3 of a board 2 wide and 5 high, so it can leave
// past row 0 or row 4 in one swipe. An obstacle in each of those rows then closes both ways and
// the search must answer -1.
TEST(SwipeContent, TheWinCheckRefusesABoxedCar) {
  Level level;
  level.size = {2, 5};
  Dravolin::MovableObjectData car;
  car.element.fieldElement.size = {2, 3};
  car.position = {0, 1};
  level.movableObjects = std::vector{car};
  EXPECT_EQ(Dravolin::FewestSwipes(level, false), 1);
  // The obstacle list is an optional that starts out absent, so it has to be created before
  // anything is pushed into it.
  level.obstacles.emplace();
  for (Vector2Int p : {Vector2Int(0, 0), Vector2Int(1, 4)}) {
    Dravolin::ObstacleData o;
    o.position = p;
    level.obstacles->push_back(o);
  }
  EXPECT_EQ(Dravolin::FewestSwipes(level, false), -1);
}

// Pins the catalogue by position as well as by name: index i must hold names[i], so moving an
// obstacle within the asset fails even when nothing is lost.
TEST(SwipeContent, ElementCatalogueCoversEveryObstacleKindAndCarFootprint) {
  auto db = LoadLevelDatabase(Settings().levelDatabase);
  ASSERT_TRUE(db);
  const char* names[] = {"Hydrant", "Bollard", "ConcreteFrence", "MailBox", "TrafficCone", "TrashBin", "Human"};
  // Fatal because the loop dereferences entries 0 to 6 without a null test.
  ASSERT_EQ(db->ObstaclesCount(), 7);
  for (int32_t i = 0; i < 7; ++i) {
    const Dravolin::Obstacle* o = db->GetObstacle(i);
    EXPECT_EQ(o->NameType(), names[i]);
    // Obstacles lie along x at angle 0, so a placement turned by 90 degrees is a vertical piece.
    EXPECT_GE(o->Size().x, o->Size().y) << names[i];
    EXPECT_GE(o->Size().y, 1) << names[i];
  }
  EXPECT_EQ(db->GetObstacle(EObjectId::Human)->Size(), Vector2Int(1, 1));
  // Cars are 2 cells wide, and their size class counts up from the shortest: lengths 3, 4 and 5
  // give 0, 1 and 2. The search by size has to return an ordinary car, not the main one.
  for (int32_t length = 3; length <= 5; ++length) {
    const Dravolin::MovableObject* car = db->FindMoveableWithSize(2, length);
    ASSERT_NE(car, nullptr) << length;
    EXPECT_EQ(static_cast<int32_t>(car->CarSize()), length - 3);
    EXPECT_FALSE(car->IsMainCar());
  }
  EXPECT_TRUE(db->GetMovableObjectMain().IsMainCar());
}

// Goes through the designed sets in turn, adding to the shared checks what each mode needs: a call
// count for boss levels, one main car for escape levels and a move limit for the bus levels.
TEST(SwipeContent, DesignedDatabasesAreValidAndWinnable) {
  const GameControllerSettings s = Settings();
  auto classic = LoadLevelDatabase(s.levelDatabase);
  ASSERT_TRUE(classic);
  EXPECT_GE(classic->LevelsCount(), 5);
  // Without looping, an index past the end gives null, so this cannot be satisfied by a board
  // wrapped round from the start.
  EXPECT_NE(classic->GetLevel(3, false), nullptr);  // the home-screen board
  ExpectShippable(*classic, "levelDatabase", false);

  // A boss path holds an array of databases, and the one at index 1 is examined here, hence the
  // demand for at least two.
  for (const std::string& path : {s.bossTutorialLevelDatabase, s.bosslevelDatabase}) {
    auto list = LoadLevelDatabaseArray(path);
    ASSERT_TRUE(list) << path;
    ASSERT_GE(list->size(), 2u) << path;
    const LevelDatabase& boss = *(*list)[1];
    EXPECT_GE(boss.LevelsCount(), 3) << path;
    for (const auto& level : boss.levels) {
      // The levels are held as pointers to the base type. The cast gives null if an entry was read
      // as a plain level, which has no CtaCount.
      auto* b = dynamic_cast<const Dravolin::BossLevel*>(level.get());
      ASSERT_NE(b, nullptr) << path;
      EXPECT_GT(b->CtaCount, 0) << path;
    }
    ExpectShippable(boss, path, false);
  }

  auto escape = LoadLevelDatabase(s.escapselevelDatabase);
  auto settings = engine::Resources::Load<GameConfigurations>(s.gameConfigurations);
  ASSERT_TRUE(escape && settings);
  // The settings state the number of escape levels separately from the database, so adding or
  // removing a level means changing both.
  EXPECT_EQ(escape->LevelsCount(), settings->NumberOfDesignedLevel(EGameMode::Escapse));
  // Exactly one main car per level, since the win search for this set follows the main car alone.
  for (const auto& level : escape->levels)
    EXPECT_EQ(std::count_if(level->movableObjects->begin(), level->movableObjects->end(),
                            [](const auto& c) { return c.element.IsMainCar(); }),
              1);
  ExpectShippable(*escape, "escapselevelDatabase", true);

  for (const std::string& path : {s.findCarDatabase, s.freeTheBusDatabase}) {
    auto db = LoadLevelDatabase(path);
    ASSERT_TRUE(db) << path;
    EXPECT_GE(db->LevelsCount(), 1) << path;
    ExpectShippable(*db, path, false);
  }
  // Free-the-emergency: the long cars are the main cars, and every swipe spends one of the moves.
  auto bus = LoadLevelDatabase(s.freeTheBusDatabase);
  EXPECT_GE(bus->LevelsCount(), 5);
  for (int32_t i = 0; i < bus->LevelsCount(); ++i) {
    const Dravolin::Level& level = *bus->GetLevel(i, false);
    const auto& cars = *level.movableObjects;
    EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const auto& c) { return c.element.CarSize() == ECarSize::Long; }))
        << "level " << i;
    // A fresh level has moves at 0, so a level whose limit was never filled in fails here.
    EXPECT_GT(level.moves, 0) << "level " << i;
  }
}

// Compares the other databases with the classic one, which serves as the reference. The order of
// the first three entries matters, because the bus database is picked out below as index 2.
TEST(SwipeContent, EveryDatabaseSharesTheCatalogue) {
  const GameControllerSettings s = Settings();
  auto classic = LoadLevelDatabase(s.levelDatabase);
  std::vector<std::shared_ptr<LevelDatabase>> all = {LoadLevelDatabase(s.escapselevelDatabase),
                                                     LoadLevelDatabase(s.findCarDatabase),
                                                     LoadLevelDatabase(s.freeTheBusDatabase)};
  for (const std::string& path : {s.bossTutorialLevelDatabase, s.bosslevelDatabase}) {
    auto list = LoadLevelDatabaseArray(path);
    ASSERT_TRUE(list) << path;
    // Takes in whole arrays, so the catalogue at index 0 of each boss file is compared as well.
    all.insert(all.end(), list->begin(), list->end());
  }
  // The free-the-emergency set adds its main-car element, shop index 3, after the shared ones.
  auto& busCatalogue = all[2]->movableObjects;
  // Fatal because the next lines read the last element as the extra one and then remove it.
  ASSERT_EQ(busCatalogue.size(), classic->movableObjects.size() + 1);
  EXPECT_EQ(busCatalogue.back().NameType(), TextDefines::MAIN_CAR_FTEC);
  EXPECT_EQ(busCatalogue.back().ShopIndex(), 3);
  // With the extra element gone from the loaded copy, the bus catalogue can go through the same
  // equality test as the others.
  busCatalogue.pop_back();
  for (const auto& db : all) {
    ASSERT_TRUE(db);
    EXPECT_EQ(db->obstacles, classic->obstacles);
    EXPECT_EQ(db->movableObjects, classic->movableObjects);
    EXPECT_EQ(db->mainMovableObject, classic->mainMovableObject);
  }
}

// The 8 colours here agree with MaxCarColors in the generator tuning test, so a change to the
// number of colours touches both.
TEST(SwipeContent, ColourSetsAndGameplaySettings) {
  const GameControllerSettings s = Settings();
  for (const std::string& path : {s.carSkinColorClassic, s.carSkinColorChallenge}) {
    auto set = LoadCarSkinColor(path);
    ASSERT_TRUE(set) << path;
    EXPECT_EQ(set->Count(), 8) << path;  // the colour count of the shop's car skins
    auto names = set->GetSpriteNames();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), 8u) << path;
  }
  auto config = engine::Resources::Load<GameConfigurations>(s.gameConfigurations);
  ASSERT_TRUE(config);
  EXPECT_GT(config->MaxSpeed(), 0);
  EXPECT_GT(config->Acceleration(), 0);
  EXPECT_FALSE(config->CollisionData().empty());
  EXPECT_EQ(config->NumberOfDesignedLevel(EGameMode::Classic), 5);
}

// Works for the three entry types alike, as it needs just LevelRange, MaxCar and a matching
// ValidateEntry. The ranges must start at 0 and join without gap or overlap: 0 to 9 followed by 10
// to 19 passes, while a second range starting at 9 or 11 fails. MaxCar may stay level but not
// fall.
template <class Entry>
void ExpectRamp(const std::vector<Entry>& entries, const Entry& fallback, const std::string& name) {
  int32_t nextFirst = 0, lastMax = 0;
  for (const Entry& e : entries) {
    EXPECT_EQ(ValidateEntry(e), std::nullopt) << name << " " << e.LevelRange.x;
    EXPECT_EQ(e.LevelRange.x, nextFirst) << name << ": ranges follow each other from 0";
    EXPECT_GE(e.LevelRange.y, e.LevelRange.x) << name;
    EXPECT_GE(e.MaxCar, lastMax) << name << ": harder with the index";
    // Both ends of a range are inclusive, so after 0 to 4 the next one has to begin at 5.
    nextFirst = e.LevelRange.y + 1;
    lastMax = e.MaxCar;
  }
  EXPECT_EQ(ValidateEntry(fallback), std::nullopt) << name;
  // The fallback may not be easier, by car count, than the last listed entry.
  EXPECT_GE(fallback.MaxCar, lastMax) << name;
}

TEST(SwipeContent, GeneratorTuningRampsWithTheIndex) {
  auto tuning = PRandomizeConfigurations::Load(Settings().randomizeConfigurations);
  ASSERT_TRUE(tuning);
  const auto& classic = tuning->GetLevelClassicDesign();
  const auto& boss = tuning->GetLevelBossDesign();
  const auto& escape = tuning->GetLevelEscapeDesign();
  // The three lists are optionals and are dereferenced straight after this.
  ASSERT_TRUE(classic.ClassicLevelRandomizes && boss.BossLevelRandomizes && escape.EscapseLevelRandomizes);
  ExpectRamp(*classic.ClassicLevelRandomizes, classic.DefaultClassicRandomize, "classic");
  ExpectRamp(*boss.BossLevelRandomizes, boss.DefaultBossRandomize, "boss");
  ExpectRamp(*escape.EscapseLevelRandomizes, escape.DefaultEscapseRandomize, "escape");
  // Both ends are tested because the kind comes from data. A value of 6, the index of Human in the
  // catalogue test, would fail.
  for (const auto& e : *classic.ClassicLevelRandomizes)
    for (const auto& o : e.ObstacleRandomizes)
      EXPECT_TRUE(static_cast<int32_t>(o.ObsType) >= 0 && static_cast<int32_t>(o.ObsType) <= 5);
  EXPECT_EQ(tuning->MaxCarColors, 8);
}

}  // namespace
