#pragma once
// The level flow, as far as the game controller starts and ends levels through it: the level being
// played, the exiting and replaying flags, the routing of a level start (the road grid builds every
// mode but the challenge one), and the "level" transcript lines. (The swipe-board builds, the win
// step and the per-mode rewards join it with the level flow.)
#include <cstdint>
#include <memory>

#include "levels/SwipeLevel.h"

namespace Vexlo {

class LevelController {
 public:
  /// The swipe-board level being played; nullptr when none.
  static inline std::shared_ptr<Dravolin::Level> CurrentLevel;
  /// The player is leaving the level.
  static inline bool isExiting = false;
  static inline bool isReplaying = false;

  static void ResetStatics();
  /// CurrentLevel = level; every mode but Escapse is handed to the road-grid manager.
  static void InitLevel(std::shared_ptr<Dravolin::Level> level);
  /// Builds the challenge level again (the board's spawn joins with the spawner).
  static void ReplayLevel() { InitLevel(CurrentLevel); }
  /// Applies the selected environment skin to the surroundings.
  static void ResetEnvironment();

  /// A level of the current mode starts at index: transcript "level start|replay <mode> <index>".
  static void MarkLevelStart(int32_t index, bool replay = false);
  /// The level in play ended: transcript "level win|lose <mode> <index>"; nothing when none is in play.
  static void MarkLevelEnd(bool won);
  /// A level has started and not yet ended.
  static bool IsLevelInPlay() { return levelInPlay_; }

 private:
  static inline bool levelInPlay_ = false;
  static inline int32_t levelIndex_ = 0;
};

}  // namespace Vexlo
