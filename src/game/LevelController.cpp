#include "game/LevelController.h"

#include <string>

#include "engine/Transcript.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "roadgrid/GameQZManager.h"

namespace Vexlo {
namespace {
void WriteLevel(const char* what, int32_t index) {
  engine::Transcript::Write("level", std::string(what) + " " + ModeName(GameController::GameMode) + " " +
                                         std::to_string(index));
}
}  // namespace

void LevelController::ResetStatics() {
  CurrentLevel.reset();
  isExiting = isReplaying = levelInPlay_ = false;
  levelIndex_ = 0;
}

void LevelController::InitLevel(std::shared_ptr<Dravolin::Level> level) {
  CurrentLevel = std::move(level);
  if (GameController::GameMode == EGameMode::Escapse) return;
  if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->PlayCurrentLevel();
}

void LevelController::ResetEnvironment() {
  if (EnvironmentController* environment = EnvironmentController::Instance())
    environment->Init(CurrentLevel.get(), true);
}

void LevelController::MarkLevelStart(int32_t index, bool replay) {
  levelInPlay_ = true;
  levelIndex_ = index;
  WriteLevel(replay ? "replay" : "start", index);
}

void LevelController::MarkLevelEnd(bool won) {
  if (!levelInPlay_) return;
  levelInPlay_ = false;
  WriteLevel(won ? "win" : "lose", levelIndex_);
}

}  // namespace Vexlo
