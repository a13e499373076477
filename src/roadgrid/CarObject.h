#pragma once
// The road-grid car, as far as the obstacles need it: its route's result, where it was hit, and the
// knock a pedestrian gives it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "levels/GridSystem.h"

namespace Quazzle {

class CarObject : public engine::Component {
 public:
  /// The result of the route it drives now.
  GridSystem::PathResult PathResult = GridSystem::PathResult::Success;
  /// Where its body was hit.
  engine::Vector3 hitPos;
  /// A pedestrian knocked it.
  bool isHitByGrandma = false;

  /// Knocked by a pedestrian at the hit position.
  void HitGranny(engine::Vector3 position) {
    hitPos = position;
    isHitByGrandma = true;
  }
};

/// Hangs on a car's collider objects and leads to the car.
class CarObjectLinker : public engine::Component {
 public:
  engine::Ref<CarObject> car;
  /// The car this collider belongs to, or null.
  CarObject* GetCarObject() const { return car.Get(); }
};

}  // namespace Quazzle
