#pragma once
// The level flow of the main scene: the board surroundings, the routing of a level start (the road
// grid builds every mode but the challenge one), the swipe-board build and replay routines, the win
// step of the swipe board, and the per-mode win bookkeeping that opens the win dialog; plus the
// "level" transcript lines.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Routine.h"
#include "core/GameMode.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class EnvironmentController;
class MovableController;
class WinDialog;

class LevelController : public engine::Component {
 public:
  /// The swipe-board level being played; nullptr when none.
  static inline std::shared_ptr<Dravolin::Level> CurrentLevel;
  /// The player is leaving the level.
  static inline bool isExiting = false;
  /// A replay routine or a transition build runs.
  static inline bool isReplaying = false;
  /// Delay of the win dialog and then of the interstitial when the interstitial comes first, seconds.
  static constexpr float kWinDialogDelay = 0.1f;
  static constexpr float kInterstitialAfterWinDialog = 1.0f;

  /// The level flow of the main scene (owner of its routines), or nullptr.
  static LevelController* instance() { return instance_.Get(); }
  static void ResetStatics();
  void Awake() override { instance_ = this; }

  /// The board surroundings (the main scene's EnvironmentController), or nullptr.
  static EnvironmentController* Environment();
  /// Once per run: the "HomeEnvironment" object made under the game controller, moved to the scene
  /// root, bloom applied, and handed to the main scene's handle; returns the surroundings.
  static EnvironmentController* CreateEnvironment();
  /// The gameplay camera's renderer: bloom (1) when IsBloom, else default (0).
  static void SetupBloom();
  /// The selected environment or pedestrian skin has bloom.
  static bool IsBloom();
  /// Forced camera move back to the home pose.
  static void ResetEnvironment();

  /// CurrentLevel = level; Escapse is built here on the swipe board, every other mode by the road grid.
  static void InitLevel(std::shared_ptr<Dravolin::Level> level);
  /// Builds a challenge level on the swipe board, after any build still spawning cars.
  engine::Routine InitLevelIE(std::shared_ptr<Dravolin::Level> level);
  /// Builds the next swipe-board level after a win.
  engine::Routine InitLevelWithTransition(std::shared_ptr<Dravolin::Level> level,
                                          std::function<void()> actionOnSpawnCarCompletely,
                                          std::function<void()> actionOnComplete);
  /// CurrentLevel = level, the surroundings laid anew, the pools emptied, the cars placed at scale 0.
  static void InitLevelWithLogo(std::shared_ptr<Dravolin::Level> level);
  /// Replays the swipe-board level, stopping a replay still running.
  static void ReplayLevel(std::function<void()> actionOnCompleteSpawnCar = {}, std::function<void()> actionOnComplete = {});
  /// Empties the pools and removes the swipe cars.
  static void DestroyLevel();

  // The exit roads a leaving swipe car drives; the first three ask the surroundings (safe answers
  // without them: the origin, false, null).
  static engine::Vector3 GetFinishPosition(const engine::Transform* roadTransform);
  static bool IsFinishRoad(const engine::Transform* roadTransform);
  static engine::Transform* GetNextRoad(const engine::Transform* curRoad);
  /// Another finishing car, not itself waiting, on the same road, no nearer the finish than current
  /// by more than its length and closer to it than (their lengths) / 2 + 5: current waits for it.
  static bool IsOtherFinishingMovableClose(const MovableController* current);
  /// The car reached the finish: it is disabled and leaves the scanner's passed list.
  static void MovableFinished(MovableController* movable);

  /// The swipe-board win step after GameController::FinishLevel: touches off; in Escapse the props
  /// bounce out and the win is booked.
  static void FinishLevel();
  /// The win of any mode: the mode's rewards, gift progress and unlocks, then the win dialog
  /// (after 0.1 s with the interstitial 1 s later when the interstitial comes first).
  static void OnWin_CurrentMode();
  /// The base coin reward of the mode, credited at once and reported as a coin source.
  static int32_t OnWin_AddCoin(EGameMode mode);
  /// The mode steps of a win, named by the modes' rows: the challenge record and countdown, the
  /// boss counters and the find-car task.
  static void OnWin_EscapseMode();
  static void OnWin_BossMode();
  static void OnWin_FindcarMode();

  /// A level of the current mode starts at index: transcript "level start|replay <mode> <index>".
  static void MarkLevelStart(int32_t index, bool replay = false);
  /// The level in play ended: transcript "level win|lose <mode> <index>"; nothing when none is in play.
  static void MarkLevelEnd(bool won);
  /// A revive takes the lost level back into play (transcript "level revive <mode> <index>"), so
  /// its real end (a win or a loss) is told too.
  static void MarkLevelRevived();
  /// A level has started and not yet ended.
  static bool IsLevelInPlay() { return levelInPlay_; }

 private:
  struct ClassicGift {
    bool isEnviUnlock = false;
    int32_t enviUnlockID = -1;
    int32_t coinGetImmediatelyAfterWin = 0;
  };
  static ClassicGift OnWin_ClassicMode();
  static void ShowWinDialog(WinDialog* dialog);
  static void ReportBlackHoleBooster();
  void FinishSpawnCar();
  engine::Routine ReplayRoutine(std::function<void()> actionOnCompleteSpawnCar, std::function<void()> actionOnComplete);
  engine::Routine FinishEscapse();

  static inline engine::Ref<LevelController> instance_;
  static inline engine::RoutineHandle replayCorou_;
  static inline bool levelInPlay_ = false;
  static inline int32_t levelIndex_ = 0;
};

}  // namespace Vexlo
