// One headless frame of the main scene's HUD laid out for a boss level: the countdown writes the
// timer label every frame and the clock shakes (below 5 shown seconds).
#include <benchmark/benchmark.h>

#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameController.h"
#include "ui/GameUIController.h"

namespace {

void BM_HudBossFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::GameController::Session().GameMode = Vexlo::EGameMode::Boss;
  Vexlo::GameUIController::RegisterTemplate();
  engine::GameObject* root = engine::Instantiate(Vexlo::GameUIController::kTemplateName);
  auto* hud = root ? root->GetComponent<Vexlo::GameUIController>() : nullptr;
  if (hud == nullptr) {
    state.SkipWithError("the HUD template is unusable");
    return;
  }
  hud->SetupGameMode(Vexlo::EGameMode::Boss);
  hud->SetupBossGroup(6, 20, 5.0f);
  for (int i = 0; i < 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
  float timeLeft = 5.0f;
  hud->SetTimerText(timeLeft);  // the shake starts
  for (auto _ : state) {
    // The countdown's step: the time falls and the label is written; wrapped to stay in the last seconds.
    timeLeft -= 1.0f / 60.0f;
    if (timeLeft <= 0.0f) timeLeft = 5.0f;
    hud->SetTimerText(timeLeft);
    engine::Engine::Frame(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(hud->bossTimeLeftText->text());
  engine::Engine::Reset();
}
BENCHMARK(BM_HudBossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
