/*
 * Walks pooled passengers through the queue and on to their cars, showing what the rules model has
 * decided. Setup schedules the first entries; an entry takes a passenger from the ready deque,
 * colours it, appends it to the waiting deque and sends it to a place. When the head's walk ends,
 * the manager and the station are told, and a later ShowHeadLeaving pops it, sends it to its car
 * and moves the rest up. An index in the waiting deque doubles as a place number, so entries and
 * departures have to come in the order of the model's steps.
 */
#include "busout/BusPassengerController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenPath.h"
#include "game/Layers.h"
#include "roadgrid/MovableController.h"

namespace Vexlo {
namespace {

/// How far ahead along a walk a passenger looks.
constexpr float kLookAhead = 0.1f;

}  // namespace

// ---- Passenger ----

void Passenger::ChangeState(State state, bool animation) {
  // A repeated state returns before the animator is touched, so a running passenger sent on to its
  // next place does not restart its animation.
  if (state == CurrentState) return;
  CurrentState = state;
  if (!animation || !_animator) return;
  _animator->SetEnabled(true);
  _animator->SetInteger("State", static_cast<int32_t>(state));
  if (state == State::InPool) _animator->SetEnabled(false);
  // The idle phase is cosmetic: it draws from the shared generator, never the queue's own.
  if (state == State::Idle) _animator->Play("Idle", -1, engine::Random::Value());
}

void Passenger::ChangeSkin(int32_t colour) {
  GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutLevelController* builder = manager != nullptr ? manager->GetLevelController() : nullptr;
  const engine::MaterialPtr material = builder != nullptr ? builder->GetPassengerSkin(colour) : nullptr;
  if (!material) return;
  _skinIndex = colour;
  if (!_renderer) return;
  // The body's one slot is replaced in place: a new slot list at every recolouring is heap work.
  if (_renderer->sharedMaterials().size() == 1) _renderer->SetSharedMaterial(material);
  else _renderer->SetSharedMaterials({material});
}

void Passenger::UpdatePassengerOnWaitTarget(int32_t place, std::function<void(Passenger*)> onArrive) {
  const BusPassengerController* queue = _controller.Get();
  if (queue == nullptr || place < 0 || static_cast<size_t>(place) >= queue->pathJoinWaitTargets.size()) return;
  std::span<const engine::Vector3> path = queue->pathJoinWaitTargets[static_cast<size_t>(place)];
  // Already in the queue (always behind place): only the stretch from the place in front of its own.
  if (_curWaitTargetFocus > place) {
    // Drops the leading points up to the passenger's own place. With 20 places, a passenger at
    // place 5 sent to place 4 skips 20 - 5 = 15 points. The clamp to the path's size keeps subspan
    // within bounds.
    const size_t skip = queue->waitTargets.size() - static_cast<size_t>(_curWaitTargetFocus);
    path = path.subspan(std::min(skip, path.size()));
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Stored when the walk starts, not when it ends: it names the place the passenger is heading
  // for, and the next call cuts its path from there.
  _curWaitTargetFocus = place;
  if (gameObject()->layer() != 0) SetHighlightPassengerForTutorial(false);
  MoveToPath(path, 0.0f, std::move(onArrive));
}

// Replaces any walk under way and drops that walk's arrival action. The points must not be a view
// of this passenger's own pathToMove, because StopWalk empties that vector before they are copied.
void Passenger::MoveToPath(std::span<const engine::Vector3> points, float delay,
                           std::function<void(Passenger*)> onArrive) {
  // Without points nothing changes and onArrive is not called, which is why ShowHeadLeaving seats
  // a passenger itself when the walk is empty.
  if (points.empty()) return;
  ChangeState(State::Running, true);
  _isMovingPath = true;
  StopWalk();
  // The queue walks every passenger up a place at each departure: the kept copy reuses its buffer.
  pathToMove.assign(points.begin(), points.end());
  // Stored after StopWalk, which clears _onArrive; stored earlier, the new action would be lost.
  _onArrive = std::move(onArrive);
  engine::PathOptions options;
  options.type = engine::PathType::Linear;
  options.lookAhead = kLookAhead;
  // The time depends on the number of points, not on their distance: 5 points take 5 * 0.08 = 0.4
  // s.
  const float duration = BusPassengerController::kPassengerSpeed * static_cast<float>(pathToMove.size());
  // `this` is safe: the walk dies with the passenger (its target, and OnDestroy stops it).
  _tweenMove = engine::Tweens::Path(transform(), pathToMove, duration, options)
                   .SetEase(engine::EaseType::Linear)
                   .SetDelay(delay)
                   .SetTarget(transform())
                   .OnComplete([this] {
                     // Cleared before the arrival action runs: if that action starts a new walk,
                     // MoveToPath raises the flag again and it has to stay up.
                     _isMovingPath = false;
                     // Taken out first: the arrival may start the next walk.
                     if (auto arrive = std::exchange(_onArrive, nullptr)) arrive(this);
                   });
}

// This tween is not kept in _tweenMove, so StopWalk does not end it and IsMovingPath does not
// report it.
void Passenger::MoveToPos(engine::Vector3 point, std::function<void(Passenger*)> onArrive) {
  engine::Ref<Passenger> self(this);
  engine::Tweens::Move(transform(), point, BusPassengerController::kPassengerSpeed)
      .SetTarget(transform())
      .OnComplete([self, onArrive = std::move(onArrive)] {
        if (self && onArrive) onArrive(self.Get());
      });
}

void Passenger::StopWalk() {
  _tweenMove.Kill();
  pathToMove.clear();
  _onArrive = nullptr;
}

// ActionReturn comes last because it puts the passenger in the ready deque, from where it can be
// handed out again; by then nothing of its last ride may remain.
void Passenger::ReTurnReadyQueue() {
  ChangeState(State::InPool, false);
  StopWalk();
  _isMovingPath = false;
  targetMatch = engine::Ref<BOCarObject>();
  ModelId = -1;
  transform()->SetLocalScale(engine::Vector3::one());
  _curWaitTargetFocus = kNoPlace;
  if (ActionReturn) ActionReturn(this);
}

// With IsWaiting off, ListenStopMoveOnWaitTarget passes this passenger over, so it keeps running
// to its car when the queue behind it turns idle.
void Passenger::SetupStartComeToCar() {
  _curWaitTargetFocus = kNoPlace;
  IsWaiting = false;
}

// Reaching a place does not change the state: a passenger stays Running after its walk until this
// call turns it Idle.
void Passenger::ListenStopMoveOnWaitTarget() {
  if (CurrentState == State::Running && IsWaiting) ChangeState(State::Idle, true);
}

void Passenger::SetHighlightPassengerForTutorial(bool on) {
  Utils::SetLayerAllChildren(transform(), on ? Layers::kBusOutPassengerTutorial : 0);
}

// ---- BusPassengerController ----

void BusPassengerController::Setup(int32_t places, int32_t vertical, float spacing) {
  ReFresh();
  GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutModel* model = manager != nullptr ? manager->Model() : nullptr;
  if (model == nullptr) engine::Log::Warn("The passenger queue was set up without a level");
  const int32_t total = model != nullptr ? model->PassengersLeft() : 0;
  if (_countingSign) _countingSign->SetPassengerAmount(total, true);
  GenWaitPath(places, vertical, spacing);
  // The pool is built once and kept for later levels: 5 Available slots give 5 * 10 = 50
  // passengers. If it runs dry, GetPassengerReadyInQueue adds one at a time.
  if (_passengers.empty() && _station) GenPassenger(_station->NumberOfAvailableSlots() * kPoolPerSlot);
  if (model == nullptr) return;
  // The rules let in the first passengers at once; the scene sends them one step apart, and never
  // more than it has places for.
  const auto sent = std::min(model->WaitingCount(), waitTargets.size());
  engine::Ref<BusPassengerController> self(this);
  for (size_t k = 0; k < sent; ++k) {
    const int32_t id = model->WaitingId(k), colour = model->WaitingColour(k);
    // Entry k comes 0.1 + 0.08 * (k + 1) s after the set-up: 0.18 s for the head, 0.26 s for place
    // 1. The handle is kept so that ReFresh and OnDestroy can cancel an entry still to come.
    _entries.push_back(engine::DelayedCall(kFirstEntryDelay + kPassengerSpeed * static_cast<float>(k + 1), [self, id, colour, k] {
      if (self) self->ShowEntered(id, colour, static_cast<int32_t>(k));
    }, true));
  }
}

// Empties the waiting deque without returning its passengers to the pool; that is the work of
// ReturnAllPassengerToReadyQueue. Pending entries are killed so they cannot join the next level's
// queue.
void BusPassengerController::ReFresh() {
  for (engine::Handle& h : _entries) h.Kill();
  _entries.clear();
  _queuePassengerWaiting.clear();
  _isReadyToFillPassenger = false;
}

// The first call fixes the layout: once places exist, a later call returns at once, whatever its
// numbers.
void BusPassengerController::GenWaitPath(int32_t places, int32_t vertical, float spacing) {
  if (!waitTargets.empty()) return;
  _numSlotHorizontal = places - vertical;
  waitTargets = BusStationRules::BuildWaitPlaces(EndSlotPos(), spacing, places, vertical);
  pathJoinWaitTargets.clear();
  for (size_t k = 0; k < waitTargets.size(); ++k) pathJoinWaitTargets.push_back(BusStationRules::JoinPathTo(waitTargets, k));
}

void BusPassengerController::GenPassenger(int32_t n) {
  engine::Transform* pool = _targetGenPassenger ? _targetGenPassenger.Get() : transform();
  engine::Ref<BusPassengerController> self(this);
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* object = engine::Instantiate(_passengerTemplate, pool);
    Passenger* p = object != nullptr ? object->GetComponent<Passenger>() : nullptr;
    if (p == nullptr) {
      engine::Log::Error("The passenger template \"" + _passengerTemplate + "\" has no Passenger");
      if (object != nullptr) engine::Destroy(object);
      return;
    }
    p->_controller = self;
    object->transform()->SetPosition(pool->position());
    object->SetActive(false);
    p->ChangeState(Passenger::State::InPool, true);
    p->IsWaiting = false;
    p->ActionReturn = [self](Passenger* back) {
      if (self) self->ReturnPassenger(back);
    };
    engine::Ref<Passenger> ref(p);
    ActionHighestPassengerOnWaitPathStuck.push_back([ref] {
      if (ref) ref->ListenStopMoveOnWaitTarget();
    });
    _queuePassengersReady.emplace_back(p);
    _passengers.emplace_back(p);
  }
}

Passenger* BusPassengerController::GetPassengerReadyInQueue(int32_t id, int32_t colour) {
  while (!_queuePassengersReady.empty() && !_queuePassengersReady.front()) _queuePassengersReady.pop_front();
  if (_queuePassengersReady.empty()) GenPassenger(1);
  // Still empty means GenPassenger could not make a passenger from the template, so callers have
  // to accept null.
  if (_queuePassengersReady.empty()) return nullptr;
  Passenger* p = _queuePassengersReady.front().Get();
  _queuePassengersReady.pop_front();
  p->ChangeSkin(colour);
  p->ModelId = id;
  if (p->transform()->localScale() != engine::Vector3::one()) p->transform()->SetLocalScale(engine::Vector3::one());
  p->gameObject()->SetActive(true);
  p->IsWaiting = true;
  // Calls have to come in the order of the queue places, because TryOrderPassengerInWaitPath takes
  // the index in this deque as the place.
  _queuePassengerWaiting.emplace_back(p);
  return p;
}

void BusPassengerController::ShowEntered(int32_t id, int32_t colour, int32_t place) {
  Passenger* p = GetPassengerReadyInQueue(id, colour);
  if (p == nullptr) return;
  SendToPlace(p, place);
  // The first passengers come in one step apart: a car may have parked, and the rules reserved them
  // a seat, before the scene let them in.
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutModel* model = manager != nullptr ? manager->Model() : nullptr;
  if (BusStationController* station = _station.Get(); station != nullptr && model != nullptr)
    station->ShowReservation(*p, model->ReservedSlot(id));
}

// The head's targetMatch has to be set before this call, since the seating finds the car through
// it; the car argument just receives the notice that someone is on the way. The head is popped
// before the others move up, so the next passenger has index 0 by then.
void BusPassengerController::ShowHeadLeaving(int32_t id, BOCarObject& car, std::span<const engine::Vector3> walk,
                                             int32_t left) {
  if (_queuePassengerWaiting.empty()) return;
  Passenger* head = _queuePassengerWaiting.front().Get();
  if (head == nullptr || head->ModelId != id) {
    engine::Log::Error("The head of the queue is not the passenger the rules sent");
    return;
  }
  _queuePassengerWaiting.pop_front();
  car.ListenPassengerStartComeToCar();
  if (_countingSign) _countingSign->SetPassengerAmount(left, true);
  head->SetupStartComeToCar();
  // Holds back the station's matching until the next passenger has finished its walk to place 0.
  _isReadyToFillPassenger = false;
  // The car is the passenger's reservation, which holds while it is out of the queue. Capturing
  // nothing keeps the callback off the heap.
  auto board = [](Passenger* p) {
    if (BOCarObject* target = p->targetMatch.Get()) target->ListenPassengerEnterCarSuccess(p);
  };
  // No walk to a slot still seats the passenger, or the car would wait for it for ever.
  if (walk.empty()) board(head);
  else head->MoveToPath(walk, 0.0f, board);
  TryOrderPassengerInWaitPath();
}

void BusPassengerController::TryOrderPassengerInWaitPath() {
  if (_queuePassengerWaiting.empty()) return;
  const Passenger* head = _queuePassengerWaiting.front().Get();
  // A head at place 0, or already walking there, means the queue has moved up. Sending a passenger
  // to the place it already holds would start the whole prepared path again, as nothing is skipped
  // then.
  if (head != nullptr && head->CurWaitTargetFocus() == 0) return;
  for (size_t k = 0; k < _queuePassengerWaiting.size() && k < waitTargets.size(); ++k)
    if (Passenger* p = _queuePassengerWaiting[k].Get()) SendToPlace(p, static_cast<int32_t>(k));
}

void BusPassengerController::SendToPlace(Passenger* passenger, int32_t place) {
  // The passenger's own queue is this one; capturing nothing keeps the callback off the heap.
  passenger->UpdatePassengerOnWaitTarget(place, [](Passenger* p) {
    if (BusPassengerController* queue = p->_controller.Get()) queue->ListenPassengerMoveToWaitTargetSuccess(p);
  });
}

void BusPassengerController::ListenPassengerMoveToWaitTargetSuccess(Passenger* passenger) {
  if (passenger == nullptr || passenger->CurWaitTargetFocus() != 0) return;
  if (GameBusOutManager* manager = GameBusOutManager::Ins()) manager->ListenPassengerFillWaitTargetSuccess();
  _isReadyToFillPassenger = true;
  if (BusStationController* station = _station.Get()) station->ListenHeadPassengerArrived();
  // A head with a car keeps its running state, as it is about to leave. Without one, the listeners
  // of the whole pool are called, and those passengers that are waiting and Running turn Idle.
  if (!passenger->targetMatch)
    for (const auto& stop : ActionHighestPassengerOnWaitPathStuck) stop();
}

// Appends to the ready deque without looking for a duplicate, so a passenger that is already there
// must not be returned again.
void BusPassengerController::ReturnPassenger(Passenger* passenger) {
  if (passenger == nullptr) return;
  passenger->StopWalk();
  passenger->IsWaiting = false;
  engine::Transform* pool = _targetGenPassenger ? _targetGenPassenger.Get() : transform();
  passenger->transform()->SetParent(pool, false);
  passenger->transform()->SetPosition(pool->position());
  passenger->transform()->SetLocalScale(engine::Vector3::one());
  passenger->gameObject()->SetActive(false);
  _queuePassengersReady.emplace_back(passenger);
}

// Loops over a copy, so a return that changes _passengers cannot break the loop. Passengers in
// state InPool are skipped, or they would be queued as ready twice.
void BusPassengerController::ReturnAllPassengerToReadyQueue() {
  for (const engine::Ref<Passenger>& p : std::vector<engine::Ref<Passenger>>(_passengers))
    if (p && p->CurrentState != Passenger::State::InPool) p->ReTurnReadyQueue();
  // ReTurnReadyQueue does not take a passenger out of this deque, so it is emptied here.
  _queuePassengerWaiting.clear();
}

std::vector<Passenger*> BusPassengerController::GetListPassengerWaiting() const {
  std::vector<Passenger*> list;
  for (const auto& p : _queuePassengerWaiting)
    if (p) list.push_back(p.Get());
  return list;
}

void BusPassengerController::HighlightPassengerFor_Tutorial_Level1(int32_t n) {
  int32_t i = 0;
  for (const auto& p : _queuePassengerWaiting) {
    if (i++ >= n) break;
    if (p) p->SetHighlightPassengerForTutorial(true);
  }
}

engine::Vector3 BusPassengerController::EndSlotPos() const {
  return _endSlotTrans ? _endSlotTrans->position() : transform()->position();
}

// Scans from the back for the first place whose x and z are no greater than the start's, adds it,
// then lists the places from it down to the wanted one. If place 3 is found and place 1 wanted,
// the path is 3, 3, 2, 1; if place 5 is wanted, it is 3 alone. A negative place counts as 0, and
// no match gives an empty path.
std::vector<engine::Vector3> BusPassengerController::FindPathComeToWaitTarget(engine::Vector3 start, int32_t place) const {
  for (size_t i = waitTargets.size(); i-- > 0;) {
    const engine::Vector3& p = waitTargets[i];
    if (p.x > start.x || p.z > start.z) continue;
    std::vector<engine::Vector3> path{p};
    for (size_t j = i + 1; j-- > static_cast<size_t>(std::max(place, 0));) path.push_back(waitTargets[j]);
    return path;
  }
  return {};
}

std::vector<engine::Vector3> BusPassengerController::FindPathOutOfWaitPathToComeTarget(engine::Vector3 target,
                                                                                      engine::Vector3 start) const {
  std::vector<engine::Vector3> path = FindPathComeToWaitTarget(start, 0);
  path.push_back(target);
  return path;
}

// Reads the sign's target value, not the number still counting on screen. Without a sign it is 0,
// and TryMatchingHighestPassenger then asks for no match.
int32_t BusPassengerController::PassengerLeft() const { return _countingSign ? _countingSign->_currentValue : 0; }

int32_t BusPassengerController::TotalPassengerRequest() const {
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutModel* model = manager != nullptr ? manager->Model() : nullptr;
  return model != nullptr ? model->PassengersToEnter() : 0;
}

void BusPassengerController::OnDestroy() {
  for (engine::Handle& h : _entries) h.Kill();
}

}  // namespace Vexlo
