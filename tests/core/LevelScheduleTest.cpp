// The level schedules: the repeat test (rate 0 and -1 included), interstitial levels, boss levels
// with the find-car cover and the completed boss level, challenge offers, environment gift targets,
// the gift rule's own tests and the overlap diagnostic.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;
using engine::Json;

// Lists the levels a schedule picks for a given remote config, so a test can compare whole
// schedules and not single levels.
class LevelScheduleTest : public testsupport::EngineTest {
 protected:
  // Starts the config afresh, so keys from an earlier call do not carry over and an empty call
  // brings back the shipped defaults. The profile is left as it is.
  void Remote(const Json& values) { testsupport::StartRemoteConfig(values, DataDir()); }
  // Tries the levels from 0 up to and including the last one. Starting at 0 also shows a rule that
  // fires before its first level.
  static std::vector<int32_t> Levels(bool (*rule)(int32_t), int32_t to) {
    std::vector<int32_t> out;
    for (int32_t level = 0; level <= to; ++level)
      if (rule(level)) out.push_back(level);
    return out;
  }
  // Builds the From and Shift list shared by the interstitial and environment rules; the order is
  // kept because those rules depend on it.
  static Json Shifts(std::vector<std::pair<int, int>> entries) {
    Json list = Json::array();
    for (auto [from, shift] : entries) list.push_back({{"From", from}, {"Shift", shift}});
    return list;
  }
};

TEST(RepeatTest, RateZeroAndMinusOne) {
  struct Case {
    int64_t level, first, rate;
    bool fires;
  };
  // A rate of 0 fires at the first level alone. A rate of -1 fires at each level, even below the
  // first, as 3 does with a first level of 7. Otherwise the distance must divide evenly: 13 - 7 =
  // 6 fits a rate of 3, while 2 - 7 = -5 does not fit -3.
  const Case cases[] = {{7, 7, 0, true}, {8, 7, 0, false}, {9, 7, -1, true}, {3, 7, -1, true},
                        {13, 7, 3, true}, {14, 7, 3, false}, {7, 7, 3, true},  {2, 7, -3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsRepeatLevel(c.level, c.first, c.rate), c.fires) << c.level << " " << c.first << " " << c.rate;
  // The list starts one step after the first level, so 4 itself is left out: 4 + 3 = 7, then 10
  // and 13.
  EXPECT_EQ(GameConfig::GetLevelModeAppear(4, 3, 15), (std::vector<int32_t>{7, 10, 13}));
  EXPECT_EQ(GameConfig::GetLevelModeAppear(4, 0, 15), std::vector<int32_t>{});
  // A rate of -1 steps by one level, and the end, 15, is not included.
  EXPECT_EQ(GameConfig::GetLevelModeAppear(12, -1, 15), (std::vector<int32_t>{13, 14}));
  EXPECT_EQ(GameConfig::GetFtecPassed(4, {5, 3}), 0);
  // Counts the levels already reached, the first included: 5, 8 and 11, or (11 - 5) / 3 + 1 = 3.
  EXPECT_EQ(GameConfig::GetFtecPassed(11, {5, 3}), 3);
  // A shift of 0 counts the first level once and avoids a division by zero.
  EXPECT_EQ(GameConfig::GetFtecPassed(11, {5, 0}), 1);
  // The formula is applied to -1 as it stands: 6 / -1 + 1 = -5, so a caller can get a negative
  // count.
  EXPECT_EQ(GameConfig::GetFtecPassed(11, {5, -1}), -5);
}

TEST_F(LevelScheduleTest, InterstitialLevels) {
  // The entry with the highest From reached takes over: steps of 2 run from 3 to 9, then 10 starts
  // steps of 5, so 11 is no longer a match.
  Remote({{"LevelShiftShowAds", {{"LevelShifts", Shifts({{3, 2}, {10, 5}})}}}});
  EXPECT_EQ(Levels(&GameConfig::IsCanShowInterstitial, 21), (std::vector<int32_t>{3, 5, 7, 9, 10, 15, 20}));
  Remote({});
  const std::vector<int32_t> byDefault = Levels(&GameConfig::IsCanShowInterstitial, 40);
  // An empty default list would make the comparison below prove very little.
  EXPECT_FALSE(byDefault.empty());
  // One Shift of 0 rejects the whole list; the good first entry is not kept.
  Remote({{"LevelShiftShowAds", {{"LevelShifts", Shifts({{3, 2}, {10, 0}})}}}});
  EXPECT_EQ(Levels(&GameConfig::IsCanShowInterstitial, 40), byDefault);
}

TEST_F(LevelScheduleTest, BossLevels) {
  Remote({{"HardLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 5}}}});
  EXPECT_EQ(Levels(&GameConfig::IsShowBossMode, 22), (std::vector<int32_t>{10, 15, 20}));
  // Completing a boss level takes just that level off the schedule, so 10 stays although it lies
  // before 15.
  UserProfileData::Ins()->LastLevelClassicCompletedBossMode = 15;
  EXPECT_EQ(Levels(&GameConfig::IsShowBossMode, 22), (std::vector<int32_t>{10, 20}));
  // The next mode follows the stored level 20 directly, without adding one.
  UserProfileData::Ins()->CurrentlevelClassic = 20;
  EXPECT_EQ(GameConfig::GetNextGameMode(), EGameMode::Boss);
  EXPECT_TRUE(GameConfig::IsBossModeAvailable());

  // A switched-off rule is still a valid one, so it gives no boss levels and does not bring back
  // the default. The stored level is still 20, so the mode changes because of the rule alone.
  Remote({{"HardLevelRule", {{"IsEnable", false}, {"FirstLevelAppear", 10}, {"RepeatRate", 5}}}});
  EXPECT_EQ(Levels(&GameConfig::IsShowBossMode, 40), std::vector<int32_t>{});
  EXPECT_EQ(GameConfig::GetNextGameMode(), EGameMode::Classic);
  EXPECT_FALSE(GameConfig::IsBossModeAvailable());
}

TEST_F(LevelScheduleTest, AFindCarRuleCoveringTheBossRuleRestoresTheDefault) {
  // Boss levels are 20, 30, 40 and so on. Find-car levels from 10 in steps of 5 hit each of them,
  // which would leave no level for the boss.
  const Json boss = {{"IsEnable", true}, {"FirstLevelAppear", 20}, {"RepeatRate", 10}};
  Remote({{"HardLevelRule", boss}, {"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 5}}}});
  EXPECT_TRUE(GameConfig::IsFindCarConflictBossLevel());
  auto fallback = *RemoteConfig::GetValueDefault<HardLevelAppearRule>("HardLevelRule");
  // The boss rule that was sent is replaced by the shipped one, so the shipped first level must
  // now be a boss level.
  EXPECT_EQ(GameConfig::IsShowBossMode(fallback.FirstLevelAppear), true);
  // Steps of 3 from 10 miss 20 and 30 but do meet 40. A partial overlap is no conflict, and 40
  // stays in the boss list below.
  Remote({{"HardLevelRule", boss}, {"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 3}}}});
  EXPECT_FALSE(GameConfig::IsFindCarConflictBossLevel());
  EXPECT_EQ(Levels(&GameConfig::IsShowBossMode, 45), (std::vector<int32_t>{20, 30, 40}));
}

TEST_F(LevelScheduleTest, ChallengeOffers) {
  Remote({{"EscapeShow", {{"IsEnable", true}, {"FirstLevelAppear", 12}, {"RepeatRate", 4}}}});
  EXPECT_EQ(Levels(&GameConfig::IsShowEscapeMode, 21), (std::vector<int32_t>{12, 16, 20}));
  Remote({});
  const std::vector<int32_t> byDefault = Levels(&GameConfig::IsShowEscapeMode, 60);
  // The repeat test itself accepts a rate of 0, but this rule's range check does not.
  Remote({{"EscapeShow", {{"IsEnable", true}, {"FirstLevelAppear", 12}, {"RepeatRate", 0}}}});
  EXPECT_EQ(Levels(&GameConfig::IsShowEscapeMode, 60), byDefault);  // out of range: the default
  // Switching the offer off is respected and gives an empty schedule, unlike a bad rate, which
  // restores the default.
  Remote({{"EscapeShow", {{"IsEnable", false}, {"FirstLevelAppear", 12}, {"RepeatRate", 4}}}});
  EXPECT_EQ(Levels(&GameConfig::IsShowEscapeMode, 60), std::vector<int32_t>{});
}

TEST_F(LevelScheduleTest, EnvironmentGiftTargets) {
  // The shipped catalogue offers 6 environments, so a valid rule has at least 5 entries.
  Remote({{"EnviUnlockShift", {{"rule", Shifts({{0, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}})}}}});
  // Each target adds its Shift times ten to the one before: 20, then 20 + 30 = 50, and so on up to
  // 140.
  EXPECT_EQ(GameConfig::GetUnlockEnvLevelTarget(), (std::vector<int32_t>{20, 50, 80, 110, 140}));
  // An output argument, set to -1 first so that the checks show it was really written.
  int32_t range = -1;
  UserProfileData::Ins()->CurrentlevelClassic = 45;
  // Level 45 is heading for the second target, 50, so the index is 1 and the remaining distance 5.
  EXPECT_EQ(GameConfig::Instance()->FindIndexEnvUnlockTarget(range), 1);
  EXPECT_EQ(range, 5);
  UserProfileData::Ins()->CurrentlevelClassic = 30;
  EXPECT_EQ(GameConfig::Instance()->FindIndexEnvUnlockTarget(range), -1);
  // With no target found the distance is set back to 0, so the 5 from the call before does not
  // linger.
  EXPECT_EQ(range, 0);

  Remote({{"EnviUnlockShift", {{"rule", Shifts({{0, 2}, {3, 5}, {4, 5}, {5, 5}, {6, 5}})}}}});
  // A second From of 3 yields six targets from five entries: 20, then 3 * 20 = 60, then four steps
  // of 50. The 40 in between is not listed.
  EXPECT_EQ(GameConfig::GetUnlockEnvLevelTarget(), (std::vector<int32_t>{20, 60, 110, 160, 210, 260}));
  Remote({{"EnviUnlockShift", {{"rule", Shifts({{0, 2}, {1, 3}, {2, 3}})}}}});  // too few: the default
  Remote({});
  // Read from an empty config first, to have the shipped targets for comparison.
  const std::vector<int32_t> byDefault = GameConfig::GetUnlockEnvLevelTarget();
  Remote({{"EnviUnlockShift", {{"rule", Shifts({{0, 2}, {1, 3}, {2, 3}})}}}});
  EXPECT_EQ(GameConfig::GetUnlockEnvLevelTarget(), byDefault);
}

TEST_F(LevelScheduleTest, GiftRuleTests) {
  // Builds the record directly, without the remote config, so a rule that fails its test can be
  // examined and is not swapped for the default.
  auto rule = [](std::vector<std::pair<int, int>> entries) {
    EnviUnlockShiftRule r;
    for (auto [from, shift] : entries) r.rule.push_back({from, shift});
    return r;
  };
  // The passing shape: first From 0, later ones rising, positive shifts and five entries. The
  // cases below each break one of these.
  EXPECT_TRUE(rule({{0, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}).IsValid());
  EXPECT_FALSE(rule({{0, 1}, {0, 2}, {4, 2}, {5, 2}, {6, 2}}).IsValid());  // a later From of 0
  EXPECT_FALSE(rule({{0, 1}, {3, 2}, {3, 2}, {5, 2}, {6, 2}}).IsValid());  // two later entries share a From
  EXPECT_FALSE(rule({{0, 1}, {4, 2}, {3, 2}, {5, 2}, {6, 2}}).IsValid());  // descending
  EXPECT_FALSE(rule({{0, 0}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}).IsValid());
  EXPECT_FALSE(rule({{0, 1}, {3, 2}}).IsValid());  // fewer entries than environments - 1
  EXPECT_FALSE(rule({}).IsValid());

  // Too short to pass IsValid, yet enough here because IsGiftEnvi does not ask for a valid rule.
  // Indexes 0 to 2 fall under the first entry and need 1; from 3 on the second entry asks for 2.
  const EnviUnlockShiftRule gifts = rule({{0, 1}, {3, 2}});
  EXPECT_TRUE(gifts.IsGiftEnvi(2, 1, false));
  EXPECT_FALSE(gifts.IsGiftEnvi(3, 1, false));
  EXPECT_TRUE(gifts.IsGiftEnvi(3, 2, false));
  EXPECT_FALSE(gifts.IsGiftEnvi(5, 9, false));  // past the environments on offer - 1
  // The last argument lifts the upper limit on the index, but a negative index is refused either
  // way.
  EXPECT_TRUE(gifts.IsGiftEnvi(5, 9, true));
  EXPECT_FALSE(gifts.IsGiftEnvi(-1, 9, true));
}

TEST_F(LevelScheduleTest, OverlapDiagnosticWithoutBossLevels) {
  // The first boss level, 200, lies beyond the 100 examined, so there are no boss levels to divide
  // by, and the ratio must be reported as 0.
  Remote({{"HardLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 200}, {"RepeatRate", 5}}},
          {"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 5}}}});
  testsupport::LogCapture log;
  GameConfig::CheckOverlapBossAndFindLevel(100);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "overlap ratio: 0% "));
  // The shared first level 10 and the end 100 are not counted. That leaves eight boss levels, of
  // which find-car meets four: 4 / 8 = 50%.
  Remote({{"HardLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 10}}},
          {"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 10}, {"RepeatRate", 20}}}});
  GameConfig::CheckOverlapBossAndFindLevel(100);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "overlap ratio: 50% "));  // 30, 50, 70, 90 of 20 .. 90
}

}  // namespace
