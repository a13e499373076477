// The scene switcher's registry and queries, and the boot scene's first frame.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "core/GameMode.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "live/ChallengeDialog.h"
#include "ui/UIDialogController.h"
#include "support/EngineTest.h"

namespace apptest {

using namespace Vexlo;

// Checks the scene switcher first on hand-made scene objects, then inside the fully booted game.
// The plain fixture leaves each test to set up what it needs, while the city fixture below writes
// a save, boots through the launch scene and enters the city once. The city tests then leave it by
// different routes and compare what each does to the shared camera, the open build panel and the
// transcript. Save files have to be written before the launch scene loads.
class SceneGameManagerTest : public testsupport::EngineTest {};

TEST_F(SceneGameManagerTest, TheRegistryAnswersPerSceneAndTheNamesComeFromSettings) {
  auto* manager = engine::GameObject::Create("SceneGameManager")->AddComponent<SceneGameManager>();
  ASSERT_EQ(SceneGameManager::Instance(), manager);
  EXPECT_EQ(manager->_sceneMainGameId, "Game");
  EXPECT_EQ(manager->_sceneGameQZ, "GamePlayQZ");
  EXPECT_EQ(manager->_sceneGameBO, "GamePlayBO");
  EXPECT_FALSE(manager->_sceneCityId.empty());

  auto* gameplay = engine::GameObject::Create("Game")->AddComponent<SceneGame>();
  auto* city = engine::GameObject::Create("City")->AddComponent<SceneGame>();
  manager->SceneGameplay = gameplay;
  manager->SceneMainMenu = city;
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::Gameplay), gameplay);
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::MainMenu), city);
  // No root was registered for this scene, so the answer is null rather than another gameplay
  // root.
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::GamePlayQZ), nullptr);
  // Holds before CurrentSceneEnum has been set: a fresh manager counts as being in the main menu.
  EXPECT_TRUE(manager->IsInMainMenu());
  manager->CurrentSceneEnum = SceneEnum::GamePlayBO;
  // Bus-out counts as gameplay as well as its own mode, so both queries hold at once. The current
  // scene is still null, because the queries go by the enum and no bus-out root is registered.
  EXPECT_TRUE(manager->IsInGameplay());
  EXPECT_TRUE(manager->IsInBusOut());
  EXPECT_EQ(manager->GetCurrentScene(), nullptr);
  // The registry must not hand out a destroyed root; after this the lookup answers null without
  // anyone clearing the field.
  engine::DestroyImmediate(gameplay->gameObject());
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::Gameplay), nullptr);

  engine::GameObject::Create("Copy")->AddComponent<SceneGameManager>();
  // One frame lets the removal of the second manager finish before the count.
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::FindObjectsOfType<SceneGameManager>().size(), 1u);
}

TEST_F(SceneGameManagerTest, TheBootSceneLoadsTheProfileInItsFirstFrame) {
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kBootScene, false);
  // Stops at the frame in which the profile file appears on disk and gives up after five.
  for (int i = 0; i < 5 && !engine::SaveFile::Exists("UserProfileData"); ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine::SaveFile::Exists("UserProfileData"));
}

/// The game booted to the home screen with the city open to the player, and the city entered once.
class SceneGameManagerCityTest : public SceneGameManagerTest {
 protected:
  // Each save is written through a temporary stream, which closes and flushes at the end of its
  // statement, so the files are complete before the launch scene loads. The city is unlocked and
  // its tutorials are marked as done, so none of them gets between the tests and the panel.
  void SetUp() override {
    SceneGameManagerTest::SetUp();
    std::ofstream(DataDir() + "/UserProfileData")
        << R"({"CurrentlevelClassic": 15, "CurrentBusOutLevel": 3, "Coin": 500, "isUnlockCity": true,
              "IsPlayedTutorialCity": true, "IsShowedTutorialTouchCity": true, "IsFirstTimeShowSpeedUpDialog": true})";
    std::ofstream(DataDir() + "/ShopSave") << R"({"GachaTickets": 0})";
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
    engine::Driver::Seconds(6.0);
    EnterCity();
  }
  static SceneGameManager& Scenes() { return *SceneGameManager::Instance(); }
  static CameraTouchMovement& Cam() { return *CameraTouchMovement::Ins(); }
  static UIBuildCityManager& Ui() { return *UIBuildCityManager::Ins(); }
  // The view size tells the places apart: 13 in the city, 8 back at home or in a challenge.
  static float Size() { return Cam().Camera()->orthographicSize; }
  static void EnterCity() {
    Scenes().GoToCity(Scenes()._sceneCityId);
    engine::Driver::Seconds(3.0);
  }
  /// The build panel open over house 2, as the build flow leaves it.
  static void OpenBuildPanel() {
    BuildCityManager* city = BuildCityManager::Ins();
    HouseContainer* house = city->GetHouseContainer("2");
    // Cleared by hand so that no camera move left from the entry is under way when the house is
    // clicked.
    Cam().zoomingOut = Cam()._zooming = Cam().movingCamera = false;
    city->OnClick_BuildHouse(house, {house, HouseState::Empty});
    for (int i = 0; i < 300 && Cam().zoomingToObject; ++i) engine::Driver::Frames(1);  // the flight ends
    // A failed ASSERT returns from this helper alone; the calling test would carry on with its own
    // checks.
    ASSERT_TRUE(Ui().buildHouseUI->IsShowing());
    ASSERT_TRUE(Cam().showingUI);
  }
  // Counts whole-line matches, each true comparison adding 1, so a longer line with the same start
  // is not counted.
  static int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : TranscriptKinds()) n += l == line;
    return n;
  }
};

TEST_F(SceneGameManagerCityTest, EnteringTheCityRegistersItAndShowsItAtTheCitySize) {
  ASSERT_EQ(Scenes().CurrentSceneEnum, SceneEnum::City);
  EXPECT_EQ(Count("scene load BuildCity 1"), 1);
  BuildCityManager* city = BuildCityManager::Ins();
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(Scenes().SceneMainMenu.Get(), city->_cityScene.Get()) << "the first city fills the empty home root";
  EXPECT_EQ(Scenes().SceneCurrentCity.Get(), city->_cityScene.Get());
  EXPECT_EQ(Size(), 13.0f);
  EXPECT_TRUE(city->IsInteractable);
  EXPECT_TRUE(Ui().gameObject()->activeSelf());
  EXPECT_FALSE(city->IsInTutorial()) << "the tutorial stays off until it is built";
  // The one showing comes from the boot to the home screen; entering the city adds none, and going
  // back makes it two.
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 1);
}

TEST_F(SceneGameManagerCityTest, GoingBackClosesThePanelThroughItsHideWithoutZoomingOut) {
  OpenBuildPanel();
  Scenes().BackFromCity();
  engine::Driver::Seconds(3.0);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::Gameplay);
  EXPECT_FALSE(Ui().buildHouseUI->IsShowing());
  EXPECT_EQ(Count("city panel hide BuildHouse"), 1);
  EXPECT_FALSE(Cam().showingUI);
  // The panel's hide must not start the zoom back: the size has to stay at the home value of 8 set
  // by the scene change. The home screen entry in the next test does start it.
  EXPECT_FALSE(Cam().zoomingOut);
  EXPECT_EQ(Size(), 8.0f);
  EXPECT_FALSE(BuildCityManager::Ins()->IsInteractable);
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 2);
  EnterCity();
  EXPECT_EQ(Size(), 13.0f);
  EXPECT_TRUE(BuildCityManager::Ins()->IsInteractable);
  EXPECT_EQ(Count("scene load BuildCity 1"), 1) << "a city scene stays loaded";
}

TEST_F(SceneGameManagerCityTest, TheHomeScreenEntryZoomsOutAPanelView) {
  OpenBuildPanel();
  Scenes().GoToMainMenu();  // no clouds: the entry runs at once
  // Checked before any frame runs, so the size is still exactly 8 while the zoom is already
  // flagged; three frames later it has grown.
  EXPECT_EQ(Size(), 8.0f);
  EXPECT_FALSE(Cam().showingUI);
  EXPECT_TRUE(Cam().zoomingOut);
  EXPECT_FALSE(Ui().buildHouseUI->IsShowing());
  engine::Driver::Frames(3);
  EXPECT_GT(Size(), 8.0f) << "it zooms back toward the size before the house";
}

TEST_F(SceneGameManagerCityTest, TheChallengeEntryLeavesTheCityViewBehind) {
  OpenBuildPanel();
  Scenes().GoToGameplay(EGameMode::Escapse, false);
  engine::Driver::Frames(3);
  EXPECT_FALSE(Cam().showingUI);
  EXPECT_EQ(Size(), 8.0f);
  EXPECT_FALSE(Ui().buildHouseUI->IsShowing());
  // Exactly one line shows that the panel went through its own hide and was not closed a second
  // time.
  EXPECT_EQ(Count("city panel hide BuildHouse"), 1);
}

// Built on the plain fixture because it starts from the home screen; its save therefore leaves out
// the city unlock.
TEST_F(SceneGameManagerTest, AChallengeEnteredFromItsPanelLeavesThePanelWithTheHomeScreen) {
  std::ofstream(DataDir() + "/UserProfileData")
      << R"({"CurrentlevelClassic": 15, "CurrentBusOutLevel": 3, "IsShowedTutorialTouchCity": true})";
  std::ofstream(DataDir() + "/ShopSave") << R"({"GachaTickets": 0})";
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  engine::Driver::Seconds(6.0);
  auto* panel = UIDialogController::Instance()->GetDialog<ChallengeDialog>();
  ASSERT_NE(panel, nullptr);
  panel->Show();
  engine::Driver::Seconds(1.0);
  // Without this the later check for a hidden dialog would also pass if it had not opened at all.
  ASSERT_TRUE(panel->IsShowed());
  SceneGameManager::Instance()->GoToGameplay(EGameMode::Escapse, false);
  engine::Driver::Seconds(3.0);
  EXPECT_FALSE(panel->IsShowed()) << "the challenge dialog stayed over the board";
  int hidden = 0;
  for (const std::string& l : TranscriptKinds()) hidden += l == "dialog hide ChallengeDialog";
  EXPECT_EQ(hidden, 1);
}

}  // namespace apptest
