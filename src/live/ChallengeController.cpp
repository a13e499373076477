#include "live/ChallengeController.h"

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "game/GameController.h"
#include "live/ChallengeSave.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace Vexlo {

int32_t ChallengeController::GetReward(ChallengeDifficulty difficulty, int32_t level) {
  const CoinChallenge rule = GameConfig::GetCoinChallenge();
  const auto& byDifficulty = difficulty == ChallengeDifficulty::Hard ? rule.hard : rule.normal;
  if (!byDifficulty || !byDifficulty->reward) return 0;
  return byDifficulty->reward->start + byDifficulty->reward->step * level;
}

// ---- the challenge red dot ----

int32_t ChallengeController::GetUnlockCost(ChallengeDifficulty difficulty, int32_t level) {
  const CoinChallenge rule = GameConfig::GetCoinChallenge();
  const auto& byDifficulty = difficulty == ChallengeDifficulty::Hard ? rule.hard : rule.normal;
  if (!byDifficulty || !byDifficulty->cost) return 0;
  return byDifficulty->cost->start + byDifficulty->cost->step * level;
}

bool ChallengeController::HaveChallengeCanUnlock(ChallengeDifficulty difficulty) {
  const ChallengeSave* save = ChallengeSave::Ins();
  if (save == nullptr) return false;
  const auto& entries = difficulty == ChallengeDifficulty::Hard ? save->DataHardChallenge : save->DataNormalChallenge;
  const int32_t coins = UserProfileData::Ins()->Coin;
  for (const auto& [level, entry] : entries)
    if (entry.state == Game::Challenge::State::LockedByCoin && !entry.HasSeen && coins >= GetUnlockCost(difficulty, level))
      return true;
  return false;
}

bool ChallengeController::IsChallengeNoti() {
  const bool normal = HaveChallengeCanUnlock(ChallengeDifficulty::Normal);
  const bool hard = HaveChallengeCanUnlock(ChallengeDifficulty::Hard);
  if (!normal && !hard) return false;
  if (hard) selectedTab = ChallengeDifficulty::Hard;
  if (normal) selectedTab = ChallengeDifficulty::Normal;
  return true;
}

// ---- the challenge board ----

void ChallengeController::ChangeChallengeCarColor(ChallengeDifficulty difficulty) {
  if (!GameController::IsEscapeMode()) return;
  const int32_t colour = difficulty == ChallengeDifficulty::Hard ? HardCarColorID : NormalCarColorID;
  for (auto& ref : LevelObjectsSpawner::movables)
    if (MovableController* car = ref.Get(); car != nullptr && !car->Data.element.IsMainCar()) {
      car->Data.ColorIndex = colour;
      car->SetCarColor(colour);
    }
}

}  // namespace Vexlo
