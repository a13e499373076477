/*
 * Lays out the slot row, the road and the passenger queue, then stands between the scene and the
 * rules model. Arrivals, matches and revives are put to the model through Ask, and Show turns a
 * list of steps into parked cars, walking passengers and departures. Matching is polled from
 * FixedUpdate and gated by _tryFillPassenger and the queue's ready flag. Paths, reservations and
 * departures find a car through its slot, so the slot has to hold it until the Departed step. Slot
 * states have to be set before the first SetUp, because the passenger pool is sized from them.
 */
#include "busout/BusStationController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "busout/BOCarObject.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/GameBusOutManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"

namespace Vexlo {
namespace {

engine::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

/// The map grid's cell spacing.
constexpr float kCellSpacing = 1.0f;

bool SamePoint(engine::Vector3 a, engine::Vector3 b) {
  return (a - b).SqrMagnitude() < BusStationRules::kSamePointSqr;
}

}  // namespace

// ---- settings ----

BusStationSettings BusStationSettings::Load() {
  auto loaded = engine::Resources::Load<BusStationSettings>("GameAssets/BusStationSettings");
  // The asset is taken whole or not at all: one bad value brings in the defaults for all fields.
  if (!loaded || !loaded->IsValid()) {
    engine::Log::Warn("BusStationSettings unusable: using the defaults");
    return BusStationSettings{};
  }
  return *loaded;
}

bool BusStationSettings::IsValid() const {
  // Written as !(x > 0) so that a NaN is refused along with zero and negative spacing. Fewer
  // vertical places than places in all leaves at least one horizontal place.
  if (!(_slotsSpace > 0.0f) || !(_passengerSpace > 0.0f) || _numSlot < 1 || _numSlotVertical < 0 ||
      _numSlotVertical >= _numSlot)
    return false;
  const engine::Vector3 head = V(_highestWaitTarget);
  const int32_t n = static_cast<int32_t>(BusStationController::kSlotCount);
  // Tests the whole row, since a spacing can suit some slots and miss others. With a passenger
  // step of 0.5 and a slot at x = 3, a walk ending at 2.6 is 0.4 short and passes; one ending at
  // 2.4 is 0.6 short and fails.
  for (int32_t i = 0; i < n; ++i) {
    const float x = station[0] + BusStationRules::SlotLocalX(i, n, _slotsSpace);
    const std::vector<engine::Vector3> walk = BusStationRules::BuildFillPath(head, _passengerSpace, x);
    // The walk ends one step in front of the slot; short of it, the slot is out of reach.
    if (std::abs(walk.back().x - x) > _passengerSpace) return false;
  }
  return true;
}

// ---- road ----

void BusStationRoad::GenRoad(float leftExitX, float rightExitX, float spacing, float height, float depth) {
  for (auto& cell : _cellDisplays)
    if (cell) engine::Destroy(cell.Get());
  _cellDisplays.clear();
  // The road runs two cells past each exit: exits at -6 and 6 with a spacing of 1 give ends at -8
  // and 8. Departing cars are led to these ends.
  _leftRoadEnd = {leftExitX - 2.0f * spacing, height, depth};
  _rightRoadEnd = {rightExitX + 2.0f * spacing, height, depth};
  _roadCell = BusStationRules::BuildRoadCells(_leftRoadEnd, _rightRoadEnd, spacing);
}

std::vector<engine::Vector3> BusStationRoad::FindPathToBusSlot(const BusSlot& slot, engine::Vector3 start) const {
  return BusStationRules::PathToSlot(_roadCell, start, slot.GetPos());
}

// ---- sign ----

void CountSign::SetPassengerAmount(int32_t amount, bool animation) {
  if (!BusStationRules::IsShownPassengerAmount(amount)) return;
  const int32_t from = _currentValue;
  // Stored at once, before the count is shown, because PassengerLeft reads it for the matching. An
  // amount set during a count therefore starts from the last target, not from the number on
  // screen.
  _currentValue = amount;
  _count.Kill();
  if (!animation) {
    Write(std::to_string(amount));
    return;
  }
  engine::Ref<CountSign> self(this);
  _count = engine::Tweens::Virtual(static_cast<float>(from), static_cast<float>(amount), kCountSeconds, [self](float v) {
             if (self) self->Write(BusStationRules::FormatPassengerCount(static_cast<int32_t>(std::lround(v))));
           }).SetTarget(this);
}

void CountSign::Write(const std::string& text) {
  if (_txtPassengerLeft) _txtPassengerLeft->SetText(text);
}

// ---- station ----

BusStationController::SlotPattern BusStationController::SlotPatternFor(bool tutorial) {
  // Both patterns go by slot index. The normal one opens the first five slots and shows the whole
  // row; the tutorial opens the middle four, 2 to 5, and hides the locked ones.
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

void BusStationController::SetUp() {
  _busSlotNum = static_cast<int32_t>(_busSlots.size());
  _tryFillPassenger = false;
  for (int32_t i = 0; i < _busSlotNum; ++i) {
    BusSlot* slot = _busSlots[static_cast<size_t>(i)].Get();
    if (slot == nullptr) continue;
    // The position has to be set before Init, which builds the passengers' walk from the slot's x.
    // Init also drops a car left from the previous level.
    slot->SetLocalPos({BusStationRules::SlotLocalX(i, _busSlotNum, _settings._slotsSpace), 0.0f, 0.0f});
    slot->Init(i, this);
  }
  if (BusStationRoad* road = _busStationRoad.Get()) {
    const Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
    const auto* left = obstacles != nullptr ? obstacles->GetAnyEndRoadLeft() : nullptr;
    const auto* right = obstacles != nullptr ? obstacles->GetAnyEndRoadRight() : nullptr;
    // A map without a side exit still gets a road past the ends of the slot row.
    const float half = _settings._slotsSpace * static_cast<float>(_busSlotNum) / 2.0f;
    // With 8 slots 2 apart the half row is 8, so a station centred on x = 0 uses -8 and 8 when the
    // map has no side exits.
    const float leftX = left != nullptr ? left->transform()->position().x : CentreX() - half;
    const float rightX = right != nullptr ? right->transform()->position().x : CentreX() + half;
    road->GenRoad(leftX, rightX, kCellSpacing, _settings.roadHeight, _settings.roadDepth);
  }
  if (BusPassengerController* queue = _passengerController.Get())
    queue->Setup(_settings._numSlot, _settings._numSlotVertical, _settings._passengerSpace);
}

// Judges by the scene alone, in row order. A slot that is reserved but not yet parked counts as
// taken, since it holds its car from the reservation on.
BusSlot* BusStationController::GetBusSlotEmpty() const {
  for (const auto& slot : _busSlots)
    if (slot && slot->GetCar() == nullptr && slot->currentState == State::Available) return slot.Get();
  return nullptr;
}

bool BusStationController::HaveEmptySlot() const {
  const BusOutModel* model = Model();
  return model != nullptr ? model->HasFreeSlot() : GetBusSlotEmpty() != nullptr;
}

// The caller chooses the slot by index, and an index outside the row gives null. Whether the slot
// is already taken is not checked here, so the caller has to pass a free one.
BusSlot* BusStationController::CarRequestJoin(BOCarObject* car, int32_t slot) {
  BusSlot* taken = SlotAt(slot);
  if (taken == nullptr) {
    engine::Log::Warn("Don't have any slot empty!!!");
    return nullptr;
  }
  taken->SetCarJoin(car);
  return taken;
}

BusSlot* BusStationController::GetBusSlot(const BOCarObject* car) const {
  // A free slot holds null too: without this line a null car would match the first free slot.
  if (car == nullptr) return nullptr;
  for (const auto& slot : _busSlots)
    if (slot && slot->GetCar() == car) return slot.Get();
  return nullptr;
}

int32_t BusStationController::NumberOfAvailableSlots() const {
  return static_cast<int32_t>(std::count_if(_busSlots.begin(), _busSlots.end(), [](const engine::Ref<BusSlot>& s) {
    return s && s->currentState == State::Available;
  }));
}

// Changes the scene and the model together, since HaveEmptySlot asks the model while
// GetBusSlotEmpty looks at the slot itself. VIP and Available slots are left alone.
void BusStationController::UnlockSlot(BusSlot* slot) {
  if (slot == nullptr || slot->currentState != State::Locked) return;
  slot->UpdateBusSLotState(State::Available);
  if (BusOutModel* model = Model()) model->UnlockSlot(slot->Id());
}

int32_t BusStationController::GetTotalPassengerOnLevel() const {
  const BusOutModel* model = Model();
  return model != nullptr ? model->PassengersOnLevel() : 0;
}

void BusStationController::ForceReleaseCarsOnBusSlots() {
  if (_isForceReleaseCarOnBusSlotProcess) return;
  _isForceReleaseCarOnBusSlotProcess = true;
  Ask([](BusOutModel& model, BusOutSteps& steps) { model.Revive(steps); });
  // A head that found no car has disarmed matching; this arms it again, so a later FixedUpdate can
  // try the head once more.
  _tryFillPassenger = true;
  _isForceReleaseCarOnBusSlotProcess = false;
}

// Null is a normal answer: the passenger's timed entry may still be to come, or it may already
// have left the queue.
Passenger* BusStationController::WaitingPassenger(int32_t id) const {
  const BusPassengerController* queue = _passengerController.Get();
  if (queue == nullptr) return nullptr;
  for (const auto& p : queue->_queuePassengerWaiting)
    if (p && p->ModelId == id) return p.Get();
  return nullptr;
}

// The steps have to be shown in their order: a Leaving step takes the front of the queue and finds
// its car through the slot, so it must come before the Departed step that empties that slot.
void BusStationController::Show(const BusOutSteps& steps) {
  BusPassengerController* queue = _passengerController.Get();
  using Kind = BusOutStep::Kind;
  for (const BusOutStep& step : steps) {
    BusSlot* slot = SlotAt(step.slot);
    switch (step.kind) {
      case Kind::Parked:
        if (slot != nullptr) slot->ShowCarParked();
        _tryFillPassenger = true;
        break;
      case Kind::Matched:
        // A passenger the scene has not let in yet shows its reservation when it enters.
        if (Passenger* p = WaitingPassenger(step.passenger)) ShowReservation(*p, step.slot);
        break;
      case Kind::Entered:
        if (queue != nullptr) queue->ShowEntered(step.passenger, step.colour, step.count);
        break;
      case Kind::Leaving: ShowLeaving(step); break;
      case Kind::Recoloured:
        if (Passenger* p = WaitingPassenger(step.passenger)) {
          // The car gives up its rider first, while targetMatch still points to it; clearing the
          // reference earlier would lose the car.
          if (BOCarObject* held = p->targetMatch.Get()) held->DropRider(p);
          p->targetMatch = engine::Ref<BOCarObject>();
          p->ChangeSkin(step.colour);
        }
        break;
      case Kind::Departed:
        if (slot != nullptr) slot->SetCarOut();
        break;
      case Kind::Jammed:
        if (GameBusOutManager* owner = GameBusOutManager::Ins()) owner->ListenBusStationStuck();
        break;
      case Kind::Won:
        if (GameBusOutManager* owner = GameBusOutManager::Ins(); owner != nullptr && owner->IsPlaying()) owner->FinishLevel();
        break;
      // The car shows its own tap and its own seats.
      case Kind::NoSlot:
      case Kind::Refused:
      case Kind::Bumped:
      case Kind::Reserved:
      case Kind::Boarded:
      case Kind::Full: break;
    }
  }
  // Copied after all steps, so it holds the colour the model ended with.
  if (queue != nullptr)
    if (const BusOutModel* model = Model()) queue->previousPassengerType = model->PreviousColour();
}

BusSlot* BusStationController::SlotAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < _busSlots.size() ? _busSlots[static_cast<size_t>(index)].Get() : nullptr;
}

void BusStationController::ShowReservation(Passenger& passenger, int32_t slot) {
  const BusSlot* held = SlotAt(slot);
  BOCarObject* car = held != nullptr ? held->GetCar() : nullptr;
  // One reservation can be shown twice, by a Matched step and by ShowEntered. The second call
  // finds the same car and returns, so the rider is added once.
  if (car == nullptr || passenger.targetMatch.Get() == car) return;
  passenger.targetMatch = engine::Ref<BOCarObject>(car);
  car->AddRider(&passenger);
}

void BusStationController::ShowLeaving(const BusOutStep& step) {
  BusPassengerController* queue = _passengerController.Get();
  const BusSlot* slot = SlotAt(step.slot);
  BOCarObject* car = slot != nullptr ? slot->GetCar() : nullptr;
  if (queue == nullptr || car == nullptr) return;
  queue->ShowHeadLeaving(step.passenger, *car, slot->PathToFill(), step.count);
}

std::vector<engine::Vector3> BusStationController::FindPathJoinBusStation(const BusSlot& slot, engine::Vector3 start) const {
  const BusStationRoad* road = _busStationRoad.Get();
  return road != nullptr ? road->FindPathToBusSlot(slot, start) : std::vector<engine::Vector3>{};
}

std::vector<engine::Vector3> BusStationController::FindPathJoinBusStation(const BusSlot& slot, int32_t direction) const {
  const BusStationRoad* road = _busStationRoad.Get();
  if (road == nullptr) return {};
  using Dir = BOCarObject::eCarDirectionOnScreen;
  if (direction == static_cast<int32_t>(Dir::Left)) return road->FindPathToBusSlot(slot, road->LeftRoadEnd());
  if (direction == static_cast<int32_t>(Dir::Right)) return road->FindPathToBusSlot(slot, road->RightRoadEnd());
  return {};
}

// Builds the path from a road end to the slot and turns it round, so end, bend, slot becomes slot,
// bend, end. A slot with a negative local x leaves to the left; one at 0 leaves to the right. A
// car that no slot holds gets an empty path.
std::vector<engine::Vector3> BusStationController::FindPathOutBusStation(const BOCarObject* car) const {
  const BusSlot* slot = GetBusSlot(car);
  const BusStationRoad* road = _busStationRoad.Get();
  if (slot == nullptr || road == nullptr) return {};
  const bool left = slot->transform()->localPosition().x < 0.0f;
  std::vector<engine::Vector3> path = road->FindPathToBusSlot(*slot, left ? road->LeftRoadEnd() : road->RightRoadEnd());
  std::reverse(path.begin(), path.end());
  return path;
}

// Goes by the first point of the car's path: a join path asked for by direction takes one of the
// two road ends as its start.
bool BusStationController::IsCarWasTeleportToBusSlot(const BOCarObject* car) const {
  const BusStationRoad* road = _busStationRoad.Get();
  if (car == nullptr || road == nullptr || car->pathMove.empty()) return false;
  const engine::Vector3 first = car->pathMove.front();
  return SamePoint(first, road->LeftRoadEnd()) || SamePoint(first, road->RightRoadEnd());
}

void BusStationController::ListenSetupPassengerSuccess() { Quazzle::TouchController::IsEnableTouch = true; }


void BusStationController::ListenCarJoinBusStationSuccess(BOCarObject* car) {
  if (car == nullptr) return;
  const int32_t idx = car->CarIdx();
  Ask([idx](BusOutModel& model, BusOutSteps& steps) { model.Arrive(idx, steps); });
}

void BusStationController::ReturnPassengerToReadyQueue(Passenger* passenger) {
  if (BusPassengerController* queue = _passengerController.Get()) queue->ReturnPassenger(passenger);
}

engine::Vector3 BusStationController::GetPassengerWaitPathEndPos() const {
  const BusPassengerController* queue = _passengerController.Get();
  return queue != nullptr ? queue->EndSlotPos() : transform()->position();
}

BusPassengerController* BusStationController::passengerController() const { return _passengerController.Get(); }

float BusStationController::CentreX() const { return transform()->position().x; }

// _ownModel takes precedence over the manager's model. The result can be null, so callers have to
// test it.
BusOutModel* BusStationController::Model() const {
  if (_ownModel != nullptr) return _ownModel;
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  return manager != nullptr ? manager->Model() : nullptr;
}

void BusStationController::TryMatchingHighestPassenger() {
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  BusPassengerController* queue = _passengerController.Get();
  if ((manager != nullptr && !manager->IsMatchingArmed()) || queue == nullptr) return;
  // Three gates have to be open: a head standing at place 0, passengers left on the sign, and
  // matching armed. ShowHeadLeaving closes the first, so heads leave one at a time, each after its
  // own walk to place 0.
  if (!queue->IsReadyToFillPassenger() || queue->PassengerLeft() == 0 || !_tryFillPassenger) return;
  Ask([this](BusOutModel& model, BusOutSteps& steps) {
    model.MatchHead(steps);
    // A head with no car disarms matching until a car parks, a head arrives or a revive.
    if (std::none_of(steps.begin(), steps.end(), [](const BusOutStep& s) { return s.kind == BusOutStep::Kind::Leaving; }))
      _tryFillPassenger = false;
  });
}

// Quiet means that no car's move tween is playing and no passenger is on a path. An absent spawner
// or queue counts as quiet, and a MoveToPos walk is not seen.
bool BusStationController::IsQuiet() const {
  if (const Quazzle::MovableController* spawner = Quazzle::MovableController::Ins())
    for (const auto& car : spawner->ListCars)
      if (car && car->TweenMove().IsPlaying()) return false;
  if (const BusPassengerController* queue = _passengerController.Get())
    for (const auto& p : queue->_passengers)
      if (p && p->IsMovingPath()) return false;
  return true;
}

// Matching is polled at each fixed step, so the events that arm it need just set a flag.
void BusStationController::FixedUpdate() {
  TryMatchingHighestPassenger();
  if (_releaseKeyEnabled && engine::Input::GetKeyUp(engine::KeyCode::V)) ForceReleaseCarsOnBusSlots();
}

}  // namespace Vexlo
