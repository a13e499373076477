// The race engine and its record: the opponents' paces and finishing times, places, the end of a
// race on the live clock, the invitation's calendar-date day tests, the opponents' names, the prize
// paid once under its claim, and damaged records refused at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameScenes.h"
#include "core/UserProfileData.h"
#include "engine/SaveFile.h"
#include "engine/WallClock.h"
#include "live/DailyTaskController.h"
#include "live/LiveAssetCheck.h"
#include "live/LiveRandom.h"
#include "live/RaceDialogManager.h"
#include "live/RacingProgressData.h"
#include "support/LogCapture.h"
#include "support/TaskCount.h"
#include "support/UiFixture.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// A goal of 10 levels in a window of 60 minutes puts the forced finishes at round numbers: 20, 40
// and 60 minutes for positions 0, 1 and 2.
constexpr int32_t kGoal = 10;
constexpr float kWindow = 60.0f;

// Hands the wall clock a manual time point made from the civil time's own count since the epoch,
// so a test can state "now" and a race's end as the same kind of DateTime and compare them
// directly.
void SetClock(const DateTime& local) {
  engine::WallClock::UseManual(engine::WallClock::TimePoint{local.sinceEpoch}, 0);
}

// Reads the progress in list order. Position matters here, since the forced finishes and the
// rounding depend on an opponent's index and not on its name or place.
std::vector<int32_t> Levels(const RacingProgressData& race) {
  std::vector<int32_t> levels;
  for (const RacingData& d : race.ListRacingData) levels.push_back(d.racingLevel);
  return levels;
}

// Gives a record that passes the load check: exactly four opponents, progress 0, places 1 to 4 as
// a fresh draw leaves them. The race settings stay at their defaults, so tests that go through the
// live clock must set them.
RacingProgressData FourOpponents() {
  RacingProgressData race;
  race.ListRacingData = {{"A", 0, 1}, {"B", 0, 2}, {"C", 0, 3}, {"D", 0, 4}};
  return race;
}

// These stand in for the random pace draw by returning one end of the range they are given, which
// makes the expected levels exact instead of dependent on a seed.
const RacingContainer::FactorDraw kFastest = [](float, float max) { return max; };
const RacingContainer::FactorDraw kSlowest = [](float min, float) { return min; };

// One race played minute by minute at the fastest factors: the forced finishes at T/3, 2T/3 and T.
TEST(RaceEngine, OpponentsFinishAtAThirdTwoThirdsAndTheEndOfTheWindow) {
  // One record is carried through all the steps, so each row builds on the progress and the winner
  // count left by the row before it. The rows must stay in rising order of time.
  RacingProgressData race = FourOpponents();
  const struct {
    float elapsed;
    std::vector<int32_t> levels;
    int32_t winners;
  } steps[] = {
      {19.99f, {9, 4, 3, 2}, 0},    // before its time, position 0 stops at goal - 1
      {20.0f, {10, 5, 3, 2}, 1},    // T/3
      {39.9f, {10, 9, 7, 3}, 1},    // position 2 rounds 6.65 to 7
      {40.0f, {10, 10, 7, 3}, 2},   // 2T/3
      {59.9f, {10, 10, 9, 5}, 2},   // 9.98 rounds to 10, capped at 9; position 3 is never forced
      {60.0f, {10, 10, 10, 5}, 3},  // T
  };
  for (const auto& s : steps) {
    RacingContainer::AdvanceOpponents(race, kGoal, kWindow, s.elapsed, kFastest);
    EXPECT_EQ(Levels(race), s.levels) << s.elapsed;
    // The count has to match the opponents at 10 after every step. At 60 minutes it is 3, since
    // position 3 has only reached 5 even at its fastest.
    EXPECT_EQ(race.checkNbWinner, s.winners) << s.elapsed;
  }
}

// The rows at 15 and 21 minutes belong together. 2.5 becoming 2 rules out rounding halves up, and
// 3.5 becoming 4 rules out truncation, so only rounding halves to even satisfies both at position
// 2.
TEST(RaceEngine, RoundingByPositionAndProgressNeverGoesBack) {
  const struct {
    float elapsed;
    const RacingContainer::FactorDraw* draw;
    std::vector<int32_t> from, to;
  } cases[] = {
      {5.0f, &kFastest, {0, 0, 0, 0}, {2, 1, 1, 0}},    // 2.5 truncated; 0.83 to nearest 1; 0.42 to 0
      {15.0f, &kFastest, {0, 0, 0, 0}, {7, 3, 2, 1}},   // position 2: 2.5 to the even 2
      {21.0f, &kFastest, {0, 0, 0, 0}, {10, 5, 4, 2}},  // position 2: 3.5 to the even 4
      {31.0f, &kSlowest, {10, 7, 5, 2}, {10, 7, 5, 2}}, // slower factors never take progress back
  };
  for (const auto& c : cases) {
    // Each row starts from a fresh record with its own starting levels, so no row depends on an
    // earlier one, unlike the steps of the test above.
    RacingProgressData race = FourOpponents();
    for (size_t i = 0; i < 4; ++i) race.ListRacingData[i].racingLevel = c.from[i];
    RacingContainer::AdvanceOpponents(race, kGoal, kWindow, c.elapsed, *c.draw);
    EXPECT_EQ(Levels(race), c.to) << c.elapsed;
  }
}

TEST(RaceEngine, PlacesOrderByProgressAndATieRanksTheOpponentAbove) {
  RacingProgressData race = FourOpponents();
  // The tie rule is not applied while nobody has progress. It would put the player behind all four
  // opponents, yet the player keeps place 0 and the opponents keep 1 to 4.
  RacingContainer::SortListLayer(race);  // everyone at 0: places as drawn
  EXPECT_EQ(race.ListRacingData[3].rank, 4);
  EXPECT_EQ(race.rank, 0);
  for (size_t i = 0; i < 4; ++i) race.ListRacingData[i].racingLevel = std::vector<int32_t>{3, 5, 5, 0}[i];
  // Places count from 0. B and C at 5 take 0 and 1 in list order, the player, also at 5, comes
  // after them at 2, then A at 3 takes place 3 and D at 0 takes place 4.
  race.racingLevel = 5;
  RacingContainer::SortListLayer(race);
  std::vector<int32_t> places;
  for (const RacingData& d : race.ListRacingData) places.push_back(d.rank);
  // The places are read in list order and still belong to A, B, C and D, so the call writes ranks
  // without moving the entries. Moving them would hand an opponent another position's finishing
  // time.
  EXPECT_EQ(places, (std::vector<int32_t>{3, 0, 1, 4}));
  EXPECT_EQ(race.rank, 2);
}

TEST(RaceEngine, NamesAreDistinctAndNumberedRacersFillAShortList) {
  testsupport::LogCapture log(engine::LogLevel::Warning);
  RaceSO so;
  // Five entries hold only three distinct names, one fewer than a race needs, which forces the
  // numbered filler for the fourth opponent.
  so.listNamePlayer = {"Ann", "Bob", "Ann", "Cy", "Bob"};
  RacingProgressData race;
  // Leftovers of an earlier race, set so that the checks below can show that drawing new opponents
  // also clears the player's place and the winner count.
  race.rank = 3;
  race.checkNbWinner = 2;
  engine::Rng rng(11);
  RacingContainer::CreateListRacing(race, so, rng);
  std::set<std::string> names;
  std::set<int32_t> ranks;
  for (const RacingData& d : race.ListRacingData) {
    names.insert(d.racingName);
    ranks.insert(d.rank);
    EXPECT_EQ(d.racingLevel, 0);
  }
  // Comparing sets leaves the order of the draw open, so the test does not depend on what seed 11
  // yields. The shortage is logged once.
  EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bob", "Cy", "Racer 4"}));
  EXPECT_EQ(ranks, (std::set<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(race.rank, 0);
  EXPECT_EQ(race.checkNbWinner, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  // The header gives no name, the second column is the name, a third column is ignored and a line
  // without a comma is skipped. "3," does yield an empty name, which is left for the settings
  // check to refuse.
  EXPECT_EQ(RacingContainer::NamesFromText("Number,Name\n1,Ann\n2,Bob,x\njunk\n3,\n"),
            (std::vector<std::string>{"Ann", "Bob", ""}));
  // The carriage return must not stop the header from being recognised. The names from the text
  // replace the list instead of being added to it, so Ann, Bob and Cy are gone.
  so.csvData = "Number,Name\r\n1,Dee\n";
  so.OverrideDefaultNameList();
  EXPECT_EQ(so.listNamePlayer, (std::vector<std::string>{"Dee"}));
}

TEST(RaceEngine, ShippedNamesDrawFourDistinctNames) {
  RacingProgressData race;
  engine::Rng rng(3);
  RacingContainer::CreateListRacing(race, RaceSO::Shipped(), rng);
  std::set<std::string> names;
  for (const RacingData& d : race.ListRacingData) names.insert(d.racingName);
  EXPECT_EQ(names.size(), 4u);
  // Four distinct names alone would also be reached with a filler, so the absence of "Racer 4" is
  // what shows that the shipped list was long enough.
  EXPECT_EQ(names.count("Racer 4"), 0u);
}

TEST(RaceEngine, TheNameCheckRefusesWhatADrawCannotUse) {
  // An empty string means no problem. The undamaged settings must pass first, because each case
  // below damages a copy of them and a refusal would otherwise say nothing about the damage.
  RaceSO good = RaceSO::Shipped();
  EXPECT_EQ(ValidateRaceSettings(good), "");
  const struct {
    const char* name;
    void (*damage)(RaceSO&);
  } cases[] = {
      {"you in any case", [](RaceSO& so) { so.listNamePlayer[3] = "yOu"; }},
      {"an empty name", [](RaceSO& so) { so.listNamePlayer[0].clear(); }},
      {"fewer than 20 distinct", [](RaceSO& so) { so.listNamePlayer.assign(25, "Sam"); }},
      {"four medals", [](RaceSO& so) { so.listMedal.pop_back(); }},
      {"a text without its header", [](RaceSO& so) { so.csvData = "1,Ann\n2,Bob\n"; }},
      {"a text of two names", [](RaceSO& so) { so.csvData = "Number,Name\n1,Ann\n2,Bob\n"; }},
  };
  for (const auto& c : cases) {
    RaceSO so = good;
    // Each case breaks one thing only. The two text cases leave the name list itself sound, so the
    // text is judged in its own right.
    c.damage(so);
    EXPECT_NE(ValidateRaceSettings(so), "") << c.name;
  }
}

TEST(RaceEngine, RecordsOutOfRangeAreRefused) {
  EXPECT_EQ(FourOpponents().OutOfRange(), "");
  // A newly constructed record must pass as well, or a player who has never raced would be treated
  // as having a damaged one.
  EXPECT_EQ(RacingProgressData{}.OutOfRange(), "");
  const struct {
    const char* name;
    void (*damage)(RacingProgressData&);
  } cases[] = {
      {"state", [](RacingProgressData& r) { r.CheckRacingType = static_cast<RacingType>(3); }},
      {"racingLevel", [](RacingProgressData& r) { r.racingLevel = -1; }},
      {"checkNbWinner", [](RacingProgressData& r) { r.checkNbWinner = -2; }},
      {"levelStartRacing", [](RacingProgressData& r) { r.levelStartRacing = -5; }},
      {"three opponents", [](RacingProgressData& r) { r.ListRacingData.pop_back(); }},
      {"an opponent's progress", [](RacingProgressData& r) { r.ListRacingData[1].racingLevel = -3; }},
  };
  for (const auto& c : cases) {
    RacingProgressData race = FourOpponents();
    // One field is spoiled per case in an otherwise valid race, so the refusal can only come from
    // that field. The list must hold exactly four: removing a single opponent is enough to be
    // refused.
    c.damage(race);
    EXPECT_NE(race.OutOfRange(), "") << c.name;
  }
}

// Runs the race on the shared record, the profile and a real dialog controller, because ending a
// race or offering one queues a dialog. The clock starts at 10:00 on 4 January 2027 and the random
// source is seeded, so every test begins from the same state.
class RaceRecordTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    // High enough for an invitation, so in the calendar cases only the dates and the race's state
    // decide the answer.
    UserProfileData::Ins()->CurrentlevelClassic = 30;
    SetClock(DateTime::FromCivil(2027, 1, 4, 10, 0));
    LiveRandom::Seed(9);
  }
  static RacingProgressData& Race() { return *RacingProgressData::Ins(); }
  /// A race joined at `joined` with four opponents at 0, the player at classic level `classic`.
  static void Joined(const DateTime& joined, int32_t wins) {
    RacingProgressData& race = Race();
    // This overwrites the whole shared record, settings included, so it has to come before the
    // assignments below.
    race = FourOpponents();
    race.CheckRacingType = RacingType::Progress;
    race.TimeEndConfig = 60;
    race.NumLevelToWinConfig = kGoal;
    // 3600 seconds is the same 60 minutes as TimeEndConfig. The two must agree for the elapsed
    // time to start at 0 when the clock stands at `joined`.
    race.timeEndRacing = joined + TimeSpan::FromSeconds(3600);
    race.levelStartRacing = 26;
    // The start level itself counts as raced, hence 25 and not 26: with 6 wins the classic level
    // is 31, and 31 - 26 + 1 gives 6.
    UserProfileData::Ins()->CurrentlevelClassic = 25 + wins;
  }
};

TEST_F(RaceRecordTest, TheLiveClockEndsTheRaceAndQueuesItsResultOnce) {
  Joined(DateTime::FromCivil(2027, 1, 4, 10, 0), 6);
  // Twenty minutes in is a third of the window, where position 0 is forced to the goal whatever
  // pace was drawn. That is why only this opponent is checked here.
  SetClock(DateTime::FromCivil(2027, 1, 4, 10, 20));
  RacingContainer::UpdateRacingRank();
  EXPECT_EQ(Race().ListRacingData[0].racingLevel, kGoal);
  EXPECT_EQ(Race().checkNbWinner, 1);
  EXPECT_EQ(Race().CheckRacingType, RacingType::Progress);
  SetClock(DateTime::FromCivil(2027, 1, 4, 11, 0));
  RacingContainer::UpdateRacingRank();
  // The second call meets a race that is already over. It must leave the result alone and queue no
  // second dialog, which the stack size of 1 below confirms.
  RacingContainer::UpdateRacingRank();
  EXPECT_EQ(Race().checkNbWinner, 3);
  EXPECT_EQ(Race().CheckRacingType, RacingType::End);
  EXPECT_EQ(Race().racingLevel, 6);
  EXPECT_EQ(Race().rank, 3);  // below the goal: fourth at best
  EXPECT_EQ(dialogs->StackDialog.size(), 1u);
  EXPECT_TRUE(dialogs->IsDialogContainInStack<RaceDialogManager>());
}

TEST_F(RaceRecordTest, ThePlayerAtTheGoalEndsTheRaceBehindAnOpponentAtIt) {
  Joined(DateTime::FromCivil(2027, 1, 4, 10, 0), kGoal);
  // After 25 minutes only position 0 has been forced home and position 1 is held below the goal
  // until 40, so the player shares the goal with one opponent. The race ends with 35 minutes still
  // on the clock.
  SetClock(DateTime::FromCivil(2027, 1, 4, 10, 25));
  RacingContainer::UpdateRacingRank();
  EXPECT_EQ(Race().CheckRacingType, RacingType::End);
  EXPECT_EQ(Race().ListRacingData[0].rank, 0);
  EXPECT_EQ(Race().rank, 1);
}

TEST_F(RaceRecordTest, TheInvitationIsOfferedOncePerCalendarDate) {
  const DateTime now = DateTime::FromCivil(2027, 1, 4, 10, 0);
  const struct {
    const char* name;
    DateTime shown, end;
    RacingType state;
    bool offered, video;
  } cases[] = {
      {"never set up", now, DateTime::FromCivil(1000, 1, 1), RacingType::Start, true, true},
      {"declined today", DateTime::FromCivil(2027, 1, 4, 9), DateTime::FromCivil(2027, 1, 4, 10), RacingType::Start, false, true},
      {"declined yesterday", DateTime::FromCivil(2027, 1, 3, 23), DateTime::FromCivil(2027, 1, 4, 0), RacingType::Start, true, false},
      {"a race started today", DateTime::FromCivil(2027, 1, 3, 22), DateTime::FromCivil(2027, 1, 4, 9, 30), RacingType::Start, false, false},
      {"the same date a year ago", DateTime::FromCivil(2026, 1, 4, 10), DateTime::FromCivil(2026, 1, 4, 11), RacingType::Start, true, false},
      {"a race running", DateTime::FromCivil(2027, 1, 3, 10), DateTime::FromCivil(2027, 1, 4, 10, 30), RacingType::Progress, false, false},
  };
  // The invitation follows the race's start, its end less 60 minutes. An end at 00:00 on the 4th
  // means 23:00 on the 3rd, so it is offered, while an end at 09:30 means 08:30 today, so it is
  // not. The `video` column is true in the rows whose shown time falls on the current date.
  for (const auto& c : cases) {
    RacingProgressData& race = Race();
    race = RacingProgressData{};
    race.LastTimeShowStartRacing = c.shown;
    race.timeEndRacing = c.end;
    race.CheckRacingType = c.state;
    race.TimeEndConfig = 60;
    // A dialog queued by an earlier row would otherwise be mistaken for this row's offer.
    dialogs->StackDialog.clear();
    // The check queues the dialog itself, so it must run before the stack is inspected.
    EXPECT_EQ(RacingProgressData::CheckShowRacingToday(), c.offered) << c.name;
    EXPECT_EQ(dialogs->IsDialogContainInStack<RaceDialogManager>(), c.offered) << c.name;
    EXPECT_EQ(RacingProgressData::HasStartRaceOnDay(), c.video) << c.name;
  }
  // Across a leap day the day of the year shifts; the calendar date does not.
  SetClock(DateTime::FromCivil(2028, 2, 29, 10));
  // 1 March 2027 and 29 February 2028 are both day 60 of their year, so a comparison by day number
  // would take them for the same day.
  Race().LastTimeShowStartRacing = DateTime::FromCivil(2027, 3, 1, 10);
  Race().timeEndRacing = DateTime::FromCivil(2027, 3, 1, 11);
  Race().CheckRacingType = RacingType::Start;
  EXPECT_TRUE(RacingProgressData::CheckShowRacingToday());
  EXPECT_FALSE(RacingProgressData::HasStartRaceOnDay());
}

TEST_F(RaceRecordTest, NoInvitationBeforeTheStartLevel) {
  UserProfileData::Ins()->CurrentlevelClassic = 23;
  // With LevelStartRacing at 0 the lowest classic level that gets an invitation is 24. The same
  // record is asked twice, so the level alone changes the answer.
  UserProfileData::Ins()->LevelStartRacing = 0;
  EXPECT_FALSE(RacingProgressData::CheckShowRacingToday());
  UserProfileData::Ins()->CurrentlevelClassic = 24;
  EXPECT_TRUE(RacingProgressData::CheckShowRacingToday());
}

TEST_F(RaceRecordTest, APrizeIsPaidOnceUnderItsClaimAndTheRaceLeavesEnd) {
  // Prize coins also count towards the daily coin task, so the controller has to exist before the
  // first payment.
  engine::GameObject::Create("DailyTaskController")->AddComponent<DailyTaskController>();
  testsupport::CountTask("get_coin");
  const int32_t prizes[] = {250, 100, 50, 0};
  for (int32_t place = 0; place < 4; ++place) {
    UserProfileData& profile = *UserProfileData::Ins();
    profile.Coin = 1000;
    RacingProgressData& race = Race();
    race.CheckRacingType = RacingType::End;
    race.rank = place;
    race.racingLevel = 10;
    // The place doubles as the seconds, giving each pass a race with its own end time and so its
    // own claim. The claim noted for one place must not block the payment for the next.
    race.timeEndRacing = DateTime::FromCivil(2027, 1, 4, 11, 0, place);
    const int counted = testsupport::TaskCounted();
    EXPECT_EQ(race.CompleteRace(), prizes[place]) << place;
    EXPECT_EQ(profile.Coin, 1000 + prizes[place]) << place;
    EXPECT_EQ(testsupport::TaskCounted(), counted + prizes[place]) << place;
    // Fourth place pays nothing and notes no claim. Completing the race leaves the claim id
    // unchanged, which is what lets the repeated call below find it.
    EXPECT_EQ(profile.claimLedger.Holds(race.ClaimId()), prizes[place] > 0) << place;
    EXPECT_EQ(race.CheckRacingType, RacingType::Start);
    EXPECT_EQ(race.racingLevel, 0);
    // The same result opened again (a restart before the record's write) pays nothing.
    race.CheckRacingType = RacingType::End;
    EXPECT_EQ(race.CompleteRace(), 0) << place;
    EXPECT_EQ(profile.Coin, 1000 + prizes[place]) << place;
  }
}

// At load, a race still End whose claim the profile holds is moved on without paying; a damaged
// record is set aside and the previous copy used.
class RaceRecordLoadTest : public testsupport::EngineTest {};

TEST_F(RaceRecordLoadTest, AHeldClaimMovesAnEndedRaceOnWithoutPaying) {
  UserProfileData& profile = *UserProfileData::Ins();
  profile.Coin = 400;
  RacingProgressData ended = FourOpponents();
  ended.CheckRacingType = RacingType::End;
  ended.racingLevel = 10;
  ended.timeEndRacing = DateTime::FromCivil(2027, 1, 4, 11);
  // The profile with its claim and the ended race must both be stored before
  // RacingProgressData::Ins() is first called, since that call loads the record and settles it
  // against the ledger.
  profile.claimLedger.Note(ended.ClaimId());
  profile.Save();
  ASSERT_TRUE(engine::SaveFile::WriteRecord("RacingProgressData", ended));
  RacingProgressData& race = *RacingProgressData::Ins();
  EXPECT_EQ(race.CheckRacingType, RacingType::Start);
  EXPECT_EQ(race.racingLevel, 0);
  EXPECT_EQ(profile.Coin, 400);
}

TEST_F(RaceRecordLoadTest, ADamagedRecordGivesWayToThePreviousCopy) {
  RacingProgressData good = FourOpponents();
  good.CheckRacingType = RacingType::Progress;
  good.racingLevel = 4;
  ASSERT_TRUE(engine::SaveFile::WriteRecord("RacingProgressData", good));
  RacingProgressData damaged = good;
  damaged.ListRacingData.pop_back();
  // Writing does not check the range; loading does. This second write leaves the good record as
  // the previous copy, and the list of three opponents makes the newer one fail.
  ASSERT_TRUE(engine::SaveFile::WriteRecord("RacingProgressData", damaged));
  RacingProgressData& race = *RacingProgressData::Ins();
  EXPECT_EQ(race.ListRacingData.size(), 4u);
  // A progress of 4 proves that the earlier copy was loaded and not a fresh record put in its
  // place.
  EXPECT_EQ(race.racingLevel, 4);
}

}  // namespace
