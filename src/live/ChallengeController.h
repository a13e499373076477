#pragma once
// The challenges' rewards and their red dot.
#include <cstdint>

#include "game/GameMode.h"

namespace Vexlo {

class ChallengeController {
 public:
  // ---- rewards of a won challenge ----
  /// The coins of challenge `level` of that difficulty: the reward start plus its step per level of
  /// the remote "CoinChallenge" rule (its default when invalid); 0 when the rule has no reward.
  static int32_t GetReward(ChallengeDifficulty difficulty, int32_t level);
};

}  // namespace Vexlo
