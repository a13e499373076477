#pragma once
// The passenger queue beside the bus station: a pool of hidden passengers, the queue places they
// walk up to the head along, and the walks the board's rules decide: a passenger entering in the
// colour they drew, the head leaving for its reserved car, the queue moving up behind it.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "busout/BusStationRules.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace Vexlo {

class BOCarObject;
class BusPassengerController;
class BusStationController;
class CountSign;

class Passenger : public engine::Component {
 public:
  enum class State : int32_t { InPool = 0, Idle = 1, Running = 2, Boarded = 3 };
  /// No queue place.
  static constexpr int32_t kNoPlace = -1;

  /// In the queue, from entering it until it leaves for a car.
  bool IsWaiting = false;
  State CurrentState = State::InPool;
  /// The body; its single material carries the colour.
  engine::Ref<engine::MeshRenderer> _renderer;
  /// Integer parameter "State" and a looping "Idle".
  engine::Ref<engine::Animator> _animator;
  /// The car holding this passenger's reserved seat, or none.
  engine::Ref<BOCarObject> targetMatch;
  /// The rules' number of the passenger in this level (its order of entering the queue); -1 in the pool.
  int32_t ModelId = -1;
  /// The walk under way.
  std::vector<engine::Vector3> pathToMove;
  /// The controller's return to the pool.
  std::function<void(Passenger*)> ActionReturn;
  /// The queue it belongs to.
  engine::Ref<BusPassengerController> _controller;

  /// Sets the state; with animation the animator plays its number ("Idle" from a random point).
  void ChangeState(State state, bool animation);
  /// Takes the level's passenger material of the colour; an unknown colour changes nothing.
  void ChangeSkin(int32_t colour);
  void ReturnSkin() { _skinIndex = -1; }
  /// Walks to queue place k along the queue, from its own place when it has one.
  void UpdatePassengerOnWaitTarget(int32_t place, std::function<void(Passenger*)> onArrive);
  /// Runs through the points at 0.08 s per point after delay, facing its way; nothing without points.
  void MoveToPath(std::span<const engine::Vector3> points, float delay, std::function<void(Passenger*)> onArrive);
  /// Straight to the point in 0.08 s, then the action.
  void MoveToPos(engine::Vector3 point, std::function<void(Passenger*)> onArrive);
  /// Back to the pool: InPool, walk stopped, no car, no place, then ActionReturn.
  void ReTurnReadyQueue();
  /// Leaves the queue for its car.
  void SetupStartComeToCar();
  /// A running passenger in the queue stands idle.
  void ListenStopMoveOnWaitTarget();
  /// The passenger and its children on the tutorial's highlight layer, or back on layer 0.
  void SetHighlightPassengerForTutorial(bool on);
  /// Stops its walk.
  void StopWalk();

  int32_t CurWaitTargetFocus() const { return _curWaitTargetFocus; }
  void SetWaitTargetFocus(int32_t place) { _curWaitTargetFocus = place; }
  bool IsMovingPath() const { return _isMovingPath; }
  int32_t SkinIndex() const { return _skinIndex; }
  engine::Vector3 GetPos() const { return transform()->position(); }
  void OnDestroy() override { StopWalk(); }

 private:
  engine::Tween _tweenMove;
  /// What the walk under way does on arrival.
  std::function<void(Passenger*)> _onArrive;
  bool _isMovingPath = false;
  int32_t _curWaitTargetFocus = kNoPlace;
  int32_t _skinIndex = -1;
};

class BusPassengerController : public engine::Component {
 public:
  /// Seconds per point of every walk; also the spacing of the first passengers' entries.
  static constexpr float kPassengerSpeed = 0.08f;
  /// The first entries start after this (plus one step per place), unscaled.
  static constexpr float kFirstEntryDelay = 0.1f;
  /// Pool passengers per Available slot, made with the scene's first level.
  static constexpr int32_t kPoolPerSlot = 10;

  engine::Ref<engine::Transform> _endSlotTrans;
  /// The passenger template's name.
  std::string _passengerTemplate = "BusPassenger";
  /// The pool's parent and spawn point.
  engine::Ref<engine::Transform> _targetGenPassenger;
  engine::Ref<CountSign> _countingSign;
  engine::Ref<BusStationController> _station;
  int32_t _numSlotHorizontal = 0;
  /// The queue places, head first, and the walk of a newcomer to each (built by the first set-up).
  std::vector<engine::Vector3> waitTargets;
  std::vector<std::vector<engine::Vector3>> pathJoinWaitTargets;
  std::deque<engine::Ref<Passenger>> _queuePassengerWaiting;
  std::deque<engine::Ref<Passenger>> _queuePassengersReady;
  std::vector<engine::Ref<Passenger>> _passengers;
  /// Colour of the last run the rules drew; kept across levels, the next level's draws follow it.
  int32_t previousPassengerType = 0;
  /// Every pool passenger's ListenStopMoveOnWaitTarget.
  std::vector<std::function<void()>> ActionHighestPassengerOnWaitPathStuck;

  /// A level's set-up: the seats on the sign, the places, the pool, and the passengers the rules
  /// let in first sent to their places one step apart.
  void Setup(int32_t places, int32_t vertical, float spacing);
  void ReFresh();
  /// The queue layout; once built only the head is kept.
  void GenWaitPath(int32_t places, int32_t vertical, float spacing);
  /// Creates n hidden pool passengers.
  void GenPassenger(int32_t n);
  /// A pool passenger enters the queue as the rules' passenger id in that colour.
  Passenger* GetPassengerReadyInQueue(int32_t id, int32_t colour);
  /// The rules let passenger id in, coloured, at queue place.
  void ShowEntered(int32_t id, int32_t colour, int32_t place);
  /// The rules sent the head (passenger id) to the car: it walks the slot's walk and sits down at
  /// its end, the sign counts down to left, and the queue moves up.
  void ShowHeadLeaving(int32_t id, BOCarObject& car, std::span<const engine::Vector3> walk, int32_t left);
  /// The queue moves up a place behind a head that left.
  void TryOrderPassengerInWaitPath();
  /// A walk to a queue place ended; at the head the station may match it.
  void ListenPassengerMoveToWaitTargetSuccess(Passenger* passenger);
  /// Back to the pool, hidden at the spawn point.
  void ReturnPassenger(Passenger* passenger);
  /// Every passenger not in the pool goes back to it (the replay).
  void ReturnAllPassengerToReadyQueue();
  size_t GetTotalPassengerWaiting() const { return _queuePassengerWaiting.size(); }
  std::vector<Passenger*> GetListPassengerWaiting() const;
  /// The first n waiting passengers on the tutorial layer.
  void HighlightPassengerFor_Tutorial_Level1(int32_t n);
  engine::Vector3 EndSlotPos() const;
  /// From start to a queue place: from the first place at or below start in x and depth along the queue.
  std::vector<engine::Vector3> FindPathComeToWaitTarget(engine::Vector3 start, int32_t place) const;
  std::vector<engine::Vector3> FindPathOutOfWaitPathToComeTarget(engine::Vector3 target, engine::Vector3 start) const;

  bool IsReadyToFillPassenger() const { return _isReadyToFillPassenger; }
  /// The sign's count of passengers still to leave the queue.
  int32_t PassengerLeft() const;
  /// Passengers still to enter the queue in this level.
  int32_t TotalPassengerRequest() const;
  void OnDestroy() override;

 private:
  bool _isReadyToFillPassenger = false;
  std::vector<engine::Handle> _entries;
  void SendToPlace(Passenger* passenger, int32_t place);
};

}  // namespace Vexlo
