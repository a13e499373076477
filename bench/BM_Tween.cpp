// The cost of one frame with 10,000 running tweens (goal: under 1 ms on one core).
#include <benchmark/benchmark.h>

#include <vector>

#include "FreshEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {

void BM_Tween10k(benchmark::State& state) {
  benchsupport::FreshEngine();
  constexpr int kCount = 10000;
  // The tweens in the order a frame advances them, then their targets in the same order.
  std::vector<const void*> walked, targets;
  for (int i = 0; i < kCount; ++i) {
    engine::Transform* t = engine::GameObject::Create("Box")->transform();
    // Endless, so every one of them is still running in every measured frame.
    engine::Tween tween =
        engine::Tweens::Move(t, {static_cast<float>(i % 100), 1.0f, 2.0f}, 1.0f + 0.001f * static_cast<float>(i % 7))
            .SetLoops(-1, engine::LoopType::Yoyo);
    walked.push_back(tween.Get());
    targets.push_back(t);
  }
  engine::Engine::Frame(1.0f / 60.0f);  // every tween starts (reads its start) before the measured frames
  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kCount);
  walked.insert(walked.end(), targets.begin(), targets.end());
  benchsupport::ReportLayout(state, walked);
  engine::Engine::Reset();
}
BENCHMARK(BM_Tween10k)->Unit(benchmark::kMicrosecond);

}  // namespace
