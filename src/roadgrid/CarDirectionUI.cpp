/*
 * Switches on the arrow whose index matches the direction; empty slots are skipped, and an
 * out-of-range direction hides them all.
 */
#include "roadgrid/CarDirectionUI.h"

namespace Quazzle {

void CarDirectionUI::SetDirection(int32_t direction) {
  for (int32_t i = 0; i < kDirectionCount; ++i)
    if (_directions[static_cast<size_t>(i)]) _directions[static_cast<size_t>(i)]->SetActive(i == direction);
}

void CarDirectionUI::SetVisible(bool visible) { gameObject()->SetActive(visible); }

}  // namespace Quazzle
