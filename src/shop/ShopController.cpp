#include "shop/ShopController.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "live/ChallengeSave.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Vexlo {

bool ShopController::CheckUnlockEnvi() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return false;
  const std::vector<int32_t> targets = GameConfig::GetUnlockEnvLevelTarget();
  return std::find(targets.begin(), targets.end(), profile->CurrentlevelClassic) != targets.end();
}

bool IsUnlockStepReached(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count) {
  if (step < 0 || step >= available || step >= static_cast<int32_t>(thresholds.size())) return false;
  return count >= thresholds[static_cast<size_t>(step)];
}

bool ShopController::CheckUnlockTrailByLevelBoss() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (db == nullptr || shop == nullptr || profile == nullptr) return false;
  return IsUnlockStepReached(shop->TrailUnlockScreen, db->NumOfTrailSkinAvailable, db->TrailUnlockLevel, profile->BossWins);
}

bool ShopController::CheckUnlockGrannyByNormalChallengeWins() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  const ChallengeSave* challenges = ChallengeSave::Ins();
  if (db == nullptr || shop == nullptr || challenges == nullptr) return false;
  const int32_t wins = challenges->NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win);
  return IsUnlockStepReached(shop->GrannyUnlockScreen, db->NumOfGrannySkinAvailable, db->GrannyUnlockLevel, wins);
}

}  // namespace Vexlo
