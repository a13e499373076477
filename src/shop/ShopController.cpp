/*
 * Decides which skins the player's wins have reached and hands skins out. Start first moves the
 * stored trail and pedestrian steps past the thresholds already met, then has the red dot checked,
 * which depends on those steps. Grants are written to ShopSave first and only then shown, through
 * the shop panel or the reward dialog. The red dot compares the steps and the environment waiting
 * list with what is owned, and also chooses the tab the shop opens on.
 */
#include "shop/ShopController.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "live/ChallengeSave.h"
#include "live/NotifyController.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/Gachapon.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSave.h"
#include "shop/TabGroup.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

bool Owns(const std::vector<int32_t>& owned, int32_t id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

// The reached step is a count of ids from 0, cut at the skins on offer: with 3 reached, 5 on offer
// and {0, 2} owned, id 1 makes this true.
bool AnyBelowNotOwned(const std::vector<int32_t>& owned, int32_t reached, int32_t onOffer) {
  for (int32_t id = 0; id < std::min(reached, onOffer); ++id)
    if (!Owns(owned, id)) return true;
  return false;
}

}  // namespace

bool ShopController::CheckUnlockEnvi() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return false;
  const std::vector<int32_t> targets = GameConfig::GetUnlockEnvLevelTarget();
  return std::find(targets.begin(), targets.end(), profile->CurrentlevelClassic) != targets.end();
}

// Counts the met thresholds from the step on, and an unmet one does not end the scan. Step 1 with
// thresholds {0, 5, -1, 8}, count 10 and 4 on offer: 5 is met (step 2), -1 is skipped, 8 is met
// (step 3), so the result is 3. A step already past the offer or the thresholds is returned
// unchanged, not pulled back.
int32_t CatchUpStep(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count) {
  const int32_t size = static_cast<int32_t>(thresholds.size());
  if (step > available || step > size) return step;
  for (int32_t i = step; i < size && step < size; ++i) {
    const int32_t threshold = thresholds[static_cast<size_t>(i)];
    if (threshold >= 0 && count >= threshold) ++step;
  }
  // Steps past the skins on offer would keep a reached skin waiting that the shop never shows.
  return std::min(step, std::max(available, 1));
}

void ShopController::Start() {
  CheckUnlockTrailAndGranny();
  NotifyController::CheckNoti(NotifyController::Subject::Shop);
}

void ShopController::CheckUnlockTrailAndGranny() {
  const ShopDatabase* db = ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  const ChallengeSave* challenges = ChallengeSave::Ins();
  // All four records are needed; with one missing, neither step moves.
  if (db == nullptr || shop == nullptr || profile == nullptr || challenges == nullptr) return;
  const int32_t wins = challenges->NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win);
  shop->GrannyUnlockScreen =
      CatchUpStep(shop->GrannyUnlockScreen, db->NumOnOffer(ShopItemType::Granny), db->GrannyUnlockLevel, wins);
  shop->TrailUnlockScreen =
      CatchUpStep(shop->TrailUnlockScreen, db->NumOnOffer(ShopItemType::Trail), db->TrailUnlockLevel, profile->BossWins);
}

bool IsUnlockStepReached(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count) {
  // Guards the index into thresholds. With {0, 5}, step 1 is reached at a count of 5, while step 2
  // is past the end and false for every count.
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

// ---- grants ----

void ShopController::UnlockItem(ShopItemType type, int32_t id, bool isSelected, const std::string& placement) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr || type == ShopItemType::Coin) return;
  // Recorded first, so the panel and its cell are updated after the ownership has changed.
  shop->Unlock(type, id, isSelected, placement);
  ShopPanel* panel = ShopPanel::Ins();
  ShopItem* cell = panel ? panel->FindItem(type, id) : nullptr;
  if (cell != nullptr) {
    if (!isSelected) cell->UpdateState();
    else if (auto* car = dynamic_cast<ShopItemCar*>(cell)) panel->UpdateDisplayAfterChangeCarSkin(car);
    else if (auto* trail = dynamic_cast<ShopItemTrail*>(cell)) panel->SelectTrailSkin(trail);
    else if (auto* granny = dynamic_cast<ShopItemGranny*>(cell)) panel->SelectGrannySkin(granny);
    else if (auto* envi = dynamic_cast<ShopItemEnvironment*>(cell)) panel->SelectEnvironmentSkin(envi);
    return;
  }
  // With no cell on screen, a car, a trail or an unselected skin needs nothing here beyond the
  // record.
  if (type == ShopItemType::Car || type == ShopItemType::Trail || !isSelected) return;
  // Without the screen's cell, the choice still takes effect.
  if (type == ShopItemType::Granny) ShopPanel::SelectGrannySkin(id);
  else ShopPanel::SelectEnvironmentSkin(id);
}

bool ShopController::UnlockRandomCar(const std::string& placement, engine::Rng& rng,
                                     std::optional<ShopSave::GachaSpin> spin) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return false;
  // A car granted on a new day must not count on yesterday's cars.
  Gachapon::CheckNewDayToResetGacha(false);
  const int32_t id = shop->GetRandomCarIdToUnlock(rng);
  // A negative id means no car is left to win: nothing is granted or shown, and a gacha spin
  // passed in is not written.
  if (id < 0) return false;
  shop->GrantRandomCar(id, placement, spin);
  const ShopDatabase* db = ShopDatabase::Ins();
  // Shown after the grant; without the catalogue the icon name is empty, but the car stays
  // granted.
  ComplimentGetNewSkinDialog::ShowReward(ShopItemType::Car, db ? db->GetCarIconOnScreen(id) : "", 0, "", "");
  return true;
}

bool ShopController::TryToChangeCarSkin(ShopItem*, int32_t carId) {
  if (ShopSave* shop = ShopSave::Ins()) shop->SelectCarSkin(carId);
  return true;
}

// ---- the shop's red dot and dialog ----

bool ShopController::HaveItemCanUnlock(ShopItemType type) {
  const ShopSave& shop = *ShopSave::Ins();
  const ShopDatabase* db = ShopDatabase::Ins();
  // Without the catalogue nothing counts as on offer, so trails and pedestrians answer false;
  // environments go by the waiting list alone.
  auto onOffer = [db](ShopItemType kind) { return db ? db->NumOnOffer(kind) : 0; };
  switch (type) {
    case ShopItemType::Trail:
      return AnyBelowNotOwned(shop.unlockedTrailIds, shop.TrailUnlockScreen, onOffer(ShopItemType::Trail));
    case ShopItemType::Granny:
      return AnyBelowNotOwned(shop.unlockedGrannyIds, shop.GrannyUnlockScreen, onOffer(ShopItemType::Granny));
    case ShopItemType::Environment:
      return std::any_of(shop.enviUnlockWaitlist.begin(), shop.enviUnlockWaitlist.end(),
                         [&shop](int32_t id) { return !Owns(shop.unlockedEnvironmentIds, id); });
    default:
      engine::Log::Error("Something wrong! SOS!!");
      return false;
  }
}

// The first kind with something to take wins, in the order trail, environment, pedestrian. The tab
// is set only on a dialog already fetched by GetDialogShop; this check does not create one.
bool ShopController::IsShopNoti() {
  if (GameUIController::Ins() == nullptr) return false;
  const char* tab = HaveItemCanUnlock(ShopItemType::Trail)         ? "Trail"
                    : HaveItemCanUnlock(ShopItemType::Environment) ? "Environment"
                    : HaveItemCanUnlock(ShopItemType::Granny)      ? "Granny"
                                                                   : nullptr;
  if (tab == nullptr) return false;
  if (_shopDialog && _shopDialog->_shopPanel && _shopDialog->_shopPanel->tabGroupShop)
    _shopDialog->_shopPanel->tabGroupShop->SetSelectedTabName(tab);
  return true;
}

// Asks the manager again whenever the kept reference is empty, so a call made before the manager
// exists does not fix a null result.
ShopDialog* ShopController::GetDialogShop() {
  if (!_shopDialog)
    if (UIDialogController* dialogs = UIDialogController::Instance()) _shopDialog = dialogs->GetDialog<ShopDialog>();
  return _shopDialog.Get();
}

}  // namespace Vexlo
