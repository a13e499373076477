#include "swipeboard/MovableController.h"

#include "engine/Transform.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace Vexlo {

PPoint MovableController::PositionInGridLevel2D() const {
  const engine::Vector3 grid = transform()->position() - LevelObjectsSpawner::BoardOrigin;
  const Vector2Int anchor(static_cast<int32_t>(grid.x),
                          static_cast<int32_t>(static_cast<float>(LevelObjectsSpawner::LevelHeight) - grid.z));
  const auto cells = Dravolin::CarCells(anchor, Data.element.Size(), Data.angle);
  if (cells.empty()) return {anchor.x, anchor.y};
  return {cells.front().x, cells.front().y};
}

}  // namespace Vexlo
