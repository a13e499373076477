#pragma once
// The bus station above the bus-out map: the row of parking slots, the station road along it, the
// passengers-left sign and the queue. The board's rules decide (the mode manager's model); the
// station asks them at every physics step whether the head of the queue leaves, and shows their
// answers: cars parking and leaving, reservations, walks, the sign, the jam and the win.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "busout/BusOutModel.h"
#include "busout/BusStationRules.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class BOCarObject;
class BusOutModel;
class BusPassengerController;
class BusSlot;
class Passenger;

/// The station's layout values (assets/GameAssets/BusStationSettings.json); positions are world points.
struct BusStationSettings {
  /// The station's centre; the slots lie on a row through it.
  std::array<float, 3> station{6.5f, 0.0f, 18.0f};
  /// Distance between the centres of neighbouring slots.
  float _slotsSpace = 1.5f;
  /// The station road's height and depth.
  float roadHeight = 0.0f, roadDepth = 16.5f;
  /// Places in the queue, of them in its vertical leg, and their spacing (also a walk's step).
  int32_t _numSlot = 8, _numSlotVertical = 3;
  float _passengerSpace = 0.6f;
  /// Where the head of the queue stands and every walk to a slot begins.
  std::array<float, 3> _highestWaitTarget{6.5f, 0.0f, 20.8f};
  /// The head place, where the queue's row starts.
  std::array<float, 3> _endSlotTrans{6.5f, 0.0f, 20.8f};
  /// The pool point where hidden passengers wait.
  std::array<float, 3> _targetGenPassenger{11.5f, 0.0f, 23.5f};

  /// The shipped values; the defaults above (logged) when the file is unusable.
  static BusStationSettings Load();
  /// Positive spacings, at least one place, a vertical leg shorter than the queue, and every one
  /// of the eight slots within a passenger's walk from the head place.
  bool IsValid() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BusStationSettings, station, _slotsSpace, roadHeight, roadDepth, _numSlot,
                                              _numSlotVertical, _passengerSpace, _highestWaitTarget, _endSlotTrans,
                                              _targetGenPassenger)
};

/// The road along the slot row: its two ends beside the map's side exits and its points.
class BusStationRoad : public engine::Component {
 public:
  /// The road's display cells of the last build, destroyed at every build.
  std::vector<engine::Ref<engine::GameObject>> _cellDisplays;
  engine::Vector3 _leftRoadEnd, _rightRoadEnd;
  /// The road's points, left to right, all at the road's height and depth.
  std::vector<engine::Vector3> _roadCell;

  /// Rebuilds the points: ends two cells beyond the left and right exits (x), in cell steps.
  void GenRoad(float leftExitX, float rightExitX, float spacing, float height, float depth);
  /// The drive from start into the slot; empty when the road does not reach it from that side.
  std::vector<engine::Vector3> FindPathToBusSlot(const BusSlot& slot, engine::Vector3 start) const;
  engine::Vector3 LeftRoadEnd() const { return _leftRoadEnd; }
  engine::Vector3 RightRoadEnd() const { return _rightRoadEnd; }
};

/// The passengers-left sign.
class CountSign : public engine::Component {
 public:
  engine::Ref<engine::Text> _txtPassengerLeft;
  /// Passengers that still have to leave the queue.
  int32_t _currentValue = 0;

  /// Seconds the shown number takes to count to a new amount.
  static constexpr float kCountSeconds = 1.5f;
  /// Takes the amount at once (1000 and more are ignored); animated, the shown number counts to it
  /// over 1.5 s in three digits, else it is written plainly.
  void SetPassengerAmount(int32_t amount, bool animation);
  int32_t CurrentPassengerCount() const { return _currentValue; }

 private:
  engine::Tween _count;
  void Write(const std::string& text);
};

/// Marks the parking area; contacts with it mean nothing.
class ParkingSpaceArea : public engine::Component {};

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
  engine::Ref<BusStationRoad> _busStationRoad;
  engine::Ref<BusPassengerController> _passengerController;
  /// The layout values: slot spacing, queue places and spacing, the road's height and depth.
  BusStationSettings _settings;
  /// Where the head of the queue stands; start of every walk to a slot.
  engine::Ref<engine::Transform> _highestWaitTarget;
  int32_t _busSlotNum = 0;
  /// Matching is armed: set by a car's arrival and a revive, cleared when the head finds no car.
  bool _tryFillPassenger = false;
  bool _isForceReleaseCarOnBusSlotProcess = false;
  /// Releasing V releases every parked car (a free revive): only a developer build switches it on.
  bool _releaseKeyEnabled = false;

  /// The row a level starts with: five Available then three Locked, all shown; the scripted
  /// first level shows only its four Available slots between two hidden Locked pairs.
  static SlotPattern SlotPatternFor(bool tutorial);
  /// Gives every slot its state of the pattern for the current level and shows its look.
  void UpdateBusSlotState();
  /// After each level build: slots placed on the row and reset, the road and the walks rebuilt,
  /// the queue set up.
  void SetUp();
  /// The first free Available slot in row order, or null.
  BusSlot* GetBusSlotEmpty() const;
  /// The rules leave a free Available slot.
  bool HaveEmptySlot() const;
  /// The car takes the slot the rules reserved for it (its Reserved step).
  BusSlot* CarRequestJoin(BOCarObject* car, int32_t slot);
  /// The slot the car holds, or null.
  BusSlot* GetBusSlot(const BOCarObject* car) const;
  int32_t NumberOfAvailableSlots() const;
  /// A Locked slot becomes Available, for the rules too; other states stay.
  void UnlockSlot(BusSlot* slot);
  /// Passengers still to enter the queue plus those waiting in it.
  int32_t GetTotalPassengerOnLevel() const;
  /// The revive: the rules drop the waiting passengers' reservations and recolour them to what
  /// the parked cars lack; matching is armed.
  void ForceReleaseCarsOnBusSlots();
  /// Shows what the rules answered to a move: cars parking and leaving, reservations, the head's
  /// walk and the queue moving up, the jam and the win (a car shows its own seats).
  void Show(const BusOutSteps& steps);
  /// Asks the rules for one move (move(model, steps)) and shows their answer. The steps' buffer
  /// is kept between moves; a move asked while another is shown gets a fresh one.
  template <class Move>
  void Ask(Move&& move) {
    BusOutModel* model = Model();
    if (model == nullptr) return;
    BusOutSteps steps = std::exchange(_steps, {});
    steps.clear();
    move(*model, steps);
    Show(steps);
    if (steps.capacity() > _steps.capacity()) _steps = std::move(steps);
  }
  /// The road path from start into the slot.
  std::vector<engine::Vector3> FindPathJoinBusStation(const BusSlot& slot, engine::Vector3 start) const;
  /// The road path from the road end of a screen direction (Left 2, Right 3) into the slot; empty otherwise.
  std::vector<engine::Vector3> FindPathJoinBusStation(const BusSlot& slot, int32_t direction) const;
  /// The way out of the car's slot toward the nearer road end (left of the centre: left).
  std::vector<engine::Vector3> FindPathOutBusStation(const BOCarObject* car) const;
  /// The car's current path starts at a road end: it jumped there.
  bool IsCarWasTeleportToBusSlot(const BOCarObject* car) const;
  /// The first passenger stands at the head: taps are switched on.
  void ListenSetupPassengerSuccess();
  /// The car stands in its slot: the rules park it and reserve seats for the queue; matching armed.
  void ListenCarJoinBusStationSuccess(BOCarObject* car);
  /// A passenger reached the head of the queue: matching armed, as the head may have a car now.
  void ListenHeadPassengerArrived() { _tryFillPassenger = true; }
  void ReturnPassengerToReadyQueue(Passenger* passenger);
  engine::Vector3 GetPassengerWaitPathEndPos() const;
  /// One matching step (also the benchmark's unit): the rules send the head to its car and the
  /// queue moves up, or, with no car for it, decide the jam.
  void TryMatchingHighestPassenger();
  /// No car of the level drives and no passenger walks (what a scripted player waits for).
  bool IsQuiet() const;
  /// The physics step: matching, and V's release in a developer build.
  void FixedUpdate() override;

  const std::vector<engine::Ref<BusSlot>>& BusSlots() const { return _busSlots; }
  engine::Transform* HighestWaitWaitTarget() const { return _highestWaitTarget.Get(); }
  float PassengerSpace() const { return _settings._passengerSpace; }
  BusPassengerController* passengerController() const;
  /// World x of the row's centre.
  float CentreX() const;
  /// The board's rules: the mode manager's, or the one given (a bench's station without one).
  BusOutModel* Model() const;
  void SetModel(BusOutModel* model) { _ownModel = model; }

 private:
  BusOutModel* _ownModel = nullptr;
  BusOutSteps _steps;

  /// The slot of that index in the row, or null.
  BusSlot* SlotAt(int32_t index) const;
  /// The waiting passenger the rules number so, or null.
  Passenger* WaitingPassenger(int32_t id) const;
  void ShowLeaving(const BusOutStep& step);

 public:
  /// The passenger's seat in the car of that slot, as the rules reserved it.
  void ShowReservation(Passenger& passenger, int32_t slot);
};

}  // namespace Vexlo
