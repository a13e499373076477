// A bus-out level start of 30 cars in the real scene: from the manager's PlayCurrentLevel to the
// station's set-up at the end of the build, the work of every frame in between summed; the waits
// between the cars' spawns cost nothing but the frames that pass during them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/BusOutLevelController.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/LevelDrawing.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

/// Ten columns of three upright two-cell cars.
Quazzle::LevelEscapeDatabase ThirtyCars() {
  std::string drawing = "level 10 6 colors 6\n";
  const char* labels = "abcdefghijklmnopqrstuvwxyzABCD";
  for (int row = 0; row < 6; ++row) {
    std::string objects;
    for (int col = 0; col < 10; ++col) objects += labels[(row / 2) * 10 + col];
    drawing += ".......... " + objects + "\n";
  }
  for (int i = 0; i < 30; ++i) drawing += std::string("car ") + labels[i] + " up straight\n";
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(drawing + drawing, error);
  return set ? *set : Quazzle::LevelEscapeDatabase{};
}

void BM_BusOutLevelStart(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  RegisterGameScenes();
  UIDialogController::CreateManagerObject();
  auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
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
    state.SkipWithError("the bus-out scene did not load");
    return;
  }
  scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
  manager->_levelHardConfig = ThirtyCars();
  if (manager->_levelHardConfig.GetLength() != 2) {
    state.SkipWithError("the 30-car drawing is unusable");
    return;
  }
  bool built = false;
  manager->GetLevelController()->ActionGenLevelSuccess = [&built] { built = true; };
  for (auto _ : state) {
    built = false;
    using Clock = std::chrono::steady_clock;
    Clock::duration work = Clock::duration::zero();
    const Clock::time_point start = Clock::now();
    manager->PlayCurrentLevel();
    work += Clock::now() - start;
    for (int frame = 0; frame < 600 && !built; ++frame) {
      const Clock::time_point before = Clock::now();
      engine::Engine::Frame(1.0f / 60.0f);
      work += Clock::now() - before;
    }
    if (!built) {
      state.SkipWithError("the level never finished building");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(work).count());
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BusOutLevelStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
