/*
 * Opens the days of a seven-day reward calendar and pays the open ones together.
 * CheckReceiveRewardToday advances the calendar in memory through CheckOnlineToday; Claim later
 * saves that state, rolls the unlocked days with GetAllRewards, pays under one claim id, then
 * marks the days received and saves again. The order of those steps is what keeps a claim
 * interrupted by a restart from paying twice. GetAllRewards itself changes no saved state and only
 * draws from the generator it is given.
 */
#include "live/DailyRewardController.h"

#include <algorithm>

#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"

namespace Vexlo {
namespace {

std::string JoinDays(const std::vector<int32_t>& days) {
  std::string text;
  for (size_t i = 0; i < days.size(); ++i) text += (i ? "," : "") + std::to_string(days[i]);
  return text;
}

}  // namespace

// Reports the first problem found, going through the rows in order.
std::string DailyRewardDatabase::Problem() const {
  if (Rewards.size() != static_cast<size_t>(DailyRewardSave::kDays)) return std::to_string(Rewards.size()) + " rows, not 7";
  for (size_t i = 0; i < Rewards.size(); ++i) {
    const DailyGiftReward& row = Rewards[i];
    const std::string day = "row " + std::to_string(i);
    // GetAllRewards picks rows by position, day 3 being index 2, so a row out of place would pay
    // under the wrong day.
    if (row.DayCount != static_cast<int32_t>(i) + 1) return day + " has DayCount " + std::to_string(row.DayCount);
    if (row.Type.empty()) return day + " offers nothing";
    if (row.CoinRandomRange.From > row.CoinRandomRange.To) return day + " has From above To";
    // An unknown kind would match no case in the switch of GetAllRewards and its day would
    // silently give nothing.
    for (DailyGiftType type : row.Type)
      if (type < DailyGiftType::CoinConst || type > DailyGiftType::Ticket) return day + " has an unknown kind";
  }
  return {};
}

bool DailyRewardController::CheckOnlineToday(DailyRewardSave& save, DateTime date) {
  // Only the date part counts: 23:59 followed by 00:01 is a new day, while two calls on one date
  // open a single day.
  if (save.LastDayOnline.Date() == date.Date()) return false;
  // With all seven days open and one unclaimed, only the date is stored. No eighth day opens, and
  // the cycle restarts on a later date once everything is claimed.
  if (save.DayCount >= DailyRewardSave::kDays) {
    if (!save.HasClaimAllRewards()) {
      save.LastDayOnline = date;
      return true;
    }
    save.Reset();
  }
  // A refused record never loads, so DayCount is within 0..6 here.
  save.RewardStates[static_cast<size_t>(save.DayCount)] = DailyGiftState::Unlocked;
  // Raised after the write above because DayCount is both the number of open days and the index of
  // the next: at 2 it unlocks index 2, which is day 3, and becomes 3.
  save.DayCount += 1;
  save.LastDayOnline = date;
  engine::Transcript::Write("daily-reward", "open day " + std::to_string(save.DayCount));
  return true;
}

bool DailyRewardController::CheckReceiveRewardToday() {
  const UserProfileData* profile = UserProfileData::Ins();
  DailyRewardSave* save = DailyRewardSave::Ins();
  if (profile == nullptr || save == nullptr || profile->CurrentBusOutLevel < kBusOutLevelUnlock) return false;
  // The calendar step has to run before the claim test. If all earlier days are claimed, the test
  // alone would report nothing due although today's day is about to open.
  if (CheckOnlineToday(*save, GameUtils::CurrentTime())) return true;
  return !save->HasClaimAllRewards();
}

const DailyGiftReward* DailyRewardController::GetDailyRewardData(int32_t dayIndex) {
  const DailyRewardDatabase* db = DailyRewardDatabase::Ins();
  if (db == nullptr || dayIndex < 0 || dayIndex >= static_cast<int32_t>(db->Rewards.size())) return nullptr;
  return &db->Rewards[static_cast<size_t>(dayIndex)];
}

DailyRewardRoll DailyRewardController::GetAllRewards(const DailyRewardSave& save, const std::vector<DailyGiftReward>& rows,
                                                     bool carsLeft, engine::Rng& rng) {
  DailyRewardRoll roll;
  for (int32_t day : save.UnlockedDays()) {
    if (day > static_cast<int32_t>(rows.size())) {
      engine::Log::Error("[DailyReward] day " + std::to_string(day) + " has no row! SOS!");
      continue;
    }
    const DailyGiftReward& row = rows[static_cast<size_t>(day - 1)];
    // Added before the check for kinds, so a row that offers nothing still appears in rewardList.
    roll.rewardList.push_back(row);
    if (row.Type.empty()) {
      engine::Log::Error("[DailyReward] " + row.Name + " null! SOS!");
      continue;
    }
    // Each entry has the same chance, so a row listing CoinConst twice and Ticket once gives coins
    // in two draws of three.
    switch (row.Type[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(row.Type.size())))]) {
      case DailyGiftType::CoinConst: roll.coins += row.Value; break;
      case DailyGiftType::CoinRandom: roll.coins += row.CoinRandomRange.GetRandomValue(rng); break;
      case DailyGiftType::Gift:
        // carsLeft is fixed for the whole roll, so with one car left two Gift days both set the
        // flag, and the second does not turn into coins.
        if (carsLeft) roll.hasGift = true;
        else roll.coins += row.CoinRandomRange.GetRandomValue(rng);
        break;
      case DailyGiftType::Ticket: roll.tickets += row.Value; break;
    }
  }
  return roll;
}

DailyRewardClaim DailyRewardController::Claim(engine::Rng& rng) {
  DailyRewardClaim claim;
  DailyRewardSave* save = DailyRewardSave::Ins();
  ShopSave* shop = ShopSave::Ins();
  const DailyRewardDatabase* db = DailyRewardDatabase::Ins();
  if (save == nullptr || shop == nullptr || db == nullptr || save->HasClaimAllRewards()) return claim;
  // The calendar first: a restart then finds the claim's days under the id the ledger holds.
  save->Save();
  // A car granted on a new day must not count on yesterday's cars.
  Gachapon::CheckNewDayToResetGacha(false);
  claim.roll = GetAllRewards(*save, db->Rewards, !shop->GetCarIdsNotUnlock().empty(), rng);
  // hasGift is set only when the list of cars still locked was not empty, so there is a car to
  // pick.
  if (claim.roll.hasGift) claim.car = shop->GetRandomCarIdToUnlock(rng);
  // Taken before MarkReceived changes the states; the same list is used for marking, the
  // transcript and the result.
  claim.days = save->UnlockedDays();
  const int32_t coins = claim.roll.coins;
  ShopSave::ClaimShare share;
  share.tickets = claim.roll.tickets;
  share.car = claim.car;
  auto payout = [coins](UserProfileData& p) { p.AddCoins(coins, false); };
  UserProfileData* profile = UserProfileData::Ins();
  // Coins alone pay the profile only; tickets or a car are the shop record's part under the same id.
  const bool paid = share.tickets > 0 || share.car >= 0 ? ShopSave::PayProfileAndShare(save->ClaimId(), payout, share)
                                                        : profile != nullptr && profile->Pay(save->ClaimId(), payout);
  // The roll is cleared so that the caller and the transcript do not show winnings that were not
  // paid this time.
  if (!paid) {
    // Paid before a restart: the days are only marked.
    claim.roll = {};
    claim.car = -1;
  }
  // Marked only after the payment step. If a restart comes between the two, the days are still
  // unlocked under a claim id already held, and the next claim just marks them; marking first
  // could lose the reward.
  save->MarkReceived(claim.days);
  save->Save();
  engine::Transcript::Write("daily-reward", "claim days " + JoinDays(claim.days) + " coins " +
                                                std::to_string(claim.roll.coins) + " tickets " +
                                                std::to_string(claim.roll.tickets) + " car " +
                                                (claim.car >= 0 ? std::to_string(claim.car) : std::string("-")));
  return claim;
}

}  // namespace Vexlo
