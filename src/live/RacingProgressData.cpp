/*
 * Decides when the race or its invitation may appear, pays the prize of a finished race, and
 * checks and repairs the loaded record. Both show checks go through ReachedStartLevel, which
 * stores the start level in the profile once the player gets there. CompleteRace pays under an id
 * made from the race's end time and then returns the record to Start; OnLoad does the same reset
 * when the claim was made but the record still says End.
 */
#include "live/RacingProgressData.h"

#include <cstdint>

#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "engine/Transcript.h"
#include "core/UserProfileData.h"
#include "live/RaceDialogManager.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

// As the configured start level, this value switches the race off, even for a profile that already
// stored one.
constexpr int32_t kRaceOff = 999999;
// Indexed by place from 0: first, second, third.
constexpr int32_t kPrizes[] = {250, 100, 50};
constexpr int32_t kOpponents = 4;

// The start level of the race once the player reaches it; 0 while not reached (or the race is off).
int32_t ReachedStartLevel(UserProfileData& profile) {
  const int32_t start = GameConfig::GetLevelStartRacing();
  if (start == kRaceOff) return 0;
  if (profile.LevelStartRacing == 0 && profile.CurrentlevelClassic >= start - 1) profile.LevelStartRacing = start;
  return profile.LevelStartRacing;
}

}  // namespace

// An end time anywhere in the year 1000 marks a record that never had a race.
bool RacingProgressData::HasRaceSetUp() const {
  return !(timeEndRacing >= DateTime::FromCivil(1000, 1, 1) && timeEndRacing < DateTime::FromCivil(1001, 1, 1));
}

bool RacingProgressData::CheckShowRace() {
  UserProfileData* profile = UserProfileData::Ins();
  RacingProgressData* race = Ins();
  if (profile == nullptr || race == nullptr) return false;
  const int32_t start = ReachedStartLevel(*profile);
  if (start == 0) return false;
  return profile->CurrentlevelClassic >= start - 1 && race->HasRaceSetUp() && race->CheckRacingType != RacingType::Start;
}

// More than a query: on success it also puts the race dialog on the stack, unless it is there
// already. A record that never had a race skips the once-a-day tests.
bool RacingProgressData::CheckShowRacingToday() {
  UserProfileData* profile = UserProfileData::Ins();
  RacingProgressData* race = Ins();
  if (profile == nullptr || race == nullptr) return false;
  const int32_t start = ReachedStartLevel(*profile);
  if (start == 0 || profile->CurrentlevelClassic < start - 1) return false;
  if (race->HasRaceSetUp()) {
    if (race->CheckRacingType != RacingType::Start) return false;
    const DateTime today = GameUtils::CurrentTime().Date();
    if (HasStartRaceOnDay()) return false;
    // Works back to when the last window opened, since only its end is stored. With 120 minutes
    // and an end at 01:00 on Tuesday, it opened at 23:00 on Monday, so Tuesday is still free.
    const DateTime lastStart = race->timeEndRacing + TimeSpan::FromSeconds(-60.0 * GetTimeEnd());
    if (lastStart.Date() == today) return false;
  }
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && !dialogs->IsDialogContainInStack<RaceDialogManager>()) dialogs->AddToStack<RaceDialogManager>();
  return true;
}

// Compares calendar days, not elapsed hours: 23:59 and 00:01 are different days.
bool RacingProgressData::HasStartRaceOnDay() {
  const RacingProgressData* race = Ins();
  return race != nullptr && race->LastTimeShowStartRacing.Date() == GameUtils::CurrentTime().Date();
}

int32_t RacingProgressData::PrizeForPlace(int32_t place) {
  return place >= 0 && place < 3 ? kPrizes[place] : 0;
}

// The end time identifies the race, so it must not change between paying the claim and recovering
// it.
std::string RacingProgressData::ClaimId() const { return "race:" + timeEndRacing.ToString(); }

// The record returns to Start whether or not anything was paid. The result is the amount paid now,
// so it is 0 for a place without a prize or when Pay refuses the claim.
int32_t RacingProgressData::CompleteRace() {
  const int32_t prize = PrizeForPlace(rank);
  UserProfileData* profile = UserProfileData::Ins();
  const bool paid = prize > 0 && profile != nullptr &&
                    profile->Pay(ClaimId(), [prize](UserProfileData& p) { p.AddCoins(prize, false, true, true); });
  if (paid) engine::Transcript::Write("race", "prize " + std::to_string(prize));
  CheckRacingType = RacingType::Start;
  racingLevel = 0;
  LastTimeCompleteRacing = GameUtils::CurrentTime();
  Save();
  return paid ? prize : 0;
}

// Returns the first problem found, or an empty string when every value fits. The opponent list
// must be empty or hold exactly four; ranks run from 0 to 4 because the player is the fifth racer.
std::string RacingProgressData::OutOfRange() const {
  const int64_t state = static_cast<int64_t>(CheckRacingType);
  const int64_t opponents = static_cast<int64_t>(ListRacingData.size());
  if (opponents != 0 && opponents != kOpponents) return "ListRacingData holds " + std::to_string(opponents) + " opponents";
  for (const RacingData& opponent : ListRacingData)
    if (std::string why = FirstOutOfRange({{"racingLevel of an opponent", opponent.racingLevel, 0, UserProfileData::kMaxLevel},
                                           {"rank of an opponent", opponent.rank, 0, kOpponents}});
        !why.empty())
      return why;
  return FirstOutOfRange({{"CheckRacingType", state, 0, 2},
                          {"TimeEndConfig", TimeEndConfig, -1, INT32_MAX},
                          {"NumLevelToWinConfig", NumLevelToWinConfig, -1, INT32_MAX},
                          {"racingLevel", racingLevel, 0, UserProfileData::kMaxLevel},
                          {"rank", rank, 0, kOpponents},
                          {"levelStartRacing", levelStartRacing, 0, UserProfileData::kMaxLevel + 1},
                          {"checkNbWinner", checkNbWinner, 0, 3}});
}

// Covers a stop between the payment and the save in CompleteRace. The profile has to be available
// by now; without it the record stays in End.
void RacingProgressData::OnLoad() {
  if (CheckRacingType != RacingType::End) return;
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr || !RecoverClaim(profile->claimLedger, ClaimId())) return;
  CheckRacingType = RacingType::Start;
  racingLevel = 0;
  Save();
}

// A value frozen in the record wins over the configuration, so a running race keeps its goal; -1
// means none was frozen. The record must exist when this is called.
int32_t RacingProgressData::GetNumberLevelToWin() {
  const int32_t saved = Ins()->NumLevelToWinConfig;
  return saved != -1 ? saved : GameConfig::GetNumberLevelToWinNotSaved();
}

// In minutes, with the same -1 fallback and the same need for a record.
int32_t RacingProgressData::GetTimeEnd() {
  const int32_t saved = Ins()->TimeEndConfig;
  return saved != -1 ? saved : GameConfig::GetTimeEndNotSaved();
}

}  // namespace Vexlo
