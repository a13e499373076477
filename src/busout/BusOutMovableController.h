#pragma once
// The bus-out car spawner: the road-grid spawner's pacing and pop, with the bus-out car templates,
// seats by the level's count of short cars, colours seeded by the level number, the seat totals
// per colour and the end-of-drive report to the bus-out manager.
#include <cstdint>
#include <string>
#include <vector>

#include "roadgrid/MovableController.h"

namespace Vexlo {

class BusOutMovableController : public Quazzle::MovableController {
 public:
  /// Counts the short cars, then spawns as the base does.
  engine::Routine GenLevelCar(std::vector<Quazzle::CarConfig> cars) override;

 protected:
  /// The bus-out manager's template for the car's length.
  std::string TemplateFor(const Quazzle::CarConfig& car) const override;
  /// Seats, colour, seat totals and the end-of-drive report of a configured car.
  void OnCarSpawned(Quazzle::CarObject* car, size_t index, size_t count) override;
  /// The builder's report that the cars are in.
  void OnAllCarsSpawned() override;

 private:
  int32_t smallCars_ = 0, smallSpawned_ = 0;
};

}  // namespace Vexlo
