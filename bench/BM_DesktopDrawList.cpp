// Building the desktop's draw lists (scene and interface) from the engine's state, without OpenGL:
// what the front-end does before every drawn frame, on the bus-out board with 30 cars and 60
// passengers (every model generated) and on the home screen; and the layout check of the home screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "BusOutBenchScene.h"
#include "app/GameScenes.h"
#include "busout/BusPassengerController.h"
#include "busout/BusStationController.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/UiCheck.h"
#include "engine/WallClock.h"
#include "main/desktop/DrawList.h"
#include "roadgrid/MovableController.h"

namespace {

void BuildLists(benchmark::State& state) {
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
}

constexpr int kPassengers = 60;

void BM_DesktopDrawList(benchmark::State& state) {
  std::string error;
  Vexlo::GameBusOutManager* manager = benchsupport::StartBusOutBench("desktop-drawlist", error);
  if (manager == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The 30-car level built, with the queue's pool grown to 60 passengers and the queue full.
  manager->ReplayGame();
  engine::Driver::Seconds(6);
  Vexlo::BusStationController* station = manager->BusStation();
  Vexlo::BusPassengerController* queue = station ? station->passengerController() : nullptr;
  if (queue == nullptr) {
    state.SkipWithError("no passenger queue");
    return;
  }
  if (const auto missing = kPassengers - static_cast<int32_t>(queue->_passengers.size()); missing > 0) queue->GenPassenger(missing);
  engine::Driver::Seconds(2);
  if (Quazzle::MovableController::Ins()->ListCars.size() != benchsupport::kBusOutBenchCars) {
    state.SkipWithError("the 30-car level was not built");
    return;
  }
  BuildLists(state);
  state.counters["passengers"] = static_cast<double>(queue->_passengers.size());
  engine::Engine::Reset();
}
BENCHMARK(BM_DesktopDrawList)->Unit(benchmark::kMicrosecond);

// A returning player's home screen, in a data folder of its own, for the time of `measure`.
void OnHomeScreen(benchmark::State& state, void (*measure)(benchmark::State&)) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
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
  measure(state);
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(folder);
}

void BM_DesktopDrawListHome(benchmark::State& state) { OnHomeScreen(state, BuildLists); }
BENCHMARK(BM_DesktopDrawListHome)->Unit(benchmark::kMicrosecond);

// The layout check over the home screen, as `check ui` runs it.
void BM_UiCheckHome(benchmark::State& state) {
  OnHomeScreen(state, [](benchmark::State& s) {
    size_t findings = 0;
    for (auto _ : s) findings = engine::UiCheck::Findings().size();
    s.counters["findings"] = static_cast<double>(findings);
  });
}
BENCHMARK(BM_UiCheckHome)->Unit(benchmark::kMicrosecond);

}  // namespace
