/*
 * Fits out each spawned bus-out car with seats, model, colour and an end-of-drive callback.
 * GenLevelCar sets the short-car counters before the base spawner runs, and OnCarSpawned uses them
 * up car by car while reporting colours and seats to the level builder. When the level controller
 * is not a bus-out one, the builder is null and its reports are skipped.
 */
#include "busout/BusOutMovableController.h"

#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutLevelRules.h"
#include "busout/GameBusOutManager.h"

namespace Vexlo {
namespace {

BusOutLevelController* Builder(const engine::Ref<Quazzle::LevelController>& ref) {
  return dynamic_cast<BusOutLevelController*>(ref.Get());
}

}  // namespace

engine::Routine BusOutMovableController::GenLevelCar(std::vector<Quazzle::CarConfig> cars) {
  // Counted before the list is moved away in the return.
  smallCars_ = NumberOfSmallCars(cars);
  smallSpawned_ = 0;
  return MovableController::GenLevelCar(std::move(cars));
}

std::string BusOutMovableController::TemplateFor(const Quazzle::CarConfig& car) const {
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  return manager != nullptr ? manager->GetCarTemplateBySize(car.Size) : std::string();
}

void BusOutMovableController::OnCarSpawned(Quazzle::CarObject* spawned, size_t index, size_t count) {
  auto* car = dynamic_cast<BOCarObject*>(spawned);
  if (car == nullptr) return;
  // The later half of the short cars carry six, so the queue has longer runs to fill them.
  if (car->Size() == 2 && ++smallSpawned_ > smallCars_ / 2) {
    // With 5 short cars, 5 / 2 is 2, so the third to fifth get here.
    car->NumSeat = kBusOutLongSeats;
    car->SwitchCarModel();
  }
  const int32_t colour = GameBusOutManager::IsTutorial() ? static_cast<int32_t>(index)
                                                         : LevelColorManager::GetRandomColorIndex(static_cast<int32_t>(index) + 1);
  BusOutLevelController* builder = Builder(_levelController);
  if (builder != nullptr) {
    if (index + 1 == count && !GameBusOutManager::IsTutorial()) builder->KeepPassengerRandom();
    // Runs after any change to NumSeat, so the total counts the final seats.
    builder->UpdatePassengerTypeData(colour, car->NumSeat);
  }
  car->SetCarSkin(colour);
  car->ActionMoveToEndPathSuccess = [](BOCarObject* arrived) {
    if (GameBusOutManager* manager = GameBusOutManager::Ins()) manager->ListenCarMoveOutOfMap(arrived);
  };
}

void BusOutMovableController::OnAllCarsSpawned() {
  if (BusOutLevelController* builder = Builder(_levelController)) builder->ListenGenCarSuccess();
}

}  // namespace Vexlo
