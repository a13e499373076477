/*
 * Builds the shop's skin cells and turns taps on them into choices, videos and coins. Init makes
 * or reuses the cells of one kind, and a cell then derives its state from ShopSave in UpdateState,
 * so it holds only a copy of the record. A tap acts on that copy: an owned skin is chosen, a
 * reachable one starts a rewarded video whose answer unlocks it. A choice must therefore reach
 * ShopSave before the old and new cells are refreshed. Building the environment tab also changes
 * the record, by putting the environments reached by level on its wait list.
 */
#include "shop/ShopPanel.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "city/MovableDecordHome.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "live/ChallengeSave.h"
#include "live/NotifyController.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "shop/TabGroup.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"

namespace Vexlo {
namespace {

// The cells' grid: four columns, 250 apart, rows 280 apart from the holder's top row.
engine::Vector2 GridPos(size_t index) {
  // Index 5 is column 1 of row 1: x is -375 + 250 = -125 and y is 290 - 280 = 10. The row division
  // is done on integers before the cast, which keeps the four cells of a row level.
  return {-375.0f + 250.0f * static_cast<float>(index % 4), 290.0f - 280.0f * static_cast<float>(index / 4)};
}

// The cell at a position of its list, made from its template under the holder when missing.
template <class Cell>
Cell* CellAt(std::vector<engine::Ref<Cell>>& cells, size_t index, const char* templateName, engine::Transform* holder,
             size_t slot) {
  // `index` is the place in the list and `slot` the place on the grid; they differ for the weekly
  // environments, which share a list with the gift-box ones but have a holder of their own. The
  // list may grow past empty entries, so its readers test each reference.
  if (cells.size() <= index) cells.resize(index + 1);
  if (!cells[index] && holder != nullptr) {
    if (engine::GameObject* object = engine::Instantiate(templateName, holder)) {
      engine::RectOf(object)->SetAnchoredPosition(GridPos(slot));
      cells[index] = object->GetComponent<Cell>();
    }
  }
  // Still empty when there was no holder or the template gave no object; callers skip such a cell,
  // and the next build tries again.
  return cells[index].Get();
}

// "{0}/{1}" filled with the count and the target.
std::string Progress(int32_t count, int32_t target) {
  std::string text = engine::Localization::Get("TXT_SHOP_PROGRESS");
  // Each placeholder is looked up by itself, so a translation may reorder or omit them. The 3 is
  // the length of "{0}"; with a count of 7 and a target of 10, "{0}/{1}" becomes "7/10".
  for (const auto& [key, value] : {std::pair{"{0}", count}, std::pair{"{1}", target}})
    if (size_t at = text.find(key); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Counts won challenges of Normal difficulty only; without a challenge record the count is 0, so a
// pedestrian's progress still has a number to show.
int32_t NormalChallengeWins() {
  const ChallengeSave* challenges = ChallengeSave::Ins();
  return challenges ? challenges->NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win) : 0;
}

// The progress toward a skin locked by level: the count against its threshold; empty without one.
std::string StepProgress(const std::vector<int32_t>& thresholds, int32_t id, int32_t count) {
  // The skin's id is the index into the thresholds. With {5, 10, 20}, id 1 and a count of 7 show 7
  // against 10, while id 3 has no threshold and gives an empty text.
  if (id < 0 || static_cast<size_t>(id) >= thresholds.size()) return {};
  return Progress(count, thresholds[static_cast<size_t>(id)]);
}

bool ShopShowing() {
  const ShopDialog* shop = ShopController::GetDialogShop();
  return shop != nullptr && shop->IsShowed();
}

// Accepts an empty reference, since a choice may come when no earlier cell was selected.
template <class Cell>
void Refresh(const engine::Ref<Cell>& cell) {
  if (cell) cell->UpdateState();
}

template <class Cell>
void Name(Cell* cell, const std::string& name) {
  if (cell) cell->gameObject()->SetName(name);
}

// A tab's first count cells, each made when missing and named by its position: those past the
// kind's offer show "coming soon", the others their icon; the player's choice becomes selected.
template <class Cell>
void FillCells(const ShopDatabase& db, ShopItemType type, int32_t count, std::vector<engine::Ref<Cell>>& cells,
               const char* templateName, engine::Transform* holder, int32_t chosen, engine::Ref<Cell>& selected) {
  // Cells come from the tab's fixed count, not from the offer: with 12 cells and 8 skins on offer,
  // positions 0 to 7 get icons and 8 to 11 show "coming soon".
  const int32_t onOffer = db.NumOnOffer(type);
  for (int32_t i = 0; i < count; ++i) {
    Cell* cell = CellAt(cells, static_cast<size_t>(i), templateName, holder, static_cast<size_t>(i));
    if (cell == nullptr) continue;
    Name(cell, std::to_string(i));
    if (i >= onOffer) {
      cell->InitStateComingSoon();
      continue;
    }
    cell->Init(db.GetIconOnShop(type, i), i);
    // Set only when the chosen id is among the cells on offer; otherwise `selected` keeps the cell
    // it had before this build.
    if (i == chosen) selected = cell;
  }
}

}  // namespace

// ---- cells ----

void ShopItem::Awake() {
  engine::Ref<ShopItem> self(this);
  if (_btnItem) _btnItem->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

// Also turns a former "coming soon" cell back into a normal one, which is why the images are
// switched on again. The id and flag must be set before UpdateState, which reads both, and the old
// progress text is cleared first because UpdateState writes it only for a skin locked by level.
void ShopItem::Init(const std::string& icon, int32_t id) {
  Icon = icon;
  for (const engine::Ref<engine::Image>& image : imgItem)
    if (image) {
      image->gameObject()->SetActive(true);
      image->SetSprite(icon);
    }
  ID = id;
  IsComingSoon = false;
  if (_txtProgress) _txtProgress->SetText("");
  UpdateState();
}

// The flag makes UpdateState, FindItem and the trail-like tap pass the cell over. The layout isn't
// touched here: each kind sets its own state value after this call and then shows it.
void ShopItem::InitStateComingSoon() {
  IsComingSoon = true;
  ID = -1;
  _isUnlocked = false;
  for (const engine::Ref<engine::Image>& image : imgItem)
    if (image) image->gameObject()->SetActive(false);
}

// The state's number is the index into the layouts, so their order must follow the kind's state
// enum. A state beyond the list switches them all off.
void ShopItem::ShowLayout(int32_t state) {
  for (size_t i = 0; i < _layouts.size(); ++i)
    if (_layouts[i]) _layouts[i]->SetActive(static_cast<int32_t>(i) == state);
}

// Reads `_isUnlocked`, which the caller must have refreshed just before. Ownership is tested
// first: a skin that is the saved choice but not owned is not shown as Selected, and an owned one
// ignores `reachable`.
ShopStateTrail ShopItem::TrailLikeState(int32_t selected, bool reachable) const {
  return _isUnlocked && ID == selected ? ShopStateTrail::Selected
         : _isUnlocked               ? ShopStateTrail::Unlocked
         : reachable                 ? ShopStateTrail::LockedByAds
                                     : ShopStateTrail::LockedByLevel;
}

// The button stays off until the answer arrives, so a second tap can't start another video for the
// same skin.
void ShopItem::TakeForVideo(const std::string& placement) {
  if (_btnItem) _btnItem->SetInteractable(false);
  engine::Ref<ShopItem> self(this);
  // Kind and id are copied now because a rebuild during the video may give the cell another skin;
  // the reward has to be the one that was tapped.
  const ShopItemType kind = type;
  const int32_t id = ID;
  Dravolin::AdsManager::ShowRewardBasedVideo(
      [self, kind, id](bool watched) {
        // Done before the checks below, so the cell can be tapped again after a video that was not
        // watched to the end too.
        if (self && self->_btnItem) self->_btnItem->SetInteractable(true);
        // An answer after the shop closed grants nothing: the player left the offer.
        if (!watched || !self || !ShopShowing()) return;
        ShopController::UnlockItem(kind, id, true, "Shop");
        const ShopDatabase* db = ShopDatabase::Ins();
        const ShopItemData* data = db ? db->GetItemData(kind, id) : nullptr;
        // Only an environment passes its name to the dialog, and a skin without catalogue data is
        // shown with an empty icon.
        ComplimentGetNewSkinDialog::ShowReward(kind, data ? data->IconOnScreenUnlock : "", 0, "",
                                               kind == ShopItemType::Environment && data ? data->Name : "");
      },
      placement, true, Utils::ToStringCustom(GameController::Session().GameMode));
}

void ShopItem::OnClickTrailLike(ShopStateTrail state, const std::string& placement) {
  if (IsComingSoon) return;
  GameAudioController::PlayButtonAudio();
  if (state == ShopStateTrail::LockedByAds) {
    TakeForVideo(placement);
    return;
  }
  // Selected and LockedByLevel end here with just the sound: the first has nothing to change and
  // the second can't be taken yet.
  if (state != ShopStateTrail::Unlocked) return;
  ShopPanel* panel = ShopPanel::Ins();
  if (panel == nullptr) return;
  // The cell's class decides which overload runs, because saving the choice, the event raised and
  // the panel's selected cell differ by kind.
  if (auto* trail = dynamic_cast<ShopItemTrail*>(this)) panel->SelectTrailSkin(trail);
  else if (auto* granny = dynamic_cast<ShopItemGranny*>(this)) panel->SelectGrannySkin(granny);
  else if (auto* envi = dynamic_cast<ShopItemEnvironment*>(this)) panel->SelectEnvironmentSkin(envi);
}

void ShopItemCar::UpdateState() {
  const ShopSave* shop = ShopSave::Ins();
  if (IsComingSoon || shop == nullptr) return;
  _isUnlocked = shop->IsCarUnlocked(ID);
  // Ownership goes before the choice, so a selected id that is not owned still shows as Locked.
  shopStateCar = !_isUnlocked ? ShopStateCar::Locked
                 : ID == shop->CarSkinSelected ? ShopStateCar::Selected
                                                : ShopStateCar::Unlocked;
  ShowLayout(StateValue());
}

// The state must be set between the two calls: ShowLayout gets its index from StateValue, which
// reads it. The other kinds follow the same order.
void ShopItemCar::InitStateComingSoon() {
  ShopItem::InitStateComingSoon();
  shopStateCar = ShopStateCar::ComingSoon;
  ShowLayout(StateValue());
}

// Goes by the state of the last UpdateState, so a cell that wasn't refreshed after a change of the
// record would act on the old one.
void ShopItemCar::OnClick() {
  GameAudioController::PlayButtonAudio();
  if (shopStateCar != ShopStateCar::Unlocked) return;
  engine::Ref<ShopItemCar> self(this);
  const int32_t id = ID;
  // The id is captured beside the reference because the cell may be gone when the call runs. The
  // change is still asked for by id then, and only the redraw of the cells is left out.
  engine::DelayedCall(0.0f, [self, id] {
    ShopController::TryToChangeCarSkin(self.Get(), id);
    if (ShopPanel* panel = ShopPanel::Ins(); panel != nullptr && self) panel->UpdateDisplayAfterChangeCarSkin(self.Get());
  });
}

void ShopItemTrail::UpdateState() {
  const ShopSave* shop = ShopSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  const ShopDatabase* db = ShopDatabase::Ins();
  if (IsComingSoon || shop == nullptr || profile == nullptr || db == nullptr) return;
  _isUnlocked = shop->IsTrailUnlocked(ID);
  // The step counts the trails opened so far. With TrailUnlockScreen at 3, unowned ids 0 to 2 can
  // be taken for a video, and id 3 stays locked by level and shows the boss wins against its
  // threshold.
  shopStateTrail = TrailLikeState(shop->TrailSkinIdSelected, ID < shop->TrailUnlockScreen);
  if (shopStateTrail == ShopStateTrail::LockedByLevel && _txtProgress)
    _txtProgress->SetText(StepProgress(db->TrailUnlockLevel, ID, profile->BossWins));
  ShowLayout(StateValue());
}

void ShopItemTrail::InitStateComingSoon() {
  ShopItem::InitStateComingSoon();
  shopStateTrail = ShopStateTrail::ComingSoon;
  ShowLayout(StateValue());
}

void ShopItemTrail::OnClick() { OnClickTrailLike(shopStateTrail, "rv_shop_trail"); }

void ShopItemGranny::UpdateState() {
  const ShopSave* shop = ShopSave::Ins();
  const ShopDatabase* db = ShopDatabase::Ins();
  if (IsComingSoon || shop == nullptr || db == nullptr) return;
  _isUnlocked = shop->IsGrannyUnlocked(ID);
  // Works as for trails but with the pedestrians' own step, and the progress text counts won
  // Normal challenges instead of boss wins.
  ShopStateGranny = TrailLikeState(shop->GrannySkinIdSelected, ID < shop->GrannyUnlockScreen);
  if (ShopStateGranny == ShopStateTrail::LockedByLevel && _txtProgress)
    _txtProgress->SetText(StepProgress(db->GrannyUnlockLevel, ID, NormalChallengeWins()));
  ShowLayout(StateValue());
}

void ShopItemGranny::InitStateComingSoon() {
  ShopItem::InitStateComingSoon();
  ShopStateGranny = ShopStateTrail::ComingSoon;
  ShowLayout(StateValue());
}

void ShopItemGranny::OnClick() { OnClickTrailLike(ShopStateGranny, "rv_shop_granny"); }

void ShopItemEnvironment::UpdateState() {
  const ShopSave* shop = ShopSave::Ins();
  if (IsComingSoon || shop == nullptr) return;
  _isUnlocked = shop->IsEnvironmentUnlocked(ID);
  // Reachability is membership of the wait list, not a step count, so environments can open out of
  // id order. No progress text is written here: the target depends on the rank among the gift-box
  // environments, which only the tab build knows.
  State = TrailLikeState(shop->EnvironmentSkinIdSelected, shop->IsEnviLockedByAds(ID));
  ShowLayout(StateValue());
}

void ShopItemEnvironment::InitStateComingSoon() {
  ShopItem::InitStateComingSoon();
  State = ShopStateTrail::ComingSoon;
  ShowLayout(StateValue());
}

void ShopItemEnvironment::OnClick() { OnClickTrailLike(State, "rv_shop_envi"); }

// ---- the panel ----

void ShopPanel::Awake() {
  SingletonScene<ShopPanel>::Awake();
  engine::Ref<ShopPanel> self(this);
  if (_btnWatchAdsGetCoin) _btnWatchAdsGetCoin->onClick.AddListener([self] {
    if (self) self->OnClickWatchAdsGetCoin();
  });
#ifdef VEXLO_DEV_TOOLS
  if (_btnCheat) _btnCheat->onClick.AddListener([self] {
    if (self) self->OnClickCheat();
  });
#endif
}

void ShopPanel::OnEnable() {
  NotifyController::CheckNoti(NotifyController::Subject::Shop);
  if (tabGroupShop) tabGroupShop->ShowTab(tabGroupShop->SelectedTabName(), true);
}

// Can be called again for the same kind: cells already made are reused and initialised anew from
// the current record.
void ShopPanel::Init(ShopItemType shopItemType) {
  switch (shopItemType) {
    case ShopItemType::Car: BuildCars(); break;
    case ShopItemType::Trail: BuildTrails(); break;
    case ShopItemType::Granny: BuildGrannies(); break;
    case ShopItemType::Environment: BuildEnvironments(); break;
    // Coins have no skin cells, so there is nothing to build.
    case ShopItemType::Coin: break;
  }
}

void ShopPanel::BuildCars() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  if (db == nullptr || shop == nullptr) return;
  FillCells(*db, ShopItemType::Car, kCarCells, ShopItemCarObjects, kTemplateCar, _contentItemsCar.Get(),
            shop->CarSkinSelected, selectedCarItem);
}

void ShopPanel::BuildGrannies() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  if (db == nullptr || shop == nullptr) return;
  FillCells(*db, ShopItemType::Granny, kGrannyCells, ShopItemGrannyObjects, kTemplateGranny, _contentItemsGranny.Get(),
            shop->GrannySkinIdSelected, selectedGrannyItem);
}

void ShopPanel::BuildTrails() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  if (db == nullptr || shop == nullptr) return;
  // Positions past the trails on offer get no content.
  const int32_t cells = std::min(db->ItemsPerTab, db->NumOnOffer(ShopItemType::Trail));
  // The count never exceeds the offer, so this tab has no "coming soon" cells: with 12 items per
  // tab, 9 trails on offer give 9 cells and 15 give 12.
  FillCells(*db, ShopItemType::Trail, cells, ShopItemTrailObjects, kTemplateTrail, _contentItemsTrail.Get(),
            shop->TrailSkinIdSelected, selectedTrailItem);
}

// Fills two sections from one catalogue and marks reached gift-box environments on the way. The
// wait list changes only in memory here; a later Save of the record writes it, and a rebuild works
// the same entries out again from the player's level.
void ShopPanel::BuildEnvironments() {
  const ShopDatabase* db = ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (db == nullptr || shop == nullptr || profile == nullptr) return;
  listEnviGiftBox.clear();
  listEnviWeekly.clear();
  // Takes the whole catalogue, including environments not yet on offer. The sections are maps, so
  // they run in id order, and a gift-box environment's rank, and with it its target, follows from
  // that.
  for (int32_t id = 0; id < static_cast<int32_t>(db->DataEnvironment.size()); ++id) {
    auto& section = db->GetEnvironmentUnlockType(id) == EnviUnlockType::GiftBox ? listEnviGiftBox : listEnviWeekly;
    section[id] = db->GetEnvironmentIconOnShop(id);
  }
  const std::vector<int32_t> targets = GameConfig::GetUnlockEnvLevelTarget();
  const int32_t onOffer = db->NumOnOffer(ShopItemType::Environment);
  auto show = [&](ShopItemEnvironment* cell, int32_t id, const std::string& icon) {
    // Init already refreshes the state, so whatever is put on the wait list after this call needs
    // another UpdateState to show.
    cell->Init(icon, id);
    if (id == shop->EnvironmentSkinIdSelected) selectedEnvironmentItem = cell;
  };
  // Gift-box environments in id order, the r-th reached at classic level targets[r - 1].
  auto gift = listEnviGiftBox.begin();
  for (int32_t rank = 0; rank < kGiftBoxCells; ++rank) {
    ShopItemEnvironment* cell = CellAt(ShopItemEnvironmentObjects, static_cast<size_t>(rank), kTemplateEnvironment,
                                       _contentItemsEnviGiftbox.Get(), static_cast<size_t>(rank));
    // The end test must come first, since with fewer than six gift-box environments the iterator
    // runs out before the slots do.
    const bool shown = gift != listEnviGiftBox.end() && gift->first < onOffer;
    if (cell == nullptr || !shown) {
      if (cell != nullptr) {
        Name(cell, "ComingSoon" + std::to_string(rank));
        cell->InitStateComingSoon();
      }
      // Moves on even when this slot shows no environment, so rank and environment stay in step.
      // With gift-box ids 0, 2 and 5 and five on offer, rank 2 stands for id 5 and shows "coming
      // soon", as do ranks 3 to 5.
      if (gift != listEnviGiftBox.end()) ++gift;
      continue;
    }
    const auto [id, icon] = *gift++;
    Name(cell, std::to_string(id));
    show(cell, id, icon);
    // For rank 0 this wraps to a huge number, which the `rank > 0` tests keep from being used.
    // With targets {10, 25}, rank 0 is reached at once, rank 1 at level 10, rank 2 at level 25,
    // and rank 3 has no target.
    const size_t target = static_cast<size_t>(rank - 1);
    if (rank > 0 && target >= targets.size()) continue;  // no target: not reached by level
    if (rank > 0 && profile->CurrentlevelClassic < targets[target]) {
      // Must follow `show`, because Init clears the progress text.
      cell->_txtProgress->SetText(Progress(profile->CurrentlevelClassic, targets[target]));
      continue;
    }
    // The cell was initialised before this entry existed; without the second refresh a newly
    // reached environment would still look locked by level.
    shop->AddEnviToUnlockWaitlist(id);
    cell->UpdateState();
  }
  // Weekly-task environments, which the weekly boxes put on the wait list.
  size_t slot = 0;
  for (const auto& [id, icon] : listEnviWeekly) {
    // Weekly cells are stored after the six gift-box ones but start at the top of their own grid:
    // the second weekly environment is list entry 7 and sits at grid position 1.
    ShopItemEnvironment* cell = CellAt(ShopItemEnvironmentObjects, kGiftBoxCells + slot, kTemplateEnvironment,
                                       _contentItemsEnviWeekly.Get(), slot);
    ++slot;
    if (cell == nullptr) continue;
    // `slot` has already moved on, hence the -1: the first weekly cell not on offer is
    // "ComingSoon6", following on from the gift-box names 0 to 5.
    Name(cell, id < onOffer ? std::to_string(id) : "ComingSoon" + std::to_string(kGiftBoxCells + slot - 1));
    if (id < onOffer) show(cell, id, icon);
    else cell->InitStateComingSoon();
  }
}

// ---- choices ----

void ShopPanel::UpdateDisplayAfterChangeCarSkin(ShopItemCar* cell) {
  if (cell == nullptr) return;
  // Kept before the reference is overwritten, or the old cell could not be refreshed. Both
  // refreshes read ShopSave, so the new car must be in the record by then for the old cell to drop
  // its Selected layout.
  engine::Ref<ShopItemCar> before = selectedCarItem;
  selectedCarItem = cell;
  cell->UpdateState();
  Refresh(before);
}

void ShopPanel::SelectTrailSkin(ShopItemTrail* cell) {
  ShopSave* shop = ShopSave::Ins();
  if (cell == nullptr || shop == nullptr) return;
  // Saves before the cells are refreshed, since they take their state from the record; a trail
  // that is already the saved choice costs no write.
  if (shop->TrailSkinIdSelected != cell->ID) shop->SelectTrailSkin(cell->ID);
  engine::Ref<ShopItemTrail> before = selectedTrailItem;
  selectedTrailItem = cell;
  cell->UpdateState();
  Refresh(before);
  // Raised even when the id was the saved one already, so listeners hear of each choice made here.
  EventDispatch::RaiseEventWithData(cell->ID, Defines::Events::TrailChange);
}

void ShopPanel::SelectGrannySkin(ShopItemGranny* cell) {
  if (cell == nullptr) return;
  engine::Ref<ShopItemGranny> before = selectedGrannyItem;
  selectedGrannyItem = cell;
  // The by-id overload saves the choice and raises the event; it has to run before the two
  // refreshes, which read the saved id.
  SelectGrannySkin(cell->ID);
  cell->UpdateState();
  Refresh(before);
}

void ShopPanel::SelectEnvironmentSkin(ShopItemEnvironment* cell) {
  if (cell == nullptr) return;
  engine::Ref<ShopItemEnvironment> before = selectedEnvironmentItem;
  selectedEnvironmentItem = cell;
  SelectEnvironmentSkin(cell->ID);
  cell->UpdateState();
  Refresh(before);
}

void ShopPanel::SelectGrannySkin(int32_t id) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  // A grant with selection has written the choice already: one write per grant.
  if (shop->GrannySkinIdSelected != id) shop->SelectGrannySkin(id);
  // Outside the test above on purpose: ShopSave's Unlock stores a granted choice without raising
  // an event, so listeners learn of it here.
  EventDispatch::RaiseEventWithData(id, Defines::Events::GrannyChange);
}

void ShopPanel::SelectEnvironmentSkin(int32_t id) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  if (shop->EnvironmentSkinIdSelected != id) shop->SelectEnvironmentSkin(id);
  EventDispatch::RaiseEventWithData(id, Defines::Events::EnvironmentChange);
  // ShopSave's AfterChoice updates the home only for cars and pedestrians, so an environment's
  // grass and trees are redrawn here, and only when a home exists.
  if (MovableDecordHome* home = MovableDecordHome::Existing()) {
    home->UpdateGrassDecor();
    home->UpdateTreeDecor();
  }
}

// Finds only cells that were already built, so a tab not yet opened gives nullptr, as does the
// coin kind. "Coming soon" cells are skipped, so a search for -1 can't return one.
ShopItem* ShopPanel::FindItem(ShopItemType type, int32_t id) const {
  auto find = [id](const auto& cells) -> ShopItem* {
    for (const auto& cell : cells)
      if (cell && !cell->IsComingSoon && cell->ID == id) return cell.Get();
    return nullptr;
  };
  switch (type) {
    case ShopItemType::Car: return find(ShopItemCarObjects);
    case ShopItemType::Trail: return find(ShopItemTrailObjects);
    case ShopItemType::Granny: return find(ShopItemGrannyObjects);
    case ShopItemType::Environment: return find(ShopItemEnvironmentObjects);
    case ShopItemType::Coin: break;
  }
  return nullptr;
}

void ShopPanel::RefreshItem(ShopItemType type, int32_t id) {
  if (ShopItem* cell = FindItem(type, id)) cell->UpdateState();
}

// ---- coins for a video ----

void ShopPanel::SetCoinButtons(bool interactable) {
  if (_btnWatchAdsGetCoin) _btnWatchAdsGetCoin->SetInteractable(interactable);
  if (_btnBuyRandomCar) _btnBuyRandomCar->SetInteractable(interactable);
}

void ShopPanel::OnClickWatchAdsGetCoin() {
  GameAudioController::PlayButtonAudio();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractGameCanvas(false);
  UIDialogController* dialogs = UIDialogController::Instance();
  auto* coins = dialogs ? dialogs->ShowDialog<RewardAdsDialog>() : nullptr;
  if (coins == nullptr) return;
  // Comes after the dialog is known to have opened: the buttons are switched on again only by its
  // hide listener, so without a dialog they would stay off.
  SetCoinButtons(false);
  coins->SetupCoinAnim(kCoinsForVideo, _coinTarget.Get());
  engine::Ref<ShopPanel> self(this);
  // The listener has to remove itself, but its token exists only once it has been added. The
  // shared integer is captured first and filled by the assignment, so the listener reads the real
  // token when the dialog hides.
  auto token = std::make_shared<int>(0);
  engine::Ref<RewardAdsDialog> dialog(coins);
  *token = coins->ListActionOnHide_Add([self, dialog, token] {
    if (self) self->SetCoinButtons(true);
    // Without the removal, a dialog object that is shown again would run the listeners of earlier
    // videos too.
    if (dialog) dialog->ListActionOnHide_Remove(*token);
  });
}

#ifdef VEXLO_DEV_TOOLS
void ShopPanel::OnClickCheat() {
  const ShopDatabase* db = ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  if (db == nullptr || shop == nullptr) return;
  for (int32_t id = 0; id < db->NumOnOffer(ShopItemType::Trail); ++id) shop->UnlockTrail(id, false, "Shop");
  for (int32_t id = 0; id < db->NumOnOffer(ShopItemType::Granny); ++id) shop->UnlockGranny(id, false, "Shop");
  for (int32_t id = 0; id < db->NumOnOffer(ShopItemType::Environment); ++id) {
    shop->UnlockEnvironment(id, false, "Shop");
    shop->AddEnviToUnlockWaitlist(id);
  }
  for (int32_t id = 0; id < db->NumOnOffer(ShopItemType::Car); ++id) shop->UnlockCar(id, "", false);
  // A step equal to the number on offer makes every id on offer pass the `ID < step` test of the
  // cells.
  shop->TrailUnlockScreen = db->NumOnOffer(ShopItemType::Trail);
  shop->GrannyUnlockScreen = db->NumOnOffer(ShopItemType::Granny);
  // The two steps are set directly on the record and the wait list entries only in memory, so they
  // need this write.
  shop->Save();
  auto refresh = [](const auto& cells) {
    for (const auto& cell : cells)
      if (cell && !cell->IsComingSoon) cell->UpdateState();
  };
  refresh(ShopItemCarObjects);
  refresh(ShopItemTrailObjects);
  refresh(ShopItemGrannyObjects);
  refresh(ShopItemEnvironmentObjects);
}
#endif

}  // namespace Vexlo
