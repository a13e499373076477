#pragma once
// The challenges' rewards and their red dot.
#include <cstdint>

#include "core/GameMode.h"

namespace Vexlo {

class ChallengeController {
 public:
  // ---- rewards of a won challenge ----
  /// The coins of challenge `level` of that difficulty: the reward start plus its step per level of
  /// the remote "CoinChallenge" rule (its default when invalid); 0 when the rule has no reward.
  static int32_t GetReward(ChallengeDifficulty difficulty, int32_t level);
  /// The tab the challenge panel opens on; set by the red-dot test.
  static inline ChallengeDifficulty selectedTab = ChallengeDifficulty::Normal;
  /// The coin price of a challenge: the rule's start plus its step per challenge before it.
  static int32_t GetUnlockCost(ChallengeDifficulty difficulty, int32_t level);
  /// A challenge of the difficulty waits, unseen, for coins the player has.
  static bool HaveChallengeCanUnlock(ChallengeDifficulty difficulty);
  /// The challenge red dot: a normal or hard challenge can be unlocked; the panel is set to open on
  /// its tab (normal when both can).
  static bool IsChallengeNoti();

  // ---- the challenge board ----
  /// The colour index of the cars of a normal and of a hard challenge.
  static constexpr int32_t NormalCarColorID = 0, HardCarColorID = 0;
  /// In the challenge mode only: every live swipe car that is not a main car takes the colour of
  /// the difficulty.
  static void ChangeChallengeCarColor(ChallengeDifficulty difficulty);
};

}  // namespace Vexlo
