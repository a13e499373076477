/*
 * Gives the engine the table's layer names and sets which layers props collide with.
 */
#include "game/Layers.h"

#include <string>

#include "engine/Physics.h"

namespace Vexlo {

void Layers::Register() {
  for (const auto& [layer, name] : kTable) engine::LayerMask::SetLayerName(layer, std::string(name));
  // Every prop pair is switched on first, so the two exceptions below start from a known state.
  for (int other = 0; other < 32; ++other) engine::Physics::IgnoreLayerCollision(kProp, other, false);
  engine::Physics::IgnoreLayerCollision(kProp, kCar);
  engine::Physics::IgnoreLayerCollision(kProp, kObstacle);
}

}  // namespace Vexlo
