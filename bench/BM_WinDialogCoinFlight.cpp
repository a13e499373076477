// One frame of the win dialog while 50 coin icons fly into its counter and the multiplier pointer
// steps along its points: the flight's tweens, the pointer's routine and the labels it refreshes.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameController.h"
#include "shop/CurrencyCloudController.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace {

constexpr int32_t kIcons = 50;

// Tops the flight up to 50 icons in the air.
void KeepFiftyFlying(Vexlo::WinDialog& dialog, const Vexlo::CurrencyCloudController& cloud) {
  const int32_t missing = kIcons - cloud.FlyingCount();
  if (missing <= 0) return;
  Vexlo::CurrencyCloudController::SpawnCurrencyWithUIComponent(Vexlo::CurrencyCloudController::Item::Coin,
                                                                dialog.earnGiftIcon.Get(), missing, "", nullptr,
                                                                dialog.coinRect.Get(), {});
}

void BM_WinDialogCoinFlight(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Boss, Vexlo::EGameType::Normal);
  auto* dialog = dialogs->GetDialog<Vexlo::WinDialog>();
  auto* cloud = Vexlo::CurrencyCloudController::currencyCloud();
  if (dialog == nullptr || cloud == nullptr) {
    state.SkipWithError("the win dialog template is unusable");
    return;
  }
  dialog->coinBase = 50;
  dialog->Init(false, -1, 0);
  dialog->Show();
  for (int i = 0; i < 240; ++i) engine::Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) {
    KeepFiftyFlying(*dialog, *cloud);
    engine::Engine::Frame(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(dialog->coinMultiMove->PointCurr().value);
  engine::Engine::Reset();
}
BENCHMARK(BM_WinDialogCoinFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
