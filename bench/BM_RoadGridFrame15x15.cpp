// One headless frame of the road-grid scene on a 15 x 15 board: 12 cars driving routes that leave
// the board, 6 pedestrians walking their crossings and 2 traffic lights ticking. The cars stand three
// rows in from the edges, so they drive some frames before they leave; only frames before the first
// car leaves are timed; then the level is built again and the cars start once more,
// outside the timing. BM_RoadGridWinFrame times the frame the last car leaves in: the win, its saves
// and its dialog.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "RoadGridBenchScene.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "levels/LevelDrawing.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MovableController.h"
#include "shop/ShopSave.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 2000;
/// At most this many frames are timed per start of the cars, fewer when a car leaves sooner.
constexpr int kDrivingFrames = 40;

constexpr const char* kBoard = R"(level 15 15
............... ...............
............... ...............
............... ...............
............... .a.b.c.d.e.f...
............... .a.b.c.d.e.f...
............... ...............
............... ...............
#.............# !.............!
............... ...............
............... ...............
............... .g.h.i.j.k.l...
............... .g.h.i.j.k.l...
............... ...............
............... ...............
............... ...............
car a up straight
car b up straight
car c up straight
car d up straight
car e up straight
car f up straight
car g down straight
car h down straight
car i down straight
car j down straight
car k down straight
car l down straight
walk 2,5 3,5 4,5 5,5
walk 2,7 3,7 4,7 5,7
walk 2,9 3,9 4,9 5,9
walk 8,5 9,5 10,5 11,5
walk 8,7 9,7 10,7 11,7
walk 8,9 9,9 10,9 11,9
light 14,7 14,6 14,8
light 0,7 0,6 0,8
)";

bool RunUntilReady(const GameQZManager* manager) {
  for (int i = 0; i < kMaxFrames && !manager->ReadyToMove; ++i) engine::Engine::Frame(kFrame);
  return manager->ReadyToMove;
}

/// Cars that have left the map since the cars last started, counted as the spawner is told of them.
/// (IsRemoved says only that a car's route is clear: it is set as the drive starts.)
int carsOut = 0;

int CarsOut() { return carsOut; }

/// Builds the board and starts every car; false when the level never became ready.
bool StartCars(GameQZManager* manager, Quazzle::LevelConfig& level) {
  manager->currentLevel = &level;
  manager->GetLevelController()->GetLevel(level);
  manager->SetupGame();
  if (!RunUntilReady(manager)) return false;
  for (int i = 0; i < 30; ++i) engine::Engine::Frame(kFrame);  // spawn pops over, walks under way
  int moving = 0;
  carsOut = 0;
  for (const auto& car : Quazzle::MovableController::Ins()->ListCars)
    if (car) {
      car->ActionMoveOutOfRealMap = [told = std::move(car->ActionMoveOutOfRealMap)](Quazzle::CarObject* leaving) {
        ++carsOut;
        if (told) told(leaving);
      };
      car->StartMove();
      moving += car->IsStartMove() ? 1 : 0;
    }
  return moving == 12;
}

/// The board built and its scene running, or null (the state is then skipped).
GameQZManager* BuildScene(benchmark::State& state, Quazzle::LevelConfig& level, const std::string& name) {
  benchsupport::StartRoadGridBench(name);
  GameController::SetGameMode(EGameMode::Classic);
  UserProfileData* profile = UserProfileData::Ins();
  profile->CurrentlevelClassic = profile->CurrentLevelNormal = 30;
  ShopSave* shop = ShopSave::Ins();
  shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = shop->IsTrafficLightTutorialShowed =
      shop->IsBoulderTutorialShowed = true;
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(kBoard, error);
  if (!set || set->GetLength() == 0) {
    state.SkipWithError(("the board does not parse: " + error).c_str());
    return nullptr;
  }
  level = *set->GetLevel(0);
  for (size_t i = 0; i < level._listCars.size(); ++i) level._listCars[i].CarIdx = static_cast<int32_t>(i);
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  for (int i = 0; i < 10 && GameQZManager::Ins() == nullptr; ++i) engine::Engine::Frame(kFrame);
  GameQZManager* manager = GameQZManager::Ins();
  if (manager == nullptr || (engine::Engine::Frame(kFrame), !RunUntilReady(manager)) || !StartCars(manager, level)) {
    state.SkipWithError("the road-grid scene did not build the board");
    return nullptr;
  }
  return manager;
}

void BM_RoadGridFrame15x15(benchmark::State& state) {
  Quazzle::LevelConfig level;
  GameQZManager* manager = BuildScene(state, level, "roadgrid-frame");
  if (manager == nullptr) return;
  // The frames before the first car leaves, as the game is deterministic: every start drives alike.
  int beforeOut = 0;
  while (beforeOut < kMaxFrames && CarsOut() == 0) {
    engine::Engine::Frame(kFrame);
    ++beforeOut;
  }
  const int timed = std::min(kDrivingFrames, beforeOut - 1);
  if (timed < 1 || !StartCars(manager, level)) {
    state.SkipWithError("the cars did not drive");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    if (++frames > timed) {
      state.PauseTiming();
      if (!StartCars(manager, level)) state.SkipWithError("the board was not built again");
      frames = 1;
      state.ResumeTiming();
    }
    engine::Engine::Frame(kFrame);
  }
  if (CarsOut() != 0) state.SkipWithError("a timed frame saw a car leave");
  engine::Engine::Reset();
}
BENCHMARK(BM_RoadGridFrame15x15)->Unit(benchmark::kMicrosecond);

void BM_RoadGridWinFrame(benchmark::State& state) {
  Quazzle::LevelConfig level;
  GameQZManager* manager = BuildScene(state, level, "roadgrid-win");
  if (manager == nullptr) return;
  for (auto _ : state) {
    double seconds = -1;
    for (int i = 0; i < kMaxFrames && seconds < 0; ++i) {
      auto start = std::chrono::steady_clock::now();
      engine::Engine::Frame(kFrame);
      auto end = std::chrono::steady_clock::now();
      if (manager->GetGameState() == GameQZManager::GameState::Win)
        seconds = std::chrono::duration<double>(end - start).count();
    }
    if (seconds < 0) {
      state.SkipWithError("the level was not won");
      break;
    }
    state.SetIterationTime(seconds);
    if (!StartCars(manager, level)) {
      state.SkipWithError("the board was not built again");
      break;
    }
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_RoadGridWinFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

}  // namespace
