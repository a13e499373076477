#include "busout/GameBusOutManager.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarObject.h"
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
  IsLoseGame = false;
}

void GameBusOutManager::ListenCarMoveOutOfMap(BOCarObject*) {}

void GameBusOutManager::TryMoveCar(Quazzle::CarObject* car) {
  if (car == nullptr || IsTutorial()) return;
  car->StartMove();
}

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
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->isLeveBumCar) tasks->UpdateTaskPoint("finish_levelnohit", 1);
  }
  profile->CurrentBusOutLevel += 1;
  LevelController::OnWin_CurrentMode();
}

void GameBusOutManager::Reset() {
  GameController::Session().IsStopCheckingLose = false;
  state_ = GameState::Playing;
  if (GameController* controller = GameController::Instance()) controller->isLeveBumCar = false;
}

}  // namespace Vexlo
