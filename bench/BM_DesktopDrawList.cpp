// Building the desktop's draw lists of the home screen (scene and interface) from the engine's
// state, without OpenGL: what the front-end does before every drawn frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "main/desktop/DrawList.h"

namespace {

void BM_DesktopDrawList(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  // A returning player lands on the home screen; its data lives in a folder of its own.
  char folder[] = "/tmp/vexlo-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::ofstream(std::string(folder) + "/UserProfileData") << R"({"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4})";
  engine::Paths::SetDataDir(folder);
  engine::Engine::SetHeadless(true);
  engine::WallClock::UseManualFromSystem();
  engine::EventSystem::Install();
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
  engine::Driver::Seconds(8);

  desktop::SceneList scene;
  desktop::UiList ui;
  for (auto _ : state) {
    desktop::BuildSceneList(scene);
    desktop::BuildUiList(ui);
    benchmark::DoNotOptimize(scene.items.data());
    benchmark::DoNotOptimize(ui.items.data());
  }
  state.counters["scene_items"] = static_cast<double>(scene.items.size());
  state.counters["ui_items"] = static_cast<double>(ui.items.size());
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DesktopDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
