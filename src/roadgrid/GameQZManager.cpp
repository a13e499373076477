#include "roadgrid/GameQZManager.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/LevelClassicSystem.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"

namespace Vexlo {

void GameQZManager::OnEnable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayQZ = GetComponent<SceneGame>();
}

void GameQZManager::OnDisable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayQZ = nullptr;
}

void GameQZManager::PlayCurrentLevel() {
  currentLevel = GameQZData::GetLevelConfig();
  if (!replaying_) levelMoves_ = currentLevel ? GameQZData::GetNumMoves(*currentLevel) : 0;
  replaying_ = false;
  ruleGame.MoveLeft = levelMoves_;
  GameController::Session().isReplayCurrentLevel = false;
  LevelController::isExiting = false;
  state = State::Playing;
  if (currentLevel && levelController) levelController->BuildMap(*currentLevel);
  if (GameController::Session().GameMode == EGameMode::Boss)
    if (GameController* game = GameController::Instance()) game->SetupBossMode();
}

void GameQZManager::ReplayGame() {
  state = State::Playing;
  GameController::Session().IsStopCheckingLose = false;
  replaying_ = true;
  PlayCurrentLevel();
}

void GameQZManager::HintToCar(engine::GameObject* car) {
  GameUIController* hud = GameUIController::Ins();
  HintHandTouchPool* pool = hud != nullptr ? hud->HintPool() : nullptr;
  if (car == nullptr || pool == nullptr) return;
  HintHandTouch* marker = pool->GetAvailableHint();
  marker->IDTarget = car->name();
  marker->transform()->SetPosition(car->transform()->position());
}

void GameQZManager::FinishLevel() {
  if (state == State::Win) return;
  state = State::Win;
  LevelController::MarkLevelEnd(true);
  if (GameController* game = GameController::Instance()) game->LevelUp();
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  LevelController::OnWin_CurrentMode();
}

}  // namespace Vexlo
