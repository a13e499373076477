#include "shop/ShopController.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "live/ChallengeSave.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

bool Owns(const std::vector<int32_t>& owned, int32_t id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

bool AnyBelowNotOwned(const std::vector<int32_t>& owned, int32_t reached) {
  for (int32_t id = 0; id < reached; ++id)
    if (!Owns(owned, id)) return true;
  return false;
}

}  // namespace

void ShopDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<ShopDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<ShopDialog>("ShopDialog", parent, "Shop");
  });
}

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

// ---- the shop's red dot and dialog ----

bool ShopController::HaveItemCanUnlock(ShopItemType type) {
  const ShopSave& shop = *ShopSave::Ins();
  switch (type) {
    case ShopItemType::Trail: return AnyBelowNotOwned(shop.unlockedTrailIds, shop.TrailUnlockScreen);
    case ShopItemType::Granny: return AnyBelowNotOwned(shop.unlockedGrannyIds, shop.GrannyUnlockScreen);
    case ShopItemType::Environment:
      return std::any_of(shop.enviUnlockWaitlist.begin(), shop.enviUnlockWaitlist.end(),
                         [&shop](int32_t id) { return !Owns(shop.unlockedEnvironmentIds, id); });
    default:
      engine::Log::Error("Something wrong! SOS!!");
      return false;
  }
}

bool ShopController::IsShopNoti() {
  if (GameUIController::Ins() == nullptr) return false;
  const char* tab = HaveItemCanUnlock(ShopItemType::Trail)         ? "Trail"
                    : HaveItemCanUnlock(ShopItemType::Environment) ? "Environment"
                    : HaveItemCanUnlock(ShopItemType::Granny)      ? "Granny"
                                                                   : nullptr;
  if (tab == nullptr) return false;
  if (_shopDialog) _shopDialog->SelectedTabName = tab;
  return true;
}

ShopDialog* ShopController::GetDialogShop() {
  if (!_shopDialog)
    if (UIDialogController* dialogs = UIDialogController::Instance()) _shopDialog = dialogs->GetDialog<ShopDialog>();
  return _shopDialog.Get();
}

}  // namespace Vexlo
