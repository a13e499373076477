#pragma once
// The bus station above the bus-out map, as far as a level build reaches it: the row of parking
// slots and the state each slot takes at the build.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vexlo {

class BusSlot;

class BusStationController : public engine::Component {
 public:
  /// A slot's state: only Available slots take cars; VIP has a look of its own but no level uses it.
  enum class State : int32_t { VIP = 0, Available = 1, Locked = 2 };
  /// The number of slots the station row holds.
  static constexpr size_t kSlotCount = 8;
  /// The states of the row, left to right, and which of them are shown.
  struct SlotPattern {
    std::array<State, kSlotCount> states;
    std::array<bool, kSlotCount> visible;
  };

  /// The slots, left to right.
  std::vector<engine::Ref<BusSlot>> _busSlots;

  /// The row a level starts with: five Available then three Locked, all shown; the scripted
  /// first level shows only its four Available slots between two hidden Locked pairs.
  static SlotPattern SlotPatternFor(bool tutorial);
  /// Gives every slot its state of the pattern for the current level and shows its look.
  void UpdateBusSlotState();
};

}  // namespace Vexlo
