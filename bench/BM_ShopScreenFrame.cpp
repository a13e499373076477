// One frame of the open shop on its environment tab, with a coin flight (the 30 of a video, as the
// video for coins sends it) into the shop's coin counter; outside the timing a new flight starts
// once the last has landed. Goal: under 0.05 ms on one core.
#include <benchmark/benchmark.h>


#include "DataFolder.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/RectTransform.h"
#include "shop/CurrencyCloudController.h"
#include "shop/ShopController.h"
#include "shop/TabGroup.h"
#include "ui/UIDialogController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kCoins = 30;

void BM_ShopScreenFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  if (benchsupport::DataFolder("shopframe").empty()) {
    state.SkipWithError("no data folder");
    return;
  }
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController::CreateManagerObject();
  Vexlo::ShopDialog* shop = Vexlo::ShopController::GetDialogShop();
  Vexlo::CurrencyCloudController* cloud = Vexlo::CurrencyCloudController::currencyCloud();
  if (shop == nullptr || !shop->_shopPanel || cloud == nullptr) {
    state.SkipWithError("no shop dialog or coin flight");
    return;
  }
  Vexlo::UserProfileData::Ins()->Coin = 500;
  shop->Show();
  engine::Driver::Frames(2);
  Vexlo::ShopPanel* panel = shop->_shopPanel.Get();
  panel->tabGroupShop->ShowTab(Vexlo::TabGroupShop::Tab::Environment, true);
  auto* from = engine::RectOf(panel->_btnWatchAdsGetCoin->gameObject());
  auto* target = engine::RectOf(panel->_coinTarget->gameObject());
  auto topUp = [&] {
    if (cloud->FlyingCount() == 0)
      Vexlo::CurrencyCloudController::SpawnCurrencyWithUIComponent(Vexlo::CurrencyCloudController::Item::Coin, from,
                                                                   kCoins, "", nullptr, target, {});
  };
  for (int i = 0; i < 120; ++i) {
    topUp();
    engine::Engine::Frame(kFrame);
  }
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    engine::Engine::Frame(kFrame);
  }
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
}
BENCHMARK(BM_ShopScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
