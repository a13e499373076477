#pragma once
// The start the bus-out scene benchmarks share: the scene loaded at counter 1 with the scripted
// first level done, the HUD, the dialogs, the game and level flows up, and a hard set of two copies
// of a 30-car level, so that every build at counter 1 builds the 30 cars.
#include <string>

#include "RoadGridBenchScene.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/LevelDrawing.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace benchsupport {

/// Cars of the benchmark level.
inline constexpr int kBusOutBenchCars = 30;

/// Ten columns of three upright two-cell cars on a 10 x 6 map, twice.
inline Quazzle::LevelEscapeDatabase ThirtyCarSet() {
  std::string drawing = "level 10 6 colors 6\n";
  const char* labels = "abcdefghijklmnopqrstuvwxyzABCD";
  for (int row = 0; row < 6; ++row) {
    std::string objects;
    for (int col = 0; col < 10; ++col) objects += labels[(row / 2) * 10 + col];
    drawing += ".......... " + objects + "\n";
  }
  for (int i = 0; i < kBusOutBenchCars; ++i) drawing += std::string("car ") + labels[i] + " up straight\n";
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(drawing + drawing, error);
  return set ? *set : Quazzle::LevelEscapeDatabase{};
}

/// The bus-out scene on the empty folder of that name, its hard set the 30-car one; null, with the
/// reason in error, when the scene does not load.
inline Vexlo::GameBusOutManager* StartBusOutBench(const std::string& name, std::string& error) {
  using namespace Vexlo;
  SceneGameManager* scenes = StartSceneBench(name);
  UIDialogController::CreateManagerObject();
  engine::GameObject::Create("Game")->AddComponent<GameController>();
  engine::GameObject::Create("Flow")->AddComponent<LevelController>();
  engine::Instantiate(GameUIController::kTemplateName);
  GameController::SetGameMode(EGameMode::BusOut);
  UserProfileData* profile = UserProfileData::Ins();
  profile->CurrentBusOutLevel = 1;
  profile->IsTutorialBusOutLevel1 = true;
  engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
  for (int i = 0; i < 60 && GameBusOutManager::Ins() == nullptr; ++i) engine::Engine::Frame(1.0f / 60.0f);
  GameBusOutManager* manager = GameBusOutManager::Ins();
  if (manager == nullptr || manager->GetLevelController() == nullptr) {
    error = "the bus-out scene did not load";
    return nullptr;
  }
  scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
  manager->_levelHardConfig = ThirtyCarSet();
  if (manager->_levelHardConfig.GetLength() != 2) {
    error = "the 30-car drawing is unusable";
    return nullptr;
  }
  return manager;
}

}  // namespace benchsupport
