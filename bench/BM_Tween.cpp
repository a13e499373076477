// The cost of one frame with 10,000 running tweens (goal: under 1 ms on one core).
#include <benchmark/benchmark.h>

#include "FreshEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {

void BM_Tween10k(benchmark::State& state) {
  benchsupport::FreshEngine();
  constexpr int kCount = 10000;
  for (int i = 0; i < kCount; ++i) {
    engine::Transform* t = engine::GameObject::Create("Box")->transform();
    // Endless, so every one of them is still running in every measured frame.
    engine::Tweens::Move(t, {static_cast<float>(i % 100), 1.0f, 2.0f}, 1.0f + 0.001f * static_cast<float>(i % 7))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::Engine::Frame(1.0f / 60.0f);  // every tween starts (reads its start) before the measured frames
  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::Reset();
}
BENCHMARK(BM_Tween10k)->Unit(benchmark::kMicrosecond);

}  // namespace
