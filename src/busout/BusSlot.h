#pragma once
// A parking slot of the bus station: its state and look, the car that reserved it, the walk of a
// passenger from the head of the queue to it, the car's arrival and departure, and the unlock
// request of a slot that is not Available.
#include <array>
#include <cstdint>
#include <vector>

#include "busout/BusStationController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Vexlo {

class BOCarObject;
class UnlockParkingSlotDialog;

class BusSlot : public engine::Component {
 public:
  using State = BusStationController::State;
  /// Scale of a parked car, so it reads as the station's bus.
  static constexpr float kParkedScale = 1.25f;
  /// The slot's looks: index 0 for VIP, 1 for Locked, 2 for Available.
  std::array<engine::Ref<engine::GameObject>, 3> _displayStates;
  State currentState = State::Available;

  /// The look of the current state, from the slot's creation on.
  void Awake() override { UpdateState(); }
  /// Hides the three looks and shows the one of currentState.
  void UpdateState();
  /// Sets the state and shows its look.
  void UpdateBusSLotState(State state);
  /// Its index in the row and its station; builds the walk to it and frees it.
  void Init(int32_t id, BusStationController* station);
  /// Frees the slot: no car, not working.
  void Refresh();
  /// The car has arrived: the station asks the rules, which park it.
  void DetectCarJoinSlotSuccess();
  /// The rules parked the car: working, the car parks (no steering, roof hidden, the slot's
  /// rotation, scale 1.25).
  void ShowCarParked();
  /// The rules let the full car leave: it steers again at scale 1 with its roof, the slot is free.
  void SetCarOut();
  /// A tap on a slot that is not Available: with no free Available slot, "The parking space is
  /// full." for 1 s; otherwise the unlock dialog for this slot.
  void UnlockSlotWithAds();

  engine::Vector3 GetPos() const { return transform()->position(); }
  void SetLocalPos(engine::Vector3 p) { transform()->SetLocalPosition(p); }
  BOCarObject* GetCar() const;
  /// The car reserves the slot.
  void SetCarJoin(BOCarObject* car);
  int32_t Id() const { return _id; }
  bool IsWorking() const { return _isWorking; }
  const std::vector<engine::Vector3>& PathToFill() const { return _pathToFill; }

 private:
  engine::Ref<BusStationController> _busStationController;
  std::vector<engine::Vector3> _pathToFill;
  int32_t _id = 0;
  engine::Ref<BOCarObject> _car;
  bool _isWorking = false;
};

}  // namespace Vexlo
