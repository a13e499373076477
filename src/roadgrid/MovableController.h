#pragma once
// The road-grid car spawner, as far as pedestrians need it: colliders of objects carrying it never
// count as taking a pedestrian's next cell.
#include "engine/Component.h"

namespace Quazzle {

class MovableController : public engine::Component {};

}  // namespace Quazzle
