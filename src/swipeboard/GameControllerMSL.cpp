/*
 * Runs a level made of several boards against one clock. SetupPlay puts the level's seconds into
 * the game and the HUD. When a stage's last car reaches an exit, OnRoadEntry freezes the clock and
 * touch; once the board is empty, ScannerFinishes either reports the end of play or starts
 * NextStageTransition. That method advances the shared StageCurrent, fetches the next board and
 * rebuilds it in a routine whose completion callback resumes the clock. StageCurrent also selects
 * the board the database returns, so it has to change before the fetch.
 */
#include "swipeboard/GameControllerMSL.h"

#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "game/EnvironmentController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {

namespace {
constexpr float kFireworkVolume = 0.2f;
constexpr float kHudFade = 0.25f;

// Without a profile the counter reads 0, so lookups fall back to the first level.
int32_t MslCounter() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr ? profile->CurrentLevelMSL : 0;
}
}  // namespace

const Dravolin::Level* GameLevelDatabaseMSL::GetLevel(int32_t index, bool isLoop) const {
  return LevelDatabaseMSL::GetLevel(index, GameControllerMSL::StageCurrent, isLoop);
}

// Null without a game controller, and also when its content holds a database of another type,
// which the dynamic_cast turns into null.
const GameLevelDatabaseMSL* GameControllerMSL::Database() {
  GameController* game = GameController::Instance();
  return game != nullptr ? dynamic_cast<const GameLevelDatabaseMSL*>(game->content.multiStageLevelDatabase.get()) : nullptr;
}

const Dravolin::MslLevel* GameControllerMSL::GetLevelMSL(int32_t level) {
  const GameLevelDatabaseMSL* db = Database();
  return db != nullptr ? db->GetLevelMSL(level) : nullptr;
}

const Dravolin::MslLevel* GameControllerMSL::GetLevelMslCurrent() { return GetLevelMSL(MslCounter()); }

int32_t GameControllerMSL::StageTotal() {
  const Dravolin::MslLevel* level = GetLevelMslCurrent();
  return level != nullptr ? static_cast<int32_t>(level->Stages.size()) : 0;
}

// With three stages, repeated calls give 1, 2, 3 and then stay at 3.
void GameControllerMSL::NextStage() {
  if (!IsLastStage()) StageCurrent += 1;
}

std::string GameControllerMSL::StageText() {
  return "Stages: " + std::to_string(StageCurrent) + "/" + std::to_string(StageTotal());
}

void GameControllerMSL::SetupPlay() {
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  game->SetMovesClassicMode();
  game->isUseMovesLevel = false;  // swipes cost no moves in this variant
  game->StopCountDown();
  const Dravolin::MslLevel* level = GetLevelMslCurrent();
  // Both values start equal, for example 90.0 for a level of 90 seconds. The time has to last for
  // all stages, since NextStageTransition only pauses and resumes it and adds nothing.
  game->TimeLeft = game->Duration = level != nullptr ? static_cast<float>(level->TimeInSeconds) : 0.0f;
  const UserProfileData* profile = UserProfileData::Ins();
  if (GameUIController* hud = GameUIController::Ins(); hud != nullptr && profile != nullptr)
    hud->SetupMslGroup(profile->CurrentlevelClassic, game->TimeLeft);
}

bool GameControllerMSL::OnRoadEntry() {
  if (!MovableController::IsLastCar()) return false;
  // The last stage ends play as any level does (its clock stops); another only pauses the clock.
  if (IsLastStage()) return true;
  // The clock stands still from here until the callback passed by NextStageTransition resumes it,
  // so the rebuild costs the player no time.
  if (GameController* game = GameController::Instance()) game->PauseCountDown(true);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(false);
  UITouchHandler::Enabled = false;
  return false;
}

bool GameControllerMSL::ScannerFinishes() {
  if (!LevelObjectsSpawner::IsMovablesEmpty()) return false;
  // The comparison is >= rather than ==, so play also ends when no level is found and StageTotal
  // is 0.
  if (StageCurrent >= StageTotal()) return true;
  if (GameControllerMSL* msl = Ins()) msl->NextStageTransition();
  return false;
}

void GameControllerMSL::NextStageTransition() {
  NextStage();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->PlayWinParticle();
  GameAudioController::PlayFireworkAudio(kFireworkVolume);
  std::shared_ptr<Dravolin::Level> board = GameController::GetAndSetupLevel(GameController::GetCurrentLevelId());
  if (!board) {
    engine::Log::Error("[MSL] Stage " + std::to_string(StageCurrent) + " cannot be built");
    return;
  }
  // The callback captures nothing and reads StageCurrent when it runs, by which time NextStage has
  // already advanced it.
  StartRoutine(InitLevelWithTransitionIE(board, {}, [] {
    if (GameUIController* hud = GameUIController::Ins())
      if (hud->MslUI) hud->MslUI->SetStage(StageCurrent, StageTotal());
    if (GameController* game = GameController::Instance()) game->PauseCountDown(false);
  }));
  if (GameUIController* hud = GameUIController::Ins())
    hud->BlockTouchWhileSpawnCars([] { return !LevelObjectsSpawner::IsSpawningCar; });
}

// The parameters are taken by value so that the coroutine frame owns the board and both callbacks
// across its waits.
engine::Routine GameControllerMSL::InitLevelWithTransitionIE(std::shared_ptr<Dravolin::Level> level,
                                                              std::function<void()> actionOnCompleteSpawnCar,
                                                              std::function<void()> actionOnComplete) {
  // Both flags go up before the first wait. Pedestrians, for instance, hold their walk in
  // HumanController::Move for as long as IsSpawningCar is set.
  LevelObjectsSpawner::IsSpawningCar = true;
  LevelController::isReplaying = true;
  GameUIController* hud = GameUIController::Ins();
  if (hud != nullptr && hud->_btnReplay) hud->_btnReplay->SetInteractable(false);
  if (TutorialController::Active) TutorialController::DestroyHandAnim();
  // The old board leaves in sequence, cars, then obstacles, then pedestrians; each wait ends
  // before the next begins, and the new board is built only after all three.
  co_await LevelObjectsSpawner::HideBounceCars(true);
  co_await LevelObjectsSpawner::HideBounceObstacles(true);
  co_await LevelObjectsSpawner::HideBounceHumans(true);
  if (LevelController* flow = LevelController::instance())
    co_await flow->InitLevelWithTransition(std::move(level), std::move(actionOnCompleteSpawnCar),
                                           std::move(actionOnComplete));
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFade);
  // Lowered last, so the level counts as replaying through the hiding, the rebuild and the call
  // that fades the HUD back in.
  LevelController::isReplaying = false;
}

}  // namespace Vexlo
