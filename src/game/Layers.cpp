#include "game/Layers.h"

#include <string>

#include "engine/Physics.h"

namespace Vexlo {

void Layers::Register() {
  for (const auto& [layer, name] : kTable) engine::LayerMask::SetLayerName(layer, std::string(name));
  for (int other = 0; other < 32; ++other) engine::Physics::IgnoreLayerCollision(kFallingProp, other, false);
  engine::Physics::IgnoreLayerCollision(kFallingProp, kCar);
  engine::Physics::IgnoreLayerCollision(kFallingProp, kObstacle);
}

}  // namespace Vexlo
