// The win dialog's leaving side: which pop-ups a win queues and in what order, when the player must
// go home, the once-only rating, the once-a-day gacha by calendar date, two skin offers from one
// check, and one dialog at a time after a hide while a race has ended.
#include <gtest/gtest.h>

#include "core/TimeUtils.h"
#include "live/ChallengeSave.h"
#include "live/DailyRewardSave.h"
#include "live/LeaderboardProfileData.h"
#include "live/RaceDialogManager.h"
#include "live/RacingProgressData.h"
#include "shop/GachaDialog.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"
#include "shop/UnlockNewSkinDialog.h"
#include "ui/ResultFixture.h"
#include "ui/WinDialog.h"

namespace resulttest {
namespace {

using namespace Vexlo;
using Names = std::vector<std::string>;

// Classic level 20: a boss level by the default rule, the league's unlock level, past the gacha,
// speed-up and city unlocks and before the race's start level.
constexpr int kLevel = 20;

class PostWinQueueTest : public ResultFixture {
 protected:
  /// The rows of the check, each switched on or off in the records it reads.
  struct World {
    // All rows default to off, so World{} stands for a win with nothing due.
    bool boss = false, league = false, gacha = false, leagueEnded = false, speedUp = false, race = false,
         cityTutorial = false, trail = false, granny = false, environment = false, rating = false, dailyReward = false;
  };

  // Every flag writes its record in both the on and the off state, so a second Build() in one test
  // fully replaces the first. It also sets the Classic mode and empties the queue, so a test that
  // wants another mode or a queued dialog must set it afterwards.
  void Build(const World& w) {
    GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
    UserProfileData& p = *profile;
    p.CurrentlevelClassic = kLevel;
    // A boss level counts as due while the last one completed is not the current level.
    p.LastLevelClassicCompletedBossMode = w.boss ? -1 : kLevel;
    LeaderboardProfileData* league = LeaderboardProfileData::Ins();
    league->IsShowTutorial = !w.league;
    league->TimeStartRank = w.leagueEnded ? "01/01/2025 00:00:00" : "";
    league->TimeEndRank = w.leagueEnded ? "01/02/2025 00:00:00" : "";
    ShopSave* shop = ShopSave::Ins();
    shop->GachaTickets = w.gacha ? 1 : 0;
    // The last showing is put far in the past, so the ticket alone decides whether the gacha is
    // due.
    p.LastTimeShowGacha = DateTime::FromCivil(1000, 1, 1);
    p.IsFirstTimeShowSpeedUpDialog = !w.speedUp;
    p.LevelStartRacing = w.race ? 1 : 0;
    p.IsShowedTutorialTouchCity = !w.cityTutorial;
    p.BossWins = w.trail ? 5 : 0;  // trail 1 is reached at 5 boss wins, pedestrian 1 at 7 won challenges
    // Both counters start at 1, the item offered next. A check that makes the offer moves its
    // counter to 2.
    shop->TrailUnlockScreen = shop->GrannyUnlockScreen = 1;
    ChallengeSave* challenges = ChallengeSave::Ins();
    // The wins saved by an earlier Build() with the granny row on must go, or the offer would
    // still be due.
    challenges->DataNormalChallenge.clear();
    challenges->_ChallengeTutorial = ChallengeTutorial::Done;
    if (w.granny)
      for (int level = 0; level < 7; ++level) challenges->Save(Game::Challenge::State::Win, ChallengeDifficulty::Normal, level);
    // The environment offer is the one row fed through the dialog's own Init() and not through a
    // saved record.
    Win()->Init(w.environment, w.environment ? 2 : -1, 0);
    // The check itself sets this flag when it asks for a rating, so it has to be cleared for each
    // build.
    p.isRated = false;
    p.LevelClassicShowRate = -1;
    // Level 27 is the one that asks for a rating, and 26 is just short of it.
    p.CurrentBusOutLevel = w.rating ? 27 : 26;
    DailyRewardSave* daily = DailyRewardSave::Ins();
    daily->DayCount = 1;
    daily->RewardStates.assign(7, DailyGiftState::Locked);
    daily->RewardStates[0] = DailyGiftState::Received;
    // The first day's gift is already received, so a last visit today leaves nothing to show,
    // while one long ago makes a new day due.
    daily->LastDayOnline = w.dailyReward ? DateTime::FromCivil(2000, 1, 1) : Dravolin::TimeUtils::GetCurTime();
    dialogs->StackDialog.clear();
  }
  WinDialog* Win() { return dialogs->GetDialog<WinDialog>(); }
  // Reads the queue in the order of pushing, without showing or removing anything. Empty entries
  // are skipped.
  Names Queued() const {
    Names names;
    for (auto& d : dialogs->StackDialog)
      if (d) names.push_back(d->DialogType());
    return names;
  }
};

TEST_F(PostWinQueueTest, EachRowQueuesItsDialogInTheTableOrder) {
  struct Row {
    const char* name;
    // A pointer to the member lets one table row switch its flag both in the world of that row
    // alone and in the combined one.
    bool World::*flag;
    Names pushed;
    // What CheckShowPopups() must return. It is kept apart from the queue because the city
    // tutorial returns true yet queues nothing.
    bool need;
  };
  const Row rows[] = {
      {"boss", &World::boss, {"BossDialog"}, true},
      {"league tutorial", &World::league, {"TrophyLeagueTutorialDialog"}, true},
      {"gacha", &World::gacha, {"GachaDialog"}, true},
      {"league ended", &World::leagueEnded, {"LeaderboardCompletedDialog"}, true},
      {"speed-up", &World::speedUp, {"SpeedUpDialog"}, true},
      {"race", &World::race, {"RaceDialogManager"}, true},
      {"city tutorial", &World::cityTutorial, {}, true},
      {"trail", &World::trail, {"UnlockNewSkinDialog"}, true},
      {"granny", &World::granny, {"UnlockNewSkinDialog"}, true},
      {"environment", &World::environment, {"UnlockNewSkinDialog"}, true},
      {"rating", &World::rating, {"RateDialog"}, true},
      {"daily reward", &World::dailyReward, {"DailyRewardDialog"}, true},
  };
  Build(World{});
  EXPECT_FALSE(Win()->CheckShowPopups());
  EXPECT_EQ(Queued(), Names{});
  World all;
  for (const Row& row : rows) {
    World one;
    one.*row.flag = true;
    all.*row.flag = true;
    Build(one);
    EXPECT_EQ(Win()->CheckShowPopups(), row.need) << row.name;
    EXPECT_EQ(Queued(), row.pushed) << row.name;
    // Switching everything off again shows that the row's own record caused the dialog, and that
    // nothing carries over from the check before.
    Build(World{});
    EXPECT_FALSE(Win()->CheckShowPopups()) << row.name << " off";
  }
  all.race = false;  // the speed-up offer keeps the race invitation out of the same check
  // Eleven rows are on but eight dialogs are expected: the city tutorial queues none, and the
  // trail, granny and environment offers share a single UnlockNewSkinDialog.
  Build(all);
  EXPECT_TRUE(Win()->CheckShowPopups());
  EXPECT_EQ(Queued(), (Names{"BossDialog", "TrophyLeagueTutorialDialog", "GachaDialog", "LeaderboardCompletedDialog",
                             "SpeedUpDialog", "UnlockNewSkinDialog", "RateDialog", "DailyRewardDialog"}));
  EXPECT_EQ(ShopSave::Ins()->TrailUnlockScreen, 2);
  EXPECT_EQ(ShopSave::Ins()->GrannyUnlockScreen, 2);
}

// Both rows are due in every mode, so the mode alone decides: Classic queues the boss dialog and
// then the race, Escapse queues nothing, and the other four queue the race alone. The speed-up row
// stays off because it would keep the race out.
TEST_F(PostWinQueueTest, OnlyAClassicWinInvitesToTheBossLevelAndAChallengeWinToNoRace) {
  for (EGameMode mode : {EGameMode::Classic, EGameMode::Escapse, EGameMode::Boss, EGameMode::FindCar,
                         EGameMode::BusOut, EGameMode::Custom}) {
    World w;
    w.boss = w.race = true;
    Build(w);
    // Must follow Build(), which sets the mode back to Classic.
    GameController::SetGameMode(mode, EGameType::Normal);
    Win()->CheckShowPopups();
    Names want;
    if (mode == EGameMode::Classic) want.push_back("BossDialog");
    if (mode != EGameMode::Escapse) want.push_back("RaceDialogManager");
    EXPECT_EQ(Queued(), want) << ModeName(mode);
  }
}

// Only the plain classic win may go on without the home screen; each of the other cases changes
// one thing from it.
TEST_F(PostWinQueueTest, HomeIsForcedByAPopupAnotherModeABossLevelOrAQueuedRace) {
  struct Case {
    const char* name;
    EGameMode mode;
    bool bossNext, raceQueued, gacha;
    bool home;
  };
  for (const Case& c : {Case{"plain classic", EGameMode::Classic, false, false, false, false},
                        Case{"race queued", EGameMode::Classic, false, true, false, true},
                        Case{"boss level next", EGameMode::Classic, true, false, false, true},
                        Case{"a pop-up", EGameMode::Classic, false, false, true, true},
                        Case{"boss win", EGameMode::Boss, false, false, false, true},
                        Case{"challenge win", EGameMode::Escapse, false, false, false, true},
                        Case{"bus-out win", EGameMode::BusOut, false, false, false, true},
                        Case{"find-car win", EGameMode::FindCar, false, false, false, true}}) {
    World w;
    w.boss = c.bossNext;
    w.gacha = c.gacha;
    Build(w);
    GameController::SetGameMode(c.mode, EGameType::Normal);
    // Here the race is already waiting in the queue before the check runs, which differs from an
    // invitation the check would add. Build() clears the queue, so the push has to come after it.
    if (c.raceQueued) dialogs->AddToStack<RaceDialogManager>();
    EXPECT_EQ(Win()->CheckForceToMainMenu(), c.home) << c.name;
  }
}

TEST_F(PostWinQueueTest, TheRatingIsAskedAtBusOutLevelTwentySevenAndNeverAgain) {
  World w;
  w.rating = true;
  Build(w);
  EXPECT_TRUE(Win()->CheckShowPopups());
  EXPECT_EQ(Queued(), Names{"RateDialog"});
  EXPECT_TRUE(profile->isRated);
  EXPECT_EQ(profile->LevelClassicShowRate, 27);
  dialogs->StackDialog.clear();
  // There is no Build() between these levels, since it would clear isRated. That flag must hold at
  // 27 itself and at the later levels, 28 apart.
  for (int level : {27, 55, 83}) {
    profile->CurrentBusOutLevel = level;
    Win()->CheckShowPopups();
    EXPECT_EQ(Queued(), Names{}) << level;
  }
}

TEST_F(PostWinQueueTest, TheGachaShowsOncePerCalendarDayEvenAYearApart) {
  const DateTime now = Dravolin::TimeUtils::GetCurTime();
  struct Case {
    const char* name;
    DateTime lastShown;
    bool queued;
  };
  // The date decides, not the hours passed: midnight of today counts as shown, exactly one day
  // back does not, and 365 days back shows that the year is compared too.
  for (const Case& c : {Case{"same day a year later", now.AddDays(-365), true}, Case{"earlier today", now.Date(), false},
                        Case{"yesterday", now.AddDays(-1), true}}) {
    World w;
    w.gacha = true;
    Build(w);
    // Build() writes its own far-off date, so the case's date goes in after it.
    profile->LastTimeShowGacha = c.lastShown;
    EXPECT_EQ(Gachapon::IsShownToday(c.lastShown), !c.queued) << c.name;
    Win()->CheckShowPopups();
    EXPECT_EQ(Queued(), c.queued ? Names{"GachaDialog"} : Names{}) << c.name;
  }
}

TEST_F(PostWinQueueTest, TwoSkinOffersDueAtOnceShowOneAfterTheOther) {
  World w;
  w.trail = w.granny = true;
  Build(w);
  EXPECT_TRUE(Win()->CheckShowPopups());
  auto* offer = dialogs->GetDialog<UnlockNewSkinDialog>();
  ASSERT_EQ(offer->Offers().size(), 2u);
  EXPECT_EQ(offer->Offers()[0].type, ShopItemType::Trail);
  EXPECT_EQ(offer->Offers()[0].id, 1);
  EXPECT_EQ(offer->Offers()[1].type, ShopItemType::Granny);
  EXPECT_EQ(offer->Offers()[1].id, 1);
  // The analytics events are sent by the check, one for each offer, before the dialog has
  // appeared.
  EXPECT_EQ(Named("ReachTrail").size(), 1u);
  EXPECT_EQ(Named("reach_granny").size(), 1u);
  dialogs->ShowDialogsInStack();
  Seconds(1);
  ASSERT_TRUE(offer->IsShowed());
  EXPECT_EQ(offer->skinType, ShopItemType::Trail);
  EXPECT_EQ(offer->_txtTrail->text(), ShopDatabase::Ins()->GetItemData(ShopItemType::Trail, 1)->Name);
  // Turning down the first offer brings up the second in the same dialog, with the trail's part
  // switched off.
  offer->OnClickLoseSkin();
  Seconds(1);
  ASSERT_TRUE(offer->IsShowed());
  EXPECT_EQ(offer->skinType, ShopItemType::Granny);
  EXPECT_EQ(offer->_txtGranny->text(), ShopDatabase::Ins()->GetItemData(ShopItemType::Granny, 1)->Name);
  EXPECT_FALSE(offer->_holderTrail->activeSelf());
  offer->OnClickLoseSkin();
  Seconds(1);
  EXPECT_FALSE(offer->IsShowed());
  // Two showings come from one check, one for each offer.
  EXPECT_EQ(Count("dialog show UnlockNewSkinDialog"), 2);
}

TEST_F(PostWinQueueTest, AfterAnEndedRaceEachHideShowsOneDialogAndTheResultEndsIt) {
  RacingProgressData* race = RacingProgressData::Ins();
  race->CheckRacingType = RacingType::Progress;
  race->checkNbWinner = 3;  // the race has ended
  dialogs->AddToStack<GachaDialog>();
  // The last dialog pushed is shown first, so BossDialog opens while GachaDialog waits.
  dialogs->AddToStack("BossDialog");
  dialogs->ShowDialogsInStack();
  Seconds(1);
  EXPECT_EQ(dialogs->GetActiveDialogCount(), 1);
  EXPECT_TRUE(dialogs->IsShowed("BossDialog"));
  // The race dialog was not queued by this test. It comes up on the hide because the race has
  // ended, and it goes ahead of the waiting gacha.
  dialogs->GetDialog("BossDialog")->Hide();
  Seconds(1.5);
  EXPECT_EQ(dialogs->GetActiveDialogCount(), 1);
  ASSERT_TRUE(dialogs->IsShowed<RaceDialogManager>());
  // The standings, then the result: it pays and leaves the ended state.
  RaceDialogManager* raceDialog = dialogs->GetDialog<RaceDialogManager>();
  // The first press moves from the standings to the result, which sets the race back to Start. The
  // second press closes the dialog and lets the gacha through.
  raceDialog->DismissControl()->onClick.Invoke();
  Seconds(0.1);
  EXPECT_EQ(race->CheckRacingType, RacingType::Start);
  raceDialog->DismissControl()->onClick.Invoke();
  Seconds(2.5);
  EXPECT_EQ(dialogs->GetActiveDialogCount(), 1);
  EXPECT_TRUE(dialogs->IsShowed<GachaDialog>());
  dialogs->GetDialog<GachaDialog>()->Hide();
  Seconds(2);
  EXPECT_EQ(dialogs->GetActiveDialogCount(), 0);
  EXPECT_FALSE(dialogs->IsShowed<RaceDialogManager>());
  // Hiding the gacha must not bring the race back: once the state is Start, a hide has no ended
  // race to show.
  EXPECT_EQ(Count("dialog show RaceDialogManager"), 1);
}

}  // namespace
}  // namespace resulttest
