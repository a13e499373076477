// The level sources: which set and index every mode takes at a level index (tutorial, main set
// with wrap-around, boss set with negative indices, the downloaded set), the swipe-board
// hand-made database and level sequence with its fallbacks, and the road-grid move budgets.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/UserProfileData.h"
#include "engine/Json.h"
#include "game/GameController.h"
#include "levels/LevelCheck.h"
#include "app/LevelClassicSystem.h"
#include "levels/MoveLimitRules.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;
using engine::Json;

// The game mode lives in the global session, so the teardown sets it back to Classic. Without
// that, a test that switches to Boss would change which counter and level set later tests read.
class LevelClassicSystemTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    GameController::Session().GameMode = EGameMode::Classic;
    EngineTest::TearDown();
  }
  // The named file must exist and parse, since the load result is dereferenced at once. Level
  // pointers taken from the returned copy stay valid only while the caller keeps it.
  static Quazzle::LevelEscapeDatabase Shipped(const char* name) {
    std::string error;
    return *Quazzle::LoadLevelEscapeDatabase(engine::Resources::FullPath(std::string("Levels/RoadGrid/") + name), error);
  }
  // Levels are compared by content because the test holds its own copies, whose addresses differ
  // from those of the system under test.
  static Json J(const Quazzle::LevelConfig* level) { return level ? Json(*level) : Json(); }
  /// A hand-made database file of `count` levels whose board widths are first, first + 1, ...
  std::string ManualFile(const std::string& name, int first, int count) {
    // Widths serve as fingerprints: first 30 and count 2 give boards 30 and 31 wide, so a width
    // alone tells which file and entry a level came from.
    Dravolin::LevelManualDatabase db;
    db.levelData.emplace();
    for (int i = 0; i < count; ++i) {
      Dravolin::FixedLevelData entry;
      entry.level = i;
      entry.levelData.size = {first + i, 6};
      db.levelData->push_back(entry);
    }
    const std::string path = DataDir() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed out.
    std::ofstream(path) << Json(db).dump();
    return path;
  }
  static int Width(const Dravolin::Level* level) { return level ? level->size.x : -1; }
};

TEST_F(LevelClassicSystemTest, RoadGridSourcesWrap) {
  LevelClassicSystem* sources = LevelClassicSystem::Ins();
  ASSERT_NE(sources, nullptr);
  const auto tutorial = Shipped("tutorial.json"), main = Shipped("main.json"), boss = Shipped("boss.json");
  const int32_t t = tutorial.GetLength(), m = main.GetLength(), b = boss.GetLength();
  struct Case {
    int32_t level;
    const Quazzle::LevelConfig* expected;
  };
  // With 3 tutorial and 10 main levels, index 2 is the last tutorial level, 3 is main level 0, 12
  // is main level 9 and 13 wraps to main level 0. The tutorial is not part of the loop, and a
  // negative index gives null.
  const Case classic[] = {{0, tutorial.GetLevel(0)},      {t - 1, tutorial.GetLevel(t - 1)}, {t, main.GetLevel(0)},
                          {t + m - 1, main.GetLevel(m - 1)}, {t + m, main.GetLevel(0)},          {-1, nullptr}};
  for (const Case& c : classic) EXPECT_EQ(J(sources->GetLevelEscape(c.level)), J(c.expected)) << c.level;
  // Boss indices wrap both ways: with 5 levels, 5 gives 0, while -1 and -6 both give 4.
  const Case bosses[] = {{0, boss.GetLevel(0)}, {b, boss.GetLevel(0)}, {-1, boss.GetLevel(b - 1)}, {-b - 1, boss.GetLevel(b - 1)}};
  for (const Case& c : bosses) EXPECT_EQ(J(sources->GetLevelEscapeBoss(c.level)), J(c.expected)) << c.level;

  sources->AssignLevelData(boss);  // the downloaded set replaces the main set only
  EXPECT_EQ(J(sources->GetLevelEscape(t + 1)), J(boss.GetLevel(1)));
  EXPECT_EQ(J(sources->GetLevelEscape(t - 1)), J(tutorial.GetLevel(t - 1)));

  // The two counters differ on purpose, so the result shows which one the mode selects. Classic
  // subtracts the tutorial length, t + 2 becoming index 2, while Boss uses its 3 directly.
  UserProfileData::Ins()->CurrentlevelClassic = t + 2;
  UserProfileData::Ins()->CurrentLevelBoss = 3;
  EXPECT_EQ(GameQZData::GetCurLevel(), t + 2);
  EXPECT_EQ(J(GameQZData::GetLevelConfig()), J(boss.GetLevel(2)));
  GameController::Session().GameMode = EGameMode::Boss;
  EXPECT_EQ(GameQZData::GetCurLevel(), 3);
  EXPECT_EQ(J(GameQZData::GetLevelConfig()), J(boss.GetLevel(3)));
}

TEST_F(LevelClassicSystemTest, UnreadableSetsReadAsEmpty) {
  LevelClassicSystem sources;
  // With the main set missing, index 0 still comes from the tutorial, and index 50, past the
  // tutorial, gives null instead of wrapping over a length of zero.
  sources._levelEscapeDatabase = DataDir() + "/absent.json";
  sources._levelClassicTutorial = engine::Resources::FullPath("Levels/RoadGrid/tutorial.json");
  EXPECT_NE(sources.GetLevelEscape(0), nullptr);
  EXPECT_EQ(sources.GetLevelEscape(50), nullptr);
  EXPECT_EQ(sources.GetLevelEscapeBoss(0), nullptr);
}

TEST_F(LevelClassicSystemTest, SwipeBoardSequence) {
  testsupport::StartRemoteConfig({{"NewLevelSystem", {{"IsUsingRandom", false}, {"levelSequence", {0, 1, 0}}}}},
                                 DataDir());
  LevelClassicSystem sources;
  sources._levelManualFixed = ManualFile("fixed.json", 10, 2);
  sources._listLevelSequence = {ManualFile("a.json", 20, 3), ManualFile("b.json", 30, 2)};
  // The hand-made levels start at 4, and the sequence starts right after them at 6. Each database
  // keeps its own running position: a.json is used at steps 0, 2, 3 and 5 of the repeated 0, 1, 0,
  // giving 20, 21, 22 and then 20 again, while b.json gives 30 and 31.
  const int widths[][2] = {{3, -1}, {4, 10}, {5, 11},  // the hand-made database
                           {6, 20}, {7, 30}, {8, 21}, {9, 22}, {10, 31}, {11, 20}, {-5, -1}};
  for (auto [level, width] : widths) EXPECT_EQ(Width(sources.GetLevel(level)), width) << level;

  // Level 6 would use entry 0, which is valid, yet the 2 later in the list rejects the whole
  // remote sequence.
  testsupport::StartRemoteConfig({{"NewLevelSystem", {{"IsUsingRandom", false}, {"levelSequence", {0, 2}}}}},
                                 DataDir());
  EXPECT_EQ(Width(sources.GetLevel(6)), -1);  // an entry past the databases: the default sequence (empty)
  // Random mode replaces only the sequence: level 5 still comes from the hand-made database.
  testsupport::StartRemoteConfig({{"NewLevelSystem", {{"IsUsingRandom", true}, {"levelSequence", {0, 1}}}}},
                                 DataDir());
  EXPECT_EQ(Width(sources.GetLevel(5)), 11);
  EXPECT_EQ(Width(sources.GetLevel(6)), -1);  // generated
}

TEST_F(LevelClassicSystemTest, TestingSequenceIsRangeCheckedToo) {
  testsupport::StartRemoteConfig({{"NewLevelSystem", {{"IsUsingRandom", false}, {"levelSequence", {0}}}}}, DataDir());
  LevelClassicSystem sources;
  // No hand-made database is set, so the sequence begins at level 4 itself. The remote sequence is
  // the same for both reads, which leaves the testing flag as the sole cause of the different
  // results.
  sources._listLevelSequence = {ManualFile("a.json", 20, 3)};
  sources._isTesting = true;
  sources._levelSystemSo = "LevelSystemSO";  // the shipped test sequence is empty
  EXPECT_EQ(Width(sources.GetLevel(4)), -1);
  sources._isTesting = false;
  EXPECT_EQ(Width(sources.GetLevel(4)), 20);
}

TEST_F(LevelClassicSystemTest, MoveBudgets) {
  // Stored levels count from 0, so a Condition of 5 is first met at stored level 4; levels 0 to 3
  // get a budget of 0.
  testsupport::StartRemoteConfig({{"MovesCount_Begin", {{"Condition", 5}}}, {"HardLevelMoves", {{"From", 3}, {"To", 6}}}},
                                 DataDir());
  Quazzle::LevelConfig level;
  level._listCars.resize(8);
  engine::Rng rng(7);
  for (int32_t classic = 0; classic < 4; ++classic) {
    UserProfileData::Ins()->CurrentlevelClassic = classic;
    EXPECT_EQ(GameQZData::GetNumMoves(level, rng), 0) << classic;
  }
  UserProfileData::Ins()->CurrentlevelClassic = 4;
  std::set<int32_t> classic, boss;
  // Comparing whole sets checks that no draw falls outside the range and that every value in it
  // turns up, which is why so many draws are made.
  for (int i = 0; i < 200; ++i) classic.insert(GameQZData::GetNumMoves(level, rng));
  EXPECT_EQ(classic, (std::set<int32_t>{14, 15, 16, 17}));
  GameController::Session().GameMode = EGameMode::Boss;
  for (int i = 0; i < 200; ++i) boss.insert(GameQZData::GetNumMoves(level, rng));
  // Eight cars plus 3, 4 or 5: the upper bound To is excluded.
  EXPECT_EQ(boss, (std::set<int32_t>{11, 12, 13}));

  // From equal to To leaves nothing to draw, so the default record is used. The bounds are
  // computed from that record, which lets the test hold if its numbers change.
  testsupport::StartRemoteConfig({{"HardLevelMoves", {{"From", 6}, {"To", 6}}}}, DataDir());
  const MovesDifference fallback = *RemoteConfig::GetValueDefault<MovesDifference>("HardLevelMoves");
  boss.clear();
  for (int i = 0; i < 200; ++i) boss.insert(GameQZData::GetNumMoves(level, rng));
  EXPECT_EQ(*boss.begin(), 8 + fallback.From);
  EXPECT_EQ(*boss.rbegin(), 8 + fallback.To - 1);
}

TEST(MoveLimitRulesTest, RecordTests) {
  EXPECT_TRUE((LevelShift{5, 0}).IsInvalid());
  EXPECT_FALSE((LevelShift{5, 3}).IsInvalid());
  EXPECT_TRUE((ClassicMoveCount{0}).IsInvalid());
  EXPECT_FALSE((MovesDifference{0, 5}).IsValid());
  // An equal pair passes IsValid but fails IsInRange, so a caller about to draw from the record
  // needs the second check as well.
  EXPECT_TRUE((MovesDifference{5, 5}).IsValid());
  EXPECT_FALSE((MovesDifference{5, 5}).IsInRange());
  EXPECT_FALSE((MovesDifference{1, MovesDifference::kMaxTo + 1}).IsInRange());
  EXPECT_TRUE((MovesDifference{3, 6}).IsInRange());
}

}  // namespace
