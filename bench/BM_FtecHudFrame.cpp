// One headless frame of a free-the-emergency level with three main cars: their move bars and
// drivers' bubbles turn to the camera, the drivers' mouths step, and a swipe's move refreshes the
// HUD panel's label and slider (and through it every bar).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/EventDispatch.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/DriverFreeBus.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/SwipeBoardTemplates.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"

namespace {

// Builds the level, camera, cars and HUD panel by hand, then times frames in which the move count
// changes. Order matters in the setup: templates are registered before they are instantiated by
// name, and the cars are in MainCars before the drivers, bubbles and countdown are switched on.
void BM_FtecHudFrame(benchmark::State& state) {
  using namespace Vexlo;
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Layers::Register();
  RegisterSwipeBoardTemplates();
  EnvironmentController::RegisterTemplate();
  GameUIController::RegisterTemplate();
  auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  GameController::SetGameMode(EGameMode::Classic, EGameType::FTEC);
  // The environment is given a raw pointer to this level, and the timed loop reads its moves. The
  // local shared pointer keeps it alive until after the final reset.
  auto level = std::make_shared<Dravolin::Level>();
  level->size = {8, 10};
  level->moves = 12;
  LevelController::CurrentLevel = level;
  // Starts equal to the level's moves, the same value the timed loop wraps back to.
  game->moveLeft = 12;
  auto* env = engine::Instantiate(EnvironmentController::kTemplateName)->GetComponent<EnvironmentController>();
  env->Init(level.get(), true);
  engine::GameObject* eye = engine::GameObject::Create("MainCamera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->transform()->SetPosition({4.0f, 20.0f, -8.0f});
  auto* ftec = engine::GameObject::Create("Ftec")->AddComponent<GameControllerFTEC>();
  const ShopDatabase* shop = ShopDatabase::Ins();
  // The empty check must come before front(), which is undefined on an empty vector. The first
  // entry supplies the model for all three cars.
  const std::string bus = shop && !shop->_carFreeTheBusData.empty()
                              ? shop->_carFreeTheBusData.front().GetMovableObject(GameController::kFtecBusKind)
                              : "";
  for (int k = 0; k < 3; ++k) {
    engine::GameObject* car = engine::Instantiate(bus);
    if (car == nullptr) {
      state.SkipWithError("the main-car template is unusable");
      return;
    }
    // Spaces the cars along x at 0, 2 and 4, so they don't stand on one another.
    car->transform()->SetPosition({2.0f * k, 0.0f, 3.0f});
    ftec->MainCars.emplace_back(car->GetComponent<MovableController>());
  }
  // Set by hand, so it must agree with the number of cars the loop above adds.
  ftec->MainCarAmount = 3;
  ftec->DriversAppear(true);
  ftec->ShowBubble(true);
  ftec->EnableMainCarCountdown(true, false);
  engine::GameObject* root = engine::Instantiate(GameUIController::kTemplateName);
  FreeTheBusUI* panel = root ? root->GetComponent<GameUIController>()->GetFreeTheBusUI() : nullptr;
  if (panel == nullptr) {
    state.SkipWithError("the HUD template has no free-the-emergency panel");
    return;
  }
  panel->gameObject()->SetActive(true);
  // Takes the move count from the game, so the panel opens at 12 like the level.
  panel->Setup(0, 0.0f, game->moveLeft);
  // One simulated second passes untimed, so start-up work is not counted.
  for (int i = 0; i < 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
  int swipe = 0;
  for (auto _ : state) {
    // A swipe spends a move every frame; the budget wraps so the bars walk through every band.
    game->moveLeft = game->moveLeft > 0 ? game->moveLeft - 1 : level->moves;
    // Raised after the count has changed, so a listener reading moveLeft gets the new value. The
    // timed frames see 11 down to 0 and then 12 again, a cycle of 13 frames.
    EventDispatch::RaiseEvent("ReleaseCarInDETC");
    engine::Engine::Frame(1.0f / 60.0f);
    ++swipe;
  }
  benchmark::DoNotOptimize(swipe);
  engine::Engine::Reset();
}
BENCHMARK(BM_FtecHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
