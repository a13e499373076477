#pragma once
// A parking slot of the bus station, as far as a tap reaches it before the station exists: its
// state and the unlock request of a slot that is not Available.
#include "engine/Component.h"

namespace Vexlo {

class BusSlot : public engine::Component {
 public:
  /// A slot's state: VIP and Locked slots must be unlocked before a car may park.
  enum class State : int32_t { VIP = 0, Available = 1, Locked = 2 };
  State currentState = State::Available;

  /// A tap on a slot that is not Available. With no free Available slot to go with it (always
  /// so until the station exists) the player hears "The parking space is full" for 1 s.
  void UnlockSlotWithAds();
};

}  // namespace Vexlo
