#pragma once
// The reader of the remote-configurable game rules. Each rule has a remote key, a default in the
// defaults table and most a validity test: a getter returns the remote value when it passes, else
// the default; a rule without a test passes any readable remote value through. Records that feed
// counts, loops or indices are also range-checked here, so an out-of-range remote value falls back
// to the default too. The values come from the app's remote-config client, handed down through
// SetRemoteValues. All getters are static. The level schedules (interstitials, environment gifts)
// are computed here as well.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BusOutRules.h"
#include "core/AssetIncome.h"
#include "core/GameDefinesData.h"
#include "core/RemoteValues.h"
#include "core/Singleton.h"
#include "core/GameMode.h"
#include "core/HoleBooster.h"
#include "core/SpeedUpConfig.h"
#include "core/TimeCycleConfig.h"
#include "levels/GeneratorConfig.h"
#include "levels/LevelRemoteConfig.h"
#include "levels/MoveLimitRules.h"
#include "core/LiveRules.h"
#include "core/GachaRatio.h"
#include "core/FreeTheEmergency.h"
#include "core/VariantSwitches.h"

namespace Vexlo {

class GameConfig : public SingletonPersistentAutoCreate<GameConfig> {
 public:
  // Level generation, modes and board rules.
  /// "NormalLevel" when every entry makes a sound board, else the default.
  static LevelClassicDesign GetLevelClassicDesign();
  /// "BossLevel" when every entry makes a sound board, else the default.
  static LevelBossDesign GetLevelBossDesign();
  /// "EscapeLevel" when every entry makes a sound board, else the default.
  static LevelEscapeDesign GetLevelEscapeDesign();
  /// "ClassicChallengeShift" when RuleUnlockNormalChallenge::IsValid holds, else the default.
  static RuleUnlockNormalChallenge GetRuleUnlockNormalChallenge();
  /// Seconds of a challenge level: "HardChallengeTime" for Hard, else "NormalChallengeTime"; remote when > 0.
  static int32_t GetTimeLeftChallenge(ChallengeDifficulty difficulty);
  /// "MovesCount_Begin": the first classic level (from 1) with a move limit; the default's when the remote is <= 0.
  static int32_t GetClassicMoveCountCondition();
  /// "HardLevelMoves" when From > 0, To > 0, To > From and To <= MovesDifference::kMaxTo, else the default.
  static MovesDifference GetHardLevelMoveDiff();
  /// "HumanTimeMovePerBlock": seconds a pedestrian takes per cell; remote when above 0.1 in single precision.
  static float GetHumanTimeMovePerBlock();
  /// IsEnable of "HardLevelRule" (no test).
  static bool IsBossModeAvailable();
  /// "LoseOnCarHit": a car hit loses a boss level (logged).
  static bool LoseOnCarHit();
  /// "FreeTheEmergency" when its rule is non-empty and every entry valid, else the default.
  static FreeTheEmergency GetConfigFtec();
  /// "LevelCollection" when its AndroidData is a safe non-empty address, else the default.
  static LevelRemoteConfig GetRemoteLevelBundle();
  /// "FreeTheBus" unless IsInvalid, else the default.
  static FreeTheBus GetFreeTheBusModeConfig();
  /// "OddEvenPassenger" when odd or even is set, else the default.
  static OddEvenPassenger GetOddEvenPassengerConfig();

  // Switched-off variants: only a developer build's launch switch turns one on.
  static bool IsMultipleStageLevel() { return VariantSwitches::Current().multiStage; }
  static bool IsFreeTheEmergencyMode() { return VariantSwitches::Current().freeTheEmergency; }
  /// With the find-car switch on: "FindLevelRule" (remote when valid, else the default) is enabled
  /// and names the classic level, first at FirstLevelAppear, then every RepeatRate levels.
  static bool IsShowFindCarMode(int32_t level);
  static bool IsChallengeConflictFtec(const RuleUnlockNormalChallenge& /*challengeRule*/,
                                      const FreeTheEmergency& /*ftecRule*/, bool /*isLogging*/ = false) {
    return false;
  }
  static bool IsShowSplashAd() { return true; }

  // Ads, rating and logging.
  /// "InterstitialShow": the interstitial of a won level comes before the win dialog.
  static bool IsShowInterFirst();
  /// "CityInterAd": interstitials on the way into and out of the city.
  static bool IsCityShowInterAd();
  /// "Interstitial_WaitingTimeForFirst", seconds.
  static int32_t GetTimeUntilFirstInters();
  /// "SplashAds_Enabled".
  static bool IsSplashAdsEnabled();
  /// "LevelToShowRateDialog" when >= 0, else the default.
  static int32_t GetLevelToShowRateDialog();
  /// "IsEmbraceSample": the crash-log sampling switch.
  static bool IsEnableEmbraceLog();

  // Economy.
  /// The car chance of a gacha spin by the remote "GachaRatio" table, or by the default table when
  /// the remote one answers -1 (the default's answer is returned as it is).
  static int32_t GetGachaRatio(int32_t carsUnlockedToday, int32_t percentCarUnlocked);
  /// "CoinReward" when From > 0 and To > 0, else the default.
  static Range GetCoinRewardRange();
  /// "CoinChallenge" unless IsInvalid, else the default.
  static CoinChallenge GetCoinChallenge();
  /// "AssetIncome" when no row is invalid, else the city's cached default.
  static AssetIncome GetConfig_AssetIncome();
  /// The default of "LevelUnlockGacha"; the remote value is never read.
  static int32_t GetLevelUnlockGacha();

  // Tasks, city, league and race.
  /// "CityUnlock" when >= 12, else the default.
  static int32_t GetLevelCityUnlock();
  /// "DailyTask" when >= 0, else the default.
  static int32_t GetLevelDailyTaskUnlock();
  /// CurrentlevelClassic >= the daily-task level - 1.
  static bool IsDailyTaskUnlock();
  /// "WeeklyTask" when >= 0, else the default; raised to the daily-task level when lower.
  static int32_t GetLevelWeeklyTaskUnlock();
  /// The remote "TournamentRule" has levelStartTournament >= 0, numberLevelToWin > 0 and timeEnd > 0.
  static bool CheckValidRaceRule();
  static int32_t GetNumberLevelToWinNotSaved();
  /// The race window in minutes.
  static int32_t GetTimeEndNotSaved();
  /// The classic level that unlocks the race (999999: off).
  static int32_t GetLevelStartRacing();
  /// "TournamentRV".
  static bool GetRaceRewardAds();
  /// "LeaderboardConfig" when its tiers are in range, else the default.
  static LeaderboardRemoteConfigData GetLeaderboardConfig();
  /// The default of "LevelForceToHome".
  static int32_t GetLevelForceToHome();

  // Boosters and sky.
  /// "HoleBooster" when its quantity is in range, else the default.
  static HoleBooster GetBoosterConfig();
  static bool BoosterIsEnabled() { return GetBoosterConfig().IsEnabled; }
  static int32_t GetLevelToShowBoosterTutorial() { return GetBoosterConfig().LevelToShowTutorial; }
  /// "SpeedBoost" when its duration is in range, else the default (logged).
  static SpeedUpConfigData GetSpeedUpConfigData();
  /// Seconds of one speed-up (not logged).
  static int32_t GetSpeedUpTime();
  static int32_t GetSpeedUpUnlockLevel() { return GetSpeedUpConfigData().LevelUnlock; }
  static bool CheckIsEnableSpeedUp() { return GetSpeedUpConfigData().IsEnabled; }
  static int32_t GetSpeedUpUsingCoin() { return GetSpeedUpConfigData().UsingCoins; }
  /// Enabled, and CurrentlevelClassic + 1 >= LevelUnlock.
  static bool CheckCanBeShowSpeedUpDialog();
  /// IsEnabled of "TimeCycleData" (no test).
  static bool TimeCycleEnabled();
  /// "TimeCycleData" when valid, else the default.
  static TimeCycleConfig GetTimeCycleConfig();

  // Level schedules.
  /// Whether classic level curLv is played as a boss level: by the default "HardLevelRule", or the
  /// remote one when valid and not covered by the find-car rule; never the level whose boss was
  /// completed last (LastLevelClassicCompletedBossMode).
  static bool IsShowBossMode(int32_t curLv);
  /// Every boss level would also be a find-car level ("FindLevelRule" and "HardLevelRule", each
  /// the remote one when valid, else its default; false unless both are enabled).
  static bool IsFindCarConflictBossLevel();
  /// Boss when IsShowBossMode holds for CurrentlevelClassic, else Classic.
  static EGameMode GetNextGameMode();
  /// Whether a challenge is offered at classic level curLv by "EscapeShow" (its default when the
  /// remote one is not valid).
  static bool IsShowEscapeMode(int32_t curLv);
  /// Whether an interstitial may follow this classic level by "LevelShiftShowAds" (the default
  /// list when any remote entry is invalid): the last entry with From <= level decides by the repeat test.
  static bool IsCanShowInterstitial(int32_t level);
  /// The levels i in [0, totalLevel) above start that the repeat test of (i, start, step) names.
  static std::vector<int32_t> GetLevelModeAppear(int32_t start, int32_t step, int32_t totalLevel);
  /// Logs the share of the boss levels below totalLevel that find-car levels take (0% with no boss
  /// level) and the common levels, by the rules as delivered.
  static void CheckOverlapBossAndFindLevel(int32_t totalLevel);
  /// Logs how many of the first levelClassic classic levels the default "FreeTheEmergency"
  /// schedule would take, counted level by level and entry by entry.
  static void CheckConvertLevelClassic(int32_t levelClassic);
  /// Levels of a rule passed by levelClassic: 0 before From, else 1 + (levelClassic - From) / Shift
  /// (Shift 0 counts 1).
  static int32_t GetFtecPassed(int32_t levelClassic, const LevelShift& rule);
  /// The classic level of each environment gift, by the valid "EnviUnlockShift" rule.
  static std::vector<int32_t> GetUnlockEnvLevelTarget();
  /// The index of the first gift target at or above CurrentlevelClassic and less than 10 levels
  /// ahead, with levelRange the distance; -1 and 0 when there is none.
  int32_t FindIndexEnvUnlockTarget(int32_t& levelRange) const;
  /// IsGiftEnvi of the valid "EnviUnlockShift" rule for the screen and the gifts received.
  static bool IsEnviUnlock(int32_t enviUnlockScreenID);

  /// The values every getter reads from now on (the app's remote-config client); null: none.
  static void SetRemoteValues(RemoteValues* values);
};

}  // namespace Vexlo
