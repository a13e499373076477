#pragma once
// The start every scene benchmark shares: a fresh engine with logging off, an empty data folder of
// its own and the game's scenes registered; the road-grid benchmarks aim the switcher at classic play.
#include <string>

#include "DataFolder.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/GameController.h"

namespace benchsupport {

/// Resets the engine onto the empty folder "vexlo-bench-<name>" under the temporary directory, with
/// the game's scenes registered; the scene switcher it returns is aimed at no mode yet.
inline Vexlo::SceneGameManager* StartSceneBench(const std::string& name) {
  engine::Log::SetEnabled(false);
  FreshEngine();
  DataFolder(name);
  Vexlo::RegisterGameScenes();
  return engine::GameObject::Create("Scenes")->AddComponent<Vexlo::SceneGameManager>();
}

/// StartSceneBench with the switcher aimed at classic road-grid play.
inline void StartRoadGridBench(const std::string& name) {
  StartSceneBench(name)->CurrentSceneEnum = Vexlo::SceneEnum::GamePlayQZ;
}

}  // namespace benchsupport
