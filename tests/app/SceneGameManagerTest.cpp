// The scene switcher's registry and queries, and the boot scene's first frame.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "engine/GameObject.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace apptest {

using namespace Vexlo;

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
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::GamePlayQZ), nullptr);
  EXPECT_TRUE(manager->IsInMainMenu());
  manager->CurrentSceneEnum = SceneEnum::GamePlayBO;
  EXPECT_TRUE(manager->IsInGameplay());
  EXPECT_TRUE(manager->IsInBusOut());
  EXPECT_EQ(manager->GetCurrentScene(), nullptr);
  engine::DestroyImmediate(gameplay->gameObject());
  EXPECT_EQ(manager->GetSceneGame(SceneEnum::Gameplay), nullptr);

  engine::GameObject::Create("Copy")->AddComponent<SceneGameManager>();
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::FindObjectsOfType<SceneGameManager>().size(), 1u);
}

TEST_F(SceneGameManagerTest, TheBootSceneLoadsTheProfileInItsFirstFrame) {
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kBootScene, false);
  for (int i = 0; i < 5 && !engine::SaveFile::Exists("UserProfileData"); ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine::SaveFile::Exists("UserProfileData"));
}

}  // namespace apptest
