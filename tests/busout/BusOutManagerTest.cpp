// The bus-out mode manager without a board: which level a counter plays, how the level sets enter,
// the win's bookkeeping and the remote rules of the mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/SceneGameManager.h"
#include "busout/BusOutLevelController.h"
#include "busout/GameBusOutManager.h"
#include "busout/TutorialContentBusOut.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/LevelDrawing.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace busouttest {

using namespace Vexlo;

// ---- the level choice ----

std::string Named(const std::optional<BusOutLevelPick>& pick) {
  // An empty pick becomes a word of its own, so "nothing to build" compares as plain text like the
  // other results; the test has to come before the dereference below.
  if (!pick) return "none";
  return std::string(pick->set == BusOutSet::Hard ? "hard " : "normal ") + std::to_string(pick->index);
}

// A counter above 0 that divides by 3 takes normal level n/3 - 1, so 9 gives normal 2. The others
// take the hard index n minus the normal turns already passed, so 8 gives 8 - 2 = hard 6.
TEST(BusOutLevelChoice, EveryThirdLevelIsNormalAndTheOthersWalkTheHardLevelsAfterTheFirst) {
  const std::vector<std::string> expected = {"hard 0",   "hard 1", "hard 2", "normal 0", "hard 3",
                                             "hard 4",   "normal 1", "hard 5", "hard 6", "normal 2"};
  // Ten hard and five normal levels are enough that neither list wraps here: the highest indices
  // reached are hard 6 and normal 2.
  for (int n = 0; n < 10; ++n) EXPECT_EQ(Named(GameBusOutManager::ChooseLevel(n, 10, 5)), expected[n]) << n;
}

// When the hard walk wraps it returns to hard 1, not hard 0. Counter 4 with four hard levels and
// no normal one gives 1 + (4 - 1) mod 3 = hard 1.
TEST(BusOutLevelChoice, BothListsWrapAndTooFewLevelsFallBack) {
  struct Case { int n, hard, normal; const char* expected; };
  for (const Case& c : std::vector<Case>{
           {7, 4, 3, "hard 2"},     // 1 + (6 - 2) mod 3
           {8, 4, 3, "hard 3"},
           {9, 10, 2, "normal 0"},  // the normal list wraps
           {0, 1, 1, "hard 0"},
           {1, 1, 1, "hard 0"},     // one hard level: hard 0 again, the script only at counter 0
           {3, 1, 1, "normal 0"},
           {3, 1, 0, "hard 0"},
           {1, 4, 0, "hard 1"},     // no normal level: the hard walk takes every turn
           {3, 4, 0, "hard 3"},
           {4, 4, 0, "hard 1"},
           {0, 0, 3, "none"},       // no hard level: nothing is built
           {3, 0, 3, "none"},
       })
    EXPECT_EQ(Named(GameBusOutManager::ChooseLevel(c.n, c.hard, c.normal)), c.expected)
        << c.n << " of " << c.hard << " hard, " << c.normal << " normal";
}

// ---- the level sets ----

class BusOutLevelSetTest : public apptest::AppTest {
 protected:
  /// A file of the data folder holding text.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = DataDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed back. An existing file is overwritten, which the changed-file test relies on.
    std::ofstream(path) << text;
    return path;
  }
  /// A set of n one-car levels as JSON text.
  static std::string Levels(int n) {
    std::string drawing;
    // Each round appends one more complete 3 by 3 level, and the parser reads the whole run of
    // them as one set.
    for (int i = 0; i < n; ++i) drawing += "level 3 3 colors 2\n#|# ...\n-.- .a.\n#|# .a.\ncar a up straight\n";
    std::string error;
    auto set = Quazzle::ParseLevelDrawing(drawing, error);
    EXPECT_TRUE(set) << error;
    return nlohmann::json(*set).dump();
  }
};

TEST_F(BusOutLevelSetTest, ASetEntersWholeOrNotAtAll) {
  // The check passed to LoadLevelSet answers with an empty optional to accept a level, or with the
  // reason for refusing it.
  auto any = [](const Quazzle::LevelConfig&) { return std::optional<std::string>(); };
  EXPECT_EQ(GameBusOutManager::LoadLevelSet(Write("three.json", Levels(3)), any).GetLength(), 3);
  testsupport::LogCapture log;
  int checked = 0;
  auto refuseSecond = [&checked](const Quazzle::LevelConfig&) {
    // Only the second call refuses. The level before it passed, yet the set must still come back
    // with length 0.
    return ++checked == 2 ? std::optional<std::string>("no car") : std::nullopt;
  };
  EXPECT_EQ(GameBusOutManager::LoadLevelSet(Write("bad.json", Levels(3)), refuseSecond).GetLength(), 0);
  // The log counts levels from 0, so the second level is reported as level 1.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "level 1: no car"));
  // JSON cut off in the middle must end in an empty set as well, not in an exception that reaches
  // the caller.
  EXPECT_EQ(GameBusOutManager::LoadLevelSet(Write("garbage.json", "{\"levelData\": [7"), any).GetLength(), 0);
  EXPECT_EQ(GameBusOutManager::LoadLevelSet(DataDir() + "/absent.json", any).GetLength(), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no level set at"));
}

TEST_F(BusOutLevelSetTest, WithNoSetShippedTheSceneStaysEmptyAndSaysWhy) {
  // The asset root now points at the test's data folder, where this test has written no level set.
  engine::Paths::SetAssetRoot(DataDir());
  testsupport::LogCapture log;
  GameController::Session().GameMode = EGameMode::BusOut;
  auto* busOut = engine::GameObject::Create("GameBusOutManager")->AddComponent<GameBusOutManager>();
  // The component's own start-up has to run by itself here, since the test never calls the loading
  // directly.
  RunFrames(3);
  EXPECT_EQ(busOut->_levelConfig.Width(), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no hard level: nothing is built"));
  // The root is static state that outlives this test's objects, so it is put back for the tests
  // that follow.
  engine::Paths::Reset();
}

TEST_F(BusOutLevelSetTest, AShippedSetKeptFromAnEarlierSceneGivesWayToAChangedFileOrPalette) {
  engine::Paths::SetAssetRoot(DataDir());
  // Opening an output stream creates no folders, so the set's folder must exist before the first
  // write.
  std::filesystem::create_directories(DataDir() + "/Levels/BusOut");
  Write(GameBusOutManager::kHardSetPath, Levels(3));
  auto* busOut = engine::GameObject::Create("GameBusOutManager")->AddComponent<GameBusOutManager>();
  auto* controller = engine::GameObject::Create("Level")->AddComponent<BusOutLevelController>();
  // Two skins match the "colors 2" of the levels that Levels() draws; the palette size decides
  // whether a level is accepted.
  controller->_carSkins.resize(2);
  busOut->_levelController = controller;
  busOut->LoadLevelSets();
  EXPECT_EQ(busOut->_levelHardConfig.GetLength(), 3);
  busOut->LoadLevelSets();  // the same text and palette
  EXPECT_EQ(busOut->_levelHardConfig.GetLength(), 3);
  // A different number of levels makes it visible in the length alone which text is live.
  Write(GameBusOutManager::kHardSetPath, Levels(2));
  busOut->LoadLevelSets();
  EXPECT_EQ(busOut->_levelHardConfig.GetLength(), 2);
  testsupport::LogCapture log;
  controller->_carSkins.clear();  // no palette: every level is refused, and the live set stays
  busOut->LoadLevelSets();
  // Unlike LoadLevelSet, which returns an empty set on refusal, LoadLevelSets keeps the two levels
  // it already held. The file is unchanged since the last load, so the palette alone triggers the
  // new check.
  EXPECT_EQ(busOut->_levelHardConfig.GetLength(), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "refused"));
  engine::Paths::Reset();
}

// ---- the win ----

class BusOutWinTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    RegisterDialogsOfEverySubsystem();
    StartPlatform();
    profile = UserProfileData::Ins();
    engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    UIDialogController::CreateManagerObject();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    engine::GameObject::Create("Flow")->AddComponent<LevelController>();
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
    auto* compliments = ComplimentTask::ComplimentTaskSave::Ins();
    // TaskPoints reads slots 0 and 1 by position, so the list is emptied first and then filled in
    // a fixed order: finish-level, then no-hit.
    compliments->ListTaskSlotInfors.clear();
    for (const char* id : {"CT_FinishLevel", "CT_FinishNoHit"}) {
      ComplimentTask::ComplimentTaskSlotInfo slot;
      slot.TaskId = id;
      slot.TaskMessage = std::string(id) == "CT_FinishLevel" ? "finish_level" : "finish_levelnohit";
      compliments->ListTaskSlotInfors.push_back(slot);
    }
    GameController::SetGameMode(EGameMode::BusOut);
  }
  /// A manager for the counter n, its tutorial flag as given.
  GameBusOutManager* Manager(int n, bool tutorialDone = true) {
    // The profile is written before the component is created, so the manager finds this counter
    // and tutorial flag from its first moment.
    profile->CurrentBusOutLevel = n;
    profile->IsTutorialBusOutLevel1 = tutorialDone;
    return engine::GameObject::Create("GameBusOutManager")->AddComponent<GameBusOutManager>();
  }
  /// Progress of the finish-level and no-hit tasks.
  static std::pair<int, int> TaskPoints() {
    auto& slots = ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors;
    return {slots[0].CurrentProgressPoint, slots[1].CurrentProgressPoint};
  }
  int Tracked(const std::string& name) const {
    int count = 0;
    // The comparison adds 1 for an exact name match and 0 otherwise, so repeated events are
    // counted, not just detected.
    for (const std::string& event : EventNames("analytics")) count += event == name;
    return count;
  }
  UserProfileData* profile = nullptr;
};

TEST_F(BusOutWinTest, ShownLevelTenIsTrackedOnceAndElevenIsNot) {
  // The counter starts at 0 and the shown level at 1: counter 9 is tracked as level 10, while the
  // transcript lines below carry the bare counter.
  GameBusOutManager* busOut = Manager(9);
  busOut->FinishLevel();
  busOut->FinishLevel();  // the same level again books nothing
  // A second booking would have moved the counter to 11 and the task points to 2 each.
  EXPECT_EQ(profile->CurrentBusOutLevel, 10);
  EXPECT_EQ(Tracked("finish_bo_level_10"), 1);
  EXPECT_EQ(TaskPoints(), std::make_pair(1, 1));
  EXPECT_EQ(busOut->GetGameState(), GameBusOutManager::GameState::Win);
  // The first manager goes at once, so that two never exist side by side when the next one is
  // created.
  engine::DestroyImmediate(busOut->gameObject());

  busOut = Manager(10);
  busOut->FinishLevel();
  EXPECT_EQ(profile->CurrentBusOutLevel, 11);
  EXPECT_EQ(Tracked("finish_bo_level_11"), 0);
  const auto lines = TranscriptKinds();
  // The transcript covers both managers. The win at counter 9 appears once despite two FinishLevel
  // calls.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "level win BusOut 9"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "level start BusOut 10"), 1);
}

TEST_F(BusOutWinTest, ABumpLeavesOutTheNoHitTaskAndTheScriptedLevelSendsNeither) {
  GameBusOutManager* busOut = Manager(4);
  // The bump is set by hand, in place of a real collision on the board.
  busOut->isLeveBumCar = true;
  busOut->FinishLevel();
  EXPECT_EQ(TaskPoints(), std::make_pair(1, 0));
  engine::DestroyImmediate(busOut->gameObject());

  // Counter 0 with the tutorial flag still unset is what makes this the scripted level.
  busOut = Manager(0, false);
  busOut->FinishLevel();
  // Task points carry over from the first manager, so an unchanged pair means this win added
  // nothing to either task.
  EXPECT_EQ(TaskPoints(), std::make_pair(1, 0));
  EXPECT_TRUE(profile->IsTutorialBusOutLevel1);
  // Leaving out the tasks does not hold back the rest of the win: the flag is set and the counter
  // still advances.
  EXPECT_EQ(profile->CurrentBusOutLevel, 1);
}

TEST_F(BusOutWinTest, ALevelStartClearsTheManagersBumpOnlyAndAReplayIsMarkedOnce) {
  GameBusOutManager* busOut = Manager(4);
  GameController* game = GameController::Instance();
  busOut->isLeveBumCar = true;
  // The manager and the game controller each hold a flag of this name; both are raised to show
  // which one the replay clears.
  game->isLeveBumCar = true;
  busOut->ReplayGame();
  EXPECT_FALSE(busOut->isLeveBumCar);
  EXPECT_TRUE(game->isLeveBumCar);
  EXPECT_TRUE(busOut->IsReplaying);
  const auto lines = TranscriptKinds();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "level start BusOut 4"), 1);
}

// ---- the remote rules and the banner texts ----

TEST_F(BusOutWinTest, ShippedDefaultsStandAndAnUnusableRemoteRecordFallsBackWhole) {
  // No remote values have been started yet, so these are the built-in defaults the later half
  // compares against.
  const FreeTheBus bus = GameConfig::GetFreeTheBusModeConfig();
  EXPECT_EQ(std::tuple(bus.IsEnabled, bus.LevelToShowTutorial, bus.CoinEasy, bus.CoinHard), std::tuple(true, 3, 20, 40));
  const OddEvenPassenger runs = GameConfig::GetOddEvenPassengerConfig();
  EXPECT_EQ(std::pair(runs.modes.odd, runs.modes.even), std::pair(true, false));

  // All four FreeTheBus values differ from their defaults, so taking over even one field, such as
  // CoinEasy 30 instead of 20, would show below.
  testsupport::StartRemoteConfig(
      {{"FreeTheBus", {{"IsEnabled", false}, {"LevelToShowTutorial", 5}, {"CoinEasy", 30}, {"CoinHard", 0}}},
       {"OddEvenPassenger", {{"modes", {{"odd", false}, {"even", false}}}}}},
      DataDir());
  const FreeTheBus remoteBus = GameConfig::GetFreeTheBusModeConfig();
  EXPECT_EQ(std::tuple(remoteBus.IsEnabled, remoteBus.LevelToShowTutorial, remoteBus.CoinEasy, remoteBus.CoinHard),
            std::tuple(true, 3, 20, 40));
  const OddEvenPassenger remoteRuns = GameConfig::GetOddEvenPassengerConfig();
  // A field-by-field merge would give false and false here, because the record switches odd off.
  EXPECT_EQ(std::pair(remoteRuns.modes.odd, remoteRuns.modes.even), std::pair(true, false));
}

TEST(BusOutBannerTexts, EveryStepOfTheScriptedLevelHasItsTextInBothLanguages) {
  for (const char* language : {"English", "Japanese"}) {
    // Without the language loaded the lookups below would prove nothing, so a failure ends the
    // test here.
    ASSERT_TRUE(engine::Localization::SetLanguage(language));
    for (int step = 0; step < 5; ++step) {
      // The level in the key counts from 1 and the step from 0, giving TXT_Level1Step0 to
      // TXT_Level1Step4.
      const std::string key = TutorialContentBusOut::TermKey(1, step);
      EXPECT_EQ(key, "TXT_Level1Step" + std::to_string(step));
      // A lookup that yields its own key counts as a missing text.
      EXPECT_NE(engine::Localization::Get(key), key) << language << " " << key;
    }
  }
  // The chosen language is shared by the whole process and would otherwise stay Japanese for later
  // tests.
  engine::Localization::Reset();
}

}  // namespace busouttest
