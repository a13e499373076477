// One physics step of the bus station's matching: 8 slots, 5 of them holding parked cars, and a
// full queue of 50 passengers whose head has no car, so the step runs the reservation-free path and
// the jam test over the whole row, as it does on every step of a stuck station.
#include <benchmark/benchmark.h>

#include <vector>

#include "busout/BOCarObject.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

using namespace Vexlo;

constexpr int kSlots = 8, kParked = 5, kQueue = 50;

struct Station {
  BusStationController* station = nullptr;
  BusPassengerController* queue = nullptr;
};

Station BuildStation() {
  Station s;
  engine::GameObject* root = engine::GameObject::Create("BusStationController");
  s.station = root->AddComponent<BusStationController>();
  engine::GameObject* queueObject = engine::GameObject::Create("BusPassengerController", root->transform());
  s.queue = queueObject->AddComponent<BusPassengerController>();
  s.queue->_station = s.station;
  auto* sign = engine::GameObject::Create("CountSign", root->transform())->AddComponent<CountSign>();
  sign->_currentValue = kQueue;
  s.queue->_countingSign = sign;
  s.station->_passengerController = s.queue;
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = engine::GameObject::Create("BusSlot", root->transform())->AddComponent<BusSlot>();
    slot->Init(i, s.station);
    s.station->_busSlots.emplace_back(slot);
    if (i >= kParked) continue;
    auto* car = engine::GameObject::Create("Car")->AddComponent<BOCarObject>();
    slot->SetCarJoin(car);
    slot->DetectCarJoinSlotSuccess();
  }
  for (int i = 0; i < kQueue; ++i) {
    auto* p = engine::GameObject::Create("Passenger", queueObject->transform())->AddComponent<Passenger>();
    p->IsWaiting = true;
    p->SetWaitTargetFocus(i);
    s.queue->_queuePassengerWaiting.emplace_back(p);
  }
  s.queue->ListenPassengerMoveToWaitTargetSuccess(s.queue->_queuePassengerWaiting.front().Get());
  return s;
}

void BM_BusStationStep(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  const Station s = BuildStation();
  for (auto _ : state) {
    s.station->_tryFillPassenger = true;  // a car's arrival or a revive re-arms it
    s.station->TryMatchingHighestPassenger();
    benchmark::DoNotOptimize(s.station->_tryFillPassenger);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BusStationStep);

}  // namespace
