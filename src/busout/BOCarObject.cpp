/*
 * Turns a tap on a car into a drive across the grid and, for a car the rules give a slot, into its
 * whole stay at the station. StartMove takes the answer from the shared board model first, then
 * drives points supplied by the scene's grid. OnDriveComplete sends a car without a slot back to
 * its cell and brings one with a slot onward. At the stop each arriving passenger is put to the
 * model, whose steps seat it and, once the car is full, start the delayed departure. _tweenMove
 * holds the current path, so a new drive kills the old one first.
 */
#include "busout/BOCarObject.h"

#include <algorithm>

#include "app/SceneGameManager.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TweenPath.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/ObstacleController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr float kFullNoticeSeconds = 1.0f;
constexpr int kPathResolution = 10;

void ReportTask(const char* task) {
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(task, 1);
}

// Looked up afresh on each call and null while there is no mode manager, so callers test the
// result.
BusStationController* Station() {
  GameBusOutManager* manager = GameBusOutManager::Ins();
  return manager != nullptr ? manager->BusStation() : nullptr;
}

/// The route leaves the map through a top exit: it ends on a top checkpoint (the grid ends a route
/// there only when it goes over the top edge), not merely at the top row's depth.
bool EndsAtTopExit(engine::Vector3 pathEnd) {
  const Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
  if (obstacles == nullptr) return false;
  for (const auto& exit : obstacles->_listEndRoadCheckPoint) {
    if (!exit || exit->DirectionToCenter != Quazzle::eRoadRirection::top) continue;
    // Only x and z count; a difference in height between the checkpoint and the route's end
    // doesn't matter. The distance stays squared, to match the squared limit.
    const engine::Vector3 d = exit->transform()->position() - pathEnd;
    if (d.x * d.x + d.z * d.z < Quazzle::GridSystem::kCheckPointSqrEpsilon) return true;
  }
  return false;
}

}  // namespace

void BOCarObject::SetCarConfig(const Quazzle::CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) {
  // Passing the car its own NumSeat looks idle, but the template or spawner may have set the field
  // directly; this brings the shown model in line with it before the base set-up runs.
  SetUpCarSize(NumSeat);
  CarObject::SetCarConfig(carConfig, rotate, id);
}

void BOCarObject::SetUpCarSize(int32_t seats) {
  if ((seats != kStandardSeats && seats != kMediumSeats) || !_mediumCarModel) return;
  NumSeat = seats;
  SwitchCarModel();
}

void BOCarObject::SwitchCarModel() {
  const bool medium = NumSeat == kMediumSeats;
  if (_mediumCarModel) _mediumCarModel->SetActive(medium);
  if (_activeCarModel) _activeCarModel->SetActive(!medium);
}

void BOCarObject::SetCarSkin(int32_t colour) {
  GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutLevelController* builder = manager != nullptr ? manager->GetLevelController() : nullptr;
  // A missing manager, a missing builder and an unknown colour all end as a null material. The
  // return then comes before _skinIndex is written, so the index keeps naming the last colour that
  // was found.
  const engine::MaterialPtr material = builder != nullptr ? builder->GetCarSkin(colour) : nullptr;
  if (!material) return;
  _skinIndex = colour;
  if (Quazzle::CarSkinColorRender* skin = GetCarSkinColorRender()) skin->SetColorBusOutCar(material);
}

void BOCarObject::StartMove() {
  Quazzle::MovableController* spawner = Quazzle::MovableController::Ins();
  const SceneGameManager* scenes = SceneGameManager::Instance();
  if ((spawner != nullptr && spawner->CarTilting) || IsRemoved || _isStartMove || scenes == nullptr ||
      !scenes->IsInBusOut())
    return;
  GameBusOutManager* manager = GameBusOutManager::Ins();
  BusStationController* station = Station();
  Quazzle::GridSystem* grid = manager != nullptr ? manager->GetGridSystem() : nullptr;
  BusOutModel* model = manager != nullptr ? manager->Model() : nullptr;
  // All the scene objects the drive relies on are checked before the model is asked. TapCar may
  // reserve a slot, and giving up after that would leave the rules holding a slot for a car that
  // never set off.
  if (station == nullptr || grid == nullptr || model == nullptr) return;
  BusOutSteps steps;
  model->TapCar(CarIdx(), steps);
  // Only the first step matters to a tap. An empty list counts as Refused, so a car the rules say
  // nothing about stays still.
  const BusOutStep answer = steps.empty() ? BusOutStep{BusOutStep::Kind::Refused} : steps.front();
  if (answer.kind == BusOutStep::Kind::Refused) return;
  if (answer.kind == BusOutStep::Kind::NoSlot) {
    UIDialogController* dialogs = UIDialogController::Instance();
    if (auto* notice = dialogs != nullptr ? dialogs->GetDialog<MessageDialog>() : nullptr)
      notice->ShowWithParams(MessageDialog::MESSAGE_FULL_SLOT, kFullNoticeSeconds);
    return;
  }
  GameAudioController::VibrateShort();
  StartDriveEffects(false);
  if (Trail) Trail->Play();
  StopIdleAnim();
  _curPos = transform()->position();
  // The scene's grid gives the points to drive; what the tap does is the rules' answer.
  pathMove = grid->GetWorldPosPathCanBeMoveToEndRoadCheckPoint(_carConfig, PathResult, CarIdHit);
  if (PathResult != answer.route)
    engine::Log::Error("A bus-out car's route in the scene differs from the rules' answer: the rules hold");
  // From here on the rules' result picks the branch, while the points still come from the scene.
  // The switch below therefore can't release a car the rules hold back, or hold one they released.
  PathResult = answer.route;
  _pathLenght = static_cast<int32_t>(pathMove.size());
  // Fixed before any station road is added, because both the top-exit test and the search for the
  // road need the point where the route leaves the grid.
  pathEnd = pathMove.empty() ? transform()->position() : pathMove.back();
  _needTeleportToBusSlot = !EndsAtTopExit(pathEnd);
  MarkSkidCorners();
  const auto [success, fail] = DurationFactors();
  // The success time per point is the default and also serves walls and boulders; only a bump into
  // another car changes to the fail time.
  float perPoint = success;
  std::vector<engine::Vector3> points = pathMove;
  switch (PathResult) {
    case Quazzle::GridSystem::PathResult::HitCar:
      ReportTask(TaskDefines::HIT_CARS);
      manager->isLeveBumCar = true;
      if (spawner != nullptr) spawner->CarTilting = true;
      // Touch is turned off for the whole bump and comes back in OnPlayBackDone, once the car
      // stands in its cell again.
      Quazzle::TouchController::IsEnableTouch = false;
      SetCarStatus(CarMoveStatus::MoveStraight);
      manager->RuleGame().ReduceMove({}, 1);  // no move limit in this mode: counted, never lost
      perPoint = fail;
      break;
    case Quazzle::GridSystem::PathResult::Success: {
      ReportTask(TaskDefines::RELEASE_CAR);
      BusSlot* slot = station->CarRequestJoin(this, answer.slot);
      if (_carDirectionUI) _carDirectionUI->SetVisible(false);
      CarIdHit = -1;
      SetCarStatus(CarMoveStatus::MoveStraight);
      // The flag and the freed cells come before the last-car check below, so that this car is
      // already off the map when the check runs. The flag also tells OnDriveComplete that the car
      // has a slot to go to and must not play back.
      IsRemoved = true;
      RemoveFromGrid();
      manager->CheckDoneTask("TouchCar" + std::to_string(_carConfig.CarIdx));
      IsLastCarOnMap = manager->CheckIsLastCarOnMap();
      // A car at a top exit drives on to its slot in one sweep, so the road is joined to the route
      // here. The others stop at the route's end and are moved to a road end in OnDriveComplete.
      if (!_needTeleportToBusSlot && slot != nullptr) {
        std::vector<engine::Vector3> road = station->FindPathJoinBusStation(*slot, pathEnd);
        // The road path starts where the route ends; that point is already the route's last.
        if (!road.empty()) road.erase(road.begin());
        pathMove.insert(pathMove.end(), road.begin(), road.end());
        _pathLenght = static_cast<int32_t>(pathMove.size());
        points = pathMove;
      }
      break;
    }
    case Quazzle::GridSystem::PathResult::HitWall:
      // A block ends the route on its own cell: the car stops on the road cell before it and backs up.
      if (!points.empty()) points.pop_back();
      break;
    case Quazzle::GridSystem::PathResult::HitBoulder: break;
  }
  // The time grows with the number of points. A route of 6 points with a road of 4 loses the
  // road's first point and makes 9, so the drive lasts 9 times the success time.
  _moveDuration = perPoint * static_cast<float>(_pathLenght);
  _tweenMove.Kill();
  // A wall route of a single point gets here: taking off the blocked cell leaves nothing to drive,
  // and the idle animation stopped above is started again.
  if (points.empty()) {
    StartIdleAnim();  // nothing to drive: the car stays where it is
    return;
  }
  Drive(std::move(points));
}

void BOCarObject::OnDriveComplete() {
  StopTrail();
  isGoingThroughTrafficLight = false;
  // The end of a backward drive must not count as an arrival, or the car would start another
  // playback.
  if (_isPlayingBack) return;
  if (!IsRemoved) {
    // Walls, boulders and cars the drive did not stop at: back to its cell, no slot held.
    PlayBack();
    return;
  }
  BusStationController* station = Station();
  BusSlot* slot = station != nullptr ? station->GetBusSlot(this) : nullptr;
  if (slot == nullptr) {
    engine::Log::Warn("A released bus-out car reached the station without a slot");
    return;
  }
  if (_needTeleportToBusSlot) TeleportToBusSlot(slot, station);
  if (ActionMoveToEndPathSuccess) ActionMoveToEndPathSuccess(this);
}

void BOCarObject::TeleportToBusSlot(BusSlot* slot, BusStationController* station) {
  const auto direction = FindCarDirectionOnScreen();
  const float x = transform()->position().x;
  // The side follows from the screen direction, with the car's x against the station's centre as
  // further input.
  RoadEnd end = BusStationRules::RoadEndFor(static_cast<int32_t>(direction), x, station->CentreX());
  if (direction == eCarDirectionOnScreen::Top)
    engine::Log::Warn("A bus-out car heading up has no top exit: it joins the station from the nearer road end");
  auto join = [&](RoadEnd e) {
    return station->FindPathJoinBusStation(*slot, static_cast<int32_t>(e == RoadEnd::Left ? eCarDirectionOnScreen::Left
                                                                                        : eCarDirectionOnScreen::Right));
  };
  std::vector<engine::Vector3> path = join(end);
  if (path.empty()) {
    engine::Log::Warn("No station path from that road end to the slot: the car joins from the other end");
    // The end is switched for good, not just for this try, so the straight line below starts from
    // the end tried last.
    end = end == RoadEnd::Left ? RoadEnd::Right : RoadEnd::Left;
    path = join(end);
  }
  // With no road path from either end, two points are enough: the road end and the slot, joined by
  // a direct drive. This also ensures that path.front() below has a point to read.
  if (path.empty()) {
    const BusStationRoad* road = station->_busStationRoad.Get();
    const engine::Vector3 from = end == RoadEnd::Left ? road->LeftRoadEnd() : road->RightRoadEnd();
    path = {from, slot->GetPos()};
  }
  transform()->SetPosition(path.front());
  _curPos = path.front();
  engine::Ref<BusSlot> target(slot);
  HandleCarMoveOnBusStation(std::move(path), [target] {
    if (target) target->DetectCarJoinSlotSuccess();
  });
}

void BOCarObject::OnPlayBackDone() {
  CarObject::OnPlayBackDone();
  Quazzle::TouchController::IsEnableTouch = true;
}

void BOCarObject::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* zone = other.gameObject();
  // Contacts of a standing car are ignored, so an obstacle acts only on a car that is on the move.
  if (zone->layer() != Layers::kObstacle || CarStatus() == CarMoveStatus::Idle) return;
  // The traffic light is looked for first because it alone sets the crossing flag, which
  // OnDriveComplete clears. Both kinds then share one interface for the trigger.
  iObstacleCollition* obstacle = zone->GetComponent<Quazzle::TrafficLightDirectionLinker>();
  if (obstacle != nullptr) isGoingThroughTrafficLight = true;
  else obstacle = zone->GetComponent<ObstacleController>();
  if (obstacle != nullptr) obstacle->Trigger(this, ObstacleHitDirection());
}

void BOCarObject::RemoveFromGrid() {
  GameBusOutManager* manager = GameBusOutManager::Ins();
  if (Quazzle::GridSystem* grid = manager != nullptr ? manager->GetGridSystem() : nullptr) grid->FreeCar(_carConfig);
}

Quazzle::CarObject::eCarDirectionOnScreen BOCarObject::FindCarDirectionOnScreen() const {
  return static_cast<eCarDirectionOnScreen>(BusStationRules::DirectionOnScreen(Euler().y));
}

void BOCarObject::AddRider(Passenger* passenger) { _passengers.emplace_back(passenger); }

void BOCarObject::DropRider(Passenger* passenger) {
  std::erase_if(_passengers, [passenger](const engine::Ref<Passenger>& p) { return p.Get() == passenger; });
}

void BOCarObject::ListenPassengerEnterCarSuccess(Passenger* passenger) {
  BusStationController* station = Station();
  if (passenger == nullptr || station == nullptr) return;
  station->Ask([this, passenger](BusOutModel& model, BusOutSteps& steps) {
    model.Board(CarIdx(), steps);
    // One boarding can yield several steps. For Boarded, count is the seat index, from 0; the last
    // passenger's answer may also hold Full, which starts the departure.
    for (const BusOutStep& step : steps) {
      if (step.kind == BusOutStep::Kind::Boarded) SeatPassenger(passenger, step.count);
      if (step.kind == BusOutStep::Kind::Full) LeaveWhenSeated();
    }
  });
}

void BOCarObject::SeatPassenger(Passenger* passenger, int32_t seat) {
  const auto& seats = NumSeat == kMediumSeats ? _mediumSeatsList : _activeSeatsList;
  const auto index = static_cast<size_t>(seat);
  // A seat beyond the list, or an empty anchor, falls back to the car's own transform, so the
  // passenger still travels with the car.
  engine::Transform* anchor = index < seats.size() && seats[index] ? seats[index].Get() : transform();
  passenger->ChangeState(Passenger::State::Boarded, true);
  GameAudioController::PlaySoundPassengerEnterCar();
  engine::Transform* body = passenger->transform();
  body->SetParent(anchor, false);
  body->SetLocalPosition({});
  body->SetLocalRotation(engine::Quaternion::identity());
  const engine::Vector3 scale = body->localScale();
  engine::Ref<engine::Transform> ref(body);
  // Only the height swells, to 1.2 in 0.1 s; then all three axes are set to 0.75 at once.
  engine::Tweens::Scale(body, {scale.x, kSeatSwell, scale.z}, kSeatSwellSeconds).SetTarget(body).OnComplete([ref] {
    if (ref) ref->SetLocalScale({kSeatedScale, kSeatedScale, kSeatedScale});
  });
  // Seats are filled in the rules' order, so this is also the number seated: seat 3 of a 4-seat
  // car gives 4, and IsFullPassenger becomes true.
  _emptySeatIndex = seat + 1;
}

void BOCarObject::LeaveWhenSeated() {
  engine::Ref<BOCarObject> self(this);
  engine::DelayedCall(kLeaveDelay, [self] {
    if (!self) return;
    // The callback is taken out of the field before it runs, so it can't fire twice, and one set
    // anew during the call is kept.
    if (auto full = std::exchange(self->ActionFillFullSeat, nullptr)) full();
    self->HandleMoveOutBusStation([self] {
      if (!self) return;
      self->ReturnAllPassengerOnCar();
      // Gone down the station road: it leaves the scene instead of parking in view at the road end.
      self->gameObject()->SetActive(false);
    });
  }, false);
}

void BOCarObject::HandleMoveOutBusStation(std::function<void()> onArrive) {
  _CanCheckOutOfScreen = true;
  GameBusOutManager* manager = GameBusOutManager::Ins();
  // Without a manager onArrive is dropped and the model isn't told, so the slot stays taken in the
  // rules.
  if (manager == nullptr) return;
  manager->ListenCarRequestOutBusStation(this, std::move(onArrive));
  if (BusStationController* station = Station())
    station->Ask([this](BusOutModel& model, BusOutSteps& steps) { model.Depart(CarIdx(), steps); });
}

void BOCarObject::ReturnAllPassengerOnCar() {
  // The list is emptied before the passengers are sent back, so the loop runs over a copy that
  // calls to AddRider or DropRider can't disturb. The buffer is handed back only if no rider was
  // added meanwhile.
  std::vector<engine::Ref<Passenger>> riders = std::exchange(_passengers, {});
  for (const engine::Ref<Passenger>& p : riders)
    if (p) p->ReTurnReadyQueue();
  _emptySeatIndex = 0;
  // The buffer serves the car's next riders.
  riders.clear();
  if (_passengers.empty()) _passengers = std::move(riders);
}

void BOCarObject::SetMovePath(std::vector<engine::Vector3> points, std::function<void()> onArrive) {
  _tweenMove.Kill();
  pathMove = std::move(points);
  _pathLenght = static_cast<int32_t>(pathMove.size());
  _onStationArrive = std::move(onArrive);
  // A callback for the way back belongs to the old path and must not fire on this one.
  _onStationBack = nullptr;
  _moveDuration = DurationFactors().first * static_cast<float>(_pathLenght);
  if (Trail) Trail->Play();
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.mode = engine::PathMode::Full3D;
  options.resolution = kPathResolution;
  engine::Ref<BOCarObject> self(this);
  // Auto-kill is off because PlayBackCurrentPath later runs this same tween in reverse; a tween
  // removed on arrival would leave nothing to play back.
  _tweenMove = engine::Tweens::Path(transform(), pathMove, _moveDuration, options)
                   .SetUpdate(engine::UpdateKind::Fixed)
                   .SetAutoKill(false)
                   .SetTarget(transform())
                   .OnComplete([self] {
                     if (!self) return;
                     self->StopTrail();
                     if (auto arrive = std::exchange(self->_onStationArrive, nullptr)) arrive();
                   })
                   .OnRewind([self] {
                     if (!self) return;
                     self->StopTrail();
                     if (auto back = std::exchange(self->_onStationBack, nullptr)) back();
                   });
}

void BOCarObject::PlayBackCurrentPath(std::function<void()> onBack) {
  // With nothing to reverse, onBack runs at once, so a caller waiting for it still goes on.
  if (pathMove.empty() || !_tweenMove.IsActive()) {
    if (onBack) onBack();
    return;
  }
  _onStationBack = std::move(onBack);
  if (Trail) Trail->Play();
  _tweenMove.PlayBackwards();
}

void BOCarObject::HideUpperPart() {
  for (auto& part : _carUpperParts)
    if (part) part->SetActive(false);
}

void BOCarObject::ShowUpperPart() {
  for (auto& part : _carUpperParts)
    if (part) part->SetActive(true);
  for (auto& p : _passengers)
    if (p) p->gameObject()->SetActive(false);
}

void BOCarObject::UpdateCarLayer(int32_t layer) { Utils::SetLayerAllChildren(transform(), layer); }

void BOCarObject::ToggleHintLight(bool visible) {
  if (_hintLight) _hintLight->SetActive(visible);
}

}  // namespace Vexlo
