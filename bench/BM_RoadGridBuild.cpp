// Building the largest shipped main road-grid level in its scene: every frame from the mode
// manager's PlayCurrentLevel (or ReplayGame) until the level is ready for taps.
#include <benchmark/benchmark.h>

#include <string>

#include "RoadGridBenchScene.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "app/LevelClassicSystem.h"
#include "roadgrid/GameQZManager.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
/// Far more frames than any build takes; a build that never hands its level over ends the run.
constexpr int kMaxFrames = 2000;

/// The classic index whose level covers the most cells.
int32_t LargestClassicIndex() {
  LevelClassicSystem* system = LevelClassicSystem::Ins();
  int32_t best = 0, bestArea = -1;
  for (int32_t i = 0; system != nullptr && i < 400; ++i) {
    const Quazzle::LevelConfig* level = system->GetLevelEscape(i);
    if (level != nullptr && level->Width() * level->Height() > bestArea) {
      best = i;
      bestArea = level->Width() * level->Height();
    }
  }
  return best;
}

bool RunUntilReady(GameQZManager* manager) {
  for (int i = 0; i < kMaxFrames; ++i) {
    if (manager->ReadyToMove) return true;
    engine::Engine::Frame(kFrame);
  }
  return manager->ReadyToMove;
}

/// The road-grid scene entered as the switcher enters it, its first level built; or null.
GameQZManager* LoadScene() {
  benchsupport::StartRoadGridBench("roadgrid-build");
  GameController::SetGameMode(EGameMode::Classic);
  UserProfileData* profile = UserProfileData::Ins();
  profile->CurrentlevelClassic = profile->CurrentLevelNormal = LargestClassicIndex();
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  for (int i = 0; i < 10 && GameQZManager::Ins() == nullptr; ++i) engine::Engine::Frame(kFrame);
  GameQZManager* manager = GameQZManager::Ins();
  if (manager == nullptr) return nullptr;
  engine::Engine::Frame(kFrame);  // the scene's first frame starts its level
  return RunUntilReady(manager) ? manager : nullptr;
}

template <class Start>
void Build(benchmark::State& state, Start start) {
  GameQZManager* manager = LoadScene();
  if (manager == nullptr) {
    state.SkipWithError("the road-grid scene did not build its level");
    return;
  }
  for (auto _ : state) {
    start(manager);
    if (!RunUntilReady(manager)) {
      state.SkipWithError("the level never became ready");
      break;
    }
    state.PauseTiming();
    // The car pops and the deferred destroys of the level before settle outside the timing.
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(kFrame);
    state.ResumeTiming();
  }
  engine::Engine::Reset();
}

void BM_RoadGridLevelBuild(benchmark::State& state) {
  Build(state, [](GameQZManager* manager) { manager->PlayCurrentLevel(); });
}
BENCHMARK(BM_RoadGridLevelBuild)->Unit(benchmark::kMillisecond);

void BM_RoadGridLevelReplay(benchmark::State& state) {
  Build(state, [](GameQZManager* manager) { manager->ReplayGame(); });
}
BENCHMARK(BM_RoadGridLevelReplay)->Unit(benchmark::kMillisecond);

}  // namespace
