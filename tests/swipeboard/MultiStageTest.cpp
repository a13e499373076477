// Multi-stage levels: the database read at a stage, the rule record, the stage-marker row, and a
// level played stage after stage on one clock that stands still while the next board is built.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "core/MultipleStageLevel.h"
#include "core/UserProfileData.h"
#include "game/ModeRules.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/UITouchHandler.h"

namespace multistagetest {

using namespace Vexlo;

// Checks multi-stage levels from plain lookups in a hand-built database and rule up to whole runs
// on a live board, plus the marker row alone. For a run, the fixture stores the boards in a
// database, spawns the first and starts the clock; clearing a stage then goes through road entry,
// removal and the scanner check in that order. The controller keeps the current stage behind
// static calls, so it is reset around each test. After a cleared stage the next board is touched
// only once spawning and replaying have ended.
std::shared_ptr<Dravolin::Level> Board(int32_t moves) {
  auto level = std::make_shared<Dravolin::Level>();
  level->moves = moves;  // tells the boards apart
  return level;
}

TEST(MultiStageDatabaseTest, ALevelIsReadAtItsStageAndALoopKeepsTheIndexSign) {
  Dravolin::LevelDatabaseMSL db;
  // Level index k holds boards marked 10k + 1 and 10k + 2, so the moves value shows which level
  // and stage were read.
  for (int32_t level = 0; level < 5; ++level) db.MslLevels.push_back({60, {Board(level * 10 + 1), Board(level * 10 + 2)}});
  // Level indexes count from 0 and stages from 1. Looping takes 7 % 5 = 2, and stage 2 of that
  // level is the board marked 22.
  const Dravolin::Level* looped = db.GetLevel(7, 2, true);
  ASSERT_NE(looped, nullptr);
  EXPECT_EQ(looped->moves, 22) << "level 2's second stage";
  // The remainder of a negative number stays negative in C++: -1 % 5 is -1, so looping does not
  // bring it into range and the result is null.
  EXPECT_EQ(db.GetLevel(-1, 1, true), nullptr);
  EXPECT_EQ(db.GetLevel(5, 1, false), nullptr);
  EXPECT_EQ(db.GetLevel(1, 3, false), nullptr) << "no third stage";
  // The boards sit inside the staged levels, so the plain level list stays empty and the count
  // comes from the staged ones.
  EXPECT_TRUE(db.Levels().empty());
  EXPECT_EQ(db.LevelsCount(), 5);
}

TEST(MultiStageRuleTest, ValidityAsksFromFiveAndTheDecidingEntryNamesTheLevels) {
  struct Case {
    std::vector<LevelShift> rule;
    bool valid;
  };
  for (const Case& c : {Case{{}, false}, Case{{{4, 2}}, false}, Case{{{5, 0}}, false}, Case{{{5, 3}, {12, 1}}, true}})
    EXPECT_EQ((MultipleStageLevel{true, c.rule}.IsValid()), c.valid) << c.rule.size();
  // From 5 with shift 3 names levels 5, 8 and 11, which are indexes 4, 7 and 10. Level 14 would be
  // next, but from 12 on the second entry decides. The lookup works on this rule although a shift
  // of 0 fails IsValid.
  const MultipleStageLevel rule{true, {{5, 3}, {12, 0}}};
  std::vector<int32_t> levels;
  for (int32_t level = 0; level < 16; ++level)
    if (rule.IsMultipleStageLevel(level)) levels.push_back(level);
  EXPECT_EQ(levels, (std::vector<int32_t>{4, 7, 10, 11})) << "From 12 with shift 0 names level 12 (index 11) alone";
  EXPECT_FALSE((MultipleStageLevel{false, {{5, 1}}}.IsMultipleStageLevel(6)));
}

class MultiStageTest : public boardfixture::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    msl = engine::GameObject::Create("Msl")->AddComponent<GameControllerMSL>();
    GameController::SetGameMode(EGameMode::Classic, EGameType::MSL);
    GameControllerMSL::Reset();
  }
  void TearDown() override {
    GameControllerMSL::Reset();
    BoardFixture::TearDown();
  }
  /// A database of one level with that many stages, each one short car in its own column.
  void Stages(int32_t count) {
    // Hides the fixture's own database; the car kinds are copied over so the new levels can still
    // resolve theirs.
    auto db = std::make_shared<GameLevelDatabaseMSL>();
    db->movableObjects = this->db->movableObjects;
    Dravolin::MslLevel one{90, {}};
    for (int32_t k = 0; k < count; ++k) {
      // The fixture's two-argument Board, which hides the one-argument helper above. It runs once
      // per stage so that each stored level is a separate one.
      Board(8, 10);
      AddCar(0, 180, {1 + 2 * k, 9});
      one.Stages.push_back(level);
    }
    db->MslLevels.push_back(one);
    game->content.multiStageLevelDatabase = db;
    UserProfileData::Ins()->CurrentLevelMSL = 0;
    // Plays a copy, so nothing done to the running level changes the stage stored in the database.
    level = std::make_shared<Dravolin::Level>(*db->GetLevel(0, true));
    LevelController::CurrentLevel = level;
    env->Init(level.get(), true);
    Spawn();
    game->SetupBeforePlayGameMode();
    game->StartCountDown();
  }
  /// The board's only car drives out and passes the scanner; true when that finished the level.
  bool ClearStage() {
    MovableController* car = LevelObjectsSpawner::movables.front().Get();
    // Puts the car in the state of one driving out, as the rules are called without a swipe.
    car->IsFinishing = car->isMoving = true;
    const bool ends = ModeRules::Current().roadEntry(*car);
    EXPECT_EQ(ends, GameControllerMSL::IsLastStage()) << "only the last stage's last car ends play";
    if (!ends) {
      EXPECT_FALSE(UITouchHandler::Enabled) << "touch waits for the next board";
    }
    // Has to come before the scanner check, which looks for an empty board.
    LevelObjectsSpawner::RemoveCarWithoutDisable(car, false);
    return ModeRules::Current().scannerFinishes(*car);
  }
  GameControllerMSL* msl = nullptr;
};

TEST_F(MultiStageTest, ThreeStagesOnOneClockThatStandsStillBetweenThem) {
  Stages(3);
  EXPECT_EQ(game->TimeLeft, 90.0f);
  EXPECT_EQ(GameControllerMSL::StageText(), "Stages: 1/3");
  for (const char* next : {"Stages: 2/3", "Stages: 3/3"}) {
    // Lets the clock run a little on each board, so the value compared below is not just the
    // starting 90.
    RunFrames(3);
    const float before = game->TimeLeft;
    ASSERT_FALSE(ClearStage());
    EXPECT_EQ(GameControllerMSL::StageText(), next);
    // Both flags must drop: the next board is loaded as a replay and its cars spawn over several
    // frames.
    ASSERT_TRUE(RunUntil([] { return !LevelObjectsSpawner::IsSpawningCar && !LevelController::isReplaying; }));
    EXPECT_EQ(game->TimeLeft, before) << "the clock stood still through the transition";
    ASSERT_EQ(LevelObjectsSpawner::movables.size(), 1u) << "the next stage's board";
  }
  EXPECT_TRUE(ClearStage()) << "the third board empty wins";
}

TEST_F(MultiStageTest, AOneStageLevelIsWonOnItsEmptyBoard) {
  Stages(1);
  EXPECT_EQ(GameControllerMSL::StageText(), "Stages: 1/1");
  EXPECT_TRUE(ClearStage());
}

TEST_F(MultiStageTest, TheMarkerRowIsBuiltAfreshAtEachEnabling) {
  engine::RegisterTemplate("StageMarker", [](engine::Transform* parent) { return engine::GameObject::Create("marker", parent); });
  engine::RegisterTemplate("LastStageMarker", [](engine::Transform* parent) { return engine::GameObject::Create("last", parent); });
  engine::GameObject* root = engine::GameObject::Create("row");
  // Inactive while the component is added and filled in; otherwise it would be enabled before its
  // templates and stage count are set.
  root->SetActive(false);
  auto* row = root->AddComponent<UIMultiStageLevel>();
  row->_otherStages = {"StageMarker", "LastStageMarker"};
  row->_nbStage = 3;
  root->SetActive(true);
  root->SetActive(false);
  // The second enabling must replace the old markers: 3 children, not 6, with the last-stage
  // marker at the end.
  root->SetActive(true);
  ASSERT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "marker");
  EXPECT_EQ(root->transform()->GetChild(2)->gameObject()->name(), "last");
}

}  // namespace multistagetest
