#pragma once
// The multi-stage variant of the classic mode on the swipe board: a level is a series of boards
// against one clock. When a stage's board is empty the next one is built in place while the clock
// is paused; clearing the last stage wins the level.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "levels/LevelDatabaseMSL.h"

namespace Vexlo {

/// The game's view of the multi-stage database: a level is read at the current stage.
class GameLevelDatabaseMSL : public Dravolin::LevelDatabaseMSL {
 public:
  const Dravolin::Level* GetLevel(int32_t index, bool isLoop) const override;
};

class GameControllerMSL : public SingletonScene<GameControllerMSL> {
 public:
  /// The current stage, from 1.
  static inline int32_t StageCurrent = 1;

  /// The multi-stage database of the game controller; null without one.
  static const GameLevelDatabaseMSL* Database();
  /// MslLevels[level mod count]; null for an empty database.
  static const Dravolin::MslLevel* GetLevelMSL(int32_t level);
  /// The level of the profile's multi-stage counter.
  static const Dravolin::MslLevel* GetLevelMslCurrent();
  /// Stages of the current level (0 without one).
  static int32_t StageTotal();
  static bool IsLastStage() { return StageCurrent == StageTotal(); }
  static void Reset() { StageCurrent = 1; }
  /// The next stage, never past the last.
  static void NextStage();
  /// "Stages: k/n".
  static std::string StageText();

  /// The start of play: the classic set-up, then the clock of the whole level, stopped, in the HUD.
  static void SetupPlay();
  /// The last car of a stage reached an exit road: touch goes off and the clock pauses; on the last
  /// stage play ends (true), which stops the clock.
  static bool OnRoadEntry();
  /// The scanner took a car off: on an empty board the next stage is built, or the last one wins.
  static bool ScannerFinishes();
  /// The next stage's board, built in place with the clock paused; the clock resumes when it stands.
  void NextStageTransition();
  /// Rebuilds the board with the spawner busy and the level replaying, so nothing is decided meanwhile.
  engine::Routine InitLevelWithTransitionIE(std::shared_ptr<Dravolin::Level> level,
                                            std::function<void()> actionOnCompleteSpawnCar,
                                            std::function<void()> actionOnComplete);
};

}  // namespace Vexlo
