// The physics world at road-grid density: 300 oriented car boxes on a grid of cells.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace {
using engine::Vector3;

// 15 rows of 20 cars on a grid of unit cells: even rows drive along z in 1 x 2 slots, odd rows
// along x in 2 x 1 slots; every tenth car is turned 45 degrees, half-way through a turn.
struct Car {
  engine::Rigidbody* body;
  Vector3 home, heading;
};

std::vector<Car> MakeCars() {
  std::vector<Car> cars;
  for (int i = 0; i < 300; ++i) {
    int row = i / 20, col = i % 20;
    bool alongZ = row % 2 == 0;
    float yaw = (alongZ ? 0.0f : 90.0f) + (col % 2 == 0 ? 0.0f : 180.0f) + (i % 10 == 3 ? 45.0f : 0.0f);
    Vector3 home = alongZ ? Vector3(col * 1.0f, 0.5f, row * 2.5f) : Vector3(col * 2.0f, 0.5f, row * 2.5f);
    engine::GameObject* g = engine::GameObject::Create("car" + std::to_string(i));
    g->SetLayer(8);
    g->transform()->SetPosition(home);
    g->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    g->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 1.8f});
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    cars.push_back({body, home, g->transform()->forward()});
  }
  return cars;
}

void BM_PhysicsStep300(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  std::vector<Car> cars = MakeCars();
  int step = 0;
  for (auto _ : state) {
    // Every car rocks along its heading, so neighbours touch now and then: pairs start and end.
    float phase = static_cast<float>(++step) * 0.1f;
    for (size_t i = 0; i < cars.size(); ++i)
      cars[i].body->MovePosition(cars[i].home + cars[i].heading * (0.15f * std::sin(phase + static_cast<float>(i))));
    engine::Physics::Simulate();
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep300)->Unit(benchmark::kMicrosecond);

void BM_BoxCast60(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  std::vector<Car> cars = MakeCars();
  const Vector3 ways[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  size_t hits = 0;
  int frame = 0;
  for (auto _ : state) {
    // One car moved since the last frame: the casts see a changed world, as in play.
    engine::Rigidbody* moved = cars[static_cast<size_t>(frame % 300)].body;
    moved->SetPosition(moved->position() + Vector3(0.0f, 0.0f, frame++ % 2 == 0 ? 0.01f : -0.01f));
    for (int i = 0; i < 60; ++i) {
      engine::Bounds b = cars[static_cast<size_t>(i * 5)].body->GetComponent<engine::BoxCollider>()->bounds();
      hits += engine::Physics::BoxCastAll(b.center, b.extents, ways[i % 4], engine::Quaternion::identity(), 20.0f,
                                          engine::Physics::DefaultRaycastLayers)
                  .size();
    }
  }
  benchmark::DoNotOptimize(hits);
  engine::Engine::Reset();
}
BENCHMARK(BM_BoxCast60)->Unit(benchmark::kMicrosecond);
}  // namespace
