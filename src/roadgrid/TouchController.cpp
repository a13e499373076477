#include "roadgrid/TouchController.h"

#include "engine/Engine.h"

namespace Quazzle {
namespace {

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { TouchController::IsEnableTouch = true; });
  return true;
}();

}  // namespace

void TouchController::TouchBegan(engine::PointerEventData& data) {
  (void)data;
  // Until the road-grid cars and the bus station exist there is nothing a press can start.
  if (!IsEnableTouch) return;
}

}  // namespace Quazzle
