// One headless frame of a challenge in play: the main scene (the day and night sky, the gameplay
// camera over the board, the surroundings with their road, scanner and gate triggers), the HUD in
// the challenge layout with its countdown running, and a 15 x 15 board of 8 cars and 30 obstacles
// on which one car slides into an obstacle while another drives out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "SwipeBoardBenchLevel.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"
#include "ui/GameUIController.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCars = 8, kObstacles = 30;
/// The sliding car stops and the leaving one is out on the top road within half a second: the
/// board is laid anew that often.
constexpr int64_t kLayFrames = 30;

/// The board laid anew: car 1 leaves by the top, car 6 below it slides down onto the hydrants.
bool LayAndMove() {
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnCars(true);
  LevelObjectsSpawner::SpawnObstacles(true);
  engine::Engine::Frame(kFrame);
  if (LevelObjectsSpawner::MovablesCount() != kCars) return false;  // one was scanned out as it was laid
  MovableController* leaver = LevelObjectsSpawner::GetCarById(1);
  MovableController* slider = LevelObjectsSpawner::GetCarById(6);
  if (!leaver || !slider) return false;
  if (!leaver->TryMove({0.0f, -50.0f})) return false;
  slider->TryMove({0.0f, 50.0f});  // false: the hydrants block it, yet it slides up to them
  return slider->isMoving;
}

/// The scene, the HUD and the board; the reason when a piece is unusable.
std::string StartChallenge() {
  auto* game = benchsupport::StartSwipeBoardScene("swipe-board-frame");
  // A hard challenge: the first normal one runs without a clock.
  GameController::SetChallenge(ChallengeDifficulty::Hard);
  GameController::SetGameMode(EGameMode::Escapse);
  GameController::Session().IsInitialized = true;
  LevelPoolHandler::InitPools();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  if (db == nullptr || db->movableObjects.empty()) return "no swipe-board database";
  // Upright short cars in lanes three columns apart, five on rows 0..2 and three on rows 4..6;
  // hydrants on every second column of rows 8..11.
  LevelController::CurrentLevel = benchsupport::SwipeBoardLevel(*db, kCars, 3, 5, kObstacles);
  engine::GameObject::Create("LevelFlow")->AddComponent<LevelController>();

  engine::GameObject* rig = engine::GameObject::Create("GameplayCamera");
  rig->SetTag("MainCamera");
  rig->AddComponent<engine::Camera>();
  auto* camera = rig->AddComponent<CameraController>();
  EnvironmentController::RegisterTemplate();
  engine::GameObject* environment = engine::Instantiate(EnvironmentController::kTemplateName);
  auto* surroundings = environment ? environment->GetComponent<EnvironmentController>() : nullptr;
  if (surroundings == nullptr) return "the surroundings template is unusable";
  surroundings->Init(LevelController::CurrentLevel.get(), true);
  auto* sky = DualPanoramicSkyboxTimeCycle::Create(SkySettings::Load());
  sky->_lerpDuration = 1e9f;  // keep a light transition running in every timed frame
  sky->OnHoursChange(sky->_dayBeginHour);

  GameUIController::RegisterTemplate();
  engine::GameObject* root = engine::Instantiate(GameUIController::kTemplateName);
  auto* hud = root ? root->GetComponent<GameUIController>() : nullptr;
  if (hud == nullptr) return "the HUD template is unusable";
  hud->SetupGameMode(EGameMode::Escapse);

  camera->StartRoutine(camera->InitializeIE(0.0f));
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(kFrame);
  // The camera's way home laid the surroundings round the home board, whose scanner stands on the
  // top-left car's cells: they go round this board, as entering a level lays them.
  surroundings->NewLevelTransition(LevelController::CurrentLevel.get());
  camera->ChangeAngleToGamePosition(LevelController::CurrentLevel.get());
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(kFrame);
  // A clock that never runs out within the run.
  game->TimeLeft = game->Duration = 1e6f;
  game->StartCountDown();
  if (!game->IsCountDownRunning()) return "the countdown did not start";
  return {};
}

void BM_SwipeBoardFrame15x15(benchmark::State& state) {
  if (std::string failure = StartChallenge(); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  int64_t frame = 0;
  for (auto _ : state) {
    if (frame++ % kLayFrames == 0) {
      state.PauseTiming();
      const bool moving = LayAndMove();
      state.ResumeTiming();
      if (!moving) {
        state.SkipWithError("the board's cars did not move as laid out");
        break;
      }
    }
    engine::Engine::Frame(kFrame);
  }
  GameController::Session().IsInitialized = false;
  engine::Engine::Reset();
}
BENCHMARK(BM_SwipeBoardFrame15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
