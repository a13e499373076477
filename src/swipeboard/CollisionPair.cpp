#include "swipeboard/CollisionPair.h"

namespace Vexlo {

void CollisionPair::AddCar(MovableController* car, HumanController* human) {
  std::vector<HumanController*> list = cars_.Contains(car) ? cars_.GetValue(car) : std::vector<HumanController*>{};
  list.push_back(human);
  cars_.AddOrUpdate(car, std::move(list));
}

void CollisionPair::AddHuman(HumanController* human, MovableController* car) {
  std::vector<MovableController*> list = humans_.Contains(human) ? humans_.GetValue(human) : std::vector<MovableController*>{};
  list.push_back(car);
  humans_.AddOrUpdate(human, std::move(list));
}

void CollisionPair::AddPair(MovableController* car, HumanController* human) {
  if (car == nullptr || human == nullptr) return;
  AddCar(car, human);
  AddHuman(human, car);
}

HumanController* CollisionPair::Partner(const MovableController* car) const {
  auto* key = const_cast<MovableController*>(car);
  return cars_.Contains(key) ? cars_.GetValue(key).front() : nullptr;
}

MovableController* CollisionPair::Partner(const HumanController* human) const {
  auto* key = const_cast<HumanController*>(human);
  return humans_.Contains(key) ? humans_.GetValue(key).front() : nullptr;
}

size_t CollisionPair::Count() const {
  size_t hits = 0;
  for (const auto& [car, pedestrians] : cars_) hits += pedestrians.size();
  return hits;
}

}  // namespace Vexlo
