#include "roadgrid/TouchController.h"

#include "app/SceneGameManager.h"
#include "busout/BusSlot.h"
#include "busout/GameBusOutManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/GameController.h"
#include "roadgrid/CarObject.h"

namespace Quazzle {
namespace {

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { TouchController::IsEnableTouch = true; });
  return true;
}();

/// A tapped car goes to the bus-out manager in its scene, else starts on its own.
void TapCar(CarObject* car) {
  if (!car || Vexlo::GameController::IsMultiHitCar()) return;
  if (Vexlo::GameBusOutManager* busOut = Vexlo::GameBusOutManager::Ins()) busOut->TryMoveCar(car);
  else car->StartMove();
}

}  // namespace

void TouchController::TouchBegan(engine::PointerEventData& data) {
  if (!IsEnableTouch) return;
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr;
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0.0f});
  const int32_t kMask = engine::LayerMask::GetMask({"Car", "BusSlot", "BusOutCarTutorial"});
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, kMask);
  engine::GameObject* object = hit && hit->collider ? hit->collider->gameObject() : nullptr;
  if (!object) return;
  if (const CarObjectLinker* link = object->GetComponent<CarObjectLinker>()) {
    TapCar(link->GetCarObject());
    return;
  }
  if (auto* slot = object->GetComponent<Vexlo::BusSlot>(); slot && slot->currentState != Vexlo::BusSlot::State::Available)
    slot->UnlockSlotWithAds();
}

}  // namespace Quazzle
