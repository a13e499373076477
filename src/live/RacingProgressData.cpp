#include "live/RacingProgressData.h"

#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "live/RaceDialogManager.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr int32_t kRaceOff = 999999;

// The start level of the race once the player reaches it; 0 while not reached (or the race is off).
int32_t ReachedStartLevel(UserProfileData& profile) {
  const int32_t start = GameConfig::GetLevelStartRacing();
  if (start == kRaceOff) return 0;
  if (profile.LevelStartRacing == 0 && profile.CurrentlevelClassic >= start - 1) profile.LevelStartRacing = start;
  return profile.LevelStartRacing;
}

}  // namespace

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

bool RacingProgressData::CheckShowRacingToday() {
  UserProfileData* profile = UserProfileData::Ins();
  RacingProgressData* race = Ins();
  if (profile == nullptr || race == nullptr) return false;
  const int32_t start = ReachedStartLevel(*profile);
  if (start == 0 || profile->CurrentlevelClassic < start - 1) return false;
  if (race->HasRaceSetUp()) {
    if (race->CheckRacingType != RacingType::Start) return false;
    const DateTime today = Dravolin::TimeUtils::GetCurTime().Date();
    if (race->LastTimeShowStartRacing.Date() == today) return false;
    const DateTime lastStart = race->timeEndRacing + TimeSpan::FromSeconds(-60.0 * GetTimeEnd());
    if (lastStart.Date() == today) return false;
  }
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && !dialogs->IsDialogContainInStack<RaceDialogManager>()) dialogs->AddToStack<RaceDialogManager>();
  return true;
}

int32_t RacingProgressData::GetNumberLevelToWin() {
  const int32_t saved = Ins()->NumLevelToWinConfig;
  return saved != -1 ? saved : GameConfig::GetNumberLevelToWinNotSaved();
}

int32_t RacingProgressData::GetTimeEnd() {
  const int32_t saved = Ins()->TimeEndConfig;
  return saved != -1 ? saved : GameConfig::GetTimeEndNotSaved();
}

}  // namespace Vexlo
