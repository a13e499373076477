#include "busout/BusStationController.h"

#include "busout/BusSlot.h"
#include "busout/GameBusOutManager.h"
#include "engine/GameObject.h"

namespace Vexlo {

BusStationController::SlotPattern BusStationController::SlotPatternFor(bool tutorial) {
  constexpr State A = State::Available, L = State::Locked;
  if (tutorial) return {{L, L, A, A, A, A, L, L}, {false, false, true, true, true, true, false, false}};
  return {{A, A, A, A, A, L, L, L}, {true, true, true, true, true, true, true, true}};
}

void BusStationController::UpdateBusSlotState() {
  const SlotPattern pattern = SlotPatternFor(GameBusOutManager::IsTutorial());
  for (size_t i = 0; i < _busSlots.size() && i < kSlotCount; ++i) {
    BusSlot* slot = _busSlots[i].Get();
    if (slot == nullptr) continue;
    slot->UpdateBusSLotState(pattern.states[i]);
    slot->gameObject()->SetActive(pattern.visible[i]);
  }
}

}  // namespace Vexlo
