/*
 * Keeps the player's shop record: owned and chosen skins, tickets, spins and the environment wait
 * list. A change is made in memory by Own and Choose, written by one Save, and only then shown in
 * the game by AfterChoice. Rewards that also touch the profile go through claims: the profile pays
 * first and keeps the shop's share as text, and TakePart then applies that share under the same
 * id. Loading repairs the record against a sound catalogue and afterwards takes the shares that
 * the profile holds but this record lacks.
 */
#include "shop/ShopSave.h"

#include <algorithm>
#include <sstream>

#include "app/FirebaseAnalyticsController.h"
#include "city/MovableDecordHome.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "game/GameController.h"
#include "live/NotifyController.h"

namespace Vexlo {
namespace {

// Marks a claim's text as this record's share. TakePart and TakeMissingParts both test for it, so
// changing it would leave shares already stored in a profile unclaimed. The trailing space
// separates it from the first field.
constexpr const char* kPartPrefix = "ShopSave ";

bool Has(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Tests for the exact count, so a milestone event goes out only for the grant that lands on it.
bool IsMilestone(int32_t count) { return count == 5 || count == 10 || count == 20 || count == 30; }

int32_t ClassicLevel() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->CurrentlevelClassic : 0;
}

// The analytics of a newly owned skin; `count` is the owned count of its kind after the grant.
void LogOwned(ShopItemType type, int32_t id, int32_t count, const std::string& placement) {
  using FA = FirebaseAnalyticsController;
  const int64_t level = ClassicLevel();
  const std::string L = std::to_string(level);
  // Cars and trails report how many are owned, pedestrians and environments the id. The fifth car
  // logs "unlock_car_5" and then "UnlockCar" with car 5, whichever car it was. Pedestrians have no
  // milestone event.
  switch (type) {
    case ShopItemType::Car:
      if (IsMilestone(count)) FA::LogEvent("unlock_car_" + std::to_string(count));
      FA::LogEventParams("UnlockCar", {{"param_placement", placement}, {"level", level}, {"car", int64_t{count}}});
      FA::LogEventByteBrewText("UnlockCar", "placement=" + placement + ";level=" + L + ";car=" + std::to_string(count) + ";");
      break;
    case ShopItemType::Trail:
      if (IsMilestone(count)) FA::LogEvent("unlock_trail_" + std::to_string(count));
      FA::LogEventParams("UnlockTrail", {{"level", level}, {"trail", int64_t{count}}, {"placement", placement}});
      FA::LogEventByteBrewText("UnlockTrail", "level=" + L + ";trail=" + std::to_string(count) + ";placement=" + placement);
      break;
    case ShopItemType::Granny:
      FA::LogEventParams("unlock_granny", {{"level", level}, {"granny", int64_t{id}}, {"placement", placement}});
      FA::LogEventByteBrewText("unlock_granny", "level=" + L + ";granny=" + std::to_string(id) + ";placement=" + placement + ";");
      break;
    case ShopItemType::Environment:
      if (IsMilestone(count)) FA::LogEvent("unlock_eviroment_" + std::to_string(count));
      FA::LogEventParams("unlock_environment", {{"level", level}, {"environment", int64_t{id}}, {"placement", placement}});
      FA::LogEventByteBrewText("unlock_environment",
                               "level=" + L + ";environment=" + std::to_string(id) + ";placement=" + placement + ";");
      break;
    case ShopItemType::Coin: break;
  }
}

// Keeps the ids below `size`, each once, in order, with 0 first when it was missing; true when changed.
bool RepairOwned(std::vector<int32_t>& owned, int32_t size) {
  // With a size of 5, {3, 3, 9, 1} becomes {0, 3, 1}: 0 is added in front, the second 3 is
  // dropped, and 9 is outside the catalogue. Skin 0 stays even when the size is 0, so the result
  // is never empty.
  std::vector<int32_t> kept;
  if (!Has(owned, 0)) kept.push_back(0);
  for (int32_t id : owned)
    if ((id == 0 || (id > 0 && id < size)) && !Has(kept, id)) kept.push_back(id);
  if (kept == owned) return false;
  owned = std::move(kept);
  return true;
}

}  // namespace

// ---- queries ----

void ShopSave::SetTicketGacha(int32_t tickets) {
  // Sets the count without saving; the caller's own write must follow, which lets GrantRandomCar
  // store the ticket together with the car.
  GachaTickets = tickets;
  engine::Transcript::Write("tickets", std::to_string(tickets));
  NotifyController::CheckNoti(NotifyController::Subject::Gacha);
}

std::vector<int32_t>& ShopSave::Owned(ShopItemType type) {
  // The cast lets both overloads share one switch. For Coin it leads to the shared constant empty
  // list, which must never be written to; Own therefore tests the kind before it adds anything.
  return const_cast<std::vector<int32_t>&>(static_cast<const ShopSave*>(this)->Owned(type));
}

const std::vector<int32_t>& ShopSave::Owned(ShopItemType type) const {
  static const std::vector<int32_t> none;
  switch (type) {
    case ShopItemType::Car: return unlockedCarIds;
    case ShopItemType::Trail: return unlockedTrailIds;
    case ShopItemType::Granny: return unlockedGrannyIds;
    case ShopItemType::Environment: return unlockedEnvironmentIds;
    case ShopItemType::Coin: break;
  }
  return none;
}

// Gives nullptr for Coin, which has no choice to store; Select and Choose test for it before
// writing.
int32_t* ShopSave::Selected(ShopItemType type) {
  switch (type) {
    case ShopItemType::Car: return &CarSkinSelected;
    case ShopItemType::Trail: return &TrailSkinIdSelected;
    case ShopItemType::Granny: return &GrannySkinIdSelected;
    case ShopItemType::Environment: return &EnvironmentSkinIdSelected;
    case ShopItemType::Coin: break;
  }
  return nullptr;
}

bool ShopSave::IsUnlocked(ShopItemType type, int32_t id) const { return Has(Owned(type), id); }

// Looks only at cars on offer, so a catalogue entry not yet offered can't be drawn. Without a
// catalogue the list is empty, as if nothing were left.
std::vector<int32_t> ShopSave::GetCarIdsNotUnlock() const {
  std::vector<int32_t> ids;
  const ShopDatabase* db = ShopDatabase::Ins();
  const int32_t count = db ? db->NumOnOffer(ShopItemType::Car) : 0;
  for (int32_t id = 0; id < count; ++id)
    if (!IsCarUnlocked(id)) ids.push_back(id);
  return ids;
}

int32_t ShopSave::GetRandomCarIdToUnlock(engine::Rng& rng) const {
  const std::vector<int32_t> ids = GetCarIdsNotUnlock();
  // -1 means no car is left; callers must test for it before granting, since it is not a valid id.
  if (ids.empty()) return -1;
  return ids[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(ids.size())))];
}

int32_t ShopSave::GetPercentCarUnlocked() const {
  const ShopDatabase* db = ShopDatabase::Ins();
  const int32_t available = db ? db->NumOfCarSkinAvailable : 0;
  if (available <= 0) return 0;
  // Multiplies before dividing to keep the whole percents: 5 of 12 cars give 500 / 12 = 41. The
  // cap holds the result at 100 when more cars are owned than the catalogue counts as available.
  return std::min<int32_t>(100, GetNumOfCarsUnlock() * 100 / available);
}

std::vector<int32_t> ShopSave::GetEnvironmentsLocked(EnviUnlockType unlockType) const {
  std::vector<int32_t> ids;
  const ShopDatabase* db = ShopDatabase::Ins();
  if (db == nullptr) return ids;
  const int32_t count = db->NumOnOffer(ShopItemType::Environment);
  // Starts at 1 because environment 0 is the default that the repair on load makes sure is owned.
  // Those on the wait list are left out too: they can already be taken for a video, so unlocking
  // them again would give nothing.
  for (int32_t id = 1; id < count; ++id)
    if (db->DataEnvironment[static_cast<size_t>(id)].unlockType == unlockType && !IsEnvironmentUnlocked(id) &&
        !Has(enviUnlockWaitlist, id))
      ids.push_back(id);
  return ids;
}

bool ShopSave::IsEnviLockedByAds(int32_t id) const { return Has(enviUnlockWaitlist, id); }

// ---- changes ----

void ShopSave::AddEnviToUnlockWaitlist(int32_t id) {
  // Changes memory only and adds an id once, so the tab build can repeat the call for the same
  // environment; the caller decides when to save.
  if (!Has(enviUnlockWaitlist, id)) enviUnlockWaitlist.push_back(id);
}

// Adds the skin in memory without saving. A skin already owned returns false before the counter,
// the analytics and the transcript, so a repeated grant is not counted twice.
bool ShopSave::Own(ShopItemType type, int32_t id, const std::string& placement) {
  std::vector<int32_t>& owned = Owned(type);
  if (type == ShopItemType::Coin || Has(owned, id)) return false;
  owned.push_back(id);
  int32_t count = static_cast<int32_t>(owned.size());
  // Cars have a counter of their own in the record, and that is what analytics get; for the other
  // kinds the length of the owned list serves.
  if (type == ShopItemType::Car) count = ++NumOfCarSkinUnlocked;
  LogOwned(type, id, count, placement);
  engine::Transcript::Write("skin", std::string("own ") + ShopItemTypeName(type) + " " + std::to_string(id) + " " +
                                        (placement.empty() ? "-" : placement));
  return true;
}

// Only sets the id in memory: it neither checks ownership nor saves, so callers make sure of both.
void ShopSave::Choose(ShopItemType type, int32_t id) {
  int32_t* selected = Selected(type);
  if (selected == nullptr) return;
  *selected = id;
  engine::Transcript::Write("skin", std::string("select ") + ShopItemTypeName(type) + " " + std::to_string(id));
}

// Brings the running game in line with a choice already saved. The car pool is updated only for a
// granted car; the home's moving figures change for a car or a pedestrian, when a home exists.
void ShopSave::AfterChoice(ShopItemType type, bool granted) {
  if (type == ShopItemType::Car && granted) GameController::SetCarSkinInPool();
  if (type == ShopItemType::Car || type == ShopItemType::Granny)
    if (MovableDecordHome* home = MovableDecordHome::Existing()) home->UpdateMovableSkin();
}

void ShopSave::Select(ShopItemType type, int32_t id) {
  if (Selected(type) == nullptr) return;
  Choose(type, id);
  Save();
  AfterChoice(type, false);
}

void ShopSave::Unlock(ShopItemType type, int32_t id, bool isSelected, const std::string& placement) {
  if (type == ShopItemType::Coin) return;
  // The result is ignored on purpose: a skin that was already owned can still be chosen by this
  // call. Ownership and choice then share the one Save below.
  Own(type, id, placement);
  if (isSelected) Choose(type, id);
  Save();
  if (isSelected) AfterChoice(type, true);
}

// Puts the car, the choice, the day's count and, for a spin, the spin and its ticket into one
// Save, so a stop in between can't keep the car without spending the ticket. Without `spin` it is
// a plain reward, and neither tickets nor spins change.
void ShopSave::GrantRandomCar(int32_t id, const std::string& placement, std::optional<GachaSpin> spin) {
  if (spin) engine::Transcript::Write("gacha", "prize car " + std::to_string(id));
  Own(ShopItemType::Car, id, placement);
  Choose(ShopItemType::Car, id);
  NumCarsUnlockToday += 1;
  if (spin) {
    GachaSpins += 1;
    if (spin->ticket) SetTicketGacha(GachaTickets - 1);
  }
  Save();
  AfterChoice(ShopItemType::Car, true);
}

// ---- claims ----

bool ShopSave::PayCoinsAndTickets(const std::string& id, int32_t coins, int32_t tickets) {
  return PayProfileAndShare(id, [coins](UserProfileData& p) { p.AddCoins(coins, false); }, {tickets, {}});
}

bool ShopSave::PayProfileAndShare(const std::string& id, const std::function<void(UserProfileData&)>& payout,
                                  const ClaimShare& share) {
  // The share is written as name and number pairs for TakePart to read back: 2 tickets,
  // environment 4 and car 7 become "ShopSave tickets 2 waitlist 4 car 7". A negative car means
  // none.
  std::string part = kPartPrefix + std::string("tickets ") + std::to_string(share.tickets);
  for (int32_t envi : share.waitlist) part += " waitlist " + std::to_string(envi);
  if (share.car >= 0) part += " car " + std::to_string(share.car);
  return PayProfileThenPart(id, payout, part);
}

// Pays only while `spin` is the record's current count. With GachaSpins at 7, spin 7 pays and its
// share raises the count to 8, so a second call for spin 7 is turned down.
bool ShopSave::PayGachaCoins(int32_t spin, int32_t coins) {
  const ShopSave* shop = Ins();
  // A counted spin was paid, whichever write of it reached the disk first.
  if (shop == nullptr || shop->GachaSpins != spin) return false;
  return PayProfileThenPart(ClaimLedger::Id("gacha", spin), [coins](UserProfileData& p) { p.AddCoins(coins, false); },
                            kPartPrefix + std::string("gacha 1"));
}

bool ShopSave::PayProfileThenPart(const std::string& id, const std::function<void(UserProfileData&)>& payout,
                                  const std::string& part) {
  UserProfileData* profile = UserProfileData::Ins();
  ShopSave* shop = Ins();
  if (profile == nullptr || shop == nullptr) return false;
  // The profile goes first because its ledger keeps the share's text. If the game stops before the
  // next line, TakeMissingParts finds that entry on load and applies it. When the profile refuses
  // the claim, the shop's share is not given either.
  if (!profile->Pay(id, payout, part)) return false;
  shop->TakePart(id, part);
  return true;
}

// Applies a share in two stages: the whole text is read and checked first, then applied as one
// claim. An unknown name rejects the share before anything has changed.
bool ShopSave::TakePart(const std::string& id, const std::string& part) {
  if (part.rfind(kPartPrefix, 0) != 0) return false;
  std::istringstream fields(part.substr(std::char_traits<char>::length(kPartPrefix)));
  std::vector<std::pair<std::string, int32_t>> parts;
  std::string field;
  int32_t amount = 0;
  while (fields >> field >> amount) {
    if (field != "tickets" && field != "boosters" && field != "waitlist" && field != "gacha" && field != "car") {
      engine::Log::Warn("[ShopSave] claim " + id + " has an unknown part: " + part);
      return false;
    }
    parts.emplace_back(field, amount);
  }
  if (parts.empty()) return false;
  bool car = false;
  // The claim id goes into this record's own ledger, the one TakeMissingParts asks, so a share
  // already taken is not picked up again on load.
  const bool paid = PayClaim(*this, claimLedger, id, [&](ShopSave& shop) {
    for (const auto& [name, value] : parts) {
      if (name == "tickets") {
        shop.SetTicketGacha(shop.GachaTickets + value);
      } else if (name == "boosters") {
        shop.AddBooster(value);
      } else if (name == "gacha") {
        // A ticket spin's coins: its ticket spent and the spin counted.
        shop.SetTicketGacha(shop.GachaTickets - value);
        // One value serves both counters: "gacha 1" spends one ticket and counts one spin.
        shop.GachaSpins += value;
      } else if (name == "car") {
        // The random car of a reward: as GrantRandomCar, in this claim's one write.
        shop.Own(ShopItemType::Car, value, "car_reward");
        shop.Choose(ShopItemType::Car, value);
        shop.NumCarsUnlockToday += 1;
        car = true;
      } else {
        // Only "waitlist" can get here, since the reading loop admits just five names and the
        // other four are handled above. A name added there needs a branch here as well.
        shop.AddEnviToUnlockWaitlist(value);
        engine::Transcript::Write("skin", "waitlist Environment " + std::to_string(value));
      }
    }
  });
  // Waits until the claim has been paid, as the other grants wait for their Save, and is skipped
  // when it was refused.
  if (paid && car) AfterChoice(ShopItemType::Car, true);
  return paid;
}

bool ShopSave::TakeMissingParts() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return false;
  bool took = false;
  for (const ClaimEntry& entry : profile->claimLedger.paid) {
    // Entries without this record's prefix are not its business, and those its own ledger holds
    // were applied before.
    if (entry.part.rfind(kPartPrefix, 0) != 0 || claimLedger.Holds(entry.id)) continue;
    engine::Transcript::Write("claim", "recovered " + entry.id);
    // TakePart stands on the left of the `||` so that it runs for each missing entry; the other
    // way round, the first success would stop the rest from being taken.
    took = TakePart(entry.id, entry.part) || took;
  }
  return took;
}

// ---- load ----

std::string ShopSave::OutOfRange() const {
  return FirstOutOfRange({{"GachaTickets", GachaTickets, 0, kMaxCount},
                          {"BlackHoleBooster", BlackHoleBooster, 0, kMaxCount},
                          {"NumOfCarSkinUnlocked", NumOfCarSkinUnlocked, 0, kMaxCount},
                          {"NumCarsUnlockToday", NumCarsUnlockToday, 0, kMaxCount}});
}

// Changes the record in memory and returns the names of the changed fields; OnLoad logs them and
// saves.
std::vector<std::string> ShopSave::Repair(const ShopDatabase& db) {
  std::vector<std::string> fields;
  struct Kind {
    const char* owned;
    const char* selected;
    ShopItemType type;
    size_t size;
  };
  const Kind kinds[] = {{"unlockedCarIds", "CarSkinSelected", ShopItemType::Car, db.DataCar.size()},
                        {"unlockedTrailIds", "TrailSkinIdSelected", ShopItemType::Trail, db.DataTrail.size()},
                        {"unlockedEnvironmentIds", "EnvironmentSkinIdSelected", ShopItemType::Environment,
                         db.DataEnvironment.size()},
                        {"unlockedGrannyIds", "GrannySkinIdSelected", ShopItemType::Granny, db.DataGranny.size()}};
  // Owned lists come first, because the check of the choices below relies on them already being
  // repaired.
  for (const Kind& kind : kinds)
    if (RepairOwned(Owned(kind.type), static_cast<int32_t>(kind.size))) fields.push_back(kind.owned);
  for (const Kind& kind : kinds) {
    int32_t& selected = *Selected(kind.type);
    if (IsUnlocked(kind.type, selected)) continue;
    // Falls back to skin 0, which the step above has just made sure is owned.
    selected = 0;
    fields.push_back(kind.selected);
  }
  auto cap = [&fields](int32_t& step, int32_t onOffer, const char* name) {
    // Keeps a step between 1 and the number on offer: with 9 on offer, 14 becomes 9 and 0 becomes
    // 1. The inner max holds the upper bound at 1 when nothing is on offer, since clamp needs its
    // bounds in order.
    const int32_t capped = std::clamp(step, 1, std::max(1, onOffer));
    if (capped == step) return;
    step = capped;
    fields.push_back(name);
  };
  cap(TrailUnlockScreen, db.NumOnOffer(ShopItemType::Trail), "TrailUnlockScreen");
  cap(GrannyUnlockScreen, db.NumOnOffer(ShopItemType::Granny), "GrannyUnlockScreen");
  // Keeps the first of each valid id in its saved order. The limit is the catalogue's size, not
  // the offer, so an environment not yet offered keeps its place.
  std::vector<int32_t> waitlist;
  for (int32_t id : enviUnlockWaitlist)
    if (id >= 0 && static_cast<size_t>(id) < db.DataEnvironment.size() && !Has(waitlist, id)) waitlist.push_back(id);
  if (waitlist != enviUnlockWaitlist) {
    enviUnlockWaitlist = std::move(waitlist);
    fields.push_back("enviUnlockWaitlist");
  }
  return fields;
}

void ShopSave::OnLoad() {
  bool changed = false;
  // A catalogue that failed its check would take the player's skins away: repair only against a sound one.
  if (const ShopDatabase* db = ShopDatabase::Ins(); db != nullptr && ValidateShopDatabase(*db).empty()) {
    for (const std::string& field : Repair(*db)) {
      engine::Log::Warn("[ShopSave] repaired " + field + ": its saved value is one the catalogue cannot serve");
      changed = true;
    }
  }
  // One write covers all the repairs, and a sound record is not written at all.
  if (changed) Save();
  // Runs after the repair, so recovered shares are added to a record whose lists are already in
  // order. Without a profile it takes nothing, and the shares wait for a later load.
  TakeMissingParts();
}

}  // namespace Vexlo
