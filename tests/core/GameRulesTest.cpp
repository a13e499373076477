// The game rules read through GameConfig: for every group of rules the remote value is used when
// it passes its test and the default otherwise (missing, unreadable or invalid remote values), the
// rule edge cases, and every shipped default passing its own test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/RemoteDefines.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "live/RacingProgressData.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;
using engine::Json;

/// One rule: its key, a remote value that passes, one that fails its test and one that cannot be
/// read, the getter's answer as JSON and the answer expected from the passing value.
struct Rule {
  // Names the remote entry; Answers stores this rule's values under it in one shared object, so
  // two rules with the same key would overwrite each other.
  std::string key;
  // When invalid equals valid, as with the first interstitial wait (30 and 30), the rule has no
  // failing value and the test skips the invalid comparison for it.
  Json valid, invalid, unreadable;
  // Runs again after each restart of the remote config, so it has to ask GameConfig at call time
  // and must not hold an earlier answer.
  std::function<Json()> read;
  // Given separately from valid because a getter may answer with part of the record: the
  // moves-count rule is sent as {"Condition": 3} but answers plain 3.
  Json expectedValid;
};

// Parses the passing value into T and turns it back into JSON to get the expected answer. Fields
// left out of the remote value then appear as T fills them in, just as they do in the getter's
// answer, and the records can be compared without an equality operator of their own.
template <class T>
Rule RecordRule(const char* key, T (*getter)(), Json valid, Json invalid, Json unreadable = "{broken") {
  Json expected = Json(engine::FromJson<T>(valid).value);
  return {key, valid, invalid, unreadable, [getter] { return Json(getter()); }, expected};
}

// The text "abc" stands for a value that is no number, while the invalid one is a readable number
// that breaks the rule's limit.
Rule IntRule(const char* key, int32_t (*getter)(), int32_t valid, int32_t invalid) {
  return {key, valid, invalid, "abc", [getter] { return Json(getter()); }, valid};
}

// A readable bool has no out-of-range form, so the same unreadable word fills both failing
// columns. The valid value has to be the opposite of the shipped default, or the check that the
// two differ fails.
Rule BoolRule(const char* key, bool (*getter)(), bool valid) {
  return {key, valid, "maybe", "maybe", [getter] { return Json(getter()); }, valid};
}

// IntRule takes a getter without parameters, so these wrappers bind the difficulty.
int32_t NormalTime() { return GameConfig::GetTimeLeftChallenge(ChallengeDifficulty::Normal); }
int32_t HardTime() { return GameConfig::GetTimeLeftChallenge(ChallengeDifficulty::Hard); }
bool LoseOnCarHit() { return GameConfig::LoseOnCarHit(); }
// Against the passing table, whose single entry has PercentUnlock 100 and ratios 90, 80, 70, the
// arguments 1 and 10 must give 80, the second ratio.
int32_t Gacha() { return GameConfig::GetGachaRatio(1, 10); }
// Turns the list of target levels into JSON so that it fits Rule::read.
Json EnviTargets() { return Json(GameConfig::GetUnlockEnvLevelTarget()); }

std::vector<Rule> Rules() {
  // The smallest leaderboard tier used as a passing value. The extra braces around the Rank and
  // value pairs make lists holding one record, not bare records.
  const Json tier = {{"RankName", "Only"}, {"Duration", 60}, {"BaseCoinReward", 1},
                     {"PointsIncreasedOverTime", {{{"Rank", 1}, {"value", 5}}}},
                     {"PointsIncreasedOverLevels", {{{"Rank", 1}, {"value", 50}}}}};
  // Five entries with a Shift of 1. A shift counts tens of levels, so the targets add up to 10,
  // 20, 30, 40 and 50, the answer expected at the end of the table.
  const Json envi = {{"rule", {{{"From", 0}, {"Shift", 1}}, {{"From", 1}, {"Shift", 1}}, {{"From", 2}, {"Shift", 1}},
                               {{"From", 3}, {"Shift", 1}}, {{"From", 4}, {"Shift", 1}}}}};
  Json enviBad = envi;
  // A From of 0 is accepted in the first entry but not in a later one, so changing this one number
  // makes the otherwise good rule fail.
  enviBad["rule"][1]["From"] = 0;
  // Several failing values sit right at a limit: the city unlock takes 12 but not 11, and the move
  // time must be above 0.1, so 0.1 itself fails. Others break one part of a larger record, such as
  // a cost step of 0 for the hard coin challenge or a cycle Duration of 3 below its Transition of
  // 5. The move time is expected as 0.11f because a float widened to double is not equal to the
  // double 0.11.
  return {
      IntRule(RemoteDefines::CITY_UNLOCK, &GameConfig::GetLevelCityUnlock, 12, 11),
      IntRule(RemoteDefines::DAILY_TASK, &GameConfig::GetLevelDailyTaskUnlock, 4, -1),
      IntRule(RemoteDefines::LEVEL_TO_SHOW_RATE_DIALOG, &GameConfig::GetLevelToShowRateDialog, 0, -5),
      IntRule(RemoteDefines::NORMAL_CHALLENGE_TIME, &NormalTime, 45, 0),
      IntRule(RemoteDefines::HARD_CHALLENGE_TIME, &HardTime, 200, -1),
      IntRule(RemoteDefines::INTERSTITIAL__WAITING_TIME_FOR_FIRST, &GameConfig::GetTimeUntilFirstInters, 30, 30),
      BoolRule(RemoteDefines::INTERSTITIAL_SHOW, &GameConfig::IsShowInterFirst, true),
      BoolRule(RemoteDefines::CITY_INTER_AD, &GameConfig::IsCityShowInterAd, true),
      BoolRule(RemoteDefines::SPLASH_ADS__ENABLED, &GameConfig::IsSplashAdsEnabled, true),
      BoolRule(RemoteDefines::LOSE_ON_CAR_HIT, &LoseOnCarHit, false),
      BoolRule(RemoteDefines::TOURNAMENT_R_V, &GameConfig::GetRaceRewardAds, false),
      BoolRule(RemoteDefines::IS_EMBRACE_SAMPLE, &GameConfig::IsEnableEmbraceLog, true),
      {RemoteDefines::HUMAN_TIME_MOVE_PER_BLOCK, 0.11, 0.1, "fast",
       [] { return Json(GameConfig::GetHumanTimeMovePerBlock()); }, Json(0.11f)},
      {RemoteDefines::MOVES_COUNT__BEGIN, {{"Condition", 3}}, {{"Condition", 0}}, {{"Condition", "x"}},
       [] { return Json(GameConfig::GetClassicMoveCountCondition()); }, 3},
      RecordRule<MovesDifference>(RemoteDefines::HARD_LEVEL_MOVES, &GameConfig::GetHardLevelMoveDiff,
                                  {{"From", 2}, {"To", 4}}, {{"From", 0}, {"To", 5}}),
      RecordRule<Range>(RemoteDefines::COIN_REWARD, &GameConfig::GetCoinRewardRange, {{"From", 5}, {"To", 8}},
                        {{"From", 0}, {"To", 8}}),
      RecordRule<FreeTheBus>(RemoteDefines::FREE_THE_BUS, &GameConfig::GetFreeTheBusModeConfig,
                             {{"IsEnabled", false}, {"LevelToShowTutorial", 4}, {"CoinEasy", 30}, {"CoinHard", 60}},
                             {{"LevelToShowTutorial", 4}, {"CoinEasy", 0}, {"CoinHard", 60}}),
      RecordRule<OddEvenPassenger>(RemoteDefines::ODD_EVEN_PASSENGER, &GameConfig::GetOddEvenPassengerConfig,
                                   {{"modes", {{"odd", false}, {"even", true}}}},
                                   {{"modes", {{"odd", false}, {"even", false}}}}),
      RecordRule<RuleUnlockNormalChallenge>(RemoteDefines::CLASSIC_CHALLENGE_SHIFT,
                                            &GameConfig::GetRuleUnlockNormalChallenge,
                                            {{"rule", {{{"From", 12}, {"Shift", 6}}}}},
                                            {{"rule", {{{"From", 12}, {"Shift", 6}}, {{"From", 0}, {"Shift", 5}}}}}),
      RecordRule<FreeTheEmergency>(RemoteDefines::FREE_THE_EMERGENCY, &GameConfig::GetConfigFtec,
                                   {{"IsEnable", true}, {"rule", {{{"From", 20}, {"Shift", 5}}}}},
                                   {{"IsEnable", true}, {"rule", Json::array()}}),
      RecordRule<LevelRemoteConfig>(RemoteDefines::LEVEL_COLLECTION, &GameConfig::GetRemoteLevelBundle,
                                    {{"AndroidData", "https://levels.example.com/pack.json"},
                                     {"AndroidVersion", 3},
                                     {"IsUsingRemoteAndroid", true}},
                                    {{"AndroidData", ""}, {"IsUsingRemoteAndroid", true}}),
      RecordRule<CoinChallenge>(
          RemoteDefines::COIN_CHALLENGE, &GameConfig::GetCoinChallenge,
          {{"normal", {{"cost", {{"start", 0}, {"step", 10}}}, {"reward", {{"start", 5}, {"step", 5}}}}},
           {"hard", {{"cost", {{"start", 50}, {"step", 20}}}, {"reward", {{"start", 10}, {"step", 10}}}}}},
          {{"normal", {{"cost", {{"start", 0}, {"step", 10}}}, {"reward", {{"start", 5}, {"step", 5}}}}},
           {"hard", {{"cost", {{"start", 50}, {"step", 0}}}, {"reward", {{"start", 10}, {"step", 10}}}}}}),
      RecordRule<AssetIncome>(RemoteDefines::ASSET_INCOME, &GameConfig::GetConfig_AssetIncome,
                              {{"rule", {{{"From", 0}, {"Value", 7}}}}}, {{"rule", {{{"From", -1}, {"Value", 7}}}}}),
      RecordRule<TimeCycleConfig>(RemoteDefines::TIME_CYCLE_DATA, &GameConfig::GetTimeCycleConfig,
                                  {{"IsEnabled", false}, {"Duration", 20.0}, {"Transition", 4.0}},
                                  {{"IsEnabled", false}, {"Duration", 3.0}, {"Transition", 5.0}}),
      RecordRule<HoleBooster>(RemoteDefines::HOLE_BOOSTER, &GameConfig::GetBoosterConfig,
                              {{"IsEnabled", false}, {"LevelToShowTutorial", 5}, {"BoosterCost", 50},
                               {"BoosterQuantity", 3}},
                              {{"BoosterQuantity", 0}}),
      RecordRule<SpeedUpConfigData>(RemoteDefines::SPEED_BOOST, &GameConfig::GetSpeedUpConfigData,
                                    {{"IsEnabled", true}, {"LevelUnlock", 2}, {"UsingCoins", 10}, {"Duration", 120}},
                                    {{"IsEnabled", true}, {"Duration", 0}}),
      RecordRule<LeaderboardRemoteConfigData>(RemoteDefines::LEADERBOARD_CONFIG, &GameConfig::GetLeaderboardConfig,
                                              {{"LevelUnlockRank", 5}, {"RanksData", {tier}}},
                                              {{"LevelUnlockRank", 5}, {"RanksData", Json::array()}}),
      {RemoteDefines::GACHA_RATIO, {{"GachaRatio", {{{"PercentUnlock", 100}, {"ratio", {90, 80, 70}}}}}},
       {{"GachaRatio", {{{"PercentUnlock", -1}, {"ratio", {90, 80, 70}}}}}}, "{broken", [] { return Json(Gacha()); },
       80},
      {RemoteDefines::ENVI_UNLOCK_SHIFT, envi, enviBad, "{broken", &EnviTargets, Json({10, 20, 30, 40, 50})},
  };
}

// Loads one column of the rule table as the remote config and reads it back through the getters,
// so a test compares whole columns by index.
class GameRulesTest : public testsupport::EngineTest {
 protected:
  /// Every rule's answer with these remote values.
  std::vector<Json> Answers(const std::vector<Rule>& rules, Json Rule::*which) {
    // Starts as an empty object, so a null column still hands over a well-formed config that names
    // no keys, and the getters answer with their defaults.
    Json values = Json::object();
    // The member pointer picks the column: valid, invalid or unreadable. Null means that nothing
    // is sent.
    if (which != nullptr)
      for (const Rule& r : rules) values[r.key] = r.*which;
    // The whole column is active at once, so the getters are read with the other rules' values of
    // the same kind in place. Each call replaces the values of the call before.
    testsupport::StartRemoteConfig(values, DataDir());
    std::vector<Json> answers;
    // Read in table order, so answer i belongs to rule i.
    for (const Rule& r : rules) answers.push_back(r.read());
    return answers;
  }
};

TEST_F(GameRulesTest, EveryGetterFallsBackToItsDefault) {
  const std::vector<Rule> rules = Rules();
  // The defaults are taken from the getters themselves and not written out here, so a changed
  // shipped default needs no edit unless it now equals a passing value.
  const std::vector<Json> defaults = Answers(rules, nullptr);
  const std::vector<Json> valid = Answers(rules, &Rule::valid);
  const std::vector<Json> invalid = Answers(rules, &Rule::invalid);
  const std::vector<Json> unreadable = Answers(rules, &Rule::unreadable);
  for (size_t i = 0; i < rules.size(); ++i) {
    SCOPED_TRACE(rules[i].key);
    // Shows that a passing remote value gets through, in the form the getter gives it.
    EXPECT_EQ(valid[i], rules[i].expectedValid);
    // Guards the test itself: if the passing value equalled the default, a getter that ignored the
    // remote config would go unnoticed.
    EXPECT_NE(valid[i], defaults[i]) << "the passing value should differ from the default";
    // Rules without a failing value sent the same number in both columns, so their answer is
    // rightly the remote one and not the default. Bool rules still go through here, since "maybe"
    // differs from true and false.
    if (rules[i].valid != rules[i].invalid) {
      EXPECT_EQ(invalid[i], defaults[i]);
    }
    EXPECT_EQ(unreadable[i], defaults[i]);
  }
}

TEST_F(GameRulesTest, IntegersOutsideThirtyTwoBitsAreUnreadable) {
  // Cut down to 32 bits these would become 20 and 0, both plausible levels, so a silent truncation
  // would look like a good remote value. They have to be refused instead.
  auto* client = testsupport::StartRemoteConfig({{"CityUnlock", 4294967296LL + 20}, {"DailyTask", -4294967296LL}},
                                                DataDir());
  EXPECT_EQ(client->GetInt("CityUnlock"), client->GetIntDefault("CityUnlock"));
  // The unsigned read shares its default with the signed one; there is no separate unsigned
  // default to compare with.
  EXPECT_EQ(client->GetUnsignedInt("DailyTask"), client->GetIntDefault("DailyTask"));
  // Now a negative number that does fit in 32 bits, to separate the size check from the sign
  // check.
  testsupport::StartRemoteConfig({{"DailyTask", -3}}, DataDir());
  // The signed read hands -3 over unchanged; refusing it as a level is left to the rule's own test
  // in GameConfig.
  EXPECT_EQ(RemoteConfig::GetInt("DailyTask"), -3);
  // The unsigned read treats a negative number like an unreadable one and answers with the
  // default.
  EXPECT_EQ(RemoteConfig::GetUnsignedInt("DailyTask"), RemoteConfig::GetIntDefault("DailyTask"));
}

TEST_F(GameRulesTest, TaskLevels) {
  testsupport::StartRemoteConfig({{"WeeklyTask", 3}, {"DailyTask", 8}}, DataDir());
  // The weekly level sent is 3, below the daily 8, and the answer is 8, so weekly tasks do not
  // open before daily ones.
  EXPECT_EQ(GameConfig::GetLevelWeeklyTaskUnlock(), 8);
  testsupport::StartRemoteConfig({{"DailyTask", 10}}, DataDir());
  // The stored level is one less than the level it is compared as: with an unlock at 10, a stored
  // 8 is still locked and a stored 9 opens the tasks.
  UserProfileData::Ins()->CurrentlevelClassic = 8;
  EXPECT_FALSE(GameConfig::IsDailyTaskUnlock());
  UserProfileData::Ins()->CurrentlevelClassic = 9;
  EXPECT_TRUE(GameConfig::IsDailyTaskUnlock());
}

TEST_F(GameRulesTest, RaceRuleFallsBackAsAWholeAndSavedGoalsWin) {
  // Just timeEnd breaks the rule here; the other two numbers would pass on their own.
  testsupport::StartRemoteConfig({{"TournamentRule", {{"numberLevelToWin", 7}, {"timeEnd", 0}, {"levelStartTournament", 3}}}},
                                 DataDir());
  // The shipped record is read directly, past the remote value, to know what the getters must
  // answer. Dereferencing it relies on the default being present.
  auto fallback = *RemoteConfig::GetValueDefault<RaceLevel>("TournamentRule");
  EXPECT_FALSE(GameConfig::CheckValidRaceRule());
  // The 7 that was sent is dropped along with the bad timeEnd. The three numbers come from one
  // record, so remote and default goals are not mixed.
  EXPECT_EQ(GameConfig::GetNumberLevelToWinNotSaved(), fallback.numberLevelToWin);
  EXPECT_EQ(GameConfig::GetTimeEndNotSaved(), fallback.timeEnd);
  EXPECT_EQ(GameConfig::GetLevelStartRacing(), fallback.levelStartTournament);
  // With no goals saved yet, the race progress answers with the configured goal, here the default.
  EXPECT_EQ(RacingProgressData::GetNumberLevelToWin(), fallback.numberLevelToWin);
  // Once goals are stored in the progress data, they are returned in place of the configured ones.
  RacingProgressData::Ins()->NumLevelToWinConfig = 5;
  RacingProgressData::Ins()->TimeEndConfig = 9;
  EXPECT_EQ(RacingProgressData::GetNumberLevelToWin(), 5);
  EXPECT_EQ(RacingProgressData::GetTimeEnd(), 9);
}

TEST_F(GameRulesTest, MendedRangesFallBackToTheDefault) {
  // Covers values that are readable but refused: a move range whose ends are equal, and 99 for two
  // level settings.
  testsupport::StartRemoteConfig({{"HardLevelMoves", {{"From", 5}, {"To", 5}}},
                                  {"LevelCollection", {{"AndroidData", "http://levels.example.com/p.json"},
                                                       {"IsUsingRemoteAndroid", true}}},
                                  {"LevelUnlockGacha", 99},
                                  {"LevelForceToHome", 99}},
                                 DataDir());
  // Compared as JSON, which covers both ends of the range in one check.
  EXPECT_EQ(Json(GameConfig::GetHardLevelMoveDiff()), Json(*RemoteConfig::GetValueDefault<MovesDifference>("HardLevelMoves")));
  EXPECT_FALSE(GameConfig::GetRemoteLevelBundle().IsEnabled());  // plain http off loopback is refused
  EXPECT_EQ(GameConfig::GetLevelUnlockGacha(), RemoteConfig::GetIntDefault("LevelUnlockGacha"));
  EXPECT_EQ(GameConfig::GetLevelForceToHome(), RemoteConfig::GetIntDefault("LevelForceToHome"));
}

TEST_F(GameRulesTest, BoosterAndSpeedUpReads) {
  // The booster record leaves out its cost and quantity and still passes, so a partial record
  // keeps the fields that were sent. The cycle record is readable but has a Transition of 9 longer
  // than its Duration of 1.
  testsupport::StartRemoteConfig({{"HoleBooster", {{"IsEnabled", false}, {"LevelToShowTutorial", 7}}},
                                  {"SpeedBoost", {{"IsEnabled", true}, {"LevelUnlock", 5}, {"Duration", 60}}},
                                  {"TimeCycleData", {{"IsEnabled", true}, {"Duration", 1.0}, {"Transition", 9.0}}}},
                                 DataDir());
  EXPECT_FALSE(GameConfig::BoosterIsEnabled());
  EXPECT_EQ(GameConfig::GetLevelToShowBoosterTutorial(), 7);
  // The Duration that was sent comes back unchanged as the speed-up time.
  EXPECT_EQ(GameConfig::GetSpeedUpTime(), 60);
  // LevelUnlock is 5 and the stored level counts one lower, so 3 is too early and 4 is the first
  // that may show the dialog.
  UserProfileData::Ins()->CurrentlevelClassic = 3;
  EXPECT_FALSE(GameConfig::CheckCanBeShowSpeedUpDialog());
  UserProfileData::Ins()->CurrentlevelClassic = 4;
  EXPECT_TRUE(GameConfig::CheckCanBeShowSpeedUpDialog());
  EXPECT_TRUE(GameConfig::TimeCycleEnabled());  // no test on the switch
  // The same remote record gives two answers: its switch is read as sent, while the whole record
  // is swapped for a valid one because its times fail.
  EXPECT_TRUE(GameConfig::GetTimeCycleConfig().IsValid());
}

TEST_F(GameRulesTest, ShippedDefaultsPassTheirOwnTests) {
  // No platform: the facade answers from the shipped table.
  auto value = [](auto tag, const char* key) {
    // The tag argument exists for its type alone, which tells the template what to parse; its
    // contents are not read.
    auto record = RemoteConfig::GetValueDefault<decltype(tag)>(key);
    EXPECT_TRUE(record) << key;
    // A default that cannot be read has already been reported by key, so an empty record is
    // returned and the checks below keep running without dereferencing nothing.
    return record ? *record : decltype(tag){};
  };
  EXPECT_FALSE(value(ClassicMoveCount{}, "MovesCount_Begin").IsInvalid());
  EXPECT_TRUE(value(MovesDifference{}, "HardLevelMoves").IsInRange());
  EXPECT_FALSE(value(LevelShiftShowAds{}, "LevelShiftShowAds").HasInvalidEntry());
  EXPECT_TRUE(value(RuleUnlockNormalChallenge{}, "ClassicChallengeShift").IsValid());
  EXPECT_TRUE(value(FreeTheEmergency{}, "FreeTheEmergency").IsValid());
  EXPECT_FALSE(value(FreeTheBus{}, "FreeTheBus").IsInvalid());
  EXPECT_TRUE(value(OddEvenPassenger{}, "OddEvenPassenger").IsUsable());
  EXPECT_FALSE(value(CoinChallenge{}, "CoinChallenge").IsInvalid());
  EXPECT_FALSE(value(AssetIncome{}, "AssetIncome").HasInvalidRule());
  EXPECT_TRUE(value(EnviUnlockShiftRule{}, "EnviUnlockShift").IsValid());
  EXPECT_TRUE(value(RaceLevel{}, "TournamentRule").IsValid());
  EXPECT_TRUE(value(TimeCycleConfig{}, "TimeCycleData").IsValid());
  EXPECT_TRUE(value(HoleBooster{}, "HoleBooster").IsInRange());
  EXPECT_TRUE(value(SpeedUpConfigData{}, "SpeedBoost").IsInRange());
  EXPECT_TRUE(value(LeaderboardRemoteConfigData{}, "LeaderboardConfig").IsInRange());
  // A ratio of -1 means that no entry answers, so this asks that the shipped table covers the very
  // start, 0 and 0.
  EXPECT_NE(value(GachaRatioAll{}, "GachaRatio").GetRatio(0, 0), -1);
  Range coins = value(Range{}, "CoinReward");
  // Checked by hand on the two fields: at least one coin, and an upper end not below the lower
  // one. Equal ends are fine here.
  EXPECT_TRUE(coins.From > 0 && coins.To >= coins.From);
  LevelRemoteConfig bundle = value(LevelRemoteConfig{}, "LevelCollection");
  EXPECT_FALSE(bundle.IsEnabled());  // the level package is off by default
  // An empty address is acceptable while the package is off, but one that is filled in must
  // already pass the address test.
  EXPECT_TRUE(bundle.AndroidData.empty() || bundle.HasSafeAddress());
  // The same limit as in the rule table, where 12 passes and 11 falls back.
  EXPECT_GE(RemoteConfig::GetIntDefault("CityUnlock"), 12);
  // For these settings 0 is a proper value, so the limit is not strict.
  for (const char* key : {"DailyTask", "WeeklyTask", "LevelToShowRateDialog", "Interstitial_WaitingTimeForBetween",
                          "Interstitial_WaitingTimeForFirst", "LevelUnlockGacha", "LevelForceToHome"})
    EXPECT_GE(RemoteConfig::GetIntDefault(key), 0) << key;
  // Challenge times must be above zero: the table sends 0 and -1 as failing values.
  EXPECT_GT(RemoteConfig::GetIntDefault("NormalChallengeTime"), 0);
  EXPECT_GT(RemoteConfig::GetIntDefault("HardChallengeTime"), 0);
  // Compared as float, the precision the getter's answer is expected in. A default of 0.1 becomes
  // exactly 0.1f and fails, since the limit itself is excluded.
  EXPECT_GT(static_cast<float>(RemoteConfig::GetDoubleDefault("HumanTimeMovePerBlock")), 0.1f);
}

}  // namespace
