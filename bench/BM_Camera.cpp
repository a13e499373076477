// Camera conversions as taps and world-anchored UI use them, and the matrix inverse behind them.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Matrix4x4.h"

namespace {
// The first three benchmarks start from MakeCamera, which resets the engine and places one tagged,
// tilted camera, and they reset the engine again when done so that no scene object is left for the
// next. The matrix and gradient ones work on plain values and need no scene. Apart from the
// main-camera lookup, each changes its input a little after every call.
engine::Camera* MakeCamera() {
  engine::Engine::Reset();
  engine::GameObject* g = engine::GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  auto* cam = g->AddComponent<engine::Camera>();
  cam->transform()->SetPosition({7.5f, 30.8f, -10.3f});
  cam->transform()->SetEulerAngles({60, -20, 0});
  return cam;
}

void BM_WorldToScreenPoint(benchmark::State& state) {
  engine::Camera* cam = MakeCamera();
  engine::Vector3 p{3, 0, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
    p.x += 1e-3f;
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_WorldToScreenPoint);

void BM_ScreenPointToRay(benchmark::State& state) {
  engine::Camera* cam = MakeCamera();
  engine::Vector3 s{540, 1200, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(cam->ScreenPointToRay(s));
    s.x += 1e-2f;
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_ScreenPointToRay);

void BM_CameraMain(benchmark::State& state) {
  MakeCamera();
  // Eight more cameras that get no tag here, so the lookup has to pick the tagged one out of nine.
  for (int i = 0; i < 8; ++i) engine::GameObject::Create("ui")->AddComponent<engine::Camera>();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
  engine::Engine::Reset();
}
BENCHMARK(BM_CameraMain);

void BM_Matrix4x4Inverse(benchmark::State& state) {
  engine::Matrix4x4 m = engine::Matrix4x4::Perspective(60, 0.5625f, 0.3f, 200) *
                        engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(60, -20, 0), {1, 1, 1});
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.inverse());
    // The next inverse gets a different matrix, so no earlier result can stand in for it.
    m[12] += 1e-4f;
  }
}
BENCHMARK(BM_Matrix4x4Inverse);

void BM_GradientEvaluate(benchmark::State& state) {
  engine::Gradient g;
  g.SetKeys({{engine::Color::red(), 0}, {engine::Color::green(), 0.3f}, {engine::Color::blue(), 0.7f},
             {engine::Color::white(), 1}},
            {{1, 0}, {0.5f, 0.5f}, {1, 1}});
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.Evaluate(t));
    // Steps of 0.001 take about a thousand calls from 0 to 1 and then start over, so the stretches
    // between all colour and alpha keys are sampled.
    t = t >= 1 ? 0 : t + 1e-3f;
  }
}
BENCHMARK(BM_GradientEvaluate);
}  // namespace
