#pragma once
// The start every road-grid scene benchmark shares: a fresh engine with logging off, an empty data
// folder of its own, the game's scenes registered and the switcher aimed at classic road-grid play.
#include <filesystem>
#include <string>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/GameController.h"

namespace benchsupport {

/// Resets the engine onto the empty folder "vexlo-bench-<name>" under the temporary directory.
inline void StartRoadGridBench(const std::string& name) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  const std::string dir = (std::filesystem::temp_directory_path() / ("vexlo-bench-" + name)).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir);
  Vexlo::RegisterGameScenes();
  engine::GameObject::Create("Scenes")->AddComponent<Vexlo::SceneGameManager>()->CurrentSceneEnum =
      Vexlo::SceneEnum::GamePlayQZ;
}

}  // namespace benchsupport
