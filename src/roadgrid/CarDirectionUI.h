#pragma once
// The arrow above a road-grid car that shows which way its route turns.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Quazzle {

class CarDirectionUI : public engine::Component {
 public:
  /// One arrow per turn route: Straight, Left, Right, ULeft, URight.
  static constexpr int32_t kDirectionCount = 5;
  /// The arrows, by turn route.
  std::array<engine::Ref<engine::GameObject>, kDirectionCount> _directions;

  /// Shows exactly the arrow of that route.
  void SetDirection(int32_t direction);
  /// Shows or hides the whole arrow.
  void SetVisible(bool visible);
};

}  // namespace Quazzle
