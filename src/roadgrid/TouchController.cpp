/*
 * Turns a press into a ray through the current scene's camera and hands the board object it hits
 * to the current mode's tap handler. A press is dropped without effect when touch is disabled, or
 * when there is no camera, hit object or handler.
 */
#include "roadgrid/TouchController.h"

#include "app/SceneGameManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "roadgrid/CarObject.h"

namespace Quazzle {
namespace {

// Initialising this constant registers the hook, so an engine reset turns touch back on even if it
// was disabled before.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { TouchController::IsEnableTouch = true; });
  return true;
}();

}  // namespace

void TouchController::TapRoadGrid(engine::GameObject& hit) {
  // The hit object carries a linker to its car; an object without one is ignored.
  const CarObjectLinker* link = hit.GetComponent<CarObjectLinker>();
  CarObject* car = link ? link->GetCarObject() : nullptr;
  if (car != nullptr && !Vexlo::GameController::IsMultiHitCar()) car->StartMove();
}

void TouchController::TouchBegan(engine::PointerEventData& data) {
  if (!IsEnableTouch) return;
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr;
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0.0f});
  // Objects on other layers are not considered by the ray.
  const int32_t kMask = engine::LayerMask::GetMask({"Car", "BusSlot", "BusOutCarTutorial"});
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, kMask);
  engine::GameObject* object = hit && hit->collider ? hit->collider->gameObject() : nullptr;
  if (!object) return;
  if (const auto tap = Vexlo::ModeRules::Current().tap) tap(*object);
}

}  // namespace Quazzle
