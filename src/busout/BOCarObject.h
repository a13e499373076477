#pragma once
// The bus-out car: the road-grid car with seats and a colour. A tap asks the board's rules; a car
// they give a slot drives or jumps to it; parked, it seats its passengers one by one as the rules
// count them, and 0.2 s after the rules call it full it drives away.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "roadgrid/CarObject.h"

namespace Vexlo {

class BusSlot;
class BusStationController;
class Passenger;

class BOCarObject : public Quazzle::CarObject {
 public:
  /// The seats of the standard model and of the long-seat model.
  static constexpr int32_t kStandardSeats = 4, kMediumSeats = 6;
  /// Seconds between the last passenger sitting down and the departure.
  static constexpr float kLeaveDelay = 0.2f;
  /// A passenger's height swell as it sits down, its time, and its seated scale.
  static constexpr float kSeatSwell = 1.2f, kSeatSwellSeconds = 0.1f, kSeatedScale = 0.75f;

  /// Raised once when the car is full, before it leaves, then cleared.
  std::function<void()> ActionFillFullSeat;
  /// Seats; 4 unless the template or the spawner sets another value.
  int32_t NumSeat = kStandardSeats;
  /// The 6-seat model and the standard model; exactly one is shown (the first may be absent).
  engine::Ref<engine::GameObject> _mediumCarModel, _activeCarModel;
  /// The roof parts, hidden while the car stands in a slot.
  std::vector<engine::Ref<engine::GameObject>> _carUpperParts;
  /// Seat anchors of the standard and of the 6-seat model.
  std::vector<engine::Ref<engine::Transform>> _activeSeatsList, _mediumSeatsList;
  /// The hint light.
  engine::Ref<engine::GameObject> _hintLight;
  /// Raised with this car at the end of its first drive into the station; the spawner connects
  /// the mode manager. Never raised for a car without a slot.
  std::function<void(BOCarObject*)> ActionMoveToEndPathSuccess;

  /// Seats first, then the base's set-up; the colour comes from SetCarSkin, not the base's counter.
  void SetCarConfig(const Quazzle::CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) override;
  /// Only 4 or 6 seats, and only on a car with a 6-seat model: NumSeat = seats and the model to match.
  void SetUpCarSize(int32_t seats);
  /// Shows the 6-seat model exactly when NumSeat is 6, else the standard one.
  void SwitchCarModel();
  /// Paints the body with the level's car material of that colour; no such material changes nothing.
  void SetCarSkin(int32_t colour);
  /// The colour index; -1 until painted.
  int32_t SkinIndex() const { return _skinIndex; }

  /// The tap: refused while a car bumps, once removed or outside the bus-out scene; then the rules
  /// answer: no free slot shows the notice "The parking space is full" for every car, a blocked
  /// route bumps, a free one takes the slot they reserved; and the drive.
  void StartMove() override;
  /// Frees its cells in the bus-out grid.
  void RemoveFromGrid() override;
  /// Obstacle-layer zones while moving: a traffic light's crossing and the obstacle's own trigger;
  /// boulders and exits are the route's business here.
  void OnTriggerEnter(engine::Collider& other) override;
  /// Screen direction from the yaw within 5 degrees of right, down or left; else Top.
  eCarDirectionOnScreen FindCarDirectionOnScreen() const override;

  /// Seats not yet reserved.
  int32_t GetNumSeatNeedMatch() const { return NumSeat - static_cast<int32_t>(_passengers.size()); }
  bool HaveSeatToMatch() const { return GetNumSeatNeedMatch() > 0; }
  bool HaveOrderSeat() const { return !_passengers.empty(); }
  bool IsFullPassenger() const { return _emptySeatIndex == NumSeat; }
  bool IsReadyToLeave() const { return _numPassengerOutOfWaitPathComeToCar == NumSeat; }
  /// The rules reserved the passenger a seat in this car.
  void AddRider(Passenger* passenger);
  /// The rules dropped the passenger's reservation (the revive).
  void DropRider(Passenger* passenger);
  /// A passenger has left the queue for this car.
  void ListenPassengerStartComeToCar() { ++_numPassengerOutOfWaitPathComeToCar; }
  /// A passenger reached the car: it sits in the seat the rules give; when they call the car
  /// full, the departure follows.
  void ListenPassengerEnterCarSuccess(Passenger* passenger);
  /// The departure: the screen-exit test on, back along the jump path or out along the road, and
  /// the rules free the slot at once; onArrive at the end of the way.
  void HandleMoveOutBusStation(std::function<void()> onArrive);
  /// Every passenger back to the pool, the seats empty.
  void ReturnAllPassengerOnCar();
  /// Drives the points as a new path in the success time per point; onArrive at its end.
  void SetMovePath(std::vector<engine::Vector3> points, std::function<void()> onArrive);
  /// Drives the current path backwards; onBack once back at its start. Nothing without a path.
  void PlayBackCurrentPath(std::function<void()> onBack);
  void HandleCarMoveOnBusStation(std::vector<engine::Vector3> points, std::function<void()> onArrive) {
    SetMovePath(std::move(points), std::move(onArrive));
  }
  void HideUpperPart();
  /// Roof shown and the passengers on board hidden.
  void ShowUpperPart();
  /// The car and every child to the layer.
  void UpdateCarLayer(int32_t layer);
  void ToggleHintLight(bool visible);
  void CarEnterBusSlot() { _isStartMove = false; }
  void CarOutBusSlot() { _isStartMove = true; }

  bool NeedTeleportToBusSlot() const { return _needTeleportToBusSlot; }
  const std::vector<engine::Ref<Passenger>>& Passengers() const { return _passengers; }
  int32_t NumPassengerOutOfWaitPathComeToCar() const { return _numPassengerOutOfWaitPathComeToCar; }
  int32_t EmptySeatIndex() const { return _emptySeatIndex; }

 protected:
  /// The end of the first drive: a car without a slot plays back; a car with one jumps to a road
  /// end when it must and reports its arrival.
  void OnDriveComplete() override;
  /// Back at its cell: as the base, and taps on again.
  void OnPlayBackDone() override;
  /// Counted at the tap already: one bump, one "hit_cars".
  void ReportBumpAtContact() override {}

 private:
  int32_t _skinIndex = -1;
  int32_t _emptySeatIndex = 0;
  int32_t _numPassengerOutOfWaitPathComeToCar = 0;
  bool _needTeleportToBusSlot = false;
  std::vector<engine::Ref<Passenger>> _passengers;
  std::function<void()> _onStationArrive, _onStationBack;

  /// The jump to a road end and the drive into the slot.
  void TeleportToBusSlot(BusSlot* slot, BusStationController* station);
  /// The passenger takes that seat of the model shown.
  void SeatPassenger(Passenger* passenger, int32_t seat);
  /// 0.2 s after the car is full, it leaves; its riders go back to the pool at the end of the way.
  void LeaveWhenSeated();
};

}  // namespace Vexlo
