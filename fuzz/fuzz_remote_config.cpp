// The remote-configuration reader behind GameConfig on any remote-values file: the real client
// fetches and activates it, then every GameConfig getter reads through it. None may crash or hang.
#include <cstdint>
#include <string_view>

#include "app/FirebaseManager.h"
#include "core/DataTable.h"
#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "fuzz/FuzzSupport.h"
#include "live/RacingProgressData.h"

namespace {

using namespace Vexlo;

// A fresh run whose client has fetched and activated the file (or given up on it).
void StartClient() {
  // The defaults are loaded once, on the first input, and reused by every later one, since a
  // function-local static is initialised only once. The same initialiser switches the clock to
  // manual, which has to happen before the loop below advances it.
  static const DataTable defaults = [] {
    engine::WallClock::UseManualFromSystem();
    return DataTable::LoadRemoteDefaults();
  }();
  // Each input begins with a reset engine, so the client built below does not carry on from the
  // one the previous input used.
  engine::Engine::Reset();
  engine::Engine::SetHeadless(true);
  auto* platform = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  platform->Init(defaults);
  FirebaseRemoteConfigManager* client = platform->GetFirebaseRemoteConfigManager();
  // The path names the file that LLVMFuzzerTestOneInput has just written, so that write has to
  // come before this function.
  client->SetSource(fuzzsupport::DataDir() + "/remote.json");
  // The fetch moves on only while frames run. The loop ends on new data, on a failed fetch or
  // after 2000 steps of 0.05 s, which is 100 simulated seconds; without the cap, a client that
  // reports neither outcome would keep it running forever.
  for (int i = 0; i < 2000 && !client->IsFetchedNewData() &&
                  client->LastFetchStatus() != services::FetchStatus::Failure; ++i) {
    // The clock and the frame advance by the same step, so timers on either one see the same
    // amount of time pass.
    engine::WallClock::Advance(0.05);
    engine::Engine::Frame(0.05f);
  }
}

// The results are dropped: a getter passes by returning at all, whatever value it makes of the
// file. It runs after a failed or unfinished fetch too.
void ReadEveryRule() {
  GameConfig::GetLevelClassicDesign();
  GameConfig::GetLevelBossDesign();
  GameConfig::GetLevelEscapeDesign();
  // Kept in a variable because the conflict check further down takes this rule as its argument.
  const RuleUnlockNormalChallenge challenge = GameConfig::GetRuleUnlockNormalChallenge();
  for (auto d : {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard}) GameConfig::GetTimeLeftChallenge(d);
  GameConfig::GetClassicMoveCountCondition();
  GameConfig::GetHardLevelMoveDiff();
  GameConfig::GetHumanTimeMovePerBlock();
  GameConfig::IsBossModeAvailable();
  GameConfig::LoseOnCarHit();
  GameConfig::GetConfigFtec();
  GameConfig::GetRemoteLevelBundle();
  GameConfig::GetFreeTheBusModeConfig();
  GameConfig::GetOddEvenPassengerConfig();
  GameConfig::IsChallengeConflictFtec(challenge, {});
  GameConfig::IsShowInterFirst();
  GameConfig::IsCityShowInterAd();
  GameConfig::GetTimeUntilFirstInters();
  GameConfig::IsSplashAdsEnabled();
  GameConfig::GetLevelToShowRateDialog();
  GameConfig::IsEnableEmbraceLog();
  for (int32_t today : {0, 1, 5}) GameConfig::GetGachaRatio(today, 50);
  GameConfig::GetCoinRewardRange();
  GameConfig::GetCoinChallenge();
  GameConfig::GetConfig_AssetIncome();
  GameConfig::GetLevelUnlockGacha();
  GameConfig::GetLevelCityUnlock();
  GameConfig::GetLevelDailyTaskUnlock();
  GameConfig::IsDailyTaskUnlock();
  GameConfig::GetLevelWeeklyTaskUnlock();
  GameConfig::CheckValidRaceRule();
  GameConfig::GetNumberLevelToWinNotSaved();
  GameConfig::GetTimeEndNotSaved();
  GameConfig::GetLevelStartRacing();
  RacingProgressData::GetNumberLevelToWin();
  RacingProgressData::GetTimeEnd();
  GameConfig::GetRaceRewardAds();
  GameConfig::GetLeaderboardConfig();
  GameConfig::GetLevelForceToHome();
  GameConfig::BoosterIsEnabled();
  GameConfig::GetLevelToShowBoosterTutorial();
  GameConfig::GetSpeedUpTime();
  GameConfig::GetSpeedUpUnlockLevel();
  GameConfig::CheckIsEnableSpeedUp();
  GameConfig::GetSpeedUpUsingCoin();
  GameConfig::CheckCanBeShowSpeedUpDialog();
  GameConfig::TimeCycleEnabled();
  GameConfig::GetTimeCycleConfig();
  GameConfig::IsFindCarConflictBossLevel();
  GameConfig::GetNextGameMode();
  for (int32_t level : {1, 7, 50, 1000}) {
    GameConfig::IsShowBossMode(level);
    GameConfig::IsShowEscapeMode(level);
    GameConfig::IsCanShowInterstitial(level);
    GameConfig::CheckConvertLevelClassic(level);
    GameConfig::GetFtecPassed(level, {});
  }
  GameConfig::GetLevelModeAppear(5, 10, 200);
  GameConfig::CheckOverlapBossAndFindLevel(200);
  GameConfig::GetUnlockEnvLevelTarget();
  for (int32_t screen : {0, 1, 3}) GameConfig::IsEnviUnlock(screen);
  int32_t range = 0;
  GameConfig::Instance()->FindIndexEnvUnlockTarget(range);
}

}  // namespace

// The order is fixed: the file must exist before the client fetches it, and the fetch must have
// ended before the getters read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::PutOnly("remote.json", std::string_view(reinterpret_cast<const char*>(data), size));
  StartClient();
  ReadEveryRule();
  return 0;
}
