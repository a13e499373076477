#include "swipeboard/MovableController.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "game/BlackHoleBooster.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace Vexlo {

void MovableController::Disable() {
  StopAllRoutines();
  isMoving = IsFinishing = IsWaitingForOtherCarToPass = false;
  gameObject()->SetActive(false);
}

PPoint MovableController::PositionInGridLevel2D() const {
  const engine::Vector3 grid = transform()->position() - LevelObjectsSpawner::BoardOrigin;
  const Vector2Int anchor(static_cast<int32_t>(grid.x),
                          static_cast<int32_t>(static_cast<float>(LevelObjectsSpawner::LevelHeight) - grid.z));
  const auto cells = Dravolin::CarCells(anchor, Data.element.Size(), Data.angle);
  if (cells.empty()) return {anchor.x, anchor.y};
  return {cells.front().x, cells.front().y};
}

namespace {

// Half the car's length in world units: the collider's depth when it has one, else its footprint.
float HalfLength(const MovableController& car) {
  if (const auto* box = car.GetComponent<engine::BoxCollider>())
    return box->size().z * car.transform()->lossyScale().z * 0.5f;
  return static_cast<float>(car.Data.element.Size().y) * 0.5f;
}

}  // namespace

engine::Vector3 MovableController::ForwardPosition() const {
  return transform()->position() + transform()->forward() * HalfLength(*this);
}

engine::Vector3 MovableController::BackPosition() const {
  return transform()->position() - transform()->forward() * HalfLength(*this);
}

engine::Bounds MovableController::ColliderBounds() const {
  if (const auto* box = GetComponent<engine::BoxCollider>()) return box->bounds();
  return engine::Bounds(transform()->position(), engine::Vector3::zero());
}

engine::Vector3 MovableController::MoveDirection(engine::Vector2 inputDelta) const {
  const engine::Transform* t = transform();
  bool sideways = std::fmod(std::fabs(t->eulerAngles().y), 180.0f) != 0.0f;
  engine::Vector3 axis = sideways ? t->right() : t->forward();
  float component = sideways ? inputDelta.x : inputDelta.y;
  return component > 0.0f ? -axis : axis;
}

bool MovableController::TryMove(engine::Vector2 inputDelta) {
  if (isMoving || BlackHoleBooster::ChoosingGranny) return false;
  const auto* box = GetComponent<engine::BoxCollider>();
  if (box == nullptr) return true;
  engine::Bounds b = box->bounds();
  for (const engine::RaycastHit& hit :
       engine::Physics::BoxCastAll(b.center, b.extents, MoveDirection(inputDelta), engine::Quaternion::identity(), kLookAhead))
    if (hit.collider && hit.collider.Get() != box) return false;
  return true;
}

}  // namespace Vexlo
