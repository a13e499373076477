// The league's screens as a player meets them: the standings rows with the promotion places, the
// player's row and the promotion line; the lock; the introduction before the standings; the
// countdown that opens the season end; the collect paid once, or not at all for a held claim, with
// the coin counters told after the hide; and the tutorial's confirm.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScenes.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/SaveFile.h"
#include "live/LeaderboardManager.h"
#include "live/LeagueDialogs.h"
#include "live/LiveAssetCheck.h"
#include "live/LiveRandom.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr const char* kLeague = "UIDialogController/Dialogs/LeaderBoardDialog/_pnlContent/";
constexpr const char* kCollect = "UIDialogController/Dialogs/LeaderboardCompletedDialog/_pnlContent/_btnCollect";

// Sets the manual clock to a day in January 2027, at 10:00 unless told otherwise. The seconds are
// added as a time span because the civil date is built only down to the minute.
void Clock(int d, int h = 10, int mi = 0, int s = 0) {
  engine::WallClock::UseManual(
      engine::WallClock::TimePoint{(DateTime::FromCivil(2027, 1, d, h, mi) + TimeSpan::FromSeconds(s)).sinceEpoch}, 0);
}

// Each test gets a league of eight places with points it can set by hand, so every standing and
// reward follows from numbers written in the test.
class LeagueDialogsTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  LeaderboardManager* league = nullptr;
  UserProfileData* profile = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    // The clock is set before the league is made, so that no season can start on the real date. A
    // season started now ends on the 11th at 10:00.
    Clock(4);
    profile = UserProfileData::Ins();
    // The league opens at 20, so 21 keeps it unlocked; the lock test goes down to 19.
    profile->CurrentlevelClassic = 21;
    profile->Coin = 100;
    LiveRandom::Seed(3);
    league = engine::GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
    // Eight members promoting three, no gains over time: the standings are the saved points.
    RankData tier;
    tier.NumberMember = 8;
    tier.TopUpRank = 3;
    // A bracket covers the places from its number upwards, so a single one starting at 1 gives
    // each member zero starting points.
    tier.RankPointsDefault = {{1, 0}};
    tier.TargetRankRewardExtra = {{8, 1}, {1, 10}};
    LeaderBoardSO table;
    // Both tiers are alike, so a promotion changes the tier number but not the size of the table.
    table.Data.RanksData = {tier, tier};
    std::vector<std::string> names;
    // Twenty names for seven members, so no name has to be used twice.
    for (int i = 0; i < 20; ++i) names.push_back("M" + std::to_string(i));
    league->Setup(table, names);
  }
  static LeaderboardProfileData& Record() { return *LeaderboardProfileData::Ins(); }
  /// A season started now whose members hold these points (slot order) and the player `mine`.
  static void Season(int32_t mine, std::vector<int32_t> members = {50, 40, 30, 20, 10, 5, 0}) {
    // The first update starts a season if none is running and fills the member list that the next
    // line writes into. The list holds seven members, the eighth place being the player's, so a
    // longer vector would write past its end.
    LeaderboardManager::UpdateLeaderboardInfo();
    for (size_t i = 0; i < members.size(); ++i) Record().MemberRankFakeData[i].rankPoint = members[i];
    // Both counters get the same value, so the update sees no new score and draws no gains for the
    // members. With only the first one set, the points above could shift.
    Record().PlayerRankPoint = Record().LastCheckPlayerRankPoint = mine;
    Record().Save();
    // The second update rebuilds the standings from the edited record.
    LeaderboardManager::UpdateLeaderboardInfo();
  }
  LeaderBoardDialog* Open() {
    auto* dialog = dialogs->ShowDialog<LeaderBoardDialog>();
    engine::Driver::Seconds(1.0);
    return dialog;
  }
  static bool Tap(const std::string& path) {
    const bool hit = engine::Driver::Tap(path);
    engine::Driver::Frames(3);
    return hit;
  }
  // Names in sibling order, which is the order the rows are laid out in.
  static std::vector<std::string> Children(engine::Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
  }
  // An empty string means that no state is shown, so a row without a look fails the comparison
  // instead of crashing.
  static std::string Look(const RankDisplayItem& row) {
    const UIComponentState* shown = row._bgMultiState->CurrentStateShowed();
    return shown ? shown->ID() : "";
  }
  // Counts transcript lines that begin with the prefix: searching backwards from position 0 can
  // match only at the very start. A longer prefix pins more of the line.
  static int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : TranscriptKinds()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  /// The season over, its end queued by the table and shown from the queue.
  LeaderboardCompletedDialog* SeasonEnded() {
    // Five minutes past the end. The update only queues the completed dialog; it appears when the
    // queue is run. The result can be null if that fails, so callers that use the dialog check it
    // first.
    Clock(11, 10, 5);
    LeaderboardManager::UpdateLeaderboardInfo();
    EXPECT_TRUE(dialogs->IsDialogContainInStack<LeaderboardCompletedDialog>());
    dialogs->ShowDialogsInStack();
    engine::Driver::Seconds(0.5);
    return dialogs->GetDialog<LeaderboardCompletedDialog>(false);
  }
};

TEST_F(LeagueDialogsTest, RowsMarkThePromotedPlacesThePlayerAndTheLineAfterThem) {
  // The order lists everything in the container, including the promotion line and the end item,
  // while the looks cover the eight rows only.
  struct Case {
    int32_t mine;
    std::vector<std::string> order, looks;
  } cases[] = {
      {25,
       {"Rank1", "Rank2", "Rank3", "_uprankDisplay", "YOU", "Rank5", "Rank6", "Rank7", "Rank8", "_endItem"},
       {"RankUp", "RankUp", "RankUp", "Player", "Normal", "Normal", "Normal", "Normal"}},
      {40,  // the player in a promotion place, above the member with equal points
       {"Rank1", "YOU", "Rank3", "_uprankDisplay", "Rank4", "Rank5", "Rank6", "Rank7", "Rank8", "_endItem"},
       {"RankUp", "Player", "RankUp", "Normal", "Normal", "Normal", "Normal", "Normal"}},
  };
  Season(cases[0].mine);
  LeaderBoardDialog* dialog = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mine);
    // The season is already running, so this replaces points without starting another. With 25 the
    // player ranks below 50, 40 and 30 and is fourth, the first place after the promotion line.
    Season(c.mine);
    dialog->UpdateLeaderBoardDisplay();
    EXPECT_EQ(Children(dialog->rows._rankItemContain.Get()), c.order);
    ASSERT_EQ(dialog->rows._lsRankItem.size(), 8u) << "the rows are made once";
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Look(*dialog->rows._lsRankItem[i]), c.looks[i]) << i;
    const RankDisplayItem& you = *dialog->rows.playerItem;
    EXPECT_EQ(you.gameObject()->name(), "YOU");
    EXPECT_EQ(you.txtPlayerName->text(), "YOU");
    EXPECT_EQ(you.txtRankPoint->text(), std::to_string(c.mine));
    EXPECT_EQ(you.txtRewardAmount->text(), std::to_string(league->GetCurrentPlayerReward()));
    // The member in slot 0 holds 50 points, more than the player in either case, so the first row
    // must carry that name both times.
    EXPECT_EQ(dialog->rows._lsRankItem[0]->txtPlayerName->text(), league->MemberName(Record().MemberRankFakeData[0].nameId));
  }
  EXPECT_TRUE(dialog->rows._rankInfoState->GetUI("0")->gameObject()->activeSelf());
  EXPECT_FALSE(dialog->rows._rankInfoState->GetUI("1")->gameObject()->activeSelf());
  // The player's row is snapped into the view.
  const auto* view = engine::RectOf(dialog->rows._scrollRect->gameObject());
  const float y = engine::RectOf(dialog->rows.playerItem->gameObject())->WorldCenter().y;
  // The centres may lie at most half the view's height apart, which puts the middle of the
  // player's row inside the view.
  EXPECT_LE(std::abs(y - view->WorldCenter().y), view->rect().height / 2);
}

TEST_F(LeagueDialogsTest, ALockedLeagueShowsItsTextAndStartsNoSeason) {
  profile->CurrentlevelClassic = 19;
  LeaderBoardDialog* dialog = Open();
  EXPECT_EQ(dialog->LeaderboardState(), "Lock");
  EXPECT_EQ(dialog->_txtLevelUnlock->text(), "Win Level 20 to unlock \nTrophy League!");
  EXPECT_FALSE(dialog->_standings->activeSelf());
  // An empty start time is how the record says that no season exists.
  EXPECT_TRUE(Record().TimeStartRank.empty());
  EXPECT_EQ(Count("league season start"), 0);
  // The stored level counts one behind the shown one: 19 in the profile reads as LV 20, the very
  // level the text asks the player to win.
  EXPECT_EQ(dialog->_txtLevelClassic->text(), "LV 20");
  EXPECT_TRUE(dialog->_btnPlayState->GetUI("Classic")->gameObject()->activeSelf());
  EXPECT_TRUE(dialog->_btnGameplay->IsInteractable());
}

// No season is prepared here, since the opening itself has to start it.
TEST_F(LeagueDialogsTest, TheFirstOpeningIntroducesThenTheStandingsShow) {
  LeaderBoardDialog* dialog = Open();
  EXPECT_EQ(dialog->LeaderboardState(), "Introduce");
  EXPECT_EQ(Count("league season start tier 0 members 8"), 1);
  EXPECT_EQ(dialog->rows._lsRankItem.size(), 8u) << "rows from the season the opening started";
  ASSERT_TRUE(Tap(std::string(kLeague) + "_leaderboardState/Introduce/TrophyLeagueInfoPopup/Panel/_btnConfirm"));
  EXPECT_EQ(dialog->LeaderboardState(), "Progress");
  // The dialog object survives its hide and is shown again, which is why the old pointer is still
  // used after the second opening.
  dialog->Hide();
  Open();
  EXPECT_EQ(dialog->LeaderboardState(), "Progress");
  ASSERT_TRUE(Tap(std::string(kLeague) + "_leaderboardState/Progress/_btnIntroduce"));
  EXPECT_EQ(dialog->LeaderboardState(), "Introduce");
  EXPECT_EQ(Count("league season start"), 1) << "reopening keeps the season";
}

TEST_F(LeagueDialogsTest, TheCountdownReachingZeroOpensTheSeasonEnd) {
  Season(25);
  Clock(11, 9, 59, 58);  // two seconds left
  // Opening takes one of the two remaining seconds, so the season end must not be up yet; the two
  // seconds that follow carry the clock past zero.
  LeaderBoardDialog* dialog = Open();
  EXPECT_FALSE(dialogs->IsShowed<LeaderboardCompletedDialog>());
  engine::Driver::Seconds(2.0);
  EXPECT_TRUE(dialogs->IsShowed<LeaderboardCompletedDialog>());
  EXPECT_EQ(dialog->_txtTimeLeft->_txtTimeRemain->text(), "END");
}

TEST_F(LeagueDialogsTest, TwoCollectTapsPayOnceAndTheCountersHearOfItAfterTheHide) {
  // With 25 points the player is fourth and stays in tier 0. With 45 only the member at 50 is
  // ahead, so second place promotes to tier 1.
  struct Case {
    int32_t mine;
    int32_t tierAfter;
  } cases[] = {{25, 0}, {45, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mine);
    // Rebuilds the whole fixture for each case, since coins, paid claims and the transcript would
    // otherwise carry over. The last rebuild is taken down by the framework's own teardown, so the
    // calls stay balanced.
    TearDown();
    SetUp();
    Season(c.mine);
    LeaderboardCompletedDialog* dialog = SeasonEnded();
    ASSERT_TRUE(dialog != nullptr && dialog->IsShowed());
    // Read before the collect, because collecting starts the next season and changes the standings
    // the reward comes from.
    const int32_t reward = league->GetCurrentPlayerReward();
    ASSERT_GT(reward, 0);
    EXPECT_EQ(dialog->_txtReward->text(), std::to_string(reward));
    ASSERT_TRUE(Tap(kCollect));
    EXPECT_FALSE(Tap(kCollect)) << "the dialog is gone";
    // Calls the handler directly, past the hit test that stopped the second tap, to show that the
    // payment is guarded by more than the button being out of reach.
    dialog->OnClickCollect();
    EXPECT_EQ(profile->Coin, 100 + reward);
    EXPECT_EQ(Count("league close"), 1);
    EXPECT_EQ(Record().CurrentPlayerRank, c.tierAfter);
    EXPECT_EQ(Record().TimeStartRank, "01/11/2027 10:05:00") << "the next season starts at once";
    // Reads the file instead of the object in memory, so the credit must really have been written.
    const auto saved = engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData");
    EXPECT_EQ(saved->Coin, 100 + reward);
    // The credit raised no coin event; the counters hear one once the dialog is hidden.
    const auto lines = TranscriptKinds();
    // The search for the coin event starts at the hide line, so an event raised before it would
    // not satisfy the check.
    const auto hide = std::find(lines.begin(), lines.end(), "dialog hide LeaderboardCompletedDialog");
    ASSERT_NE(hide, lines.end());
    EXPECT_NE(std::find(hide, lines.end(), "event CoinChange"), lines.end());
  }
}

TEST_F(LeagueDialogsTest, ACloseWhoseClaimIsHeldPaysNothingAndStillStartsTheNextSeason) {
  Season(25);
  // Takes the claim of this season with a credit that adds nothing. The ledger then holds it as
  // paid, and the collect below finds it taken.
  ASSERT_TRUE(profile->Pay(LeaderboardManager::ClaimId(), [](UserProfileData&) {}));
  SeasonEnded();
  ASSERT_TRUE(Tap(kCollect));
  EXPECT_EQ(profile->Coin, 100);
  EXPECT_EQ(Count("league close"), 0);
  // The season still moves on, from the moment of the collect. If a refused payment kept the old
  // season, the player would meet the same end screen again.
  EXPECT_EQ(Record().TimeStartRank, "01/11/2027 10:05:00");
  EXPECT_FALSE(dialogs->IsShowed<LeaderboardCompletedDialog>());
}

TEST_F(LeagueDialogsTest, TheTutorialCountsAsShownAtOnceAndItsConfirmAsksForTheLeagueOnce) {
  DialogMainMenu::IsForceShowLEaderboard = false;
  dialogs->AddToStack<TrophyLeagueTutorialDialog>();
  dialogs->ShowDialogsInStack();
  auto* tutorial = dialogs->GetDialog<TrophyLeagueTutorialDialog>(false);
  ASSERT_TRUE(tutorial != nullptr && tutorial->IsShowed());
  // Read from disk while the tutorial is still open: the mark is saved on showing, so a game
  // stopped before the confirm does not lose it.
  const auto saved = engine::SaveFile::LoadRecord<LeaderboardProfileData>("LeaderboardProfileData");
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->IsShowTutorial);
  EXPECT_FALSE(tutorial->_btnConfirm->IsInteractable()) << "held while it pops up";
  engine::Driver::Seconds(1.0);
  ASSERT_TRUE(Tap("UIDialogController/Dialogs/TrophyLeagueTutorialDialog/_pnlContent/_btnConfirm"));
  EXPECT_TRUE(DialogMainMenu::IsForceShowLEaderboard);
  EXPECT_FALSE(tutorial->IsShowed());
  // The flag is lowered by hand so that a second confirm setting it again would be visible.
  DialogMainMenu::IsForceShowLEaderboard = false;
  tutorial->OnClickConfirm();
  EXPECT_FALSE(DialogMainMenu::IsForceShowLEaderboard) << "once per showing";
}

TEST(LeagueTermsTest, ATermTableLackingALeagueTermOrTheUnlockLevelIsRefused) {
  engine::Json terms = engine::Json::object();
  // The same text satisfies both rules, a term that exists and a placeholder for the level. Each
  // broken copy below differs from it in one term, so the message must name exactly that one.
  for (const std::string& key : LeagueTerms()) terms[key] = "x {0}";
  EXPECT_EQ(ValidateLeagueTerms(terms), "");
  engine::Json noLevel = terms;
  noLevel["TXT_LEAGUE_UNLOCK"] = "Win more levels";
  EXPECT_EQ(ValidateLeagueTerms(noLevel), "TXT_LEAGUE_UNLOCK has no {0}");
  engine::Json missing = terms;
  missing.erase("TXT_LEAGUE_TIER_4");
  EXPECT_EQ(ValidateLeagueTerms(missing), "no term TXT_LEAGUE_TIER_4");
}

}  // namespace
