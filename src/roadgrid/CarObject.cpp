/*
 * Turns a tap on a car into a drive along the grid's route and handles how that drive ends.
 * StartMove lets the grid decide the outcome, stores it in PathResult, charges the move and starts
 * one path tween on the transform. A freed car is marked IsRemoved and reports through the trigger
 * callbacks and Update as it crosses the exit zones and the screen edge. A car that bumps or meets
 * a block runs the same tween backwards, and OnPlayBackDone puts it back to idle. The flags
 * _isStartMove, _isPlayingBack, IsRemoved and IsHitCollision keep these stages apart, and Reset
 * clears most of that state when a car is put back. CarObjectLinker passes physics events from
 * other objects on to their car.
 */
#include "roadgrid/CarObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"
#include "game/Layers.h"
#include "game/BlackHoleBooster.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"

namespace Quazzle {
namespace {

/// The replay farewell: the body swells, then shrinks away with a back-out ease.
constexpr float kHideSwell = 1.2f, kHideSwellSeconds = 0.15f, kHideShrinkSeconds = 0.35f, kHidePitch = 0.75f;
// Time for the scale to ease back to 1 once the idle animation is switched off.
constexpr float kIdleStopSeconds = 0.05f;
/// Speed-up time left makes every drive this much faster.
constexpr float kSpeedUpFactor = 1.5f;
/// A bump is over quickly: the play-back runs at this multiple of the drive's speed.
constexpr float kPlayBackSpeed = 2.5f;
/// Curve samples per route segment.
constexpr int kPathResolution = 10;
/// Motion below this squared distance is no motion (the car does not turn).
constexpr float kMinSqrMotion = 1e-10f;
/// Viewport edges past which a leaving car is off the screen.
constexpr float kScreenBottom = 0.17f, kScreenTop = 0.9f, kScreenLeft = 0.05f, kScreenRight = 0.95f;

// Null when the manager or its level controller is missing, so callers test the result before use.
GridSystem* LevelGrid() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  LevelController* builder = manager != nullptr ? manager->GetLevelController() : nullptr;
  return builder != nullptr ? builder->Grid() : nullptr;
}

// A missing scene manager counts as being elsewhere, which makes StartMove refuse the tap.
bool InRoadGridScene() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  return scenes != nullptr && scenes->CurrentSceneEnum == Vexlo::SceneEnum::GamePlayQZ;
}

// A car of size 3 or 2 advances two tasks, the general one and the one for its length; another
// size advances only the general one.
void ReportReleasedCar(int32_t size) {
  Vexlo::DailyTaskController* tasks = Vexlo::DailyTaskController::Ins();
  if (tasks == nullptr) return;
  tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_CAR, 1);
  if (size == 3) tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_LONG_CAR, 1);
  else if (size == 2) tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_SHORT_CAR, 1);
}

}  // namespace

// Awake and SetCarConfig both call this, so it gives up early once a trail is found or a search of
// an active car came back empty.
void CarObject::FindTrail() {
  if (Trail || trailSought) return;
  Trail = gameObject()->GetComponentInChildren<TrailController>();
  // An inactive car's search looks at nothing: it counts only once the car is active.
  trailSought = gameObject()->activeInHierarchy();
}

// The car must already stand in its place: its local position and the given rotation are stored
// here as the pose that Reset restores. Play-back also ends on that rotation.
void CarObject::SetCarConfig(const CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) {
  _id = id;
  _carConfig = carConfig;
  _carMoveStatus = CarMoveStatus::Idle;
  _initRotation = rotate;
  SetDirectionCar(carConfig.Direction);
  if (_carSkinColorRender) _carSkinColorRender->SetCarColor();
  GridPos = carConfig.GridPos;
  CarType = static_cast<LevelConfig::eCarType>(carConfig.CarType);
  FindTrail();
  if (Trail) Trail->ChangeTrail();
  _startPos = transform()->localPosition();  // placed by the spawner just before
  StartIdleAnim();
}

// Previews the tap without performing it: the grid is const here, so no cells are freed, unlike
// TapCar in StartMove. Without a grid the result is an empty Tap.
GridSystem::Tap CarObject::PlanRoute() const {
  const GridSystem* grid = LevelGrid();
  if (grid == nullptr) return {};
  GridSystem::Tap tap = grid->PlanTap(_carConfig);
  for (engine::Vector2& p : tap.Points) {
    const engine::Vector3 world = grid->ConvertPosGridToWorldPos(p.x, p.y);
    // The point's y now carries world z, and the height is dropped.
    p = {world.x, world.z};
  }
  return tap;
}

// The order matters: TapCar sets the outcome, the outcome picks the duration factor, and
// ChargeRoute then acts on the outcome before the tween starts.
void CarObject::StartMove() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  MovableController* spawner = MovableController::Ins();
  // A tap is refused while a hit car tilts, when this car is already driving or gone, or while the
  // level is not ready. A missing spawner does not block the tap, but a missing manager does.
  if ((spawner != nullptr && spawner->CarTilting) || IsRemoved || _isStartMove || Vexlo::BlackHoleBooster::ChoosingGranny ||
      manager == nullptr || !manager->ReadyToMove || !InRoadGridScene())
    return;
  GridSystem* grid = LevelGrid();
  if (grid == nullptr) return;
  Vexlo::GameAudioController::VibrateShort();
  manager->ListenStartMoveCar();
  manager->CheckHideHint(this);
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  const bool speedUp = profile != nullptr && profile->GetSpeedUpTime() > 0;
  StartDriveEffects(speedUp);
  if (Trail) Trail->Play();
  StopIdleAnim();
  // Steer measures motion from this point, so a stale position would give a false first direction.
  _curPos = transform()->position();
  // The grid decides what the tap does (and frees a leaving car's cells); the car only shows it.
  const GridSystem::Tap tap = grid->TapCar(_carConfig);
  PathResult = tap.Result;
  CarIdHit = tap.CarHitId;
  pathMove = grid->ToWorld(tap.Points);
  PrepareDrive(tap);
  // Counted before a HitWall route loses its last point, so the duration still covers the block's
  // cell.
  _pathLenght = static_cast<int32_t>(pathMove.size());
  pathEnd = pathMove.empty() ? transform()->position() : pathMove.back();
  MarkSkidCorners();
  const auto [success, fail] = DurationFactors();
  const bool bumps = PathResult == GridSystem::PathResult::HitCar || PathResult == GridSystem::PathResult::HitBoulder;
  // The factors are seconds per route point. With 6 points and a factor of 0.1 the drive takes 0.6
  // s, or 0.4 s with speed-up. A HitWall drive uses the success factor, as it is no bump.
  _moveDuration = (bumps ? fail : success) * static_cast<float>(_pathLenght);
  ChargeRoute();
  manager->RefreshMoveCounter();
  if (speedUp) _moveDuration /= kSpeedUpFactor;
  // A copy, so pathMove and pathEnd keep the full route even when the tween's last point is
  // dropped.
  std::vector<engine::Vector3> points = pathMove;
  // A block ends the route on its own cell: stop on the last road cell before it.
  if (PathResult == GridSystem::PathResult::HitWall && !points.empty()) points.pop_back();
  if (points.empty()) return;
  Drive(std::move(points));
}

// With speed-up running but no effect assigned, the car gets the ordinary sound, though StartMove
// still shortens the drive.
void CarObject::StartDriveEffects(bool speedUp) {
  if (speedUp && _speedUpEffect) {
    _speedUpEffect->PlayEffect();
    _curAudioCarDriving = Vexlo::GameAudioController::PlayJetEngineAudio();
    return;
  }
  _curAudioCarDriving = Vexlo::GameAudioController::PlayDrivingAwayAudio();
}

// Corner points are recorded even when there is no skid mark prefab; only the marks themselves
// depend on it.
void CarObject::MarkSkidCorners() {
  for (size_t corner : SkidCornerIndices(pathMove)) {
    skidCornerPoints.push_back(pathMove[corner]);
    if (SkidmarkTrailObject.empty()) continue;
    engine::GameObject* object = engine::Instantiate(SkidmarkTrailObject, transform());
    auto* marks = object != nullptr ? object->GetComponent<SkidmarksController>() : nullptr;
    if (marks == nullptr) continue;
    marks->SetUp(pathMove[corner]);
    _skidMarks.emplace_back(marks);
  }
}

// The tween is kept after completion because PlayBack runs this same tween in reverse. The
// callbacks test their Ref first, since the car may be gone when they fire. Setting _isStartMove
// last lets Update begin steering and blocks further taps.
void CarObject::Drive(std::vector<engine::Vector3> points) {
  // Auto-kill is off, so the tween of an earlier drive may still be alive and holding the
  // transform.
  _tweenMove.Kill();
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.mode = engine::PathMode::Full3D;
  options.resolution = kPathResolution;
  engine::Ref<CarObject> self(this);
  _tweenMove = engine::Tweens::Path(transform(), std::move(points), _moveDuration, options)
                   .SetUpdate(DriveUpdate())
                   .SetAutoKill(false)
                   .SetTarget(transform())
                   .OnComplete([self] {
                     if (self) self->OnDriveComplete();
                   })
                   .OnWaypointChange([self](int index) {
                     if (self) self->OnDriveWaypoint(index);
                   })
                   .OnRewind([self] {
                     // Only a rewind begun by PlayBack may run the clean-up.
                     if (self && self->_isPlayingBack) self->OnPlayBackDone();
                   });
  _isStartMove = true;
}

// Runs when the tween reaches its end going forward. A removed car has nothing to return from; for
// the others, a missed contact is tried before the plain play-back.
void CarObject::OnDriveComplete() {
  StopTrail();
  isGoingThroughTrafficLight = false;
  if (IsRemoved || _isPlayingBack) return;
  // A contact the physics never reported is handled now, so the bump lock and the count come back.
  if (HandleMissedContact()) return;
  // A HitWall car never stays inside the block.
  PlayBack();
}

// Returns the car along the route it came by, from wherever the tween stands. At 2.5 times the
// speed, a drive of 1 s is undone in 0.4 s. The MoveBack status also keeps OnTriggerEnter from
// bumping the boulder again on the way.
void CarObject::PlayBack() {
  if (!_tweenMove.IsActive() || _isPlayingBack) return;
  _isPlayingBack = true;
  _carMoveStatus = CarMoveStatus::MoveBack;
  _tweenMove.SetTimeScale(kPlayBackSpeed);
  _tweenMove.PlayBackwards();
}

// Ends a failed drive: the car becomes tappable again and its collider is switched back on. Only a
// HitCar drive took the CarTilting lock, so only that one gives it back here.
void CarObject::OnPlayBackDone() {
  const bool paid = PathResult != GridSystem::PathResult::HitWall;
  CarIdHit = -1;
  _tweenMove.SetTimeScale(1.0f);
  _isPlayingBack = _isStartMove = false;
  StartIdleAnim();
  _carMoveStatus = CarMoveStatus::Idle;
  if (boxCollider) boxCollider->SetEnabled(true);
  IsHitCollision = isGoingThroughTrafficLight = false;
  // Steering leaves a rotation computed from the last motion; the stored one restores the exact
  // yaw that FindCarDirectionOnScreen compares against.
  transform()->SetRotation(_initRotation);
  if (!paid) return;  // a HitWall drive held no bump and charged nothing
  if (PathResult == GridSystem::PathResult::HitCar)
    if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = false;
  Vexlo::GameController::ListenSomeCarCompletedAnimHit();
  // ChargeRoute passed an empty callback for a bump, so in a Moves level a budget of 0 or less
  // ends the game here, after the car is back.
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  if (manager != nullptr && manager->RuleGame().RuleGame == Vexlo::GameQZRule::Rule::Moves &&
      manager->RuleGame().MoveLeft <= 0)
    if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->GameOver(Vexlo::FailDialog::LoseReason::OutOfMove);
}

// Records the body's parent and local pose at the start, before a drive or shake can change them.
// A skin box assigned beforehand wins over the one found on the skin's object.
void CarObject::Awake() {
  FindTrail();
  if (!_CarSkinBox && _carSkinColorRender) _CarSkinBox = _carSkinColorRender->gameObject()->GetComponent<engine::BoxCollider>();
  if (_CarSkinBox) _CarSkinBox->SetEnabled(false);
  if (engine::Transform* body = Body()) {
    _bodyHome = body->parent();
    _bodyLocalPos = body->localPosition();
    _bodyLocalEuler = body->localEulerAngles();
  }
}

// Pauses the drive where it stands instead of killing it. The flag later makes OnTriggerEnter
// ignore exit checkpoints for this car.
void CarObject::HitGranny(engine::Vector3 position) {
  hitPos = position;
  isHitByGrandma = true;
  if (_tweenMove.IsActive()) {
    StopTrail();
    _tweenMove.Pause();
  }
  if (_carPhysic) _carPhysic->PlayHitEffect(position, _movementDirection);
}

// The screen check runs whatever the status, but steering stops in IdleHit and HitHuman so that it
// does not overwrite the car's rotation there.
void CarObject::Update() {
  CheckOutOfScreen();
  if (_isStartMove && _carMoveStatus != CarMoveStatus::IdleHit && _carMoveStatus != CarMoveStatus::HitHuman) Steer();
}

void CarObject::Steer() {
  const engine::Vector3 position = transform()->position();
  // _curPos is left alone here, so tiny steps add up until they exceed 0.00001 units and then
  // count as motion.
  if ((position - _curPos).SqrMagnitude() < kMinSqrMotion) return;
  // During play-back the difference is reversed, so the car backs up without turning round: going
  // from z = 2 to z = 1 gives +z, the way it faced on the way out.
  _movementDirection = _isPlayingBack ? _curPos - position : position - _curPos;
  _curPos = position;
  transform()->SetRotation(engine::Quaternion::LookRotation(_movementDirection, engine::Vector3::up()));
}

// Armed by an exit checkpoint in OnTriggerEnter and disarmed before the map is told, so each
// arming yields one report. Without a camera it stays armed for the next frame.
void CarObject::CheckOutOfScreen() {
  if (!_CanCheckOutOfScreen) return;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const CarExitSide side = ExitSideAt(camera->WorldToViewportPoint(transform()->position()));
  if (side == CarExitSide::None) return;
  _CanCheckOutOfScreen = false;
  if (MapController* map = MapController::Ins()) map->ListenCarOutOfScreen(this, side);
}

// The vertical edges are tested first, so a car in a corner counts as leaving by the bottom or
// top: (0.02, 0.1) gives Down, not Left.
CarExitSide CarObject::ExitSideAt(engine::Vector3 view) {
  if (view.y < kScreenBottom) return CarExitSide::Down;
  if (view.y > kScreenTop) return CarExitSide::Top;
  if (view.x < kScreenLeft) return CarExitSide::Left;
  if (view.x > kScreenRight) return CarExitSide::Right;
  return CarExitSide::None;
}

// Snaps the last motion to the stronger axis: (0.3, 0, -0.8) becomes (0, 0, -1). A tie goes to x,
// and no motion gives the zero vector.
engine::Vector3 CarObject::AxisOfMotion() const {
  const engine::Vector3 d = _movementDirection;
  if (d.SqrMagnitude() < kMinSqrMotion) return {};
  if (std::abs(d.x) >= std::abs(d.z)) return {d.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
  return {0.0f, 0.0f, d.z > 0.0f ? 1.0f : -1.0f};
}

// Idle cars ignore zones, which includes a HitWall car on its way out, since ChargeRoute leaves
// its status unchanged.
void CarObject::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* zone = other.gameObject();
  if (zone->layer() != Vexlo::Layers::kObstacle || _carMoveStatus == CarMoveStatus::Idle) return;
  auto* light = zone->GetComponent<TrafficLightDirectionLinker>();
  const ObstacleRule& rule = ObstacleManager::RuleOf(*zone);
  if (light != nullptr) {
    isGoingThroughTrafficLight = true;
  } else if (rule.Blocks && PathResult == GridSystem::PathResult::HitBoulder &&
             _carMoveStatus == CarMoveStatus::MoveStraight && !IsHitCollision) {
    // Met as a zone and as a contact, a boulder still bumps once per drive.
    IsHitCollision = true;
    if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->isLeveBumCar = true;
    StopTrail();
    // Paused rather than killed, because the play-back needs this tween and its current place on
    // the route.
    _tweenMove.Pause();
    PlayAnimHitBoulderObstacle();
  }
  if (IsRemoved && rule.ExitCheckPoint) {
    // Leaves before the obstacle is triggered too, so a car stopped this way neither arms the
    // screen check nor sets off the checkpoint.
    if (isHitByGrandma) return;
    _CanCheckOutOfScreen = true;
  }
  // Obstacles compare the hit side with the exact axes, so they get the motion snapped to one.
  Vexlo::iObstacleCollition* obstacle = light;
  // A traffic light linker takes precedence; the general controller is looked up only without one.
  if (obstacle == nullptr) obstacle = zone->GetComponent<Vexlo::ObstacleController>();
  if (obstacle != nullptr) obstacle->Trigger(this, ObstacleHitDirection());
}

// IsRemoved is required, so a car that merely brushes an exit zone on a failed drive is not
// reported.
void CarObject::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* zone = other.gameObject();
  if (zone->layer() != Vexlo::Layers::kObstacle || !IsRemoved || !ObstacleManager::RuleOf(*zone).ExitCheckPoint) return;
  // Only a way out counts: a car leaving a top checkpoint's zone into the map has the board to cross.
  const GridSystem* grid = LevelGrid();
  if (_hasLeftRealMap || grid == nullptr || !grid->HasLeftMap(transform()->position())) return;
  // Once: the zones it still touches report it again when the next level clears them.
  _hasLeftRealMap = true;
  if (ActionMoveOutOfRealMap) ActionMoveOutOfRealMap(this);
}

// The tween moves this car's transform and does not end itself, so it must not outlive the car.
void CarObject::OnDestroy() { _tweenMove.Kill(); }

// Relies on StartMove having checked the manager and set PathResult. HitWall costs nothing, a bump
// costs one move and locks touch, and a success also takes the car out of play.
void CarObject::ChargeRoute() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  Vexlo::GameQZRule& rule = manager->RuleGame();
  switch (PathResult) {
    case GridSystem::PathResult::HitWall: return;
    case GridSystem::PathResult::HitCar:
      // Stops StartMove for every car until OnPlayBackDone or Reset clears it.
      if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = true;
      [[fallthrough]];
    case GridSystem::PathResult::HitBoulder:
      TouchController::IsEnableTouch = false;
      _carMoveStatus = CarMoveStatus::MoveStraight;
      rule.ReduceMove({}, 1);  // the loss for an empty budget waits for the play-back
      return;
    case GridSystem::PathResult::Success: break;
  }
  if (_carDirectionUI) _carDirectionUI->SetVisible(false);
  CarIdHit = -1;
  _carMoveStatus = CarMoveStatus::MoveStraight;
  IsRemoved = true;  // the grid freed its cells with the tap
  // The task key is built from the car's index: index 4 gives "TouchCar4".
  manager->CheckDoneTask("TouchCar" + std::to_string(_carConfig.CarIdx));
  ReportReleasedCar(_carConfig.Size);
  if (manager->CheckWinLose(0.0f)) {
    IsLastCarOnMap = true;
    rule.ReduceMove({}, 1);  // the last car never loses on its own move
    return;
  }
  rule.ReduceMove([] {
    if (Vexlo::GameController* game = Vexlo::GameController::Instance()) game->GameOver(Vexlo::FailDialog::LoseReason::OutOfMove);
  }, 1);
}

// Despite the fields' names these are seconds per route point, so a larger value means a slower
// car. Without a spawner, or for a size other than 2 or 3, both are zero.
std::pair<float, float> CarObject::DurationFactors() const {
  const MovableController* spawner = MovableController::Ins();
  if (spawner == nullptr) return {0.0f, 0.0f};
  if (_size == 3) return {spawner->SpeedCar1x3Success, spawner->SpeedCar1x3Fail};
  if (_size == 2) return {spawner->SpeedCar1x2Successs, spawner->SpeedCar1x2Fail};
  return {0.0f, 0.0f};
}

void CarObject::RemoveFromGrid() {
  if (GridSystem* grid = LevelGrid()) grid->FreeCar(_carConfig);
}

// Compares exact yaw values; any other yaw, 0 included, counts as Top.
CarObject::eCarDirectionOnScreen CarObject::FindCarDirectionOnScreen() const {
  const float yaw = Euler().y;
  if (yaw == 90.0f) return eCarDirectionOnScreen::Right;
  if (yaw == 180.0f) return eCarDirectionOnScreen::Down;
  if (yaw == 270.0f) return eCarDirectionOnScreen::Left;
  return eCarDirectionOnScreen::Top;
}

// Puts the car back at its spawn pose and undoes what a drive or crash changed. When the budget is
// spent in a level beyond the move-count condition, one move is granted so that play can go on.
void CarObject::Reset() {
  transform()->SetLocalPosition(_startPos);
  transform()->SetRotation(_initRotation);
  if (_carPhysic) _carPhysic->ResetDefault();
  if (_carDirectionUI) _carDirectionUI->SetVisible(true);
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  if (manager != nullptr && profile != nullptr && manager->RuleGame().MoveLeft <= 0 &&
      profile->CurrentlevelClassic > Vexlo::GameConfig::GetClassicMoveCountCondition())
    manager->RuleGame().SetMove(1);
  // A car put back takes its cells again, or other cars' routes would run through it.
  if (IsRemoved)
    if (GridSystem* grid = LevelGrid()) grid->PlaceCar(_carConfig, _carConfig.CarIdx);
  IsLastCarOnMap = _hasLeftRealMap = false;
  // Must follow the PlaceCar step above, which depends on IsRemoved still being set.
  _isStartMove = IsRemoved = isHitByGrandma = IsHitCollision = isHited = isGoingThroughTrafficLight = false;
  if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = false;
  _carMoveStatus = CarMoveStatus::Idle;
  _CanCheckOutOfScreen = false;
  curHitDirection = eHitDirection::None;
  if (smokeParticle) {
    smokeParticle->Stop();
    smokeParticle->gameObject()->SetActive(false);
  }
  // A crash frozen by the one-hit rule leaves the body tilted and the collider off.
  _seqCarHitAnim.Kill();
  // Follows the kill, or the running sequence could move the body again.
  HangBodyBack();
  if (_CarSkinBox) _CarSkinBox->SetEnabled(false);
  if (boxCollider) boxCollider->SetEnabled(true);
  StartIdleAnim();
}

void CarObject::Destroy() {
  // The cells are freed while the car and its config still exist.
  RemoveFromGrid();
  engine::Destroy(gameObject());
}

// Matches the car by its id; a missing HUD or hint pool simply means no hint.
bool CarObject::IsHint() const {
  const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
  const Vexlo::HintHandTouchPool* pool = hud != nullptr ? hud->HintPool() : nullptr;
  return pool != nullptr && pool->GetHintUsing(_id) != nullptr;
}

void CarObject::StartIdleAnim() {
  if (!_animation) return;
  _animation->SetEnabled(true);
  _animation->Play("Idle");
}

// Switching the animation off leaves the scale wherever it was, so a short tween brings it back to
// 1.
void CarObject::StopIdleAnim() {
  if (!_animation) return;
  _animation->SetEnabled(false);
  engine::Tweens::Scale(transform(), 1.0f, kIdleStopSeconds).SetTarget(transform());
}

// Swells the body to 1.2 in 0.15 s, shrinks it to nothing in 0.35 s and then destroys the whole
// car object, not just disables it. A car without a skin renderer is destroyed at once.
void CarObject::HideBounceThenDisable() {
  // Comes before StopIdleAnim, whose new scale tween carries the same target.
  engine::Scheduler::KillByTarget(transform());
  StopTrail();
  StopIdleAnim();
  engine::Ref<engine::GameObject> self(gameObject());
  if (!_carSkinColorRender) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Transform* body = _carSkinColorRender->transform();
  engine::Ref<engine::Transform> ref(body);
  engine::Tweens::Scale(body, kHideSwell, kHideSwellSeconds).SetTarget(body).OnComplete([self, ref] {
    Vexlo::GameAudioController::PlayBounceSpawn(kHidePitch);
    if (!ref) return;
    engine::Tweens::Scale(ref.Get(), 0.0f, kHideShrinkSeconds)
        .SetEase(engine::EaseType::OutBack)
        .SetTarget(ref.Get())
        .OnComplete([self] {
          if (self) engine::Destroy(self.Get());
        });
  });
}

// Null means the event must not be passed on: no car is linked, the linker sits on the car itself,
// or the collider already belongs to the car's rigidbody. In the last two cases a relay would make
// the car handle one contact twice.
CarObject* CarObjectLinker::RelayTarget() const {
  CarObject* target = car.Get();
  if (target == nullptr || target->gameObject() == gameObject()) return nullptr;
  // The physics also tells a collider's body object: a car body it already tells needs no relay.
  const auto* own = gameObject()->GetComponent<engine::Collider>();
  const engine::Rigidbody* body = own != nullptr ? own->attachedRigidbody() : nullptr;
  if (body != nullptr && body->gameObject() == target->gameObject()) return nullptr;
  return target;
}

void CarObjectLinker::OnCollisionEnter(const engine::Collision& collision) {
  if (CarObject* target = RelayTarget()) target->OnCollisionEnter(collision);
}

void CarObjectLinker::OnTriggerEnter(engine::Collider& other) {
  if (CarObject* target = RelayTarget()) target->OnTriggerEnter(other);
}

void CarObjectLinker::OnTriggerExit(engine::Collider& other) {
  if (CarObject* target = RelayTarget()) target->OnTriggerExit(other);
}

}  // namespace Quazzle
