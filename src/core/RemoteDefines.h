/*
 * Gathers the lookup strings for remotely configured values, so that code asking RemoteValues can
 * use a constant instead of repeating the text. The struct holds no state and does no lookup: a
 * constant passed to GetInt, GetBool or GetValue becomes a std::string key there. Nothing here
 * records whether a key holds a number, a flag or a record, so the caller must pick the getter
 * that fits.
 */
#pragma once
// The key names of the remote configuration; each constant's text is its key.

namespace Vexlo {

// Renaming a constant along with its uses is harmless, but changing its text asks for a different
// key, which the compiler cannot notice.
struct RemoteDefines {
  static constexpr const char* BOSS_LEVEL = "BossLevel";
  static constexpr const char* ESCAPE_LEVEL = "EscapeLevel";
  static constexpr const char* NORMAL_LEVEL = "NormalLevel";
  // A double underscore in a constant marks a real underscore in the key; single ones only
  // separate words that the key joins.
  static constexpr const char* INTERSTITIAL__WAITING_TIME_FOR_BETWEEN = "Interstitial_WaitingTimeForBetween";
  static constexpr const char* INTERSTITIAL__WAITING_TIME_FOR_FIRST = "Interstitial_WaitingTimeForFirst";
  static constexpr const char* SPLASH_ADS__ENABLED = "SplashAds_Enabled";
  static constexpr const char* LEVEL_SHIFT_SHOW_ADS = "LevelShiftShowAds";
  static constexpr const char* HARD_LEVEL_RULE = "HardLevelRule";
  static constexpr const char* ESCAPE_SHOW = "EscapeShow";
  static constexpr const char* RATING = "Rating";
  static constexpr const char* SHOW_HINT = "ShowHint";
  static constexpr const char* SHOW_SKIP = "ShowSkip";
  static constexpr const char* LEVEL_COLLECTION = "LevelCollection";
  static constexpr const char* CLASSIC_CHALLENGE_SHIFT = "ClassicChallengeShift";
  static constexpr const char* NORMAL_CHALLENGE_TIME = "NormalChallengeTime";
  static constexpr const char* HARD_CHALLENGE_TIME = "HardChallengeTime";
  static constexpr const char* ENVI_UNLOCK_SHIFT = "EnviUnlockShift";
  static constexpr const char* COIN_REWARD = "CoinReward";
  static constexpr const char* HUMAN_TIME_MOVE_PER_BLOCK = "HumanTimeMovePerBlock";
  static constexpr const char* INTERSTITIAL_SHOW = "InterstitialShow";
  static constexpr const char* COIN_CHALLENGE = "CoinChallenge";
  static constexpr const char* ASSET_INCOME = "AssetIncome";
  static constexpr const char* CITY_UNLOCK = "CityUnlock";
  static constexpr const char* NEW_LEVEL_SYSTEM = "NewLevelSystem";
  static constexpr const char* TEST_GACHA_RATIO = "TestGachaRatio";
  static constexpr const char* DAILY_TASK = "DailyTask";
  static constexpr const char* WEEKLY_TASK = "WeeklyTask";
  static constexpr const char* MULTIPLE_STAGE_LEVEL = "MultipleStageLevel";
  static constexpr const char* FREE_THE_EMERGENCY = "FreeTheEmergency";
  static constexpr const char* IS_EMBRACE_SAMPLE = "IsEmbraceSample";
  static constexpr const char* TOURNAMENT_RULE = "TournamentRule";
  // The split R_V marks two capitals in a row, not an underscore in the key.
  static constexpr const char* TOURNAMENT_R_V = "TournamentRV";
  static constexpr const char* GACHA_RATIO = "GachaRatio";
  static constexpr const char* CITY_INTER_AD = "CityInterAd";
  static constexpr const char* FIND_LEVEL_RULE = "FindLevelRule";
  static constexpr const char* HOLE_BOOSTER = "HoleBooster";
  static constexpr const char* MOVES_COUNT__BEGIN = "MovesCount_Begin";
  static constexpr const char* LOSE_ON_CAR_HIT = "LoseOnCarHit";
  // Names the rule record described by TimeCycleConfig, whose IsValid needs a positive Transition
  // no longer than Duration.
  static constexpr const char* TIME_CYCLE_DATA = "TimeCycleData";
  static constexpr const char* HARD_LEVEL_MOVES = "HardLevelMoves";
  static constexpr const char* LEVEL_TO_SHOW_RATE_DIALOG = "LevelToShowRateDialog";
  // Names the rule record described by SpeedUpConfigData, whose IsInRange limits Duration to 1 to
  // 86400 seconds.
  static constexpr const char* SPEED_BOOST = "SpeedBoost";
  static constexpr const char* LEADERBOARD_CONFIG = "LeaderboardConfig";
  static constexpr const char* LEVEL_FORCE_TO_HOME = "LevelForceToHome";
  static constexpr const char* LEVEL_UNLOCK_GACHA = "LevelUnlockGacha";
  static constexpr const char* FREE_THE_BUS = "FreeTheBus";
  static constexpr const char* ODD_EVEN_PASSENGER = "OddEvenPassenger";
};

}  // namespace Vexlo
