#include "roadgrid/TouchController.h"

#include "engine/Engine.h"
#include "game/BlackHoleBooster.h"

namespace Quazzle {
namespace {

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { TouchController::IsEnableTouch = true; });
  return true;
}();

}  // namespace

bool TouchController::CanStartCar() { return !Vexlo::BlackHoleBooster::ChoosingGranny; }

void TouchController::TouchBegan(engine::PointerEventData& data) {
  (void)data;
  // Until the road-grid cars and the bus station exist there is nothing a press can start.
  if (!IsEnableTouch || !CanStartCar()) return;
}

}  // namespace Quazzle
