#include "live/LeaderboardManager.h"

#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "live/LeaderboardProfileData.h"
#include "live/LeagueDialogs.h"
#include "live/NotifyController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

void LeaderBoardDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<LeaderBoardDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<LeaderBoardDialog>("LeaderBoardDialog", parent, "League");
  });
}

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

// ---- the home screen's league tab and cup dot ----

float LeaderboardManager::leaderboardTimeLeft() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr) return 0.0f;
  const auto end = DateTime::ParseMonthDayYear(league->TimeEndRank);
  if (!end) return 0.0f;
  return static_cast<float>((*end - Dravolin::TimeUtils::GetCurTime()).TotalSeconds());
}

void LeaderboardManager::UpdateLeaderboardInfo() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || league->TimeStartRank.empty()) return;
  _isLeaderboardCounting = leaderboardTimeLeft() > 0.0f;
  if (!_isLeaderboardCounting) NotifyController::CheckNoti(NotifyController::Subject::Cup);
}

void LeaderboardManager::ListenRequestOpenLeaderboardAtHome() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr || dialogs->IsShowed<LeaderBoardDialog>()) return;
  dialogs->AddToStack<LeaderBoardDialog>();
  UpdateLeaderboardInfo();
  dialogs->ShowDialogsInStack();
}

bool LeaderboardManager::CanBeShowLeaderboardNotify() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || league->TimeStartRank.empty()) return false;
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && (dialogs->IsShowed<LeaderBoardDialog>() || dialogs->IsShowed("LeaderboardCompletedDialog")))
    return false;
  return _isLeaderboardCounting;
}

// ---- the win dialog's league pop-ups ----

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
