#pragma once
// The road-grid scene loaded with a drawn level: the fixture of the mode's scenario tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/Drawn.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MovableController.h"
#include "shop/ShopSave.h"
#include "support/RemoteValues.h"
#include "ui/FailDialog.h"
#include "ui/UIDialogController.h"

namespace roadgridtest {

using namespace Vexlo;
using Quazzle::CarObject;
using Reason = FailDialog::LoseReason;

class RoadGridFixture : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    RegisterGameScenes();
    profile = UserProfileData::Ins();
    profile->CurrentlevelClassic = profile->CurrentLevelNormal = GameConfig::GetClassicMoveCountCondition() + 4;
    ShopSave* shop = ShopSave::Ins();
    shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = shop->IsTrafficLightTutorialShowed =
        shop->IsBoulderTutorialShowed = true;
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    scenes->CurrentSceneEnum = SceneEnum::GamePlayQZ;
    UIDialogController::CreateManagerObject();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    engine::GameObject::Create("Flow")->AddComponent<LevelController>();
    GameController::SetGameMode(EGameMode::Classic);
    LoadScene();
  }
  /// Loads the scene and lets its own first level finish building.
  void LoadScene() {
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    ASSERT_TRUE(RunUntil([] { return GameQZManager::Ins() != nullptr; }, 30));
    manager = GameQZManager::Ins();
    builder = manager->GetLevelController();
    ASSERT_NE(builder, nullptr);
    RunFrames(1);  // the scene's first frame starts its own level
    ASSERT_FALSE(manager->ReadyToMove);
    Settle();
  }
  /// Runs until the build under way has handed the level over and its cars are in.
  void Settle() {
    ASSERT_TRUE(RunUntil([this] { return manager->ReadyToMove; }, 600));
    RunFrames(40);
  }
  /// Builds the level as PlayCurrentLevel does with a level of the sources.
  void Play(const char* drawing) {
    level = leveltest::Drawn(drawing);
    manager->currentLevel = &level;
    builder->GetLevel(level);
    manager->SetupGame();
    Settle();
    game->StopCheckingLose();
  }
  Quazzle::MovableController* Spawner() const { return Quazzle::MovableController::Ins(); }
  CarObject* Car(int32_t idx) const { return Spawner()->GetCar(idx); }
  bool OutOfMovesCalled() const {
    return std::count(game->loseReasons.begin(), game->loseReasons.end(), Reason::OutOfMove) > 0;
  }
  static int Count(const std::string& line) {
    auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  UserProfileData* profile = nullptr;
  SceneGameManager* scenes = nullptr;
  GameController* game = nullptr;
  GameQZManager* manager = nullptr;
  Quazzle::CustomLevelController* builder = nullptr;
  Quazzle::LevelConfig level;
};

/// A trigger zone far off the board, on the given layer, carrying component Z.
template <class Z>
engine::BoxCollider* Zone(int layer) {
  engine::GameObject* object = engine::GameObject::Create("Zone");
  object->transform()->SetPosition({1000.0f, 0.0f, 1000.0f});
  object->SetLayer(layer);
  object->AddComponent<Z>();
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  return box;
}

}  // namespace roadgridtest
