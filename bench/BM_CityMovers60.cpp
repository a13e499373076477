// One frame of the city's ambient life: 60 followers on closed curves of 8 control points (30
// walkers with animators pausing on their walk/pause cycle, 28 cars, 2 animals on their walk and
// sleep schedule). The frame holds nothing else, so what is timed is the followers' poses, the
// schedules and the engine's frame around them. Goal: under 0.03 ms on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "FreshEngine.h"
#include "city/CityAmbient.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWalkers = 30, kCars = 28, kAnimals = 2;

FollowPathCreator* Follower(int index, float speed) {
  engine::GameObject* object = engine::GameObject::Create("Path_" + std::to_string(index));
  auto* creator = object->AddComponent<PathCreator>();
  std::vector<engine::Vector3> points;
  const float cx = static_cast<float>(index % 8) * 6.0f, cz = static_cast<float>(index / 8) * 6.0f;
  for (int k = 0; k < 8; ++k) {
    const float t = static_cast<float>(k) * 0.785398f;
    points.push_back({cx + 2.5f * std::cos(t), 0.05f, cz + 2.0f * std::sin(t)});
  }
  creator->SetPoints(points);
  auto* mover = engine::GameObject::Create("Follower", object->transform())->AddComponent<FollowPathCreator>();
  mover->_pathCreator = creator;
  mover->_speed = speed;
  mover->_distanceTravelled = static_cast<float>(index) * 0.37f;
  return mover;
}

void BM_CityMovers60(benchmark::State& state) {
  benchsupport::FreshEngine();
  int index = 0;
  for (int i = 0; i < kWalkers; ++i, ++index) {
    FollowPathCreator* walker = Follower(index, 0.8f);
    walker->_animator = walker->gameObject()->AddComponent<engine::Animator>();
    walker->PlayAnimation();
  }
  for (int i = 0; i < kCars; ++i, ++index) Follower(index, 2.5f);
  for (int i = 0; i < kAnimals; ++i, ++index) {
    FollowPathCreator* mover = Follower(index, 0.9f);
    engine::GameObject* object = mover->gameObject();
    object->SetActive(false);
    auto* animator = object->AddComponent<engine::Animator>();
    auto* animal = object->AddComponent<AnimalController>();
    animal->animator = animator;
    mover->_checkAnimal = true;
    mover->_animator = animator;
    object->SetActive(true);
  }
  // Past the first frames' start-up, with every walk/pause switch scheduled.
  for (int i = 0; i < 10; ++i) engine::Engine::Frame(kFrame);
  for (auto _ : state) engine::Engine::Frame(kFrame);
  benchmark::DoNotOptimize(index);
  benchsupport::FreshEngine();
}
BENCHMARK(BM_CityMovers60);

}  // namespace
