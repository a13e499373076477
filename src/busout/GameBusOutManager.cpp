#include "busout/GameBusOutManager.h"

#include "app/SceneGameManager.h"
#include "game/GameController.h"
#include "roadgrid/TouchController.h"

namespace Vexlo {

void GameBusOutManager::OnEnable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayBO = GetComponent<SceneGame>();
}

void GameBusOutManager::ReplayGame() {
  Quazzle::TouchController::IsEnableTouch = false;
  isReplaying = true;
  // The reset of a level start.
  GameController::IsStopCheckingLose = false;
}

}  // namespace Vexlo
