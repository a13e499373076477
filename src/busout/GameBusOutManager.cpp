#include "busout/GameBusOutManager.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TutorialCore.h"
#include "roadgrid/TouchController.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {

void GameBusOutManager::Awake() {
  SingletonScene::Awake();
  PlayCurrentLevel();
}

void GameBusOutManager::OnEnable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayBO = GetComponent<SceneGame>();
}

void GameBusOutManager::PlayCurrentLevel() {
  UITouchHandler::Enabled = false;
  SetupGame();
}

void GameBusOutManager::ReplayGame() {
  Quazzle::TouchController::IsEnableTouch = false;
  IsReplaying = true;
  PlayCurrentLevel();
}

void GameBusOutManager::SetupGame() {
  _SetupGameProgress = true;
  LevelController::isExiting = false;
  if (GameUIController* hud = GameUIController::Ins()) {
    hud->SetupGameMode(GameController::Session().GameMode);
    hud->SetupBusOutLevelText(UserProfileData::Ins()->CurrentBusOutLevel + 1);
    hud->PlayAnimShowUI();
    hud->SetVisibleHintSkip(false);
  }
  Reset();
  if (CameraBusOutController* camera = _cameraBOController.Get()) camera->Setup();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeIn);
}

Quazzle::GridSystem* GameBusOutManager::GetGridSystem() const {
  return _levelController ? _levelController->Grid() : nullptr;
}

std::string GameBusOutManager::GetCarTemplateBySize(int32_t length) const {
  for (const Quazzle::ListCarSkin::Entry& entry : _carTemplates)
    if (entry.size == length) return entry.templateName;
  return {};
}

void GameBusOutManager::ListenGenLevelSuccess() {
  if (!IsTutorial())
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeInBuilt);
  SetUpBusStation();
  IsLoseGame = false;
}

void GameBusOutManager::ListenCarMoveOutOfMap(BOCarObject* car) {
  // A car that left upward drove into its slot in one go; a jumping car arrives later.
  if (car == nullptr || car->NeedTeleportToBusSlot()) return;
  BusStationController* station = BusStation();
  if (BusSlot* slot = station != nullptr ? station->GetBusSlot(car) : nullptr) slot->DetectCarJoinSlotSuccess();
}

void GameBusOutManager::TryMoveCar(Quazzle::CarObject* car) {
  if (car != nullptr) car->StartMove();
}

BusStationController* GameBusOutManager::BusStation() const { return _busStation.Get(); }

void GameBusOutManager::ListenBusStationStuck() {
  IsLoseGame = true;
  if (GameController* game = GameController::Instance()) game->GameOver(FailDialog::LoseReason::ParkingSpaceFull);
}

BusSlot* GameBusOutManager::ListenCarRequestJoinBusStation(BOCarObject* car) {
  BusStationController* station = BusStation();
  return station != nullptr ? station->CarRequestJoin(car) : nullptr;
}

void GameBusOutManager::ListenCarRequestOutBusStation(BOCarObject* car, std::function<void()> onArrive) {
  BusStationController* station = BusStation();
  if (car == nullptr || station == nullptr) return;
  if (station->IsCarWasTeleportToBusSlot(car)) {
    car->PlayBackCurrentPath(std::move(onArrive));
    return;
  }
  std::vector<engine::Vector3> out = station->FindPathOutBusStation(car);
  if (!out.empty()) {
    car->SetMovePath(std::move(out), std::move(onArrive));
    return;
  }
  // No way out is never driven: the car is done with the station where it stands.
  engine::Log::Warn("A leaving bus-out car found no way out of its slot");
  if (onArrive) onArrive();
}

bool GameBusOutManager::CheckAllCarMove() const { return !_levelController || _levelController->IsMoveAllCar(); }

bool GameBusOutManager::CheckIsLastCarOnMap() {
  const bool allGone = CheckAllCarMove();
  if (IsPlaying() && allGone) {
    if (GameController* game = GameController::Instance()) game->StopCountDown();
    Quazzle::HideTutorialHand();
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeInBuilt);
    return true;
  }
  const BusStationController* station = BusStation();
  return allGone && station != nullptr && station->GetTotalPassengerOnLevel() <= 0 && station->HaveEmptySlot();
}

void GameBusOutManager::CheckDoneTask(const std::string& stepId) {
  if (!_tutorialLevel || _tutorialLevel->IsDone()) return;
  _tutorialLevel->CheckDoneTask(stepId);
  if (GameUIController* hud = GameUIController::Ins()) hud->HideTutorialLevel1();
}

void GameBusOutManager::ListenPassengerFillWaitTargetSuccess() {
  if (!_SetupGameProgress) return;
  _SetupGameProgress = false;
  if (BusStationController* station = BusStation()) station->ListenSetupPassengerSuccess();
  const GameController* game = GameController::Instance();
  if (game != nullptr && game->IsInTutorial()) return;
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleNewUIBtn(true, true);
}

void GameBusOutManager::SetUpBusStation() {
  if (BusStationController* station = BusStation()) station->SetUp();
}

int32_t GameBusOutManager::GetTotalSeatOnMap() const { return _levelController ? _levelController->GetTotalSeat() : 0; }

bool GameBusOutManager::IsTutorial() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile->CurrentBusOutLevel == 0 && !profile->IsTutorialBusOutLevel1;
}

void GameBusOutManager::FinishLevel() {
  if (state_ == GameState::Win) return;
  IsReplaying = false;
  state_ = GameState::Win;
  GameUIController* hud = GameUIController::Ins();
  if (HintHandTouchPool* hints = hud ? hud->HintPool() : nullptr) hints->ReturnAllHintUsing();
  GameAudioController::VibrateLevelFinish();
  LevelController::MarkLevelEnd(true);
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  UserProfileData* profile = UserProfileData::Ins();
  const int shown = profile->CurrentBusOutLevel + 1;
  for (int tracked : kLevelToTrack)
    if (tracked == shown) FirebaseAnalyticsController::LogEvent("finish_bo_level_" + std::to_string(shown));
  if (IsTutorial()) {
    profile->IsTutorialBusOutLevel1 = true;
    if (hud != nullptr) hud->HideTutorialBusOutLevel1();
  } else if (DailyTaskController* tasks = DailyTaskController::Ins()) {
    tasks->UpdateTaskPoint("finish_level", 1);
    if (!isLeveBumCar) tasks->UpdateTaskPoint("finish_levelnohit", 1);
  }
  profile->CurrentBusOutLevel += 1;
  LevelController::OnWin_CurrentMode();
}

void GameBusOutManager::Reset() {
  GameController::Session().IsStopCheckingLose = false;
  state_ = GameState::Playing;
  if (Quazzle::MovableController* spawner = Quazzle::MovableController::Ins()) spawner->CarTilting = false;
  isLeveBumCar = false;
}

}  // namespace Vexlo
