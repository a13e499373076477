/*
 * Keeps the player's city record: the bought houses, their decor and decor offers, and the coins
 * each house earns over a countdown. A house's amount is set when its countdown restarts, and
 * CitySaveData::Collect pays it once the countdown has run out. The coins and a claim id for the
 * period go into the profile first, and only then does the city restart the countdown and save.
 * OnLoad relies on that order: it repairs damaged data, then uses the profile's claims to restart
 * periods that were already paid. Offers are redrawn per house, by a timer or on request.
 */
#include "city/CitySaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/FirebaseAnalyticsController.h"
#include "city/CityCoinHints.h"
#include "city/UIBuildCityManager.h"
#include "core/ClaimLedger.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "live/DailyTaskController.h"
#include "live/NotifyController.h"
#include "shop/CurrencyCloudController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

// Chance in percent that a draw makes one offer the ad decor.
constexpr int32_t kAdDecorChance = 70;

double Now() { return Dravolin::TimeUtils::TotalSecondsUnixTime; }

// Saturates instead of wrapping, so a huge coin total stops at the largest int32 and cannot turn
// negative.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Without a profile the balance is 0, so in the affordability checks only free or ad decor still
// counts as takeable.
int32_t Balance() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// "3,1,4", or "-" for none.
std::string IdList(const std::vector<int32_t>& ids) {
  if (ids.empty()) return "-";
  std::string text;
  for (int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
  return text;
}

// The shortest text that reads back as the same double, so a claim id survives a save and a load.
std::string ExactText(double value) {
  // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
  // no terminator, hence the string is built from the end pointer.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// Drops ids outside [0, count) and repeats; the dropped ids, in order.
std::vector<int32_t> KeepDecorIds(std::vector<int32_t>& ids, size_t count) {
  std::vector<int32_t> kept, dropped;
  for (int32_t id : ids) {
    // The sign test comes first because a negative id cast to size_t would become a huge number.
    // With a count of 4, the list 2,7,2,-1 keeps 2 and drops 7,2,-1.
    if (id >= 0 && static_cast<size_t>(id) < count && !Contains(kept, id)) kept.push_back(id);
    else dropped.push_back(id);
  }
  ids = std::move(kept);
  return dropped;
}

// Only the show: Collect has already added the coins. The callback captures just the amount and
// looks the profile up again when it runs, so it holds no pointer through the flight.
void FlyCoinsToCounter(engine::RectTransform* from, int32_t amount) {
  UIDialogController* dialogs = UIDialogController::Instance();
  const UIBuildCityManager* cityUi = UIBuildCityManager::Ins();
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Coin, from, amount / 2, "", dialogs ? dialogs->GetComponent<engine::Canvas>() : nullptr,
      cityUi ? cityUi->coinUI.Get() : nullptr, [amount] {
        // The balance holds the coins since the tap: the counter only counts up to it.
        if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(amount);
      });
}

}  // namespace

// ---- HouseData ----

const HouseDataSO* HouseData::Definition() const {
  const CityDefinesData* defines = CityDefinesData::Ins();
  return defines ? defines->GetHouseData(HouseId) : nullptr;
}

bool HouseData::IsDecorUnlocked(int32_t decorId) const { return Contains(DecorHouseUnlocked, decorId); }

// The comparison is strict, so a house is due only after its time has passed. A time that Repair
// set to 0 lies in the past and makes the house due at once.
bool HouseData::IsCanCollect() const { return TimeToGetCoin < Now(); }

// Negative once the house is due. The subtraction is done in double and only the difference is
// narrowed, because a float cannot hold a Unix time to the second.
float HouseData::GetDistanceTimeToGetCoin() const { return static_cast<float>(TimeToGetCoin - Now()); }

// Compares counts only, so it depends on the bought ids being unique and defined. UnlockDecorId
// refuses repeats, and Repair drops repeats and unknown ids when the definitions are there.
bool HouseData::IsFullUnlock() const {
  const HouseDataSO* definition = Definition();
  return definition != nullptr && DecorHouseUnlocked.size() == definition->listItem.size();
}

// Base income plus the income of each bought decor that the definition still knows, summed in 64
// bits and saturated at the end. The countdown plays no part here.
int32_t HouseData::GetCoinToCollect(AssetIncome& config) const {
  const HouseDataSO* definition = Definition();
  if (definition == nullptr) return 0;
  int64_t income = definition->BaseCoinToCollect;
  for (int32_t decorId : DecorHouseUnlocked)
    if (const DecorData* decor = definition->GetDecorData(decorId)) income += decor->GetIncome(config);
  return ClampToInt32(income);
}

void HouseData::RefreshCoinToCollect() {
  if (DecorHouseUnlocked.empty()) {
    if (const HouseDataSO* definition = Definition()) CoinToCollect = definition->BaseCoinToCollect;
    return;
  }
  // An amount already waiting is left as it is. Decor bought while the coins are due therefore
  // counts from the next period, when ResetCoinCountDown computes the amount anew.
  if (IsCanCollect()) return;
  AssetIncome config = GameConfig::GetConfig_AssetIncome();
  CoinToCollect = GetCoinToCollect(config);
}

// Starts a new period. This changes TimeStartCountDown and with it ClaimId, so a caller that needs
// the old period's id or amount must read them first.
void HouseData::ResetCoinCountDown(AssetIncome& config) {
  CoinToCollect = GetCoinToCollect(config);
  // One clock reading serves both stamps, so the period's length does not depend on time passing
  // between the two assignments.
  const double now = Now();
  TimeToGetCoin = now + TIME_TO_COLLECT_COIN;
  TimeStartCountDown = now;
}

// Both times are cut to whole seconds and the result is rounded down: 45.9 s into a 120 s period
// is 45 * 100 / 120 = 37.5, so 37. A clock set back before the start gives a negative share, which
// is clamped to 0.
int32_t HouseData::GetPercentCountDown() const {
  if (IsCanCollect()) return 100;
  const double elapsed = std::trunc(Now() - TimeStartCountDown);
  const double span = std::trunc(TimeToGetCoin - TimeStartCountDown);
  // Written as a negated test so that NaN is caught as well as a zero or negative span, before the
  // division.
  if (!(span > 0.0)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(elapsed * 100.0 / span), 0.0, 100.0));
}

// Moves the decor from the offers to the bought list, so no id stands in both. False means it was
// already bought and nothing changed. The id is not checked against the definition here.
bool HouseData::UnlockDecorId(int32_t decorId) {
  if (IsDecorUnlocked(decorId)) return false;
  DecorHouseUnlocked.push_back(decorId);
  std::erase(DecorHouseAvailable, decorId);
  return true;
}

// Draws new offers, preferring decor that is neither bought nor on offer now. The old offers join
// only when the fresh ones cannot fill the limit. With a limit of three, decors 0 to 5, 0 bought
// and 1,2,3 on offer, the fresh ones are 4,5; that is too few, so three are picked from 4,5,1,2,3.
void HouseData::RefreshDecorToUnlock() {
  const HouseDataSO* definition = Definition();
  const int32_t count = definition ? static_cast<int32_t>(definition->listItem.size()) : 0;
  std::vector<int32_t> candidates;
  for (int32_t id = 0; id < count; ++id)
    if (!IsDecorUnlocked(id) && !Contains(DecorHouseAvailable, id)) candidates.push_back(id);
  if (candidates.size() < kMaxOffers) candidates.insert(candidates.end(), DecorHouseAvailable.begin(), DecorHouseAvailable.end());
  if (candidates.size() > kMaxOffers) {
    Utils::Shuffle(candidates);
    candidates.resize(kMaxOffers);
  }
  DecorHouseAvailable = std::move(candidates);
  DecorIdAds = -1;
  // The upper bound is exclusive, as the index draw in RandomDecorCanUnlock also needs. The roll
  // is 0 to 99, and 0 to 69 pass the test below.
  const int32_t roll = engine::Random::Range(0, 100);
  const int32_t offers = static_cast<int32_t>(DecorHouseAvailable.size());
  if (roll < kAdDecorChance && offers >= 1) {
    // With two or three offers the last one is never the ad decor.
    const int32_t index = offers == 1 ? 0 : engine::Random::Range(0, offers - 1);
    DecorIdAds = DecorHouseAvailable[static_cast<size_t>(index)];
  }
  engine::Transcript::Write("city", "offers " + HouseId + " " + IdList(DecorHouseAvailable) + " ads " + std::to_string(DecorIdAds));
  // Comes after the draw because HasDecorCanUnlock looks at the new offers and the new ad decor.
  if (IsCitySceneLoaded() && HasDecorCanUnlock()) EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
}

// Picks evenly among the offers the player could take now: the ad decor whatever its price, the
// others if the balance covers them. Returns nullptr when there are none.
const DecorData* HouseData::RandomDecorCanUnlock() const {
  const HouseDataSO* definition = Definition();
  if (definition == nullptr) return nullptr;
  const int32_t coins = Balance();
  std::vector<const DecorData*> takeable;
  for (int32_t id : DecorHouseAvailable) {
    const DecorData* decor = definition->GetDecorData(id);
    if (decor != nullptr && (IsDecorWatchAds(id) || decor->itemPrice <= coins)) takeable.push_back(decor);
  }
  if (takeable.empty()) return nullptr;
  return takeable[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(takeable.size())))];
}

// Applies the same test as RandomDecorCanUnlock without drawing. The two conditions must stay
// alike, or a hint could promise decor that the draw cannot find.
bool HouseData::HasDecorCanUnlock() const {
  const HouseDataSO* definition = Definition();
  if (definition == nullptr) return false;
  const int32_t coins = Balance();
  return std::any_of(DecorHouseAvailable.begin(), DecorHouseAvailable.end(), [&](int32_t id) {
    const DecorData* decor = definition->GetDecorData(id);
    return decor != nullptr && (IsDecorWatchAds(id) || decor->itemPrice <= coins);
  });
}

// True means the house was due and was handed to Collect, not that coins were paid: for a period
// the profile has already paid, the amount is 0 and only the countdown restarts.
bool HouseData::CollectCoin() {
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr || !IsCanCollect()) return false;
  const int32_t amount = city->Collect({this}, 1, nullptr);
  engine::Transcript::Write("city", "collect " + HouseId + " " + std::to_string(amount));
  NotifyController::CheckNoti(NotifyController::Subject::BuildCityClaim);
  return true;
}

// The start time names the period, so the id stays the same until ResetCoinCountDown runs. That
// lets a second attempt to collect the same period be recognised.
std::string HouseData::ClaimId() const { return "city:" + HouseId + ":" + ExactText(TimeStartCountDown); }

// ---- CitySaveData ----

void CitySaveData::InstallDecorTimer(TimerCountdownManager& timers) {
  // Both callbacks look the record up on each call and capture nothing, so they keep working if
  // the instance is replaced or absent.
  timers.DecorTimeLeft = [] {
    const CitySaveData* city = Ins();
    return city ? city->GetTimeLeftToRefresh() : 0;
  };
  timers.OnRefreshDecors = [] {
    CitySaveData* city = Ins();
    if (city == nullptr) return;
    city->RefreshDecorUnlock();
    // The next draw is counted from now and not from the deadline that passed, so after a long
    // absence the new deadline still lies ahead.
    city->TimeToRefreshDecor = Now() + TIME_TO_REFRESH_DECOR;
  };
}

int32_t CitySaveData::GetTimeLeftToRefresh() const {
  // A damaged record may hold any double; an out-of-range conversion would be undefined.
  double left = std::trunc(TimeToRefreshDecor - Now());
  // NaN has to be handled before the clamp, which cannot bring it into range. The result may be
  // negative when the refresh is overdue.
  if (std::isnan(left)) return 0;
  left = std::clamp(left, static_cast<double>(std::numeric_limits<int32_t>::min()),
                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(left);
}

// The pointer leads into ListHouseData, so adding a house or replacing the list invalidates it.
// Don't keep it across UnlockHouse or OnLoad.
HouseData* CitySaveData::FindHouse(const std::string& houseId) {
  auto it = std::find_if(ListHouseData.begin(), ListHouseData.end(), [&](const HouseData& h) { return h.HouseId == houseId; });
  return it == ListHouseData.end() ? nullptr : &*it;
}

// The cast is harmless because the search itself changes nothing, and the result is const again.
const HouseData* CitySaveData::FindHouse(const std::string& houseId) const {
  return const_cast<CitySaveData*>(this)->FindHouse(houseId);
}

// Adds the house to the record but takes no coins; payment is up to the caller. An unknown id is
// logged, and a house already owned is left unchanged.
void CitySaveData::UnlockHouse(const std::string& houseId) {
  const CityDefinesData* defines = CityDefinesData::Ins();
  if (defines == nullptr || defines->GetHouseData(houseId) == nullptr) {
    engine::Log::Error("[City] no house " + houseId + " to buy");
    return;
  }
  if (IsHouseUnlocked(houseId)) return;
  HouseData house;
  house.HouseId = houseId;
  house.RefreshCoinToCollect();
  ListHouseData.push_back(std::move(house));
  // Drawn only once the house is in the list, because the draw may raise an event whose listeners
  // look at the city. Save follows, so the first offers are stored with the house.
  ListHouseData.back().RefreshDecorToUnlock();
  Save();
  engine::Transcript::Write("city", "house " + houseId + " bought");
}

void CitySaveData::UnlockDecorId(const std::string& houseId, int32_t decorId) {
  HouseData* house = FindHouse(houseId);
  // A repeated purchase stops here, with no save and no transcript line.
  if (house == nullptr || !house->UnlockDecorId(decorId)) return;
  Save();
  engine::Transcript::Write("city", "decor " + houseId + " " + std::to_string(decorId));
}

void CitySaveData::RefreshDecorHouse(const std::string& houseId) {
  HouseData* house = FindHouse(houseId);
  if (house == nullptr) return;
  house->RefreshDecorToUnlock();
  Save();
}

// Redraws every house, then updates the notification once. Unlike RefreshDecorHouse, it does not
// call Save itself.
void CitySaveData::RefreshDecorUnlock() {
  for (HouseData& house : ListHouseData) house.RefreshDecorToUnlock();
  NotifyController::CheckNoti(NotifyController::Subject::BuildCityBuy);
}

void CitySaveData::RefreshCoinToCollect() {
  for (HouseData& house : ListHouseData) house.RefreshCoinToCollect();
}

int32_t CitySaveData::GetAllCoinToCollect() const {
  int64_t total = 0;
  for (const HouseData& house : ListHouseData) total += house.GetCollectCoin();
  return ClampToInt32(total);
}

// Pays the given houses, each for its current period, and returns the coins paid. It does not test
// whether they are due; both callers do that first. The pointers must not be null and must stay
// valid throughout. With amounts 50 and 70 and a multiple of 2, the total is 240.
int32_t CitySaveData::Collect(const std::vector<HouseData*>& houses, int32_t multiple, const char* coinSource) {
  UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr || houses.empty()) return 0;
  AssetIncome config = GameConfig::GetConfig_AssetIncome();
  std::vector<HouseData*> paying;
  std::vector<std::string> ids;
  int64_t sum = 0;
  for (HouseData* house : houses) {
    // Taken before any restart, since ResetCoinCountDown would change the id.
    std::string id = house->ClaimId();
    // Paid before a crash kept the restart from this record: restart only.
    if (RecoverClaim(profile->claimLedger, id)) {
      house->ResetCoinCountDown(config);
      continue;
    }
    sum += house->CoinToCollect;
    paying.push_back(house);
    ids.push_back(std::move(id));
  }
  const int32_t total = ClampToInt32(sum * multiple);
  // The first id goes to Pay itself, which is why the loop inside starts at 1.
  if (!ids.empty()) {
    // One write of the profile holds the coins and every house's claim.
    profile->Pay(ids.front(), [&](UserProfileData& p) {
      for (size_t i = 1; i < ids.size(); ++i) p.claimLedger.Note(ids[i]);
      p.AddCoins(total, false, true, true);
    });
  }
  // Restarted only after the profile has been paid. If the game stops in between, the claims are
  // in the profile and the next load or collection restarts these houses without paying again. The
  // other order could lose the coins.
  for (HouseData* house : paying) house->ResetCoinCountDown(config);
  // Stands before the early return because houses that were only restarted have changed too.
  Save();
  if (paying.empty()) return 0;
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(TaskDefines::COLLECT_CITY_COINS, total);
  if (coinSource != nullptr) FirebaseAnalyticsController::LogEventCoinSource(total, coinSource);
  return total;
}

void CitySaveData::CollectAllCoin(engine::RectTransform* button, int32_t multiple) {
  // These pointers lead into ListHouseData, so the list must not grow or be replaced until Collect
  // returns.
  std::vector<HouseData*> due;
  for (HouseData& house : ListHouseData)
    if (house.IsCanCollect()) due.push_back(&house);
  const int32_t total = Collect(due, multiple, multiple == 1 ? "building_claim" : "building_claim_x2");
  engine::Transcript::Write("city", "collect-all " + std::to_string(total) + " x" + std::to_string(multiple));
  if (total > 0) FlyCoinsToCounter(button, total);
  // Raised even when nothing was paid, as countdowns may have been restarted all the same.
  EventDispatch::RaiseEvent(Defines::Events::CollectCoin);
  NotifyController::CheckNoti(NotifyController::Subject::BuildCityClaim);
}

// Gives -1 with no houses, 0 as soon as one house is due, and otherwise the seconds until the
// earliest one.
double CitySaveData::GetShortestTimeCanCollectCoins() const {
  if (ListHouseData.empty()) return -1.0;
  double shortest = std::numeric_limits<float>::max();
  for (const HouseData& house : ListHouseData) {
    if (house.IsCanCollect()) return 0.0;
    shortest = std::min(shortest, house.TimeToGetCoin - Now());
  }
  return shortest;
}

bool CitySaveData::CheckCanUnlockAnyHouse() const {
  const CityDefinesData* defines = CityDefinesData::Ins();
  if (defines == nullptr) return false;
  const int32_t coins = Balance();
  const std::vector<HouseDataSO>& houses = defines->ListHouseDataClone();
  for (size_t i = 0; i < houses.size(); ++i)
    if (houses[i].PriceToUnlock <= coins && !IsHouseUnlocked(houses[i].HouseId)) return true;
  return false;
}

bool CitySaveData::CheckCanUnlockAnyDecor() const {
  return std::any_of(ListHouseData.begin(), ListHouseData.end(), [](const HouseData& h) { return h.HasDecorCanUnlock(); });
}

// Returns copies, so the caller's list does not depend on the definitions. It is also empty when
// no definitions are loaded.
std::vector<HouseDataSO> CitySaveData::GetHouseNotUnlock() const {
  std::vector<HouseDataSO> left;
  if (const CityDefinesData* defines = CityDefinesData::Ins())
    for (const HouseDataSO& house : defines->ListHouseDataClone())
      if (!IsHouseUnlocked(house.HouseId)) left.push_back(house);
  return left;
}

bool CitySaveData::CheckUnlockedAll() const {
  // The saved flag settles the answer, so it stays true even if houses or decor are defined later.
  if (IsUnlockedAll) return true;
  const CityDefinesData* defines = CityDefinesData::Ins();
  const size_t defined = defines ? defines->ListHouseDataClone().size() : 0;
  if (ListHouseData.size() < defined) return false;
  return std::all_of(ListHouseData.begin(), ListHouseData.end(), [](const HouseData& h) { return h.IsFullUnlock(); });
}

// Ids that do not parse are skipped, so positions here need not match those in ListHouseData.
std::vector<int32_t> CitySaveData::ListHouseId() const {
  std::vector<int32_t> ids;
  for (const HouseData& house : ListHouseData)
    if (std::optional<int32_t> id = ParseHouseId(house.HouseId)) ids.push_back(*id);
  return ids;
}

// ---- load ----

std::vector<std::string> CitySaveData::Repair(const CityDefinesData* defines) {
  // Changes the record in place and returns one message per fix; an empty list means nothing was
  // altered. Without definitions the checks that need them are skipped, so a failed lookup does
  // not cost the player every house.
  std::vector<std::string> fixes;
  auto finite = [&fixes](double& time, const std::string& what) {
    if (std::isfinite(time)) return;
    time = 0.0;
    fixes.push_back(what + " is not finite; set to 0");
  };
  finite(TimeToRefreshDecor, "TimeToRefreshDecor");
  std::vector<HouseData> kept;
  for (HouseData& house : ListHouseData) {
    const std::string name = "house \"" + house.HouseId + "\"";
    const HouseDataSO* definition = defines ? defines->GetHouseData(house.HouseId) : nullptr;
    if (defines != nullptr && definition == nullptr) {
      fixes.push_back("dropped " + name + ": its id names no house");
      continue;
    }
    // The first entry of a repeated house wins, whatever the later one holds.
    if (std::any_of(kept.begin(), kept.end(), [&](const HouseData& h) { return h.HouseId == house.HouseId; })) {
      fixes.push_back("dropped " + name + ": it is listed twice");
      continue;
    }
    if (definition != nullptr) {
      const size_t count = definition->listItem.size();
      for (int32_t id : KeepDecorIds(house.DecorHouseUnlocked, count))
        fixes.push_back(name + " dropped decor " + std::to_string(id) + " from DecorHouseUnlocked: no such decor or a repeat");
      for (int32_t id : KeepDecorIds(house.DecorHouseAvailable, count))
        fixes.push_back(name + " dropped decor " + std::to_string(id) + " from DecorHouseAvailable: no such decor or a repeat");
    }
    // Bought wins over offered. The loop walks one list and erases from the other, so its
    // iteration stays valid.
    for (int32_t id : house.DecorHouseUnlocked)
      if (Contains(house.DecorHouseAvailable, id)) {
        std::erase(house.DecorHouseAvailable, id);
        fixes.push_back(name + " dropped decor " + std::to_string(id) + " from DecorHouseAvailable: it is bought");
      }
    // Must follow all removals from the offers. With offers 2,5, ad decor 5 and 5 already bought,
    // the step above leaves 2, and the ad id becomes -1 here.
    if (house.DecorIdAds != -1 && !Contains(house.DecorHouseAvailable, house.DecorIdAds)) {
      fixes.push_back(name + " DecorIdAds " + std::to_string(house.DecorIdAds) + " is no offer; set to -1");
      house.DecorIdAds = -1;
    }
    if (house.CoinToCollect < 0) {
      fixes.push_back(name + " CoinToCollect " + std::to_string(house.CoinToCollect) + " set to 0");
      house.CoinToCollect = 0;
    }
    finite(house.TimeToGetCoin, name + " TimeToGetCoin");
    finite(house.TimeStartCountDown, name + " TimeStartCountDown");
    kept.push_back(std::move(house));
  }
  ListHouseData = std::move(kept);
  return fixes;
}

void CitySaveData::OnLoad() {
  bool changed = false;
  // Repair works on a copy, and the live record is replaced only if something was fixed.
  // IsUnlockedAll is not copied back because Repair never changes it.
  CitySaveData staging;
  staging.ListHouseData = ListHouseData;
  staging.IsUnlockedAll = IsUnlockedAll;
  staging.TimeToRefreshDecor = TimeToRefreshDecor;
  const std::vector<std::string> fixes = staging.Repair(CityDefinesData::Ins());
  if (!fixes.empty()) {
    for (const std::string& fix : fixes) engine::Log::Warn("[CitySaveData] repaired: " + fix);
    ListHouseData = std::move(staging.ListHouseData);
    TimeToRefreshDecor = staging.TimeToRefreshDecor;
    changed = true;
  }
  // A collection the profile paid before this record's write: restart the period, pay nothing.
  if (const UserProfileData* profile = UserProfileData::Ins()) {
    // Runs after the repair, since claim ids are built from the house id and start time, and both
    // must be in their final state. If no profile is there yet, Collect makes the same check
    // before it pays.
    AssetIncome config = GameConfig::GetConfig_AssetIncome();
    for (HouseData& house : ListHouseData)
      if (RecoverClaim(profile->claimLedger, house.ClaimId())) {
        house.ResetCoinCountDown(config);
        changed = true;
      }
  }
  // One write covers the repairs and the restarted periods; a record that needed neither is not
  // written.
  if (changed) Save();
}

}  // namespace Vexlo
