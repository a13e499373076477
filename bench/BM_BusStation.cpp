// One physics step of the bus station's matching: 8 slots, 5 of them holding parked cars, and a
// full queue of 50 passengers whose head has no car, so the step asks the rules, which run the
// reservation-free path and the jam test over the whole row, as on every step of a stuck station.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "busout/BOCarObject.h"
#include "busout/BusOutModel.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "levels/LevelDrawing.h"

namespace {

using namespace Vexlo;

constexpr int kSlots = 8, kParked = 5, kQueue = 50;

struct Station {
  BusStationController* station = nullptr;
  BusPassengerController* queue = nullptr;
  std::unique_ptr<BusOutModel> model;
};

/// The board the station asks: five lone cars of five colours parked, three slots free, and a
/// queue whose head asks for a sixth colour.
std::unique_ptr<BusOutModel> BuildModel() {
  std::string error;
  const auto set = Quazzle::ParseLevelDrawing(
      "level 5 3 colors 5\n..... abcde\n..... abcde\n..... abcde\n"
      "car a up straight\ncar b up straight\ncar c up straight\ncar d up straight\ncar e up straight\n",
      error);
  const Quazzle::LevelConfig level = *set->GetLevel(0);
  BusOutRules rules = PlainBusOutRules(level, 8, 0, false, -1);
  rules.colours = {0, 1, 2, 3, 4};
  rules.seats.assign(kParked, 4);
  rules.available.fill(true);
  rules.passengers.assign(kQueue, 5);
  rules.draw = PassengerDraw::Fixed(rules.passengers);
  auto model = std::make_unique<BusOutModel>(level, std::make_shared<const BusOutRules>(rules));
  BusOutSteps steps;
  for (int32_t car = 0; car < kParked; ++car) {
    model->TapCar(car, steps);
    model->Arrive(car, steps);
  }
  return model;
}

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
  s.model = BuildModel();
  s.station->SetModel(s.model.get());
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = engine::GameObject::Create("BusSlot", root->transform())->AddComponent<BusSlot>();
    slot->Init(i, s.station);
    s.station->_busSlots.emplace_back(slot);
    if (i >= kParked) continue;
    auto* car = engine::GameObject::Create("Car")->AddComponent<BOCarObject>();
    slot->SetCarJoin(car);
    slot->ShowCarParked();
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
  Station s = BuildStation();
  for (auto _ : state) {
    s.station->_tryFillPassenger = true;  // a car's arrival or a revive re-arms it
    s.station->TryMatchingHighestPassenger();
    benchmark::DoNotOptimize(s.station->_tryFillPassenger);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BusStationStep);

}  // namespace
