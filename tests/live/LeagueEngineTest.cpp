// The trophy league engine on the live clock: the reward steps, the table order, the season window,
// the members' gains, promotion and the tier data a run keeps, the remote and local table checks,
// the close paid once across a restart, and seasons simulated with the shipped tables.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"
#include "live/LeaderboardManager.h"
#include "live/LiveAssetCheck.h"
#include "live/LiveRandom.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;

// Turns a civil date into the time point the manual clock takes.
engine::WallClock::TimePoint At(int y, int mo, int d, int h = 10, int mi = 0) {
  return engine::WallClock::TimePoint{DateTime::FromCivil(y, mo, d, h, mi).sinceEpoch};
}

/// A tier of n members promoting top, with flat default points and one reward step.
RankData Tier(int32_t members, int32_t top, int32_t perTime = 3) {
  RankData tier;
  tier.NumberMember = members;
  tier.TopUpRank = top;
  // One bracket from place 1 upwards, so all members start with zero points.
  tier.RankPointsDefault = {{1, 0}};
  // The reward targets must begin at the last place and end at 1, which is why the first follows
  // the member count: 30 members give {30, 1} and {1, 10}.
  tier.TargetRankRewardExtra = {{members, 1}, {1, 10}};
  tier.PointIncreaseByTime = perTime;
  return tier;
}

LeaderBoardSO Table(std::vector<RankData> tiers) {
  LeaderBoardSO table;
  table.Data.RanksData = std::move(tiers);
  return table;
}

std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("M" + std::to_string(i));
  return names;
}

// Matches the text anywhere in a captured log line, unlike the fixture's count, which compares
// only the start of a transcript line.
int Lines(const testsupport::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.second.find(text) != std::string::npos;
  return n;
}

// The setup gives the league no table of its own, so a test that does not call Setup runs on the
// one the component finds for itself, with 30 places in the first tier.
class LeagueEngineTest : public testsupport::EngineTest {
 protected:
  LeaderboardManager* league = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Clock, level and random seed are fixed before the league exists, so a season started by a
    // test has known dates and repeatable draws.
    Clock(2027, 1, 4);
    UserProfileData::Ins()->CurrentlevelClassic = 21;
    LiveRandom::Seed(7);
    league = engine::GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
  }
  static void Clock(int y, int mo, int d, int h = 10, int mi = 0) { engine::WallClock::UseManual(At(y, mo, d, h, mi), 0); }
  static LeaderboardProfileData& Record() { return *LeaderboardProfileData::Ins(); }
  /// A new engine over the same records, as at the next start of the game.
  void Restart(std::optional<LeaderBoardSO> table, std::vector<std::string> names = Names(100)) {
    // The frame after the destroy lets the old engine go before its successor is made, so two of
    // them never answer at once.
    engine::Destroy(league->gameObject());
    engine::Driver::Frames(1);
    league = engine::GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
    league->Setup(std::move(table), std::move(names));
  }
  /// The members' saved points, in slot order.
  static void SetMembers(std::vector<int32_t> points) {
    // Replaces the whole list, with each name id equal to its slot. The order given is the order
    // in which later checks index the members.
    Record().MemberRankFakeData.clear();
    for (size_t i = 0; i < points.size(); ++i)
      Record().MemberRankFakeData.push_back({static_cast<int32_t>(i), points[i], static_cast<int32_t>(i)});
  }
  static int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : TranscriptKinds()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
};

// A better place adds the step of each bracket it passes through. Place 30 gives 100 + 30 x 1 =
// 130; the 20 places to 10 add 3 each for 190, the 7 to 3 add 10 each for 260, and the 2 to 1 add
// 25 each for 310. Place 5 is five places past 10, so 190 + 5 x 10 = 240.
TEST(LeagueRewardTest, TheRewardFollowsTheStepsOverEveryPosition) {
  // Steps {30:1, 10:3, 3:10, 1:25} with base 100: targets 30->130, 10->190, 3->260, 1->310.
  const std::vector<RankValue> steps = {{30, 1}, {10, 3}, {3, 10}, {1, 25}};
  struct Case {
    std::vector<RankValue> steps;
    int32_t p;
    int32_t reward;
  } cases[] = {
      {steps, 30, 130}, {steps, 10, 190}, {steps, 3, 260}, {steps, 1, 310},  // at a target
      {steps, 20, 160}, {steps, 5, 240},  {steps, 2, 285},                   // between targets
      {steps, 40, 140},                                                      // worse than the first
      {{}, 4, 0},                                                            // no target
      {{{5, 2}}, 5, 110}, {{{5, 2}}, 6, 112}, {{{5, 2}}, 3, 0},             // one target, none below
  };
  // Two cases leave the targets: place 40 uses the first step over its own number, 100 + 40 x 1,
  // and a place better than the last target pays 0, as place 3 does when the only target is 5.
  for (const Case& c : cases) EXPECT_EQ(RewardOf(100, c.steps, c.p), c.reward) << c.p;
}

// The id -1 stands for the player. At 50 points the player comes ahead of members 3 and 5, and
// those two keep the order they came in, so a sort that is not stable would break this rule.
TEST(LeagueRewardTest, TheSortPutsThePlayerAboveEqualMembersAndKeepsEqualMembersInOrder) {
  std::vector<LeaderboardMemberData> table = {{-1, 50, 999}, {3, 50, 0}, {4, 70, 0}, {5, 50, 0}, {6, 10, 0}};
  SortTable(table);
  std::vector<int32_t> ids;
  for (const auto& m : table) ids.push_back(m.nameId);
  EXPECT_EQ(ids, (std::vector<int32_t>{4, -1, 3, 5, 6}));
  // The lookup returns the first bracket whose start is not above the place. For place 10 the
  // bracket at 11 starts too far down and the one at 4 fits, giving 60. Place 3 lies below both
  // starts in the second list, so the answer is null and callers must handle it.
  EXPECT_EQ(BracketOf({{11, 90}, {4, 60}, {1, 45}}, 10)->value, 60);
  EXPECT_EQ(BracketOf({{11, 90}, {4, 60}}, 3), nullptr);
}

TEST_F(LeagueEngineTest, ASeasonStartsWithTheTiersMembersAndTakesPointsOnlyInsideItsWindow) {
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_EQ(Record().TimeStartRank, "01/04/2027 10:00:00");
  EXPECT_EQ(Record().TimeEndRank, "01/11/2027 10:00:00");
  // The tier has 30 places and the player takes one, so 29 members are stored.
  EXPECT_EQ(Record().MemberRankFakeData.size(), 29u);
  EXPECT_EQ(Count("league season start tier 0 members 30 end \"01/11/2027 10:00:00\""), 1);
  // The window includes its first moment and excludes its last: 10:00 on the 4th counts, 9:59 on
  // the 11th still does, 10:00 on the 11th does not. A clock set back to before the start counts
  // nothing either.
  struct Case {
    int d, h, mi;
    bool counts;
  } cases[] = {{4, 10, 0, true}, {11, 9, 59, true}, {11, 10, 0, false}, {3, 9, 0, false}};
  for (const Case& c : cases) {
    Clock(2027, 1, c.d, c.h, c.mi);
    const int32_t before = Record().PlayerRankPoint;
    LeaderboardManager::TryUpPlayerRankPoint(10);
    EXPECT_EQ(Record().PlayerRankPoint - before, c.counts ? 10 : 0) << c.d << " " << c.h;
  }
  // Two of the four scores fell inside the window, so the file must hold 20. The transcript line
  // carries the running total, not the ten points just added.
  const auto saved = engine::SaveFile::LoadRecord<LeaderboardProfileData>("LeaderboardProfileData");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->PlayerRankPoint, 20);
  EXPECT_EQ(Count("league points 20"), 1);
}

// The main scene's league is made while the boot still waits for the remote values: a season it
// starts once they are active runs for the remote length, not the defaults'.
TEST_F(LeagueEngineTest, RemoteValuesActiveAfterTheLeagueWasMadeSetTheSeasonsLength) {
  // Starts from a copy of the active configuration, so only the length differs. 4320 minutes are
  // three days, which moves the end from the 11th to the 7th.
  LeaderboardRemoteConfigData remote = GameConfig::GetLeaderboardConfig();
  for (TrophyRankData& tier : remote.RanksData) tier.Duration = 4320;
  testsupport::StartRemoteConfig({{"LeaderboardConfig", remote}}, DataDir());
  LeaderboardManager::UpdateLeaderboardInfo();
  // Compares down to the minute and leaves the seconds out.
  EXPECT_EQ(Record().TimeEndRank.substr(0, 16), "01/07/2027 10:00");
}

TEST_F(LeagueEngineTest, ALockedLeagueStartsNoSeasonAndTakesNoPoints) {
  // One below the unlock level. Both entry points are tried, since either could otherwise touch
  // the record.
  UserProfileData::Ins()->CurrentlevelClassic = 19;
  LeaderboardManager::UpdateLeaderboardInfo();
  LeaderboardManager::TryUpPlayerRankPoint(10);
  EXPECT_TRUE(Record().TimeStartRank.empty());
  EXPECT_EQ(Record().PlayerRankPoint, 0);
}

TEST_F(LeagueEngineTest, TimeGainsFreezeAtTheEndAndScoresLiftOnlyDrawnMembersAhead) {
  LeaderboardManager::UpdateLeaderboardInfo();
  SetMembers({500, 500, 500, 0});  // slots 1-3 ahead of the player, slot 4 behind
  Record().PlayerRankPoint = Record().LastCheckPlayerRankPoint = 10;  // no new score
  // The gains are counted from the season's start but stop at its end, so eight days on the clock
  // still give seven days of points.
  Clock(2027, 1, 12);  // a day after the end: the gains use the full 10,080 minutes
  LeaderboardManager::UpdateLeaderboardInfo();
  // Slot 1 (bracket 1: 45 minutes a step) gains 224 steps x 3; the saved points stay.
  const auto& table = league->LsAllMemberRankData();
  // 10080 / 45 is 224 whole steps, and 224 x 3 adds 672, so the first row shows 1172.
  EXPECT_EQ(table.front().rankPoint, 500 + 10080 / 45 * 3);
  // Eight days later the number must be the same. It is worked out afresh from the saved points on
  // each update; adding it to the saved points instead would make it grow with every opening.
  Clock(2027, 1, 20);
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_EQ(league->LsAllMemberRankData().front().rankPoint, 500 + 10080 / 45 * 3);
  // The time gain goes into the shown table only, and the record keeps the points it had.
  EXPECT_EQ(Record().MemberRankFakeData[0].rankPoint, 500);
  EXPECT_EQ(Record().MemberRankFakeData[3].rankPoint, 0);
}

TEST_F(LeagueEngineTest, AfterAScoreTheDrawDecidesWhichMembersAheadGain) {
  league->Setup(Table({Tier(6, 2)}), Names(10));
  LeaderboardManager::UpdateLeaderboardInfo();
  // The player will stand at 10 and then at 20 points, so the four members at 100 stay ahead
  // through both rounds and the one at zero stays behind.
  SetMembers({100, 100, 100, 100, 0});
  LeaderboardRemoteConfigData remote = GameConfig::GetLeaderboardConfig();
  // Chance 100 always draws, 0 never; slots 3 and 4 share the drawn bracket, slot 5 is behind.
  for (bool drawn : {true, false}) {
    // The bracket from place 3 upwards gets the chance under test, while places 1 and 2 always
    // have chance 0. That leaves only slots 3 and 4, at indexes 2 and 3, able to gain.
    for (TrophyRankData& tier : remote.RanksData) tier.PointsIncreasedOverLevels = {{3, drawn ? 100 : 0}, {1, 0}};
    testsupport::StartRemoteConfig({{"LeaderboardConfig", remote}}, DataDir());
    league->Setup(Table({Tier(6, 2)}), Names(10));
    // The raise lifts the player's points above the value last checked, which is what makes the
    // next update draw at all.
    Record().PlayerRankPoint += 10;
    Record().Save();
    // A copy, because the update writes its gains into the same list.
    const std::vector<LeaderboardMemberData> before = Record().MemberRankFakeData;
    LeaderboardManager::UpdateLeaderboardInfo();
    for (size_t slot = 0; slot < before.size(); ++slot) {
      const int32_t gained = Record().MemberRankFakeData[slot].rankPoint - before[slot].rankPoint;
      EXPECT_EQ(gained, drawn && slot >= 2 && slot <= 3 ? 3 : 0) << drawn << " slot " << slot;
    }
  }
  // Opening the table again without a score changes no saved member.
  const std::vector<LeaderboardMemberData> before = Record().MemberRankFakeData;
  // The update before this one has already taken the score into account. Without that, every
  // opening of the table would lift the members again.
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_EQ(Record().MemberRankFakeData.size(), before.size());
  for (size_t slot = 0; slot < before.size(); ++slot)
    EXPECT_EQ(Record().MemberRankFakeData[slot].rankPoint, before[slot].rankPoint);
}

TEST_F(LeagueEngineTest, TheTopPlacesArePromotedAndTheLastTierStays) {
  // Three places promote. Two members ahead mean third place and a step up, three mean fourth
  // place and no change. From tier 4, the last one, even first place leads nowhere further.
  struct Case {
    int32_t tier;
    int32_t ahead;  // members ahead of the player
    int32_t to;
  } cases[] = {{0, 0, 1}, {0, 2, 1}, {0, 3, 0}, {4, 0, 4}};
  for (const Case& c : cases) {
    Record().Clear();
    UserProfileData::Ins()->claimLedger.paid.clear();  // every case closes the same season
    Record().CurrentPlayerRank = c.tier;
    league->Setup(Table({Tier(6, 3)}), Names(10));
    LeaderboardManager::UpdateLeaderboardInfo();
    // Members stand at 10000 or at 0 around the player's 5000. A week of gains at 45 minutes a
    // step adds 672 points, far too little to close such a gap, so the place depends only on the
    // case.
    std::vector<int32_t> points(5, 0);
    for (int32_t i = 0; i < c.ahead; ++i) points[static_cast<size_t>(i)] = 10000;
    SetMembers(points);
    Record().PlayerRankPoint = 5000;
    Clock(2027, 1, 11, 10, 5);
    LeaderboardManager::UpdateLeaderboardInfo();
    // This tells whether the place is a promotion place, not whether a higher tier exists: it is
    // true for the last tier as well, where the collect then leaves the tier alone.
    EXPECT_EQ(league->IsPlayerRankUp(), c.ahead < 3) << c.ahead;
    EXPECT_TRUE(league->CollectRankReward());
    EXPECT_EQ(Record().CurrentPlayerRank, c.to) << c.tier << " " << c.ahead;
    // Back to the first day, so that the next case starts its season on the same date as this one.
    Clock(2027, 1, 4);
  }
}

TEST_F(LeagueEngineTest, APromotionKeepsTheRunsLocalTierDataUntilTheNextStart) {
  league->Setup(Table({Tier(6, 3), Tier(10, 3)}), Names(10));
  LeaderboardManager::UpdateLeaderboardInfo();
  // Far above what the members can gain in a week, so the player finishes first and is promoted.
  Record().PlayerRankPoint = 5000;
  Clock(2027, 1, 11, 10, 5);
  LeaderboardManager::UpdateLeaderboardInfo();
  ASSERT_TRUE(league->CollectRankReward());
  EXPECT_EQ(Record().CurrentPlayerRank, 1);
  EXPECT_EQ(Record().MemberRankFakeData.size(), 5u);  // the old tier's six members
  // The season is logged under the new tier number but with the old size, since the engine keeps
  // the tier data it took up at its start.
  EXPECT_EQ(Count("league season start tier 1 members 6"), 1);
  // Clearing drops the season but not the tier reached. The restarted engine therefore reads the
  // second entry, and its ten places give the nine members expected below.
  Record().Clear();
  Restart(Table({Tier(6, 3), Tier(10, 3)}), Names(10));
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_EQ(Record().MemberRankFakeData.size(), 9u);
}

TEST_F(LeagueEngineTest, ACloseIsPaidOnceAndAHeldClaimClosesWithoutPaying) {
  LeaderboardManager::UpdateLeaderboardInfo();
  Record().PlayerRankPoint = 5000;
  Clock(2027, 1, 11, 10, 5);
  LeaderboardManager::UpdateLeaderboardInfo();
  // Taken before the collect, which replaces the standings this is worked out from.
  const int32_t reward = league->GetCurrentPlayerReward();
  ASSERT_GT(reward, 0);
  const int32_t coins = UserProfileData::Ins()->Coin;
  // The claim id is the text league: followed by the season's start time. It has to be kept now,
  // since the collect starts another season and with it another id.
  const std::string first = LeaderboardManager::ClaimId();
  EXPECT_TRUE(league->CollectRankReward());
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + reward);
  EXPECT_EQ(Count("league close place 1 reward " + std::to_string(reward) + " tier 0->1"), 1);
  EXPECT_NE(LeaderboardManager::ClaimId(), first);  // the next season started at once

  // A stop after the profile's write: the league record still holds the paid season.
  LeaderboardProfileData stale = Record();
  // Rebuilds the paid season by cutting the prefix off its claim id, and puts the tier back to 0.
  // The profile already holds both the coins and the claim.
  stale.TimeStartRank = first.substr(std::string("league:").size());
  stale.CurrentPlayerRank = 0;
  Record() = stale;
  Record().Save();
  // On its start the engine finds the claim in the ledger and finishes the close without paying:
  // the season is dropped, the promotion is made up and the coins stay as they were. Paying on the
  // league record alone would credit the reward twice.
  Restart(LeaderBoardSO{*engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO")});
  EXPECT_TRUE(Record().TimeStartRank.empty());
  EXPECT_EQ(Record().CurrentPlayerRank, 1);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + reward);
  EXPECT_EQ(Count("claim recovered " + first), 1);
}

TEST(LeagueRulesTest, RemoteRecordsThatLoopOrOverflowAreRefused) {
  // The sound record that each case starts from: a week of 10080 minutes, a base of 100 coins, and
  // bracket lists that run from the far places down to place 1.
  TrophyRankData tier{"Bronze", 10080, 100, {{11, 90}, {1, 45}}, {{11, 30}, {1, 70}}};
  struct Case {
    const char* name;
    std::function<void(LeaderboardRemoteConfigData&)> edit;
    bool ok;
  } cases[] = {
      {"sound", [](auto&) {}, true},
      {"no tiers", [](auto& r) { r.RanksData.clear(); }, false},
      {"duration 0", [](auto& r) { r.RanksData[0].Duration = 0; }, false},
      {"duration a year", [](auto& r) { r.RanksData[0].Duration = 525600; }, true},
      {"duration 10^9", [](auto& r) { r.RanksData[0].Duration = 1000000000; }, false},
      {"negative base", [](auto& r) { r.RanksData[0].BaseCoinReward = -1; }, false},
      {"negative unlock", [](auto& r) { r.LevelUnlockRank = -1; }, false},
      {"brackets out of order", [](auto& r) { r.RanksData[0].PointsIncreasedOverTime = {{1, 45}, {11, 90}}; }, false},
  };
  for (const Case& c : cases) {
    // Built anew in the loop, so an edit cannot leak into the next case.
    LeaderboardRemoteConfigData record{20, {tier}};
    c.edit(record);
    EXPECT_EQ(record.IsInRange(), c.ok) << c.name;
  }
}

// The rules behind the cases: at least two places, a promotion count above zero and below the
// number of places, default points whose last bracket starts at 1, and reward targets descending
// from the last place to the first.
TEST(LeagueRulesTest, ALocalTierTableIsCheckedWhereItCouldIndexPastItsLists) {
  struct Case {
    const char* name;
    std::function<void(RankData&)> edit;
    bool ok;
  } cases[] = {
      {"sound", [](auto&) {}, true},
      {"one member", [](auto& t) { t.NumberMember = 1; t.TargetRankRewardExtra = {{1, 1}}; }, false},
      {"no promotion", [](auto& t) { t.TopUpRank = 0; }, false},
      {"everyone promoted", [](auto& t) { t.TopUpRank = 30; }, false},
      {"defaults not ending at 1", [](auto& t) { t.RankPointsDefault = {{11, 0}, {4, 5}}; }, false},
      {"rewards not from the last place", [](auto& t) { t.TargetRankRewardExtra = {{20, 1}, {1, 5}}; }, false},
      {"rewards ascending", [](auto& t) { t.TargetRankRewardExtra = {{30, 1}, {40, 5}, {1, 2}}; }, false},
      {"negative time points", [](auto& t) { t.PointIncreaseByTime = -1; }, false},
  };
  for (const Case& c : cases) {
    // Tier(30, 5) passes on its own, as the first case confirms, so a refusal comes from the edit.
    RankData tier = Tier(30, 5);
    c.edit(tier);
    EXPECT_EQ(tier.Problem().empty(), c.ok) << c.name;
  }
  const auto shipped = engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(shipped->Problem(), "");
  // Five tiers, numbered 0 to 4, which makes 4 the last tier in the promotion test.
  ASSERT_EQ(shipped->Data.RanksData.size(), 5u);
  EXPECT_EQ(shipped->Data.RanksData[0].NumberMember, 30);
  EXPECT_EQ(shipped->Data.RanksData[0].TopUpRank, 5);
}

TEST_F(LeagueEngineTest, AnUnusableTableOrTooFewNamesNeverCrash) {
  // The capture has to exist before the first Setup, which is where the refused table is reported.
  testsupport::LogCapture log;
  Record().Clear();
  // Promoting all 30 places is refused. The league then stays locked although the player's level
  // is high enough, and the update starts no season.
  league->Setup(Table({Tier(30, 30)}), Names(100));
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_FALSE(LeaderboardManager::CanBeUnlock());
  EXPECT_TRUE(Record().TimeStartRank.empty());
  EXPECT_EQ(Lines(log, "tier table is unusable"), 1);

  // Four names have to serve 29 members. The shortage is logged once, not per member, and every
  // stored id stays below four.
  league->Setup(Table({Tier(30, 5)}), Names(4));
  EXPECT_EQ(Lines(log, "names are reused"), 1);
  LeaderboardManager::UpdateLeaderboardInfo();
  ASSERT_EQ(Record().MemberRankFakeData.size(), 29u);
  for (const auto& member : Record().MemberRankFakeData) EXPECT_LT(member.nameId, 4);
  // A name id beyond the list wraps around: 6 with four names gives 2. An id from a record saved
  // with a longer list therefore still finds a name.
  EXPECT_EQ(league->MemberName(6), league->MemberName(2));
  EXPECT_EQ(league->MemberName(-1), "YOU");
  // A record with more members than the tier keeps the first ones.
  Record().MemberRankFakeData.resize(40, {1, 0, 0});
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_EQ(Record().MemberRankFakeData.size(), 29u);
  // The surplus members are cut to the tier's 29 and the player makes up the thirtieth row.
  EXPECT_EQ(league->LsAllMemberRankData().size(), 30u);
}

TEST_F(LeagueEngineTest, AnUnreadableSeasonEndEndsThatSeasonOnItsStandings) {
  LeaderboardManager::UpdateLeaderboardInfo();
  // The record writes month/day/year with a time, so this text cannot be read as an end.
  Record().TimeEndRank = "2027-01-11";
  // An unreadable end counts as a season already over, not as an endless one: points are refused
  // and the standings can be collected at once.
  EXPECT_FALSE(LeaderboardManager::IsInRankProgress());
  LeaderboardManager::TryUpPlayerRankPoint(10);
  EXPECT_EQ(Record().PlayerRankPoint, 0);
  LeaderboardManager::UpdateLeaderboardInfo();
  EXPECT_FALSE(league->IsLeaderboardCounting());
  EXPECT_TRUE(league->CollectRankReward());
  // The clock still stands on the 4th at 10:00, so the season started by the collect ends a week
  // later with a readable date.
  EXPECT_EQ(Record().TimeEndRank, "01/11/2027 10:00:00");
}

TEST_F(LeagueEngineTest, ShippedTablesPromoteASteadyPlayerAndNotACasualOne) {
  // A game day: wins spread over twelve hours, the table built after each, as the home screen does.
  engine::DestroyImmediate(league->gameObject());
  // Two tiers, two rates of play and three seeds make twelve seasons, and each is checked on all
  // seven days. The seeds keep a single lucky draw from deciding the outcome.
  for (int32_t tier : {0, 1}) {
    for (int wins : {12, 2}) {
      for (uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<int32_t> places = SimulateLeagueSeason(tier, wins, seed);
        // One place for each day of the season. The check is an assert because the loop below
        // reads the list day by day.
        ASSERT_EQ(places.size(), 7u);
        // The limit is read from the shipped table, so a change to its promotion count moves this
        // check along with it.
        const int32_t top = engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO")->GetRankData(tier).TopUpRank;
        // The comparison works in both directions: with twelve wins a day the player must be
        // inside the promotion places on every day, and with two wins must be outside them on
        // every day. A table that is too easy fails just as one that is too hard does.
        for (size_t day = 0; day < places.size(); ++day)
          EXPECT_EQ(places[day] <= top, wins == 12)
              << "tier " << tier << " wins " << wins << " day " << day + 1 << " seed " << seed << " place " << places[day];
      }
    }
  }
}

}  // namespace
