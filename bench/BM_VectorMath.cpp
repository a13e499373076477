// The corner join of two road lines, and a world hit test of a touch rectangle under a scaled parent.
#include <benchmark/benchmark.h>

#include "core/RectEx.h"
#include "core/VectorUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

void BM_LineLineIntersection(benchmark::State& state) {
  engine::Vector3 p2{2, -1, 0};
  engine::Vector3 out;
  for (auto _ : state) {
    // Hides the value of p2 from the compiler, which could otherwise work out the join once and
    // leave an empty loop to time.
    benchmark::DoNotOptimize(p2);
    bool hit = Vexlo::VectorUtils::LineLineIntersection(out, {0, 0, 0}, {1, 0, 0}, p2, {0, 1, 0});
    benchmark::DoNotOptimize(hit);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LineLineIntersection);

void BM_RectHitTest(benchmark::State& state) {
  // Drops the objects earlier benchmarks left in the engine, and the reset after the loop does the
  // same for this one's.
  engine::Engine::Reset();
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // Under this scale the 1 by 1 rectangle spans 2 by 2 in world units.
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* rect = engine::GameObject::Create("Rect", parent->transform())->AddComponent<Vexlo::RectEx>();
  rect->SetSize(1, 1);
  engine::Vector3 point{0.5f, 0.5f, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(point);
    benchmark::DoNotOptimize(rect->IsHitTest(point));
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_RectHitTest);

}  // namespace
