#include "swipeboard/CollisionPair.h"

namespace Vexlo {

void CollisionPair::AddPair(engine::GameObject* car, engine::GameObject* human) {
  if (car == nullptr || human == nullptr) return;
  pairs_.emplace_back(car, human);
}

engine::GameObject* CollisionPair::Partner(const engine::GameObject* object) const {
  for (const auto& [car, human] : pairs_) {
    if (car.Get() == object) return human.Get();
    if (human.Get() == object) return car.Get();
  }
  return nullptr;
}

}  // namespace Vexlo
