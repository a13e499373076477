#include "roadgrid/LevelController.h"

namespace Quazzle {

engine::Vector3 LevelController::ConvertPosGridToWorldPos(float x, float y) const {
  return {x * _spacing + _posOffset, 0.0f, (static_cast<float>(mapHeight_) - 1.0f - y) * _spacing + _posOffset};
}

GridFrame LevelController::MakeGridFrame() const {
  GridFrame frame;
  frame.ExtraMapIndex = GetExtraMapIndex();
  frame.Spacing = _spacing;
  frame.PosOffset = _posOffset;
  return frame;
}

GridSystem& LevelController::BuildGrid(const LevelConfig& level) {
  mapHeight_ = level.Height();
  grid_ = std::make_unique<GridSystem>(MakeGridFrame(), level);
  return *grid_;
}

}  // namespace Quazzle
