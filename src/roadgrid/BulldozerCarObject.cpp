/*
 * Drives a car through obstacles by borrowing them from the board. PrepareDrive lists the
 * obstacles on the tapped route and opens their colliders, and OnDriveWaypoint hides each one as
 * the route reaches it. On a Success route a reached obstacle leaves both the list and the board;
 * otherwise it stays listed and hidden until the car backs out of its zone, finishes its play-back
 * or is reset. The list is thus the record of what the car may still take or has to give back, and
 * GiveBack is the single way an obstacle returns.
 */
#include "roadgrid/BulldozerCarObject.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "game/Layers.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"

namespace Quazzle {
namespace {

constexpr float kBeingHitSeconds = 0.5f;

}  // namespace

void BulldozerCarObject::SetCarConfig(const CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) {
  ActivityBoulderObject(false);
  CarObject::SetCarConfig(carConfig, rotate, id);
}

void BulldozerCarObject::StartMove() {
  CarObject::StartMove();
  // Its route runs off the board from the start, through boulders no checkpoint stands behind.
  if (IsStartMove() && IsRemoved && PathResult == GridSystem::PathResult::Success) _CanCheckOutOfScreen = true;
}

void BulldozerCarObject::PrepareDrive(const GridSystem::Tap& tap) {
  _listBouldersWillTaking.clear();
  for (Cell cell : tap.Boulders) {
    CellObstacle* obstacle = TryGetBoulderOwner(cell);
    if (obstacle == nullptr) continue;
    obstacle->_WillBeTaking = true;
    _listBouldersWillTaking.emplace_back(obstacle);
    // As a trigger the obstacle no longer stops the car physically, and leaving it is reported to
    // OnTriggerExit, which the way back relies on.
    obstacle->SetColliderTrigger(true);
  }
}

std::pair<float, float> BulldozerCarObject::DurationFactors() const {
  const MovableController* spawner = MovableController::Ins();
  if (spawner == nullptr) return {0.0f, 0.0f};
  return {spawner->SpeedCar1x2Successs, spawner->SpeedCar1x2Fail};
}

void BulldozerCarObject::OnDriveWaypoint(int index) {
  if (index < 0 || static_cast<size_t>(index) >= pathMove.size()) return;
  const engine::Vector3 p = pathMove[static_cast<size_t>(index)];
  const bool straight = CarStatus() == CarMoveStatus::MoveStraight;
  // The loop works on a copy because taking an obstacle erases it from the member list, which
  // would invalidate the iterators of a loop over that list.
  const std::vector<engine::Ref<CellObstacle>> listed = _listBouldersWillTaking;
  for (const engine::Ref<CellObstacle>& ref : listed) {
    CellObstacle* boulder = ref.Get();
    // The activity test makes the taking happen once: a second route point inside the same bounds
    // finds the obstacle already hidden and passes over it.
    if (boulder == nullptr || !straight || !boulder->IsInBound(p) || !boulder->IsBoulderActive()) continue;
    boulder->ActivityBoulderObject(false);
    if (!IsTakingBoulder()) ActivityBoulderObject(true);
    if (PathResult != GridSystem::PathResult::Success) continue;  // kept, hidden, for the way back
    // The grid's tap gave it to this drive; it leaves the board now that it is reached.
    std::erase_if(_listBouldersWillTaking, [boulder](const engine::Ref<CellObstacle>& b) { return b.Get() == boulder; });
    if (ObstacleManager* obstacles = ObstacleManager::Ins()) obstacles->RemoveBoulder(boulder);
  }
  // With 10 route points this holds at index 8, one point before the last, index 9.
  if (index + 2 == _pathLenght && straight) PushOnBlade();
}

void BulldozerCarObject::PlayBack() {
  PushDownBlade();
  CarObject::PlayBack();
}

void BulldozerCarObject::OnPlayBackDone() {
  CarObject::OnPlayBackDone();
  // A drive that did not leave gives back what it still holds, so no hidden boulder blocks others.
  GiveBackAll();
}

void BulldozerCarObject::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* zone = other.gameObject();
  if (zone->layer() != Vexlo::Layers::kObstacle) return;
  auto* boulder = zone->GetComponent<CellObstacle>();
  // While the car drives out, leaving a zone must not count: the obstacle it has just hidden would
  // reappear behind it. Only a car that is backing up or standing returns it.
  if (boulder != nullptr && (CarStatus() == CarMoveStatus::Idle || CarStatus() == CarMoveStatus::MoveBack))
    TryGiveBackBoulder(boulder);
  CarObject::OnTriggerExit(other);
}

engine::Routine BulldozerCarObject::Collide(engine::Collision collision, CarObject* collidingCar) {
  // Its own obstacle-layer colliders are no body to be hit on.
  engine::GameObject* contact = collision.gameObject();
  if (contact != nullptr && contact->layer() == Vexlo::Layers::kObstacle) co_return;
  engine::Ref<CarObject> m(collidingCar);
  if (!m) co_return;
  curHitDirection = CalculateHitTargetOnCar(*m);
  // One reaction runs at a time. A car that hits during it is only sent back, without a new shake,
  // although curHitDirection already holds the new side.
  if (isHited) {
    m->PlayBack();
    co_return;
  }
  isHited = true;
  StopIdleAnim();
  PlayHitParticle(collision, m->transform());
  if (IsOneHitModeActive()) RecordCollisionPair(*m);
  // The box stays off for the length of the reaction, so it takes no further contacts; EndBeingHit
  // switches it on again.
  if (boxCollider) boxCollider->SetEnabled(false);
  const float impact = boxCollider ? boxCollider->size().z / 2 : 0.0f;
  const bool draw = static_cast<float>(engine::Random::Range(0, 100)) / 100.0f < kPressChance;
  const eHitDirection d = curHitDirection;
  HitShake shake;
  HitBump bump;
  // The press reaction needs a front hit, a lucky draw and a hitter that is no bulldozer. Every
  // other case asks BulldozerShake, whose false answer means the side has no shake.
  if (d == eHitDirection::Front && draw && m->CarType != LevelConfig::eCarType::Bulldozer) {
    shake = PressShakeFor(d, false);
    bump = PressBumpFor(d, false);
  } else if (BulldozerShake(d, shake)) {
    bump = BulldozerBumpFor(d);
  } else {
    EndBeingHit();  // a side it does not shake on: over at once, and the hitter still bumps back
    m->EndBump(true);
    co_return;
  }
  PlayBeingHit(*m, shake, bump, impact, true);
  co_await engine::Seconds(kBeingHitSeconds);
}

// Undoes what Collide changed: the box is solid again, isHited lets the next hit in and the idle
// animation restarts. HandleAnimHitCompleted comes last, so it already finds the car ready.
void BulldozerCarObject::EndBeingHit() {
  HangBodyBack();
  if (boxCollider) boxCollider->SetEnabled(true);
  if (_CarSkinBox) _CarSkinBox->SetEnabled(false);
  isHited = false;
  StartIdleAnim();
  HandleAnimHitCompleted();
}

void BulldozerCarObject::Reset() {
  CarObject::Reset();
  GiveBackAll();
  // GiveBackAll hides the rock only when it returns an obstacle. After a Success drive the list
  // can be empty with the rock still shown, hence this call.
  ActivityBoulderObject(false);
  PushDownBlade();
}

void BulldozerCarObject::ActivityBoulderObject(bool state) {
  if (_boulderObject) _boulderObject->SetActive(state);
}

bool BulldozerCarObject::IsTakingBoulder() const { return _boulderObject && _boulderObject->activeSelf(); }

CellObstacle* BulldozerCarObject::TryGetBoulderOwner(Cell boulderCoordinate) const {
  const MapController* map = MapController::Ins();
  const ObstacleManager* obstacles = ObstacleManager::Ins();
  if (map == nullptr || obstacles == nullptr) return nullptr;
  // The level cell is converted twice, first to the scene grid and then to the extended grid,
  // because obstacles are looked up by extended-grid cell.
  const Cell scene = map->SwapCoordinateToApplySceneGrid(boulderCoordinate);
  return obstacles->GetBoulder(map->ConvertCoordinateGridCellToExtraGridCell(scene));
}

void BulldozerCarObject::TryGiveBackBoulder(CellObstacle* boulder) {
  // A visible obstacle was not taken yet, so there is nothing to return; it stays listed until
  // GiveBackAll.
  if (boulder == nullptr || boulder->IsBoulderActive()) return;
  GiveBack(boulder);
}

void BulldozerCarObject::GiveBackAll() {
  // Each pass shortens the list, by popping a dead reference or through the erase in GiveBack, so
  // the loop ends.
  while (!_listBouldersWillTaking.empty()) {
    CellObstacle* boulder = _listBouldersWillTaking.back().Get();
    if (boulder == nullptr) _listBouldersWillTaking.pop_back();
    else GiveBack(boulder);
  }
}

void BulldozerCarObject::GiveBack(CellObstacle* boulder) {
  boulder->ActivityBoulderObject(true);
  boulder->SetColliderTrigger(false);
  boulder->_WillBeTaking = false;
  std::erase_if(_listBouldersWillTaking, [boulder](const engine::Ref<CellObstacle>& b) { return b.Get() == boulder; });
  if (_listBouldersWillTaking.empty()) ActivityBoulderObject(false);
}

void BulldozerCarObject::PushOnBlade() {
  if (_isGetUpBlade) return;
  _isGetUpBlade = true;
  TurnBlade(kBladeUp, kBladeUpSeconds);
}

void BulldozerCarObject::PushDownBlade() {
  if (!_isGetUpBlade) return;
  _isGetUpBlade = false;
  TurnBlade(0.0f, kBladeDownSeconds);
}

void BulldozerCarObject::TurnBlade(float z, float seconds) {
  if (!_bulldozerBlade) return;
  engine::Transform* blade = _bulldozerBlade.Get();
  // Lowering may start while the raise is still running; without this both tweens would turn the
  // blade at once. SetTarget below is what lets this call find the earlier tween.
  engine::Scheduler::KillByTarget(blade);
  engine::Tweens::LocalRotate(blade, {0.0f, 0.0f, z}, seconds).SetEase(engine::EaseType::InOutQuad).SetTarget(blade);
}

}  // namespace Quazzle
