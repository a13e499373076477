// The challenge rules: prices and rewards, the unlock schedule and its validity, the record's
// changes of state, the page of nine, buying with coins, first-win rewards paid once through the
// profile's ledger, and the red dot.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "core/GameConfig.h"
#include "core/LiveRules.h"
#include "core/UserProfileData.h"
#include "engine/SaveFile.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using Game::Challenge::State;
// Checks the challenge rules without the panel. Prices and the unlock schedule are computed from
// small hand-made rules, while the other tests work on the profile and the challenge record that
// the fixture fetches. A win or purchase goes through the record, moves coins in the profile and
// leaves a claim in its ledger, and the transcript shows how often each of these happened. Tests
// therefore compare balance, state, claim and transcript together.
constexpr auto N = ChallengeDifficulty::Normal;
constexpr auto H = ChallengeDifficulty::Hard;

// Gives both difficulties the same numbers, so any difference in the results comes from how
// GetCost treats the difficulty.
CoinChallenge Prices(Step cost, Step reward) { return {CoinChallengeRule{cost, reward}, CoinChallengeRule{cost, reward}}; }

RuleUnlockNormalChallenge Schedule(std::vector<LevelShifts> rule) { return RuleUnlockNormalChallenge{std::move(rule)}; }

// The base fixture provides the data directory, the transcript and the recorded events that the
// tests read back.
class ChallengeRulesTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    profile = UserProfileData::Ins();
    save = ChallengeSave::Ins();
  }
  // Counts transcript lines that match the text exactly, so a line with another number or state
  // does not add to the result.
  int Count(const std::string& line) const {
    auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Covers the numbers from to from + count - 1. The wins go through Save, so a first win also
  // pays its reward and changes the balance.
  void WinAll(ChallengeDifficulty d, int from, int count) {
    for (int i = from; i < from + count; ++i) save->Save(State::Win, d, i);
  }
  UserProfileData* profile = nullptr;
  ChallengeSave* save = nullptr;
};

// From number 1 on, the cost is start + (level - 1) * step, so number 3 costs 100 + 2 * 50 = 200.
// Normal 0 is free, while hard 0 follows the formula and costs 50. With a start of 30 it would
// come to -20 and is held at 0. Rewards count from 0 instead: 40 + 3 * 10 = 70.
TEST_F(ChallengeRulesTest, PricesAndRewardsFollowTheRule) {
  struct Case {
    ChallengeDifficulty d;
    int level;
    Step cost;
    int expected;
  } cases[] = {
      {N, 0, {100, 50}, 0},   {N, 1, {100, 50}, 100}, {N, 3, {100, 50}, 200},
      {H, 0, {100, 50}, 50},  {H, 1, {100, 50}, 100},
      {H, 0, {30, 50}, 0},  // start below step: never a negative price
  };
  for (const Case& c : cases)
    EXPECT_EQ(Prices(c.cost, {40, 10}).GetCost(c.d, c.level), c.expected) << c.level << " " << c.cost.start;
  for (ChallengeDifficulty d : {N, H}) {
    EXPECT_EQ(Prices({100, 50}, {40, 10}).GetReward(d, 0), 40);
    EXPECT_EQ(Prices({100, 50}, {40, 10}).GetReward(d, 3), 70);
  }
  // A rule without values costs nothing at any level.
  EXPECT_EQ(CoinChallenge{}.GetCost(H, 4), 0);
  // The shipped rule, as the tiles show it.
  EXPECT_EQ(ChallengeController::GetUnlockCost(N, 1), 100);
  EXPECT_EQ(ChallengeController::GetReward(N, 1), 75);
}

// Requirements are counted from 1. The first segment runs 5, 7, 9, 11, 13 and reaches 15 exactly
// where the second begins, and from there the step is 3: 18, then 21.
TEST_F(ChallengeRulesTest, TheScheduleReachesEachSegmentAtItsFromAndRefusesUnusableRules) {
  const auto two = Schedule({{5, 2}, {15, 3}});
  std::vector<int> levels;
  for (int n = 1; n <= 8; ++n) levels.push_back(two.GetLevelRequire(n));
  EXPECT_EQ(levels, (std::vector<int>{5, 7, 9, 11, 13, 15, 18, 21}));
  const auto one = Schedule({{10, 2}});
  for (int k = 0; k < 5; ++k) EXPECT_EQ(one.GetLevelRequire(k + 1), 10 + 2 * k);
  EXPECT_TRUE(two.IsValid());
  // In turn: no segments, starts that go down, a start used twice, a start of 0 and a step of 0.
  // The last would never move on to a higher level.
  for (const auto& bad : {Schedule({}), Schedule({{15, 3}, {5, 2}}), Schedule({{5, 2}, {5, 3}}), Schedule({{0, 2}}),
                          Schedule({{5, 0}})})
    EXPECT_FALSE(bad.IsValid()) << bad.count();
}

TEST_F(ChallengeRulesTest, AnEmptyRemoteScheduleFallsBackToTheDefaultAndSaysSoOnce) {
  // A usable remote rule comes first, which shows that the 10 expected later is a return to the
  // default and not a remote value that was never read.
  testsupport::StartRemoteConfig({{"ClassicChallengeShift", {{"rule", {{{"From", 4}, {"Shift", 1}}}}}}}, DataDir());
  EXPECT_EQ(ChallengeController::GetLevelRequiredToUnlock(N, 0), 4);
  // Capturing begins after the good rule, so the count below belongs to the empty one. Several
  // lookups follow, but the warning may appear once.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  testsupport::StartRemoteConfig({{"ClassicChallengeShift", {{"rule", nlohmann::json::array()}}}}, DataDir());
  EXPECT_EQ(ChallengeController::GetLevelRequiredToUnlock(N, 0), 10);
  EXPECT_EQ(ChallengeController::GetLevelRequiredToUnlock(N, 2), 20);
  // Hard challenges do not follow this schedule: number 4 asks for 4.
  EXPECT_EQ(ChallengeController::GetLevelRequiredToUnlock(H, 4), 4);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const auto& l) { return l.second.find("ClassicChallengeShift is not a valid rule") != std::string::npos; }),
            1);
}

// The text holds one good entry and two with states above and below the known range. Both must
// fall back to LockedByLevel with a warning naming the entry, while the win and the tutorial field
// are still read.
TEST_F(ChallengeRulesTest, AnUnknownStateReadsLockedByLevelAndTheRestOfTheRecordStays) {
  testsupport::LogCapture log(engine::LogLevel::Warning);
  const auto read = engine::FromJsonText<ChallengeSave>(
      R"({"DataNormalChallenge": [[1, {"state": 4, "Level": 1, "NumOfWins": 1}], [2, {"state": 9, "Level": 2}],
          [3, {"state": -1, "Level": 3}]], "_ChallengeTutorial": 2})");
  ASSERT_TRUE(read.ok()) << read.error;
  const ChallengeSave& record = read.value;
  EXPECT_EQ(record.GetChallengeSaveData(N, 1)->state, State::Win);
  EXPECT_EQ(record.GetChallengeSaveData(N, 2)->state, State::LockedByLevel);
  EXPECT_EQ(record.GetChallengeSaveData(N, 3)->state, State::LockedByLevel);
  EXPECT_EQ(record._ChallengeTutorial, ChallengeTutorial::Done);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "entry 2 has the unknown state 9"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "entry 3 has the unknown state -1"));
}

// The first win pays 75 on top of 100 and notes its claim. A later loss must leave the win in
// place and write no transcript line. A second win raises NumOfWins to 2 but finds the claim held,
// so the balance stays at 175.
TEST_F(ChallengeRulesTest, AWinIsFinalAndItsRewardIsPaidOnceWithItsClaim) {
  profile->Coin = 100;
  save->Save(State::Win, N, 1);
  EXPECT_EQ(profile->Coin, 175);
  EXPECT_TRUE(profile->claimLedger.Holds("challenge:win:Normal:1"));
  EXPECT_EQ(Count("challenge reward Normal 1 75"), 1);
  EXPECT_EQ(Count("challenge Normal 1 Win"), 1);
  save->Save(State::Lose, N, 1);
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->state, State::Win);
  EXPECT_EQ(Count("challenge Normal 1 Lose"), 0);
  save->Save(State::Win, N, 1);
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->NumOfWins, 2);
  EXPECT_EQ(profile->Coin, 175);
  EXPECT_EQ(Count("challenge reward Normal 1 75"), 1);
  // Both reached the files.
  const auto stored = engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Coin, 175);
}

// Sets up a profile whose ledger is ahead of the challenge record, as when one was saved and the
// other was not. RecoverClaims must bring the record up to the claims: a held unlock claim makes
// the entry playable, and a held win claim makes it won with one win counted.
TEST_F(ChallengeRulesTest, ALoadMovesOnAnEntryBehindAHeldClaimWithoutPayingAgain) {
  profile->Coin = 300;
  profile->claimLedger.Note("challenge:unlock:Normal:2");
  profile->claimLedger.Note("challenge:win:Hard:0");
  save->GetOrCreateChallengeSaveData(N, 2).state = State::LockedByCoin;
  save->GetOrCreateChallengeSaveData(H, 0).state = State::UnlockedNotPlay;
  save->DataNormalChallenge[5] = ChallengeSaveData{State::Lose, 77, H, 0, false};  // damaged entry
  save->RecoverClaims();
  EXPECT_EQ(save->GetChallengeSaveData(N, 2)->state, State::UnlockedNotPlay);
  EXPECT_EQ(save->GetChallengeSaveData(H, 0)->state, State::Win);
  EXPECT_EQ(save->GetChallengeSaveData(H, 0)->NumOfWins, 1);
  // The entry claims to be hard number 77 but sits under key 5 of the normal map. Its place in the
  // map is what counts, and both fields are corrected from it.
  EXPECT_EQ(save->GetChallengeSaveData(N, 5)->Level, 5);
  EXPECT_EQ(save->GetChallengeSaveData(N, 5)->difficulty, N);
  EXPECT_EQ(profile->Coin, 300);
  // A retried purchase or win of a held claim charges and pays nothing.
  EXPECT_TRUE(ChallengeController::UnlockChallengeByCoin(N, 2));
  save->Save(State::Win, H, 0);
  EXPECT_EQ(profile->Coin, 300);
}

// Reading must not add entries, unlike operator[] on a standard map, which would insert a default
// entry for each number asked about.
TEST_F(ChallengeRulesTest, CountingStatesCreatesNothing) {
  EXPECT_EQ(save->NumOfGames(H, State::Win), 0);
  EXPECT_TRUE(save->DataHardChallenge.empty());
  EXPECT_EQ(save->GetChallengeSaveData(H, 0), nullptr);
}

// Eight wins keep the page at 0. The ninth, on number 8, moves it to 9 and counts one finished
// group.
TEST_F(ChallengeRulesTest, ThePageMovesOnAfterItsNinthWinOnly) {
  WinAll(N, 0, 8);
  EXPECT_EQ(save->GetStartLevelToShowNineItems(N), 0);
  EXPECT_EQ(profile->ChallengeNormalGroupDone, 0);
  WinAll(N, 8, 1);
  EXPECT_EQ(save->GetStartLevelToShowNineItems(N), 9);
  EXPECT_EQ(profile->ChallengeNormalGroupDone, 1);
  // Asking again must not turn another page, as 9 to 17 have no wins yet.
  EXPECT_EQ(save->GetStartLevelToShowNineItems(N), 9);
  // A negative group count from a damaged profile must not lead to a negative start.
  profile->ChallengeHardGroupDone = -4;
  EXPECT_EQ(save->GetStartLevelToShowNineItems(H), 0);
}

// The platform, the dialogs and their controller are set up because a refused purchase shows a
// notice. With 99 coins against a cost of 100, nothing may change: no coins, no state and no
// claim, which would make a later try look paid.
TEST_F(ChallengeRulesTest, BuyingTakesTheCostOnceOrNothingWithTooFewCoins) {
  StartPlatform();
  RegisterDialogsOfEverySubsystem();
  UIDialogController::CreateManagerObject();
  profile->Coin = 99;
  save->GetOrCreateChallengeSaveData(N, 1).state = State::LockedByCoin;
  EXPECT_FALSE(ChallengeController::UnlockChallengeByCoin(N, 1));
  EXPECT_EQ(profile->Coin, 99);
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->state, State::LockedByCoin);
  EXPECT_EQ(Count("notice \"Not enough coins\""), 1);
  EXPECT_FALSE(profile->claimLedger.Holds("challenge:unlock:Normal:1"));

  // Counts just calls with the right number and difficulty. The list is static and the lambda
  // refers to this local variable, so it is cleared right after the purchase.
  int raised = 0;
  ChallengeController::ActionUnlockChallengeSucces.push_back([&](int32_t level, ChallengeDifficulty d) {
    raised += level == 1 && d == N;
  });
  profile->Coin = 500;
  EXPECT_TRUE(ChallengeController::UnlockChallengeByCoin(N, 1));
  ChallengeController::ActionUnlockChallengeSucces.clear();
  EXPECT_EQ(profile->Coin, 400);
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->state, State::UnlockedNotPlay);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Count("challenge unlock Normal 1 cost 100"), 1);
  EXPECT_EQ(Count("challenge Normal 1 UnlockedNotPlay"), 1);
  // The spending must also be reported to analytics, under a name that tells a challenge unlock
  // from other uses of coins.
  auto sinks = Events("analytics");
  EXPECT_TRUE(std::any_of(sinks.begin(), sinks.end(), [](const auto& e) {
    return e["event"] == "coin_sinks" && e["params"].dump().find("normalchallenge_unlock") != std::string::npos;
  }));
}

// At classic level 15 normal 1 opens and normal 2, which needs 20, does not. Hard 0 opens because
// normal 0 is won, while hard 1 waits for a win on normal 1.
TEST_F(ChallengeRulesTest, AWinRefreshReachesThePageByLevelAndHardByTheNormalWin) {
  profile->CurrentlevelClassic = 15;
  save->Save(State::Win, N, 0);
  ChallengeController::UpdateChallengesState();
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->state, State::LockedByCoin);
  EXPECT_EQ(save->GetChallengeSaveData(N, 2)->state, State::LockedByLevel);
  EXPECT_EQ(save->GetChallengeSaveData(N, 8)->state, State::LockedByLevel);
  EXPECT_EQ(save->GetChallengeSaveData(H, 0)->state, State::LockedByCoin);
  EXPECT_EQ(save->GetChallengeSaveData(H, 1)->state, State::LockedByLevel);
  // The refresh creates the whole hard page of nine, even for entries that remain locked.
  EXPECT_EQ(save->DataHardChallenge.size(), 9u);
}

// IsChallengeNoti does more than answer: when it finds a waiting challenge it also selects the tab
// that holds it, which is why selectedTab is set to the wrong tab before the calls.
TEST_F(ChallengeRulesTest, TheRedDotAsksForAnUnseenAffordableChallengeOfAnOpenTab) {
  profile->CurrentlevelClassic = 15;
  profile->Coin = 1000;
  ChallengeController::UpdateChallengesState();
  ChallengeController::selectedTab = H;
  EXPECT_TRUE(ChallengeController::IsChallengeNoti());
  EXPECT_EQ(ChallengeController::selectedTab, N);
  // With the free challenge seen, normal 1 is the remaining candidate, and 99 coins are one short
  // of its price.
  save->Seen(N, 0);  // the free one
  profile->Coin = 99;  // normal 1 costs 100
  EXPECT_FALSE(ChallengeController::IsChallengeNoti());
  profile->Coin = 1000;
  // Now it is affordable but already seen, so there is nothing left to point at.
  save->Seen(N, 1);
  EXPECT_FALSE(ChallengeController::IsChallengeNoti());
  // A hard challenge waits, but its tab opens only at the tenth normal win.
  WinAll(N, 0, 9);
  save->GetOrCreateChallengeSaveData(H, 0).state = State::LockedByCoin;
  int32_t target = 0;
  // Nine normal wins are one short of the ten that open the hard tab, so its waiting challenge
  // must not count yet. The call also writes the number needed into target.
  EXPECT_TRUE(ChallengeController::IsPanelLocked(H, target));
  EXPECT_EQ(target, 10);
  EXPECT_FALSE(ChallengeController::HaveChallengeCanUnlock(H));
  WinAll(N, 9, 1);
  EXPECT_FALSE(ChallengeController::IsPanelLocked(H, target));
  EXPECT_TRUE(ChallengeController::HaveChallengeCanUnlock(H));
  ChallengeController::selectedTab = N;
  EXPECT_TRUE(ChallengeController::IsChallengeNoti());
  EXPECT_EQ(ChallengeController::selectedTab, H);
}

// The target is the level required for challenge 0, here 10. The limit itself already counts as
// open: 9 is locked and 10 is not.
TEST_F(ChallengeRulesTest, TheNormalTabOpensAtTheLevelThatReachesItsFirstChallenge) {
  int32_t target = 0;
  profile->CurrentlevelClassic = 9;
  EXPECT_TRUE(ChallengeController::IsPanelLocked(N, target));
  EXPECT_EQ(target, 10);
  profile->CurrentlevelClassic = 10;
  EXPECT_FALSE(ChallengeController::IsPanelLocked(N, target));
}

}  // namespace
