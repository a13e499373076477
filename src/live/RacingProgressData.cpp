#include "live/RacingProgressData.h"

#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "live/RaceDialogManager.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr int32_t kRaceOff = 999999;

// The profile takes the start level the first time the player reaches it; 0 while not reached.
bool ReachedStart() {
  const int32_t start = GameConfig::GetLevelStartRacing();
  if (start == kRaceOff) return false;
  UserProfileData& profile = *UserProfileData::Ins();
  if (profile.LevelStartRacing == 0 && profile.CurrentlevelClassic >= start - 1) profile.LevelStartRacing = start;
  return profile.LevelStartRacing != 0 && profile.CurrentlevelClassic >= profile.LevelStartRacing - 1;
}

bool SameDay(DateTime a, DateTime b) { return a.Date() == b.Date(); }

// Year 1000 marks a race window that was never set up.
bool IsSetUp(DateTime end) { return !(DateTime::FromCivil(1000, 1, 1) <= end && end < DateTime::FromCivil(1001, 1, 1)); }

}  // namespace

bool RacingProgressData::CheckShowRace() {
  return ReachedStart() && IsSetUp(timeEndRacing) && CheckRacingType != RacingType::Start;
}

bool RacingProgressData::CheckShowRacingToday() {
  if (!ReachedStart()) return false;
  if (IsSetUp(timeEndRacing)) {
    const DateTime now = Dravolin::TimeUtils::GetCurTime();
    if (CheckRacingType != RacingType::Start) return false;
    if (SameDay(now, LastTimeShowStartRacing)) return false;
    if (SameDay(timeEndRacing + TimeSpan::FromSeconds(-60.0 * GameConfig::GetTimeEnd()), now)) return false;
  }
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && !dialogs->IsDialogContainInStack<RaceDialogManager>()) dialogs->AddToStack<RaceDialogManager>();
  return true;
}

}  // namespace Vexlo
