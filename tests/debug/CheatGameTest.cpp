// The developer commands on the booted game: the level jumps, the daily-reward calendar opened
// rather than claimed, faked challenge wins capped and written once, the skin commands' range
// check, the time scale's bounds, and a usage answer that changes nothing for every command that
// reads a word it did not get.
#include "DebugFixture.h"

#ifdef VEXLO_DEV_TOOLS
#include <algorithm>
#include <cmath>

#include "core/UserProfileData.h"
#include "engine/Time.h"
#include "live/ChallengeSave.h"
#include "live/DailyRewardSave.h"
#include "live/LeaderboardProfileData.h"
#include "services/Console.h"
#include "shop/ShopSave.h"

namespace debugtest {
namespace {

using namespace Vexlo;

class CheatGameTest : public BootedGame {
 protected:
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    BootedGame::TearDown();
  }
};

TEST_F(CheatGameTest, EveryCommandIsRegisteredWithItsHelpText) {
  const std::vector<std::string> help = services::Console::Help();
  EXPECT_EQ(help.size(), 31u);
  EXPECT_NE(std::find(help.begin(), help.end(), "Gacha - Test Gacha reward"), help.end());
  EXPECT_NE(std::find(help.begin(), help.end(), "ClassicMode - ClassicMode"), help.end());
  EXPECT_EQ(Say("NoSuchCommand 1"), "unknown command 'NoSuchCommand'");
  EXPECT_EQ(Say("ClassicMode 1 2"), "usage: ClassicMode n");
  EXPECT_EQ(Say("CheatEndDay 1"), "usage: CheatEndDay");
}

TEST_F(CheatGameTest, ClassicModeTwelveStartsClassicLevelTwelve) {
  EXPECT_EQ(Say("ClassicMode 12"), "classic level 12 starting");
  UserProfileData& profile = *UserProfileData::Ins();
  EXPECT_EQ(profile.CurrentlevelClassic, 11);
  EXPECT_EQ(profile.CurrentLevelNormal, 11);
  EXPECT_TRUE(RunUntil([] { return !Lines("level start Classic 11").empty(); }));
}

TEST_F(CheatGameTest, ANumberThatIsNotOneReadsZeroAndTheAnswerSaysSo) {
  const int32_t coins = UserProfileData::Ins()->Coin;
  EXPECT_EQ(Say("Coin abc"), "'abc' is not a whole number, read as 0; coins 0 added, balance " + std::to_string(coins));
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins);
}

TEST_F(CheatGameTest, TheDailyRewardCheatOpensDaysAndClampsTheCount) {
  using S = DailyGiftState;
  struct Case {
    std::vector<const char*> lines;
    std::vector<S> states;
    int32_t dayCount;
  };
  const std::vector<S> none(7, S::Locked), all(7, S::Unlocked);
  std::vector<S> third = none;
  third[2] = S::Unlocked;
  const Case cases[] = {{{"DailyReward 9"}, all, 7},
                        {{"DailyReward 9", "DailyReward 0"}, none, 0},
                        {{"DailyReward 0", "DailyReward 3", "DailyReward 3", "DailyReward 3", "DailyReward 3",
                          "DailyReward 3", "DailyReward 3", "DailyReward 3", "DailyReward 3"},
                         third, 7}};
  for (const Case& c : cases) {
    for (const char* line : c.lines) Say(line);
    const DailyRewardSave& save = *DailyRewardSave::Ins();
    EXPECT_EQ(save.RewardStates, c.states) << c.lines.back();
    EXPECT_EQ(save.DayCount, c.dayCount) << c.lines.back();
  }
  // Without a day the calendar moves on one day, as a new day online would.
  DailyRewardSave& save = *DailyRewardSave::Ins();
  Say("DailyReward 0");
  const DateTime before = save.LastDayOnline;
  Say("DailyReward");
  EXPECT_EQ(save.LastDayOnline.Date(), before.AddDays(1).Date());
  EXPECT_EQ(save.DayCount, 1);
}

TEST_F(CheatGameTest, FakeNormalChallengeWinsAreCappedAndWrittenOnce) {
  Say("FakeNormalChallengeWin 10");
  ChallengeSave& save = *ChallengeSave::Ins();
  EXPECT_EQ(save.NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win), 10);
  if (!engine::FaultInjection::kAvailable) GTEST_SKIP() << "no file seam to count writes";
  // One record write's file calls, measured on a changed record (an unchanged one writes nothing).
  save._ChallengeTutorial = save._ChallengeTutorial == ChallengeTutorial::Locked ? ChallengeTutorial::Done : ChallengeTutorial::Locked;
  engine::FaultInjection::Arm({});
  save.Save();
  const int perWrite = engine::FaultInjection::Calls();
  ASSERT_GT(perWrite, 0);
  const size_t rewardsBefore = Lines("challenge reward Normal").size();
  engine::FaultInjection::Arm({});
  EXPECT_EQ(Say("FakeNormalChallengeWin 2147483647"), "normal challenges won 500");
  EXPECT_EQ(save.NumOfGames(ChallengeDifficulty::Normal, Game::Challenge::State::Win), 500);
  // Each first-win reward is one write of the profile and the challenge record is written once; the
  // few other records a win touches (the tasks, the compliments) add a write each at most, where a
  // record written per faked win would add hundreds.
  const int rewards = static_cast<int>(Lines("challenge reward Normal").size() - rewardsBefore);
  constexpr int kOtherRecords = 4;
  EXPECT_GE(engine::FaultInjection::Calls(), perWrite * (rewards + 1));
  EXPECT_LE(engine::FaultInjection::Calls(), perWrite * (rewards + 1 + kOtherRecords));
}

TEST_F(CheatGameTest, SkinCommandsTakeOnlySkinsOnOffer) {
  ShopSave& shop = *ShopSave::Ins();
  const int32_t environment = shop.EnvironmentSkinIdSelected;
  EXPECT_EQ(Say("Environment 99").find("Environment 99 is not on offer"), 0u);
  EXPECT_EQ(Say("Environment -1").find("Environment -1 is not on offer"), 0u);
  EXPECT_EQ(shop.EnvironmentSkinIdSelected, environment);
  ASSERT_FALSE(shop.IsGrannyUnlocked(2));
  EXPECT_EQ(Say("Granny 2"), "Granny 2 selected");
  EXPECT_TRUE(shop.IsGrannyUnlocked(2));
  EXPECT_EQ(shop.GrannySkinIdSelected, 2);
  EXPECT_EQ(Lines("skin own Granny 2 Cheat").size(), 1u);
  Say("Granny 0");
  Say("Granny 2");
  EXPECT_EQ(Lines("skin own Granny 2 Cheat").size(), 1u);  // owned once, then only selected
  EXPECT_EQ(shop.GrannySkinIdSelected, 2);
}

TEST_F(CheatGameTest, TheTimeScaleTakesOnlyZeroToHundred) {
  for (const char* bad : {"Time nan", "Time inf", "Time -1", "Time 100.5"}) {
    EXPECT_EQ(Say(bad), "time scale must be a number from 0 to 100: nothing changed") << bad;
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << bad;
  }
  EXPECT_EQ(Say("Time 2.5"), "time scale 2.5");
  EXPECT_EQ(engine::Time::timeScale, 2.5f);
}

TEST_F(CheatGameTest, TheRankPointsNeedExactlyOneNumber) {
  LeaderboardProfileData& league = *LeaderboardProfileData::Ins();
  const int32_t points = league.PlayerRankPoint;
  EXPECT_EQ(Say("CheatRankPoint 1 2"), "takes exactly one number: nothing changed");
  EXPECT_EQ(league.PlayerRankPoint, points);
}

TEST_F(CheatGameTest, ACommandWithoutTheWordItReadsAnswersItsUsageAndChangesNothing) {
  const char* reads[] = {"ClassicMode", "BossMode", "ChallengeModeNormal", "ChallengeModeHard", "Coin", "Time",
                         "Environment", "Granny", "FakeBossWin", "FakeNormalChallengeWin", "Gacha", "CheatTime",
                         "Move", "LevelGift"};
  for (const char* name : reads) {
    const std::string profile = UserProfileData::Ins()->ToJsonText(), shop = ShopSave::Ins()->ToJsonText(),
                      challenges = ChallengeSave::Ins()->ToJsonText();
    EXPECT_EQ(Say(name), *services::Console::Usage(name));
    EXPECT_EQ(UserProfileData::Ins()->ToJsonText(), profile) << name;
    EXPECT_EQ(ShopSave::Ins()->ToJsonText(), shop) << name;
    EXPECT_EQ(ChallengeSave::Ins()->ToJsonText(), challenges) << name;
  }
  EXPECT_EQ(Say("Gacha 5"), "usage: Gacha roll carsToday");
  // The others act without a word, and every one answers.
  for (const std::string& entry : services::Console::Help()) {
    const std::string name = entry.substr(0, entry.find(' '));
    if (std::find(std::begin(reads), std::end(reads), name) != std::end(reads) || name == "ExportLevel") continue;
    const std::string answer = Say(name);
    EXPECT_FALSE(answer.empty()) << name;
    EXPECT_EQ(answer.rfind("usage:", 0), std::string::npos) << name;
  }
}

TEST_F(CheatGameTest, CommandsWithoutAnEffectSaySo) {
  EXPECT_EQ(Say("Gacha 50 0"), "gacha prize car");
  EXPECT_EQ(Say("Gacha 50 1"), "gacha prize coins");
  EXPECT_EQ(Say("CheckLevelStuck"), "checks nothing: no level is tested");
  EXPECT_EQ(Say("Debug"), "the simulated ad network has no mediation debugger screen");
}

}  // namespace
}  // namespace debugtest
#endif
