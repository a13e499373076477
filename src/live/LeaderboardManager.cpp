#include "live/LeaderboardManager.h"

#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "live/LeagueDialogs.h"
#include "ui/UIDialogController.h"
#include "live/LeaderboardProfileData.h"

namespace Vexlo {

bool LeaderboardManager::IsInRankProgress() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr) return false;
  const auto start = DateTime::ParseMonthDayYear(league->TimeStartRank);
  const auto end = DateTime::ParseMonthDayYear(league->TimeEndRank);
  if (!start || !end) return false;
  const DateTime now = Dravolin::TimeUtils::GetCurTime();
  return *start <= now && now < *end;
}

void LeaderboardManager::TryUpPlayerRankPoint(int32_t points) {
  if (!IsInRankProgress()) return;
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  league->PlayerRankPoint += points;
  league->Save();
}

bool LeaderboardManager::IsLeaderboardStarted() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  return league != nullptr && !league->TimeStartRank.empty();
}

bool LeaderboardManager::CheckShowLeaderboardTutorial() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (league == nullptr || profile == nullptr) return false;
  return profile->CurrentlevelClassic == GameConfig::GetLeaderboardConfig().LevelUnlockRank && !league->IsShowTutorial;
}

void LeaderboardManager::SetShowTutorial() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->AddToStack<TrophyLeagueTutorialDialog>();
}

}  // namespace Vexlo
