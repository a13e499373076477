// One frame with three main coin flights of 50 images in the air, each into its own counter, and a
// coin counter counting up. Outside the timing the three fly again once all their images are in,
// and the counter is restarted every half second. The counter allocs_per_frame counts the timed frames'
// heap allocations: the pool serves every image, so it stays at 0 once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "AllocCount.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "shop/CoinUI.h"
#include "shop/CurrencyCloudController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kPerFlight = 50;
constexpr int kCountEvery = 30;

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::RectTransform* rect = engine::RectOf(engine::CreateUi(name, parent));
  rect->SetSizeDelta({90, 90});
  rect->SetAnchoredPosition(pos);
  return rect;
}

void BM_CoinFlights3x50(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  RegisterDialogsOfEverySubsystem();
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  CurrencyCloudController* cloud = CurrencyCloudController::currencyCloud();
  engine::GameObject* counter = engine::Instantiate(CoinUI::kTemplate, dialogs->transform());
  if (cloud == nullptr || counter == nullptr) {
    state.SkipWithError("the coin flight or the counter template is missing");
    return;
  }
  UserProfileData::Ins()->Coin = 5000;
  engine::RectTransform* from = Rect("From", dialogs->transform(), {0, -600});
  const std::array<engine::RectTransform*, 3> targets{Rect("A", dialogs->transform(), {-300, 800}),
                                                      Rect("B", dialogs->transform(), {0, 800}),
                                                      Rect("C", dialogs->transform(), {300, 800})};
  long long frames = 0;
  auto topUp = [&] {
    // A flight's last image lands by 1.3 s: the three fly again as soon as they are all in.
    if (cloud->FlyingCount() == 0)
      for (engine::RectTransform* target : targets)
        CurrencyCloudController::SpawnCurrencyWithUIComponent(CurrencyCloudController::Item::Coin, from, kPerFlight,
                                                              "", nullptr, target, {});
    if (frames % kCountEvery == 0) EventDispatch::RaiseEventWithData(int32_t{4000}, "CoinChange");
  };
  for (int i = 0; i < 240; ++i) {
    topUp();
    engine::Engine::Frame(kFrame);
    ++frames;
  }
  benchalloc::allocations = 0;
  long long timed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    benchalloc::counting = true;
    engine::Engine::Frame(kFrame);
    benchalloc::counting = false;
    ++frames;
    ++timed;
  }
  state.counters["allocs_per_frame"] =
      timed > 0 ? static_cast<double>(benchalloc::allocations) / static_cast<double>(timed) : 0.0;
  engine::Engine::Reset();
}
BENCHMARK(BM_CoinFlights3x50)->Unit(benchmark::kMicrosecond);

}  // namespace
