#include "debug/CheatGame.h"

#ifdef VEXLO_DEV_TOOLS
#include <algorithm>

#include "core/DateTime.h"
#include "core/UserProfileData.h"
#include "engine/WallClock.h"
#include "game/GameController.h"
#include "live/DailyRewardSave.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr int32_t kDays = 7;

UserProfileData& Profile() { return *UserProfileData::Ins(); }

void Play(EGameMode mode, EGameType type = EGameType::Normal) {
  Profile().Save();
  GameController::SetGameMode(mode, type);
  GameController::PlayGame(false);
}

}  // namespace

void CheatGame::ClassicMode(int32_t level) {
  UserProfileData& profile = Profile();
  profile.CurrentlevelClassic = level - 1;
  profile.CurrentLevelNormal = level - 1;
  Play(EGameMode::Classic);
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowButtonDialyTask(profile.CurrentlevelClassic);
}

int32_t CheatGame::Coin(int32_t amount) {
  UserProfileData& profile = Profile();
  const int32_t added = std::max(amount, -profile.Coin);
  profile.AddCoins(added);
  return added;
}

void CheatGame::DailyReward(int32_t day) {
  DailyRewardSave* save = DailyRewardSave::Ins();
  save->RewardStates.assign(kDays, DailyGiftState::Locked);
  if (day >= 1 && day <= kDays) {
    save->RewardStates[day - 1] = DailyGiftState::Received;
    save->DayCount = std::min(save->DayCount + 1, kDays);
  } else if (day != 0) {
    save->RewardStates.assign(kDays, DailyGiftState::Received);
    save->DayCount = kDays;
  } else {
    save->DayCount = 0;
  }
  save->LastDayOnline = DateTime::FromLocal(engine::WallClock::LocalNow());
  save->Save();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog("DailyRewardDialog");
}

void CheatGame::FindCarMode(std::optional<int32_t> level) {
  if (level) Profile().CurrentLevelFindCar = *level - 1;
  Play(EGameMode::FindCar);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, 0.5f);
}

void CheatGame::FreeTheBusMode(std::optional<int32_t> level) {
  UserProfileData& profile = Profile();
  if (level) profile.CurrentLevelFreeTheBus = *level - 1;
  profile.lastLevelFTEC = -1;
  Play(EGameMode::Classic, EGameType::FTEC);
}

}  // namespace Vexlo
#endif
