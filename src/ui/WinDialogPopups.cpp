// The win dialog's post-win pop-up queue: the dialogs the win earned, pushed in a fixed order on the
// last-in-first-out stack (so the daily reward shows first and the boss invitation last), and
// whether any of them needs the home screen.
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "game/GameController.h"
#include "game/LevelGeneration.h"
#include "game/ModeRules.h"
#include "live/BossDialog.h"
#include "live/ChallengeSave.h"
#include "live/DailyRewardController.h"
#include "live/DailyRewardDialog.h"
#include "live/LeaderboardManager.h"
#include "live/LeagueDialogs.h"
#include "live/RaceDialogManager.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "shop/GachaDialog.h"
#include "shop/Gachapon.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "shop/UnlockNewSkinDialog.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/DialogMainMenu.h"
#include "ui/RateDialog.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

// The test is level % 28 == 27, so the bus-out levels that can ask are 27, 55, 83 and so on.
constexpr int32_t kRateCycle = 28, kRateLevel = 27;

// The level bound is one below the configured unlock: with an unlock at 10, level 9 already
// qualifies. The stack check keeps a second win from pushing the dialog again while the first
// still waits.
bool GachaDue(const UserProfileData& p, const UIDialogController& dialogs) {
  const ShopSave* shop = ShopSave::Ins();
  return p.CurrentlevelClassic >= GameConfig::GetLevelUnlockGacha() - 1 && shop != nullptr && shop->GachaTickets > 0 &&
         !Gachapon::IsShownToday(p.LastTimeShowGacha) && !dialogs.IsDialogContainInStack<GachaDialog>();
}

void SetReturnFlag(const ModeRules& rules) {
  // The rules hold a pointer to the mode's flag, so the write lands in the flag itself; a null
  // pointer skips it.
  if (bool* flag = rules.backFromFlag) *flag = true;
}

void OfferSkin(UIDialogController& dialogs, ShopItemType type, int32_t id) {
  if (auto* offer = dialogs.GetDialog<UnlockNewSkinDialog>()) {
    // Init comes before the push, so that the dialog has its item by the time the stack can show
    // it.
    offer->Init(type, id);
    dialogs.AddToStack<UnlockNewSkinDialog>();
  }
}

// The speed-up offer, else the find-car offer, else the race invitation; true when one needs home.
bool QueueOneOffer(const ModeRules& rules, const UserProfileData& p, UIDialogController& dialogs) {
  if (GameConfig::CheckCanBeShowSpeedUpDialog() && !p.IsFirstTimeShowSpeedUpDialog) {
    dialogs.AddToStack<SpeedUpDialog>();
    return true;
  }
  // The first match wins, so at most one of the three offers is made per call. This one is pushed
  // yet returns false: a waiting find-car offer does not by itself send the player home.
  if (rules.classicSequels && GameConfig::GetNextGameMode() == EGameMode::FindCar) {
    dialogs.AddToStack<FindCarDialog>();
    return false;
  }
  const RacingProgressData* race = RacingProgressData::Ins();
  if (!rules.raceInvitation || race == nullptr || race->CheckRacingType != RacingType::Start ||
      dialogs.IsDialogContainInStack<RaceDialogManager>())
    return false;
  // Nothing is pushed for the race here; only the answer whether it needs the home screen goes
  // back.
  return RacingProgressData::CheckShowRacingToday();
}

bool QueueRating(UserProfileData& p, UIDialogController& dialogs) {
  if (p.isRated || p.CurrentBusOutLevel % kRateCycle != kRateLevel) return false;
  p.isRated = true;
  // The level of the last request is remembered, so the same level does not ask twice even if
  // isRated has been cleared in between.
  if (p.CurrentBusOutLevel == p.LevelClassicShowRate) return false;
  p.LevelClassicShowRate = p.CurrentBusOutLevel;
  p.Save();
  dialogs.AddToStack<RateDialog>();
  return true;
}

}  // namespace

bool WinDialog::CheckShowPopups() {
  UIDialogController* dialogs = UIDialogController::Instance();
  UserProfileData* profile = UserProfileData::Ins();
  if (dialogs == nullptr || profile == nullptr) return false;
  UserProfileData& p = *profile;
  const ModeRules& rules = ModeRules::Current();
  bool need = false;
  if (rules.classicSequels && IsRuleBossLevel(rules.mode, p.CurrentlevelClassic)) {
    dialogs->AddToStack<BossDialog>();
    need = true;
  }
  if (LeaderboardManager::CheckShowLeaderboardTutorial()) {
    // Marked as shown right here; no dialog is pushed, the tutorial only asks for the home screen.
    LeaderboardManager::SetShowTutorial();
    need = true;
  }
  if (GachaDue(p, *dialogs)) {
    dialogs->AddToStack<GachaDialog>();
    need = true;
  }
  if (LeaderboardManager::IsLeaderboardStarted() && !LeaderboardManager::IsInRankProgress()) {
    dialogs->AddToStack<LeaderboardCompletedDialog>();
    need = true;
  }
  // The call must stay left of the ||: with need first, a need that is already true would
  // short-circuit and the offer would not be queued.
  need = QueueOneOffer(rules, p, *dialogs) || need;
  SetReturnFlag(rules);
  if (p.CurrentlevelClassic >= GameConfig::GetLevelCityUnlock() && !p.IsShowedTutorialTouchCity) need = true;
  // Asked only while need is false, because the plain assignment would otherwise overwrite an
  // earlier true with a false answer.
  if (!need)
    if (ChallengeSave* challenges = ChallengeSave::Ins()) need = challenges->CheckUnlockTutorial();
  ShopSave* shop = ShopSave::Ins();
  if (shop != nullptr && ShopController::CheckUnlockTrailByLevelBoss()) {
    // The current number is offered before it moves on: at 2 the dialog gets item 2 and the save
    // holds 3 for the next unlock.
    OfferSkin(*dialogs, ShopItemType::Trail, shop->TrailUnlockScreen);
    shop->TrailUnlockScreen += 1;
    need = true;
  }
  if (shop != nullptr && ShopController::CheckUnlockGrannyByNormalChallengeWins()) {
    OfferSkin(*dialogs, ShopItemType::Granny, shop->GrannyUnlockScreen);
    shop->GrannyUnlockScreen += 1;
    need = true;
  }
  if (const RacingProgressData* race = RacingProgressData::Ins();
      race != nullptr && (race->CheckRacingType == RacingType::Progress || race->CheckRacingType == RacingType::End))
    RaceProgress::UpdateRacingRank();
  if (isEnviUnlock) {
    OfferSkin(*dialogs, ShopItemType::Environment, enviUnlockID);
    need = true;
  }
  need = QueueRating(p, *dialogs) || need;
  if (DailyRewardController::CheckReceiveRewardToday()) {
    dialogs->AddToStack<DailyRewardDialog>();
    return true;
  }
  return need;
}

}  // namespace Vexlo
