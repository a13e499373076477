#pragma once
// A parking slot of the bus station, as far as a tap reaches it before the station exists: its
// state with its look and the unlock request of a slot that is not Available.
#include <array>

#include "busout/BusStationController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Vexlo {

class BusSlot : public engine::Component {
 public:
  using State = BusStationController::State;
  /// The slot's looks: index 0 for VIP, 1 for Locked, 2 for Available.
  std::array<engine::Ref<engine::GameObject>, 3> _displayStates;
  State currentState = State::Available;

  /// The look of the current state, from the slot's creation on.
  void Awake() override { UpdateState(); }
  /// Hides the three looks and shows the one of currentState.
  void UpdateState();
  /// Sets the state and shows its look.
  void UpdateBusSLotState(State state);
  /// A tap on a slot that is not Available. With no free Available slot to go with it (always
  /// so until the station exists) the player hears "The parking space is full" for 1 s.
  void UnlockSlotWithAds();
};

}  // namespace Vexlo
