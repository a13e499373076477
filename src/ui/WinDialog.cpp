#include "ui/WinDialog.h"

#include "app/AdsManager.h"
#include "busout/BusOutRules.h"
#include "core/GameConfig.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "game/GameController.h"
#include "live/ChallengeSave.h"

namespace Vexlo {
namespace {

constexpr int32_t kBossAndFindCarReward = 50;

engine::GameObject* BuildWinDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateUi("WinDialog", parent);
  engine::RectTransform* rt = engine::RectOf(root);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<WinDialog>();
  return root;
}

/// The challenge's reward on its first win (reward start + step x number), else 0.
int32_t ChallengeReward() {
  const UserProfileData* profile = UserProfileData::Ins();
  ChallengeSave* save = ChallengeSave::Ins();
  if (profile == nullptr || save == nullptr) return 0;
  const int32_t level = profile->CurrentLevelChallenge;
  const ChallengeSaveData* entry = save->Find(GameController::Session().ChallengeDifficulty, level);
  if (entry == nullptr || entry->NumOfWins != 1) return 0;
  const CoinChallenge rule = GameConfig::GetCoinChallenge();
  const auto& byDifficulty = GameController::Session().ChallengeDifficulty == ChallengeDifficulty::Hard ? rule.hard : rule.normal;
  if (!byDifficulty || !byDifficulty->reward) return 0;
  return byDifficulty->reward->start + byDifficulty->reward->step * level;
}

int32_t BusOutReward() {
  const FreeTheBus rule = GameConfig::GetFreeTheBusModeConfig();
  const UserProfileData* profile = UserProfileData::Ins();
  const int32_t level = profile ? profile->CurrentBusOutLevel : 0;
  return level % 3 == 1 ? rule.CoinEasy : rule.CoinHard;
}

}  // namespace

void RegisterWinDialogTemplate() {
  engine::RegisterTemplate(std::string(TypeName<WinDialog>::Short()), BuildWinDialog);
}

void WinDialog::Init(bool isEnvUnlock, int32_t envUnlockID, int32_t coinsNow) {
  isInitialised = true;
  isEnviUnlock = isEnvUnlock;
  enviUnlockID = isEnvUnlock ? envUnlockID : -1;
  coinGetImmediatelyAfterWin = isEnvUnlock ? 0 : coinsNow;
}

int32_t WinDialog::BaseCoinReward(EGameMode gameMode) {
  switch (gameMode) {
    case EGameMode::Classic: return GameConfig::GetCoinRewardRange().GetRandomValue();
    case EGameMode::Escapse: return ChallengeReward();
    case EGameMode::Boss:
    case EGameMode::FindCar: return kBossAndFindCarReward;
    case EGameMode::BusOut: return BusOutReward();
    case EGameMode::Custom: break;
  }
  return -1;
}

int32_t WinDialog::SetAndGetCoinBase(EGameMode gameMode) {
  const int32_t amount = BaseCoinReward(gameMode);
  if (amount >= 0) coinBase = amount;
  return amount;
}

void WinDialog::Show() {
  Dravolin::AdsManager::HideBanner();
  UIDialogBase::Show();
}

void WinDialog::OnHideAction() {
  isInitialised = false;
  UIDialogBase::OnHideAction();
  Dravolin::AdsManager::ShowBanner();
}

}  // namespace Vexlo
