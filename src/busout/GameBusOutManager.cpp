#include "busout/GameBusOutManager.h"

#include "app/SceneGameManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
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
  isReplaying = true;
  PlayCurrentLevel();
}

void GameBusOutManager::SetupGame() {
  LevelController::isExiting = false;
  if (GameUIController* hud = GameUIController::Ins()) {
    hud->SetupGameMode(GameController::Session().GameMode);
    hud->SetVisibleHintSkip(false);
  }
  Reset();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeIn);
}

void GameBusOutManager::Reset() {
  GameController::Session().IsStopCheckingLose = false;
  state = State::Playing;
  if (GameController* controller = GameController::Instance()) controller->isLeveBumCar = false;
}

}  // namespace Vexlo
