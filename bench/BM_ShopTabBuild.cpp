// Building the environment and the car tab of the cached shop, every cell's state set (the cells
// exist after the first build, as they do once the shop has been opened). Goal: under 0.2 ms.
#include <benchmark/benchmark.h>

#include "DataFolder.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "shop/ShopController.h"
#include "ui/UIDialogController.h"

namespace {

void BM_ShopTabBuild(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  if (benchsupport::DataFolder("shoptab").empty()) {
    state.SkipWithError("no data folder");
    return;
  }
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController::CreateManagerObject();
  Vexlo::ShopDialog* shop = Vexlo::ShopController::GetDialogShop();
  if (shop == nullptr || !shop->_shopPanel) {
    state.SkipWithError("no shop dialog");
    return;
  }
  shop->Show();
  engine::Driver::Frames(2);
  Vexlo::ShopPanel* panel = shop->_shopPanel.Get();
  for (auto _ : state) {
    panel->Init(Vexlo::ShopItemType::Environment);
    panel->Init(Vexlo::ShopItemType::Car);
  }
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
}
BENCHMARK(BM_ShopTabBuild);

}  // namespace
