/*
 * Hands each live dialog's template to the framework in one call, so a new live dialog needs its
 * own line here. Nothing in this function guards against a second call; repeating it relies on
 * each RegisterTemplate accepting a repeat.
 */
#include "live/LiveDialogs.h"

#include "live/BossDialog.h"
#include "live/ChallengeDialog.h"
#include "live/DailyRewardDialog.h"
#include "live/DailyTaskController.h"
#include "live/LeaderboardManager.h"
#include "live/LeagueDialogs.h"
#include "live/RaceDialogManager.h"
#include "live/TutorialChallengeDialog.h"

namespace Vexlo {

void RegisterLiveDialogs() {
  BossDialog::RegisterTemplate();
  ChallengeDialog::RegisterTemplate();
  TutorialChallengeDialog::RegisterTemplate();
  DailyRewardDialog::RegisterTemplate();
  RaceDialogManager::RegisterTemplate();
  TrophyLeagueTutorialDialog::RegisterTemplate();
  TrophyLeagueInfoPopup::RegisterTemplate();
  RankDisplayItem::RegisterTemplate();
  LeaderboardCompletedDialog::RegisterTemplate();
  TasksDialog::RegisterTemplate();
  LeaderBoardDialog::RegisterTemplate();
}

}  // namespace Vexlo
