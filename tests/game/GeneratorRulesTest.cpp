// The generator as the game runs it: design records through the game rules (remote, else the
// defaults table), boss levels by the boss-level rule, and the shop's colour sets.
#include <gtest/gtest.h>

#include "game/GameControllerSettings.h"
#include "game/LevelGeneration.h"
#include "levels/LevelGenerator.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;
using engine::Json;

// Builds levels the way the game does, with design values taken from remote config or, where that
// is silent, from the defaults table. A test calls Remote to set the rules and then Logic to get a
// generator; GenerateLevel looks the rules up when it runs, so a second Remote changes what the
// same generator builds. The boss rule and the car colours are checked through their own
// functions.
class GeneratorRulesTest : public testsupport::EngineTest {
 protected:
  void Remote(const Json& values) { testsupport::StartRemoteConfig(values, DataDir()); }
  PGameLogic Logic() {
    auto content = LoadSwipeGeneratorContent(GameControllerSettings::Load());
    // EXPECT is used because a fatal ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(content);
    // Logic also fills this field, so it has to run before a test passes colours on.
    colours = content->classicColors;
    return PGameLogic(content->catalogue, content->tuning);
  }
  int32_t colours = 0;
};

TEST_F(GeneratorRulesTest, DesignComesFromTheRulesAndDefaultsToTheShippedTuning) {
  Remote({});
  PGameLogic logic = Logic();
  GenerateLevel(logic, PMap(), 37, EGameMode::Classic, colours);
  // Stored now, because InitGame below rebuilds the same object.
  const uint64_t byRules = logic.Hash();
  engine::Rng rng(0);
  logic.InitGame(PMap(), 37, EGameMode::Classic, {}, colours, rng);
  EXPECT_EQ(logic.Hash(), byRules);  // the defaults table holds the shipped tuning

  // A range of 7 to 8 must give width 7 and one of 9 to 10 height 9.
  Json entry = {{"MaxCar", 3},           {"WidthRange", {{"x", 7}, {"y", 8}}},
                {"HeightRange", {{"x", 9}, {"y", 10}}}, {"CarSizes", {0}},
                {"WallRandomize", {{"ObsType", 2}, {"QualityRange", {{"x", 0}, {"y", 0}}}}}};
  Remote({{"NormalLevel", {{"Version", 2}, {"DefaultClassicRandomize", entry}}}});
  GenerateLevel(logic, PMap(), 37, EGameMode::Classic, colours);
  EXPECT_EQ(logic.Map().Width(), 7);
  EXPECT_EQ(logic.Map().Height(), 9);
  // MaxCar is an upper limit, so fewer than three cars is also fine.
  EXPECT_LE(logic.GetCars().size(), 3u);
}

TEST_F(GeneratorRulesTest, BossLevelsFollowTheBossRuleInClassicOnly) {
  Remote({{"HardLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 5}}}});
  // Boss levels start at 10 and return every 5, so 15 is one and 16 is not.
  EXPECT_TRUE(IsRuleBossLevel(EGameMode::Classic, int32_t{15}));
  EXPECT_FALSE(IsRuleBossLevel(EGameMode::Classic, int32_t{16}));
  EXPECT_FALSE(IsRuleBossLevel(EGameMode::Boss, int32_t{15}));
}

TEST_F(GeneratorRulesTest, ShopColourSetsPaintTheCarsOfALevel) {
  ASSERT_FALSE(CarSkinChroma(EGameMode::Escapse).empty());
  ASSERT_FALSE(CarSkinChroma(EGameMode::FindCar).empty());
  const auto sets = CarSkinChroma(EGameMode::Classic);
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets[0].GetMaterials().size(), 8u);
  auto db = LoadLevelDatabase(GameControllerSettings::Load().levelDatabase);
  ASSERT_TRUE(db);
  // A copy, so colouring leaves the database's level unchanged.
  Dravolin::Level level = *db->GetLevel(4, false);
  FillCarColorForCurrentMode(level);
  for (size_t j = 0; j < level.movableObjects->size(); ++j) {
    EXPECT_EQ((*level.movableObjects)[j].CarId, static_cast<int32_t>(j));
    // Colours repeat after the eight materials: car 7 gets 7, car 8 gets 0.
    EXPECT_EQ((*level.movableObjects)[j].ColorIndex, static_cast<int32_t>(j % 8));
  }
}

}  // namespace
