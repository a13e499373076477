#include "shop/ShopController.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"

namespace Vexlo {

bool ShopController::CheckUnlockEnvi() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return false;
  const std::vector<int32_t> targets = GameConfig::GetUnlockEnvLevelTarget();
  return std::find(targets.begin(), targets.end(), profile->CurrentlevelClassic) != targets.end();
}

}  // namespace Vexlo
