// One headless frame of the find-car goal bar: six cards dealing in (moving, turning, scaling) and
// one of them jumping and glowing as a car of its colour is found. The deal and the bounce are
// started again whenever they end, so every timed frame animates. Goal: under 15 us on one core.
#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/GameControllerFindCar.h"

namespace {

using namespace Vexlo;

void BM_FindCarGoalBarFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  FindCarRequestUi::RegisterTemplate();
  engine::GameObject* canvas = engine::CreateUi("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::CreateUi("_findCarRequestUI", canvas->transform());
  auto* bar = root->AddComponent<FindCarRequestUi>();
  engine::GameObject* cards = engine::CreateUi("_cardContain", root->transform());
  engine::RectOf(cards)->SetSizeDelta({900, 180});
  bar->_cardContain = engine::RectOf(cards);
  bar->_layoutGroup = cards->AddComponent<engine::HorizontalLayoutGroup>();
  CarColorCounts wants;
  for (ECarColor color : {ECarColor::Red, ECarColor::Yellow, ECarColor::Pink, ECarColor::Orange, ECarColor::Green,
                          ECarColor::Blue})
    wants.Set(color, 2);
  bar->StartRoutine(bar->IEInit(wants));
  for (int i = 0; i < 2; ++i) engine::Engine::Frame(1.0f / 60.0f);
  if (bar->listCardItemtOnDisplay.size() != 6) {
    state.SkipWithError("the goal bar did not deal six cards");
    return;
  }
  bar->ShowGoalBar();
  ItemFindCarCardUI* bouncing = bar->listCardItemtOnDisplay.front().Get();
  for (auto _ : state) {
    if (!bar->_seqShow.IsPlaying()) bar->ShowGoalBar();
    if (!bouncing->_seqBounce.IsPlaying()) bar->BounceGoalCarItem(ECarColor::Red, false);
    engine::Engine::Frame(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(bouncing->transform()->localPosition());
  engine::Engine::Reset();
}
BENCHMARK(BM_FindCarGoalBarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
