#include "live/ChallengeController.h"

#include "core/GameConfig.h"

namespace Vexlo {

int32_t ChallengeController::GetReward(ChallengeDifficulty difficulty, int32_t level) {
  const CoinChallenge rule = GameConfig::GetCoinChallenge();
  const auto& byDifficulty = difficulty == ChallengeDifficulty::Hard ? rule.hard : rule.normal;
  if (!byDifficulty || !byDifficulty->reward) return 0;
  return byDifficulty->reward->start + byDifficulty->reward->step * level;
}

}  // namespace Vexlo
