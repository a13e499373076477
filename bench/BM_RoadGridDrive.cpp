// Driving on the road grid in its scene: one frame of a 15x25 map with 40 cars driving Success
// routes (the path tweens in the fixed step, contacts and zones against the exit checkpoints,
// steering, the screen-exit tests, trails and skid marks), one tap from the press to the drive, and a
// frame after 200 bumps of one car.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RoadGridBenchScene.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/LevelDrawing.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using Quazzle::CarObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kColumns = 15, kRows = 25, kCars = 40;
/// Every car is put back and sent off again this often, well before the first one leaves the map.
constexpr int kFramesPerRound = 30;
constexpr int kMaxFrames = 2000;

/// An all-road 15x25 map with 40 upright cars: three stacked in each column (two in the last five),
/// so that tapping the top ones first gives every car a Success route.
Quazzle::LevelConfig FortyCars() {
  Quazzle::LevelConfig level;
  level.SetSize(kColumns, kRows);
  for (int32_t y = 0; y < kRows; ++y)
    for (int32_t x = 0; x < kColumns; ++x)
      level._listRoad.emplace_back(Quazzle::Cell{x, y}, Quazzle::Tile::Type::Road,
                                   Quazzle::RoadTileConfigData::eRoadDirectionType::None);
  for (int32_t row : {2, 5, 8})
    for (int32_t x = 0; x < kColumns && static_cast<int32_t>(level._listCars.size()) < kCars; ++x) {
      Quazzle::CarConfig car;
      car.GridPos = {x, row};
      car.CarIdx = static_cast<int32_t>(level._listCars.size());
      level._listCars.push_back(car);
    }
  return level;
}

/// The road-grid scene with the level built and ready for taps; or null.
GameQZManager* LoadLevel(Quazzle::LevelConfig& level, size_t cars) {
  benchsupport::StartRoadGridBench("roadgrid-drive");
  UIDialogController::CreateManagerObject();
  GameController* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  engine::GameObject::Create("Flow")->AddComponent<LevelController>();
  GameController::SetGameMode(EGameMode::Classic);
  UserProfileData* profile = UserProfileData::Ins();
  profile->CurrentlevelClassic = profile->CurrentLevelNormal = 40;
  ShopSave* shop = ShopSave::Ins();
  shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = shop->IsTrafficLightTutorialShowed =
      shop->IsBoulderTutorialShowed = true;
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  for (int i = 0; i < 30 && GameQZManager::Ins() == nullptr; ++i) engine::Engine::Frame(kFrame);
  GameQZManager* manager = GameQZManager::Ins();
  if (manager == nullptr) return nullptr;
  engine::Engine::Frame(kFrame);
  for (int i = 0; i < kMaxFrames && !manager->ReadyToMove; ++i) engine::Engine::Frame(kFrame);
  manager->currentLevel = &level;
  manager->GetLevelController()->GetLevel(level);
  manager->SetupGame();
  for (int i = 0; i < kMaxFrames && !manager->ReadyToMove; ++i) engine::Engine::Frame(kFrame);
  for (int i = 0; i < 40; ++i) engine::Engine::Frame(kFrame);
  game->StopCheckingLose();
  const auto* spawner = Quazzle::MovableController::Ins();
  if (!manager->ReadyToMove || spawner == nullptr || spawner->ListCars.size() != cars) return nullptr;
  return manager;
}

GameQZManager* LoadFortyCars(Quazzle::LevelConfig& level) {
  level = FortyCars();
  return LoadLevel(level, kCars);
}

/// Puts every car back at its start and on the grid, with moves to spare, and ends the driving
/// sounds: no frame runs between taps here, so they would pile up as they never do in play.
void PutBack(GameQZManager* manager) {
  for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) source->Stop();
  const auto* spawner = Quazzle::MovableController::Ins();
  for (int32_t i = 0; i < kCars; ++i) spawner->GetCar(i)->Reset();
  manager->RuleGame().SetMove(1000000);
}

/// Taps every car, top row first; false unless all forty drive a Success route.
bool SendAllOff(GameQZManager* manager) {
  const auto* spawner = Quazzle::MovableController::Ins();
  PutBack(manager);
  for (int32_t i = 0; i < kCars; ++i) {
    CarObject* car = spawner->GetCar(i);
    car->StartMove();
    if (!car->IsRemoved) return false;
    // Each car draws one pair of skid marks halfway along its route, as a corner would give it.
    auto* marks = engine::Instantiate(car->SkidmarkTrailObject, car->transform());
    if (marks != nullptr) marks->GetComponent<Quazzle::SkidmarksController>()->SetUp(car->pathMove[car->pathMove.size() / 2]);
  }
  return true;
}

int DrivingCount() {
  const auto* spawner = Quazzle::MovableController::Ins();
  int driving = 0;
  for (int32_t i = 0; i < kCars; ++i) driving += spawner->GetCar(i)->TweenMove().IsPlaying() ? 1 : 0;
  return driving;
}

void BM_RoadGridFrame40Cars(benchmark::State& state) {
  Quazzle::LevelConfig level;
  GameQZManager* manager = LoadFortyCars(level);
  if (manager == nullptr || !SendAllOff(manager)) {
    state.SkipWithError("the forty-car level did not build or its cars did not all leave");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    engine::Engine::Frame(kFrame);
    if (++frame % kFramesPerRound != 0) continue;
    state.PauseTiming();
    if (DrivingCount() != kCars) {
      state.SkipWithError("a car stopped driving within the round");
      break;
    }
    for (auto* marks : engine::FindObjectsOfType<Quazzle::SkidmarksController>()) engine::Destroy(marks->gameObject());
    const bool sent = SendAllOff(manager);
    state.ResumeTiming();
    if (!sent) {
      state.SkipWithError("a car lost its Success route");
      break;
    }
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_RoadGridFrame40Cars)->Unit(benchmark::kMicrosecond);

void BM_TapToDrive(benchmark::State& state) {
  Quazzle::LevelConfig level;
  GameQZManager* manager = LoadFortyCars(level);
  const engine::Camera* camera = SceneGameManager::Instance() ? SceneGameManager::Instance()->GetCurrentCamera() : nullptr;
  if (manager == nullptr || camera == nullptr) {
    state.SkipWithError("the forty-car level did not build");
    return;
  }
  // A car of the top row: its route runs straight off the map.
  CarObject* car = Quazzle::MovableController::Ins()->GetCar(kColumns / 2);
  const engine::Vector3 screen = camera->WorldToScreenPoint(car->transform()->position());
  engine::PointerEventData press;
  press.position = {screen.x, screen.y};
  Quazzle::TouchController touch;
  PutBack(manager);
  engine::Engine::Frame(kFrame);
  for (auto _ : state) {
    touch.TouchBegan(press);
    state.PauseTiming();
    const bool drove = car->IsRemoved && car->IsStartMove();
    PutBack(manager);
    engine::Engine::Frame(kFrame);  // as in play, a frame passes before the next tap
    state.ResumeTiming();
    if (!drove) {
      state.SkipWithError("the tap did not start the car");
      break;
    }
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_TapToDrive)->Unit(benchmark::kMicrosecond);

/// One car drives up beside a wall, turns right at its end and bumps into a boulder: each tap sets up
/// a pair of skid marks at the corner; the counter tells how many pairs are alive after the taps.
constexpr const char* kBumpAtACorner = R"(level 10 10
.......... ..........
.......... ..........
.......... ......*...
.#........ ..........
.#........ ..........
.#........ ..........
.#........ ..........
.#........ ..........
.#........ a.........
.#........ a.........
car a up right
)";
constexpr int kBumpTaps = 200;

void BM_RoadGridBumps200(benchmark::State& state) {
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(kBumpAtACorner, error);
  Quazzle::LevelConfig level = set ? *set->GetLevel(0) : Quazzle::LevelConfig{};
  GameQZManager* manager = set ? LoadLevel(level, 1) : nullptr;
  CarObject* car = manager != nullptr ? Quazzle::MovableController::Ins()->GetCar(0) : nullptr;
  if (car == nullptr) {
    state.SkipWithError("the bump level did not build");
    return;
  }
  for (int tap = 0; tap < kBumpTaps; ++tap) {
    manager->RuleGame().SetMove(1000000);
    car->StartMove();
    for (int i = 0; i < kMaxFrames && (car->IsStartMove() || GameController::IsMultiHitCar()); ++i) engine::Engine::Frame(kFrame);
    if (car->PathResult != Quazzle::GridSystem::PathResult::HitBoulder || car->IsStartMove()) {
      state.SkipWithError("a tap did not bump and drive back");
      return;
    }
  }
  state.counters["skid_mark_pairs"] = static_cast<double>(engine::FindObjectsOfType<Quazzle::SkidmarksController>().size());
  for (auto _ : state) engine::Engine::Frame(kFrame);
  engine::Engine::Reset();
}
BENCHMARK(BM_RoadGridBumps200)->Unit(benchmark::kMicrosecond);

}  // namespace
