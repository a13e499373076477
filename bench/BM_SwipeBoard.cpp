// The swipe board from warm pools: laying out a 15 x 15 challenge-sized board (12 cars, 30
// obstacles, 4 pedestrians), one frame of its fixed step while 4 of the 12 cars slide, and one
// live frame with the surroundings' triggers while cars drive out and pedestrians walk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "SwipeBoardBenchLevel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCars = 12, kObstacles = 30, kPedestrians = 4, kSliding = 4;
constexpr int64_t kSlideFrames = 30;

/// Upright short cars in two rows of lanes (rows 0..2 and 4..6), obstacles on rows 8..11 and
/// pedestrians standing on row 14: nothing overlaps.
std::shared_ptr<Dravolin::Level> Board(const Dravolin::LevelDatabase& db) {
  std::shared_ptr<Dravolin::Level> level = benchsupport::SwipeBoardLevel(db, kCars, 2, 7, kObstacles);
  const Dravolin::Obstacle* human = benchsupport::BoardElement(db, "Human");
  for (int i = 0; i < kPedestrians && human; ++i) {
    Dravolin::HumanData walker;
    walker.element = *human;
    walker.position = {4 * i, 14};
    walker.Path = {walker.position};
    level->humans->push_back(walker);
  }
  return level;
}

/// The board's scene: the templates, the challenge mode's pools and the level; false without a database.
bool StartBoard() {
  benchsupport::StartSwipeBoardScene("swipe-board");
  GameController::SetGameMode(EGameMode::Escapse);
  LevelPoolHandler::InitPools();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  if (db == nullptr || db->movableObjects.empty()) return false;
  LevelController::CurrentLevel = Board(*db);
  return true;
}

void Build() {
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnCars(true);
  LevelObjectsSpawner::SpawnObstacles(true);
  LevelObjectsSpawner::SpawnHumans(true);
}

void BM_SwipeBoardBuild(benchmark::State& state) {
  if (!StartBoard()) {
    state.SkipWithError("no swipe-board level database");
    return;
  }
  Build();  // warms the pools
  const int32_t made = LevelPoolHandler::MadeCount();
  for (auto _ : state) Build();
  if (LevelObjectsSpawner::MovablesCount() != kCars || LevelObjectsSpawner::obstacles.size() != kObstacles ||
      LevelObjectsSpawner::humans.size() != kPedestrians)
    state.SkipWithError("the board was not built whole");
  state.counters["made"] = LevelPoolHandler::MadeCount();
  state.counters["madeAfterWarmUp"] = LevelPoolHandler::MadeCount() - made;
  engine::Engine::Reset();
}
BENCHMARK(BM_SwipeBoardBuild)->Unit(benchmark::kMicrosecond);

/// The board anew with the first kSliding cars of the top row swiped up and off the board.
bool StartSlides() {
  Build();
  engine::Engine::Frame(kFrame);
  for (int i = 0; i < kSliding; ++i)
    if (!LevelObjectsSpawner::GetCar(i)->TryMove({0.0f, -50.0f})) return false;
  return true;
}

bool StillSliding() {
  for (int i = 0; i < kSliding; ++i) {
    const MovableController* car = LevelObjectsSpawner::GetCar(i);
    if (car == nullptr || !car->isMoving) return false;
  }
  return true;
}

void BM_SwipeCarSlideStep(benchmark::State& state) {
  if (!StartBoard()) {
    state.SkipWithError("no swipe-board level database");
    return;
  }
  int64_t frame = 0;
  for (auto _ : state) {
    // Past the board the slides would go on in empty space: the board is laid anew twice a second.
    if (frame++ % kSlideFrames == 0 || !StillSliding()) {
      state.PauseTiming();
      const bool started = StartSlides();
      state.ResumeTiming();
      if (!started) {
        state.SkipWithError("a top-row car was not free");
        break;
      }
    }
    engine::Engine::Frame(kFrame);  // one frame: one fixed step at 60 Hz
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_SwipeCarSlideStep)->Unit(benchmark::kMicrosecond);

// ---- the live board ----

constexpr int kWalkers = 8;
constexpr int64_t kLiveFrames = 30;

/// The live board: ten upright cars in five lanes a column apart (a car sliding past a neighbour
/// touching its side would stop at it while a car drives out ahead), two crosswise cars on rows
/// 13..14, the 30 obstacles of the other board and eight pedestrians walking two cells each.
std::shared_ptr<Dravolin::Level> LiveBoard(const Dravolin::LevelDatabase& db) {
  std::shared_ptr<Dravolin::Level> level = benchsupport::SwipeBoardLevel(db, kCars, 3, 5, kObstacles);
  for (int i = 10; i < kCars; ++i) {
    Dravolin::MovableObjectData& car = (*level->movableObjects)[static_cast<size_t>(i)];
    car.angle = 90;
    car.position = {3 * (i - 10) + 2, 13};  // x 0..2 and 3..5, rows 13..14
  }
  const Dravolin::Obstacle* human = benchsupport::BoardElement(db, "Human");
  for (int i = 0; i < kWalkers && human; ++i) {
    Dravolin::HumanData walker;
    walker.element = *human;
    walker.position = {7 + i, 12};
    walker.Path = {{7 + i, 12}, {7 + i, 13}};
    level->humans->push_back(walker);
  }
  return level;
}

/// The surroundings with their road, scanner and gate triggers round the live board.
bool StartLiveBoard() {
  if (!StartBoard()) return false;
  LevelController::CurrentLevel = LiveBoard(*GameController::LevelDatabase());
  if (LevelController::CurrentLevel->humans->size() != kWalkers) return false;
  EnvironmentController::RegisterTemplate();
  engine::GameObject::Create("LevelFlow")->AddComponent<LevelController>();
  auto* env = engine::Instantiate(EnvironmentController::kTemplateName)->GetComponent<EnvironmentController>();
  if (env == nullptr) return false;
  env->Init(LevelController::CurrentLevel.get(), true);
  return true;
}

/// The board anew: the first lane's two cars leave by the top, the second one waiting behind the
/// first on the top road, and the last lane's car drives out beside them.
bool StartDriveOuts() {
  Build();
  engine::Engine::Frame(kFrame);
  for (int id : {0, 5, 4})
    if (!LevelObjectsSpawner::GetCarById(id)->TryMove({0.0f, -50.0f})) return false;
  for (int i = 0; i < 20; ++i) engine::Engine::Frame(kFrame);
  return LevelObjectsSpawner::GetCarById(5)->IsWaitingForOtherCarToPass;
}

void BM_SwipeBoardLiveStep(benchmark::State& state) {
  if (!StartLiveBoard()) {
    state.SkipWithError("no swipe-board surroundings or pedestrians");
    return;
  }
  int64_t frame = 0;
  for (auto _ : state) {
    // The leaders reach the scanner within a second: the board is laid anew twice a second.
    if (frame++ % kLiveFrames == 0) {
      state.PauseTiming();
      const bool started = StartDriveOuts();
      state.ResumeTiming();
      if (!started) {
        state.SkipWithError("the drive-outs did not start as laid out");
        break;
      }
    }
    engine::Engine::Frame(kFrame);  // one frame: one fixed step at 60 Hz
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_SwipeBoardLiveStep)->Unit(benchmark::kMicrosecond);

}  // namespace
