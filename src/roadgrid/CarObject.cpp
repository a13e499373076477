#include "roadgrid/CarObject.h"

#include <string>

#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/BlackHoleBooster.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"

namespace Quazzle {
namespace {

/// The replay farewell: the body swells, then shrinks away with a back-out ease.
constexpr float kHideSwell = 1.2f, kHideSwellSeconds = 0.15f, kHideShrinkSeconds = 0.35f, kHidePitch = 0.75f;
constexpr float kIdleStopSeconds = 0.05f;
/// Speed-up time left makes every drive this much faster.
constexpr float kSpeedUpFactor = 1.5f;

GridSystem* LevelGrid() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  LevelController* builder = manager != nullptr ? manager->GetLevelController() : nullptr;
  return builder != nullptr ? builder->Grid() : nullptr;
}

bool InRoadGridScene() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  return scenes != nullptr && scenes->CurrentSceneEnum == Vexlo::SceneEnum::GamePlayQZ;
}

void ReportReleasedCar(int32_t size) {
  Vexlo::DailyTaskController* tasks = Vexlo::DailyTaskController::Ins();
  if (tasks == nullptr) return;
  tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_CAR, 1);
  if (size == 3) tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_LONG_CAR, 1);
  else if (size == 2) tasks->UpdateTaskPoint(Vexlo::TaskDefines::RELEASE_SHORT_CAR, 1);
}

}  // namespace

void CarObject::SetCarConfig(const CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) {
  _id = id;
  _carConfig = carConfig;
  _carMoveStatus = CarMoveStatus::Idle;
  _initRotation = rotate;
  if (_carSkinColorRender) _carSkinColorRender->SetCarColor();
  GridPos = carConfig.GridPos;
  CarType = static_cast<LevelConfig::eCarType>(carConfig.CarType);
  _startPos = transform()->localPosition();  // placed by the spawner just before
  StartIdleAnim();
}

GridSystem::Tap CarObject::PlanRoute() const {
  GridSystem::Tap tap;
  const GridSystem* grid = LevelGrid();
  if (grid == nullptr) return tap;
  const std::vector<engine::Vector3> path =
      grid->GetWorldPosPathCanBeMoveWithOutThroughPassObstacle(_carConfig, tap.Result, tap.CarHitId);
  for (const engine::Vector3& p : path) tap.Points.push_back({p.x, p.z});
  return tap;
}

void CarObject::StartMove() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  MovableController* spawner = MovableController::Ins();
  if ((spawner != nullptr && spawner->CarTilting) || IsRemoved || Vexlo::BlackHoleBooster::ChoosingGranny ||
      manager == nullptr || !manager->ReadyToMove || !InRoadGridScene())
    return;
  GridSystem* grid = LevelGrid();
  if (grid == nullptr) return;
  Vexlo::GameAudioController::VibrateShort();
  manager->ListenStartMoveCar();
  manager->CheckHideHint(this);
  StopIdleAnim();
  _curPos = transform()->position();
  pathMove = grid->GetWorldPosPathCanBeMoveWithOutThroughPassObstacle(_carConfig, PathResult, CarIdHit);
  _pathLenght = static_cast<int32_t>(pathMove.size());
  pathEnd = pathMove.empty() ? transform()->position() : pathMove.back();
  const auto [success, fail] = DurationFactors();
  const bool bumps = PathResult == GridSystem::PathResult::HitCar || PathResult == GridSystem::PathResult::HitBoulder;
  _moveDuration = (bumps ? fail : success) * static_cast<float>(_pathLenght);
  ChargeRoute();
  manager->RefreshMoveCounter();
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  if (profile != nullptr && profile->GetSpeedUpTime() > 0) _moveDuration /= kSpeedUpFactor;
  _isStartMove = true;
}

void CarObject::ChargeRoute() {
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  Vexlo::GameQZRule& rule = manager->RuleGame();
  switch (PathResult) {
    case GridSystem::PathResult::HitWall: return;
    case GridSystem::PathResult::HitCar:
      if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = true;
      [[fallthrough]];
    case GridSystem::PathResult::HitBoulder:
      TouchController::IsEnableTouch = false;
      _carMoveStatus = CarMoveStatus::MoveStraight;
      rule.ReduceMove({}, 1);  // the loss for an empty budget waits for the play-back
      return;
    case GridSystem::PathResult::Success: break;
  }
  CarIdHit = -1;
  _carMoveStatus = CarMoveStatus::MoveStraight;
  IsRemoved = true;
  RemoveFromGrid();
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

std::pair<float, float> CarObject::DurationFactors() const {
  const MovableController* spawner = MovableController::Ins();
  if (spawner == nullptr) return {0.0f, 0.0f};
  if (_size == 3) return {spawner->SpeedCar1x3Success, spawner->SpeedCar1x3Fail};
  if (_size == 2) return {spawner->SpeedCar1x2Successs, spawner->SpeedCar1x2Fail};
  return {0.0f, 0.0f};
}

void CarObject::RemoveFromGrid() {
  GridSystem* grid = LevelGrid();
  if (grid == nullptr) return;
  for (Cell cell : _carConfig.GetListPoints()) grid->RemoveGridStatus(cell);
}

CarObject::eCarDirectionOnScreen CarObject::FindCarDirectionOnScreen() const {
  const float yaw = Euler().y;
  if (yaw == 90.0f) return eCarDirectionOnScreen::Right;
  if (yaw == 180.0f) return eCarDirectionOnScreen::Down;
  if (yaw == 270.0f) return eCarDirectionOnScreen::Left;
  return eCarDirectionOnScreen::Top;
}

void CarObject::Reset() {
  transform()->SetLocalPosition(_startPos);
  transform()->SetRotation(_initRotation);
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  if (manager != nullptr && profile != nullptr && manager->RuleGame().MoveLeft <= 0 &&
      profile->CurrentlevelClassic > Vexlo::GameConfig::GetClassicMoveCountCondition())
    manager->RuleGame().SetMove(1);
  _isStartMove = IsRemoved = isHitByGrandma = IsHitCollision = isHited = isGoingThroughTrafficLight = false;
  if (MovableController* spawner = MovableController::Ins()) spawner->CarTilting = false;
  _carMoveStatus = CarMoveStatus::Idle;
  _CanCheckOutOfScreen = false;
  StartIdleAnim();
}

void CarObject::Destroy() {
  RemoveFromGrid();
  engine::Destroy(gameObject());
}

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

void CarObject::StopIdleAnim() {
  if (!_animation) return;
  _animation->SetEnabled(false);
  engine::Tweens::Scale(transform(), 1.0f, kIdleStopSeconds).SetTarget(transform());
}

void CarObject::HideBounceThenDisable() {
  engine::Scheduler::KillByTarget(transform());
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

}  // namespace Quazzle
