// One headless frame of the bus-out scene, fixed steps included: the 30-car level with 60 passengers
// in the scene, the queue full and walking up, passengers walking to the parked cars and sitting
// down, cars driving into the slots and away. Outside the timing a player taps, after every frame,
// a free car of a colour the queue asks for whenever a slot is free; once fewer than 20 cars are
// left on the map the level is played again and brought back to that state. The counter
// allocs_per_frame counts the timed frames' heap allocations after one round of warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "BusOutBenchScene.h"
#include "busout/BOCarObject.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Engine.h"
#include "levels/GridSystem.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"

namespace {

// Counted only while `g_counting` is set: the other benchmarks of this program pay one test.
std::atomic<bool>& g_counting = benchalloc::counting;
std::atomic<long long>& g_allocations = benchalloc::allocations;

void* Allocate(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPassengers = 60;
/// Below this many cars on the map the level is played again.
constexpr int kMinCarsOnMap = 20;
constexpr int kMaxFrames = 3000;

/// What one frame of the scene shows.
struct Sample {
  int carsOnMap = 0;
  bool queueFull = false, walking = false, driving = false, boarding = false, lost = false;
};

std::vector<BOCarObject*> Cars() {
  std::vector<BOCarObject*> cars;
  if (const Quazzle::MovableController* spawner = Quazzle::MovableController::Ins())
    for (const auto& ref : spawner->ListCars)
      if (auto* car = dynamic_cast<BOCarObject*>(ref.Get())) cars.push_back(car);
  return cars;
}

Sample Look(const GameBusOutManager* manager) {
  Sample s;
  s.lost = manager->IsLoseGame;
  for (const BOCarObject* car : Cars()) {
    s.carsOnMap += car->IsRemoved ? 0 : 1;
    s.driving = s.driving || car->TweenMove().IsPlaying();
  }
  const BusStationController* station = manager->BusStation();
  const BusPassengerController* queue = station != nullptr ? station->passengerController() : nullptr;
  if (queue == nullptr) return s;
  s.queueFull = queue->GetTotalPassengerWaiting() == queue->waitTargets.size();
  for (const auto& p : queue->_passengers) {
    if (!p || !p->IsMovingPath()) continue;
    s.walking = true;
    s.boarding = s.boarding || !p->IsWaiting;  // out of the queue: on its way to a car
  }
  return s;
}

/// A car on the map whose route leaves it now, of that colour; or null.
BOCarObject* FreeCarOf(GameBusOutManager* manager, int32_t colour) {
  Quazzle::GridSystem* grid = manager->GetGridSystem();
  for (BOCarObject* car : Cars()) {
    if (car->IsRemoved || car->IsStartMove() || car->SkinIndex() != colour) continue;
    Quazzle::GridSystem::PathResult result;
    int32_t hit = -1;
    grid->GetWorldPosPathCanBeMoveToEndRoadCheckPoint(car->GetCarConfig(), result, hit);
    if (result == Quazzle::GridSystem::PathResult::Success) return car;
  }
  return nullptr;
}

/// The colours the queue will ask for that no car in the station has a seat for yet, in queue order.
std::vector<int32_t> UnmetColours(const BusStationController& station) {
  std::map<int32_t, int32_t> spare;
  for (const auto& slot : station.BusSlots())
    if (const BOCarObject* car = slot ? slot->GetCar() : nullptr) spare[car->SkinIndex()] += car->GetNumSeatNeedMatch();
  const BusPassengerController* queue = station.passengerController();
  std::vector<int32_t> asked;
  for (const Passenger* p : queue->GetListPassengerWaiting())
    if (!p->targetMatch) asked.push_back(p->SkinIndex());
  const std::vector<int32_t>& pending = GameBusOutManager::Ins()->Model()->PendingColours();
  asked.insert(asked.end(), pending.begin(), pending.end());
  std::vector<int32_t> unmet;
  for (int32_t colour : asked) {
    if (spare[colour] > 0) {
      --spare[colour];
      continue;
    }
    if (std::find(unmet.begin(), unmet.end(), colour) == unmet.end()) unmet.push_back(colour);
  }
  return unmet;
}

/// The player: with a slot free, taps a free car of the first colour asked for that has one; a
/// colour further back only while a second slot stays free for the head's.
void TapForQueue(GameBusOutManager* manager) {
  BusStationController* station = manager->BusStation();
  if (station == nullptr || !Quazzle::TouchController::IsEnableTouch) return;
  int32_t freeSlots = 0;
  for (const auto& slot : station->BusSlots())
    freeSlots += slot && slot->GetCar() == nullptr && slot->currentState == BusStationController::State::Available;
  if (freeSlots == 0) return;
  const std::vector<int32_t> unmet = UnmetColours(*station);
  for (size_t i = 0; i < unmet.size(); ++i) {
    if (i > 0 && freeSlots < 2) return;
    if (BOCarObject* car = FreeCarOf(manager, unmet[i])) {
      manager->TryMoveCar(car);
      return;
    }
  }
}

/// Plays the level again and runs, tapping, until passengers walk to parked cars with the queue
/// full; false when that never comes.
bool StartRound(GameBusOutManager* manager) {
  manager->ReplayGame();
  for (int i = 0; i < kMaxFrames; ++i) {
    engine::Engine::Frame(kFrame);
    TapForQueue(manager);
    const Sample s = Look(manager);
    if (s.lost) return false;
    if (s.boarding && s.queueFull && s.carsOnMap > kMinCarsOnMap) return true;
  }
  return false;
}

/// The pool grown to 60, so no passenger is made during the timed frames.
bool FillPool(GameBusOutManager* manager) {
  BusStationController* station = manager->BusStation();
  BusPassengerController* queue = station != nullptr ? station->passengerController() : nullptr;
  if (queue == nullptr) return false;
  const int32_t missing = kPassengers - static_cast<int32_t>(queue->_passengers.size());
  if (missing > 0) queue->GenPassenger(missing);
  return static_cast<int32_t>(queue->_passengers.size()) == kPassengers;
}

/// Frames after which driving, walking and boarding must each have been seen.
constexpr int kCheckEvery = 60;

/// What the frames of one check have shown between them.
struct Seen {
  bool walking = false, driving = false, boarding = false;
  int frames = 0;
  void Add(const Sample& s) {
    walking = walking || s.walking;
    driving = driving || s.driving;
    boarding = boarding || s.boarding;
    ++frames;
  }
};

/// Why the scene left the benchmark's state; empty while it is in it.
std::string Fault(const Sample& s, const Seen& seen) {
  if (s.lost) return "the station jammed";
  if (!s.queueFull) return "the queue was not full";
  if (seen.frames >= kCheckEvery && !(seen.walking && seen.driving && seen.boarding))
    return "the passengers or the cars stood still";
  return {};
}

/// Runs the round out untimed, then starts the next; false when it never reached boarding.
bool WarmUp(GameBusOutManager* manager) {
  for (int i = 0; i < kMaxFrames && Look(manager).carsOnMap >= kMinCarsOnMap; ++i) {
    engine::Engine::Frame(kFrame);
    TapForQueue(manager);
  }
  return StartRound(manager);
}

void BM_BusOutFrame30x60(benchmark::State& state) {
  std::string error;
  GameBusOutManager* manager = benchsupport::StartBusOutBench("busout-frame", error);
  if (manager == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!FillPool(manager) || !StartRound(manager) || !WarmUp(manager)) {
    state.SkipWithError("the 30-car level never reached boarding");
    return;
  }
  long long frames = 0;
  Seen seen;
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    engine::Engine::Frame(kFrame);
    g_counting = false;
    ++frames;
    state.PauseTiming();
    TapForQueue(manager);
    const Sample s = Look(manager);
    seen.Add(s);
    std::string fault = Fault(s, seen);
    if (seen.frames >= kCheckEvery) seen = {};
    if (fault.empty() && s.carsOnMap < kMinCarsOnMap) {
      if (!StartRound(manager)) fault = "the level played again never reached boarding";
      seen = {};
    }
    state.ResumeTiming();
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
  }
  state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(g_allocations) / static_cast<double>(frames) : 0.0;
  engine::Engine::Reset();
}
BENCHMARK(BM_BusOutFrame30x60)->Unit(benchmark::kMicrosecond);

}  // namespace
