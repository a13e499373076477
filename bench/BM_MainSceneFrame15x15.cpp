// One headless frame of the main scene: the day and night sky running, the gameplay camera in its
// game pose over a 15 x 15 board, and the surroundings laid around that board.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"

namespace {

void BM_MainSceneFrame15x15(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::GameController::Session().GameMode = Vexlo::EGameMode::Classic;
  Vexlo::GameController::Session().IsInitialized = true;
  Dravolin::Level level;  // 15 x 15

  engine::GameObject* rig = engine::GameObject::Create("GameplayCamera");
  rig->SetTag("MainCamera");
  rig->AddComponent<engine::Camera>();
  auto* camera = rig->AddComponent<Vexlo::CameraController>();
  // The surroundings the main scene holds: the whole template, blocks, borders, roads and parking.
  Vexlo::EnvironmentController::RegisterTemplate();
  engine::GameObject* environment = engine::Instantiate(Vexlo::EnvironmentController::kTemplateName);
  auto* surroundings = environment ? environment->GetComponent<Vexlo::EnvironmentController>() : nullptr;
  if (surroundings == nullptr) {
    state.SkipWithError("the surroundings template is unusable");
    return;
  }
  surroundings->Init(&level, true);
  auto* sky = Vexlo::DualPanoramicSkyboxTimeCycle::Create(Vexlo::SkySettings::Load());
  sky->_lerpDuration = 1e9f;  // keep a light transition running in every timed frame
  sky->OnHoursChange(sky->_dayBeginHour);

  camera->StartRoutine(camera->InitializeIE(0.0f));
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);
  camera->ChangeAngleToGamePosition(&level);
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);

  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(sky->rotation);
  Vexlo::GameController::Session().IsInitialized = false;
  engine::Engine::Reset();
}
BENCHMARK(BM_MainSceneFrame15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
