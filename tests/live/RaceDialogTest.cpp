// The race dialog as a player meets it: the invitation joined free once a day and by a watched video
// after that, the decline, the standings, the result paying its place once while the coins fly, and
// the race-end check of every dialog hide showing the race dialog at most once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/GameScenes.h"
#include "city/UIMainCity.h"
#include "core/UserProfileData.h"
#include "engine/WallClock.h"
#include "live/BossDialog.h"
#include "live/DailyTaskController.h"
#include "live/LiveRandom.h"
#include "live/RaceDialogManager.h"
#include "live/RacePanels.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "support/LogCapture.h"
#include "support/TaskCount.h"
#include "support/TestAds.h"
#include "support/UiFixture.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// The moment at which these tests start; expected times are written relative to it.
const DateTime kNow = DateTime::FromCivil(2027, 1, 4, 10, 0);

class RaceDialogTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    engine::WallClock::UseManual(engine::WallClock::TimePoint{kNow.sinceEpoch}, 0);
    // Called from SetUp and not from a constructor, so that the virtual call reaches the override
    // in a derived fixture.
    RegisterTemplates();
    dialogs = UIDialogController::CreateManagerObject();
    UserProfileData::Ins()->CurrentlevelClassic = 25;
    UserProfileData::Ins()->Coin = 1000;
    // These flags are static and outlive a test; without the reset, one test's state would leak
    // into the next.
    RaceDialogManager::IsOnHiding = false;
    UIMainCity::IsWaitingForWatchingRW = false;
    LiveRandom::Seed(4);
  }
  void TearDown() override {
    // The test ads are stopped before the base fixture takes the engine down.
    testsupport::StopTestAds();
    UiFixture::TearDown();
  }
  virtual void RegisterTemplates() { RegisterDialogsOfEverySubsystem(); }

  static RacingProgressData& Race() { return *RacingProgressData::Ins(); }
  RaceDialogManager* Dialog() { return dialogs->GetDialog<RaceDialogManager>(); }
  /// The race dialog from the pop-up queue, its entrance played.
  void ShowRace() {
    dialogs->AddToStack<RaceDialogManager>();
    dialogs->ShowDialogsInStack();
    engine::Driver::Seconds(3.5);
  }
  /// An ended race at place `place`, four opponents ahead of or behind the player.
  static void Ended(int32_t place) {
    // Places count from 0, so 0 is the first place. The opponents are the same for any place; the
    // rank is set directly and not worked out from them. With the player at level 25, a race begun
    // at level 16 has covered 16 to 25, which are the ten levels in racingLevel. The end time
    // moves back a minute for each place, so the races of places 0 to 3 end at different times.
    RacingProgressData& race = Race();
    race.ListRacingData = {{"A", 10, 0}, {"B", 9, 1}, {"C", 5, 2}, {"D", 2, 3}};
    race.CheckRacingType = RacingType::End;
    race.rank = place;
    race.racingLevel = 10;
    race.levelStartRacing = 16;
    race.timeEndRacing = kNow + TimeSpan::FromSeconds(-60.0 * place);
  }
  static int Count(const std::string& line) {
    // Compares whole lines, so a different number anywhere in a line counts as another line.
    const auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  static bool WaitFor(const std::function<bool()>& pred, double seconds = 30) {
    // Advances a frame at a time and stops as soon as the condition holds, at 60 frames to the
    // second; the default of 30 seconds is 1800 frames at most. A condition that is already true
    // costs no frame, so it must be false beforehand for the wait to prove anything.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !pred(); ++i) engine::Driver::Frames(1);
    return pred();
  }
};

TEST(RaceDuration, HoursAndMinutesOfTheWindow) {
  // 30 seconds show as one minute rather than nothing, yet the 30 odd seconds of 5430 are dropped
  // and 0 stays 0. Hours are not folded into days: 180000 seconds read as 50 hours.
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{86400, "24h 00m"}, {30, "00h 01m"}, {3600, "01h 00m"}, {5430, "01h 30m"}, {0, "00h 00m"}, {180000, "50h 00m"}};
  for (const auto& c : cases) EXPECT_EQ(UIStartRace::ConvertToTextHour(c.seconds), c.text) << c.seconds;
}

TEST_F(RaceDialogTest, TheFirstInvitationOfTheDayJoinsAtOnce) {
  ShowRace();
  EXPECT_EQ(Count("race invite goal 10 minutes 60 video 0"), 1);
  EXPECT_EQ(Race().LastTimeShowStartRacing, kNow);
  // The race starts with the level after the current one, 25 + 1.
  EXPECT_EQ(Race().levelStartRacing, 26);
  // The 60 minutes of the invitation, counted from the moment it was shown.
  EXPECT_EQ(Race().timeEndRacing, kNow + TimeSpan::FromSeconds(3600));
  UIStartRace* invitation = Dialog()->_uiStartRace.Get();
  EXPECT_FALSE(invitation->_imgAds->gameObject()->activeSelf());
  EXPECT_EQ(invitation->_txtDuration->text(), "01h 00m");
  // Invoked directly on the button, so this test does not depend on the layout or on the object
  // path.
  invitation->_btnGo->onClick.Invoke();
  engine::Driver::Frames(2);
  EXPECT_EQ(Count("race join"), 1);
  EXPECT_EQ(Count("race update you 0/10 place 0 winners 0"), 2);  // the join and the standings
  EXPECT_EQ(Race().CheckRacingType, RacingType::Progress);
  EXPECT_EQ(Race().ListRacingData.size(), 4u);
  EXPECT_TRUE(Dialog()->_uiShowLevel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(invitation->gameObject()->activeSelf());
  // Each racer in the row of its place, the player marked.
  for (const auto& row : Dialog()->_uiShowLevel->_listRacing) EXPECT_FALSE(row->_txtName->text().empty());
  Dialog()->_uiShowLevel->_btnContinue->onClick.Invoke();
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(dialogs->IsShowed<RaceDialogManager>());
}

TEST_F(RaceDialogTest, ASecondInvitationTheSameDayJoinsOnlyAfterAWatchedVideo) {
  // The unwatched round comes first because it leaves the race unjoined; after a join there would
  // be no second invitation to show.
  for (bool watched : {false, true}) {
    testsupport::StartTestAds(watched);
    // An hour earlier on the same date: today's free invitation counts as used, so this one asks
    // for a video.
    Race().LastTimeShowStartRacing = kNow + TimeSpan::FromSeconds(-3600);
    ShowRace();
    // The transcript runs on through both rounds, so the count is 1 after the first and 2 after
    // the second.
    EXPECT_EQ(Count("race invite goal 10 minutes 60 video 1"), watched ? 2 : 1);
    UIStartRace* invitation = Dialog()->_uiStartRace.Get();
    EXPECT_TRUE(invitation->_imgAds->gameObject()->activeSelf());
    // Raised by hand before the press. The wait below ends when the flag drops, and from the false
    // left by SetUp it would end at once, before the video had finished.
    UIMainCity::IsWaitingForWatchingRW = true;
    invitation->_btnGo->onClick.Invoke();
    ASSERT_TRUE(WaitFor([] { return !UIMainCity::IsWaitingForWatchingRW; }));
    engine::Driver::Frames(2);
    EXPECT_EQ(Race().CheckRacingType, watched ? RacingType::Progress : RacingType::Start) << watched;
    EXPECT_EQ(Race().ListRacingData.size(), watched ? 4u : 0u) << watched;
    // An unwatched video leaves the invitation open, and it has to be dismissed before the next
    // round can show it again.
    if (!watched) {
      invitation->_btnNoThanks->onClick.Invoke();
      engine::Driver::Seconds(0.5);
    }
  }
}

TEST_F(RaceDialogTest, ADeclineHidesTheDialogAndKeepsTheInvitationAwayToday) {
  ShowRace();
  Dialog()->_uiStartRace->_btnNoThanks->onClick.Invoke();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(Count("race decline"), 1);
  EXPECT_FALSE(dialogs->IsShowed<RaceDialogManager>());
  EXPECT_EQ(Race().CheckRacingType, RacingType::Start);
  // The two checks that follow start from an empty queue.
  dialogs->StackDialog.clear();
  EXPECT_FALSE(RacingProgressData::CheckShowRacingToday());
  // 09:00 on the next day is just 23 hours after the first invitation, so it is the date that
  // allows a new one and not a full day gone by.
  engine::WallClock::UseManual(engine::WallClock::TimePoint{DateTime::FromCivil(2027, 1, 5, 9).sinceEpoch}, 0);
  EXPECT_TRUE(RacingProgressData::CheckShowRacingToday());
}

TEST_F(RaceDialogTest, TheResultPaysItsPlaceOnceAndTheFlightOnlyCountsItUp) {
  // The controller has to exist before the races are paid, so that the coins can count toward the
  // daily task watched below.
  engine::GameObject::Create("DailyTaskController")->AddComponent<DailyTaskController>();
  testsupport::CountTask("get_coin");
  const struct {
    // Places count from 0: the first three pay 250, 100 and 50, and place 3, the fourth, pays
    // nothing and gets the other text and button.
    int32_t place, prize;
    const char* text;
  } cases[] = {{0, 250, "Congratulations!\nYou reached the 1st place!"},
               {1, 100, "Congratulations!\nYou reached the 2nd place!"},
               {2, 50, "Congratulations!\nYou reached the 3rd place!"},
               {3, 0, ""}};
  for (const auto& c : cases) {
    UserProfileData::Ins()->Coin = 1000;
    // The task counter adds up over the rounds, so each round measures from its own start.
    const int counted = testsupport::TaskCounted();
    Ended(c.place);
    ShowRace();
    UIEndRace* result = Dialog()->_uiEndRace.Get();
    ASSERT_TRUE(result->gameObject()->activeInHierarchy()) << c.place;
    // Checked before any button is pressed: the prize is paid as the result appears, so leaving
    // early cannot lose it. The same totals are checked again after the coins have flown.
    EXPECT_EQ(UserProfileData::Ins()->Coin, 1000 + c.prize) << c.place;
    EXPECT_EQ(testsupport::TaskCounted(), counted + c.prize) << c.place;
    // The race is already reset while its result is still on screen, which keeps a later check
    // from finding the same race ended again.
    EXPECT_EQ(Race().CheckRacingType, RacingType::Start) << c.place;
    EXPECT_EQ(Race().racingLevel, 0) << c.place;
    EXPECT_EQ(result->_txtPrize->gameObject()->activeSelf(), c.prize > 0) << c.place;
    EXPECT_EQ(result->_txtNoPrize->gameObject()->activeSelf(), c.prize == 0) << c.place;
    EXPECT_EQ(result->_btnTaptoContinue->gameObject()->activeSelf(), c.prize == 0) << c.place;
    if (c.prize > 0) {
      EXPECT_EQ(result->_txtPrize->text(), c.text) << c.place;
    }
    // The way out depends on the prize: a paid place leaves through one button, an unpaid one
    // through the other.
    engine::Button* leave = c.prize > 0 ? result->_btnAwesome.Get() : result->_btnTaptoContinue.Get();
    leave->onClick.Invoke();
    leave->onClick.Invoke();  // a second press is ignored
    ASSERT_TRUE(WaitFor([this] { return !dialogs->IsShowed<RaceDialogManager>(); })) << c.place;
    EXPECT_EQ(UserProfileData::Ins()->Coin, 1000 + c.prize) << c.place;
    EXPECT_EQ(testsupport::TaskCounted(), counted + c.prize) << c.place;
    EXPECT_EQ(Race().ListRacingData.size(), 4u);  // the next race's opponents
  }
  EXPECT_EQ(Count("race prize 250"), 1);
  EXPECT_EQ(Count("race prize 100"), 1);
  EXPECT_EQ(Count("race prize 50"), 1);
}

TEST_F(RaceDialogTest, APrizeWhoseClaimIsHeldPaysNothing) {
  Ended(0);
  // Noted after Ended has filled in the race, since the id is read from that record.
  UserProfileData::Ins()->claimLedger.Note(Race().ClaimId());
  ShowRace();
  EXPECT_EQ(UserProfileData::Ins()->Coin, 1000);
  // The race ends even when nothing is paid; otherwise its result would come up again.
  EXPECT_EQ(Race().CheckRacingType, RacingType::Start);
  EXPECT_EQ(Count("race prize 250"), 0);
}

// The race-end check of every hide, with the race dialog in each of its places.
TEST_F(RaceDialogTest, AnEndedRaceShowsItsDialogAtMostOnceAndNeverAfterItsResult) {
  enum class Where { Hidden, Shown, Queued };
  for (Where where : {Where::Hidden, Where::Shown, Where::Queued}) {
    // Each placement needs a fresh fixture inside the one test. The calls stay paired, because the
    // framework's own TearDown closes the last SetUp.
    TearDown();
    SetUp();
    Ended(1);
    // Ended leaves the race marked as ended. It is put back in progress with three winners, so
    // that the check made on a hide has to discover the end itself.
    Race().CheckRacingType = RacingType::Progress;
    Race().checkNbWinner = 3;
    if (where == Where::Shown) dialogs->ShowDialog<RaceDialogManager>();
    if (where == Where::Queued) dialogs->AddToStack<RaceDialogManager>();
    dialogs->ShowDialog<BossDialog>();
    engine::Driver::Seconds(1.5);
    // This hide triggers the check under test.
    dialogs->GetDialog<BossDialog>()->Hide();
    engine::Driver::Seconds(1.5);
    const int shown = Count("dialog show RaceDialogManager");
    // Hidden: the check brings the dialog up once. Shown: the one line is from the show above, and
    // the check adds none. Queued: the dialog is left to its turn in the queue, so there is no
    // show yet.
    EXPECT_EQ(shown, where == Where::Queued ? 0 : 1) << static_cast<int>(where);
    EXPECT_LE(dialogs->StackDialog.size(), where == Where::Queued ? 1u : 0u) << static_cast<int>(where);
    if (where == Where::Queued) continue;
    // Through the standings to the result, which ends the race.
    if (Dialog()->_uiShowLevel->gameObject()->activeSelf()) Dialog()->_uiShowLevel->_btnContinue->onClick.Invoke();
    engine::Driver::Frames(2);
    ASSERT_TRUE(Dialog()->_uiEndRace->gameObject()->activeInHierarchy());
    // Takes whichever button this result offers for leaving, so the step does not depend on the
    // place.
    Dialog()->_uiEndRace->ContinueControl()->onClick.Invoke();
    ASSERT_TRUE(WaitFor([this] { return !dialogs->IsShowed<RaceDialogManager>(); }));
    dialogs->ShowDialog<BossDialog>();
    engine::Driver::Seconds(1.5);
    dialogs->GetDialog<BossDialog>()->Hide();
    engine::Driver::Seconds(1.5);
    // The count is still 1 after another hide, so a finished result does not come back.
    EXPECT_EQ(Count("dialog show RaceDialogManager"), 1) << static_cast<int>(where);
    EXPECT_TRUE(dialogs->StackDialog.empty());
  }
}

// The bars of the result dialogs: the opponents' sliders in the order of their places with the player's
// drawn last, each with the medal of its place, easing toward its racer's progress without ever
// passing an opponent's.
TEST_F(RaceDialogTest, RaceBarsFollowThePlacesAndEaseTowardTheProgress) {
  RacingProgressData& race = Race();
  race.CheckRacingType = RacingType::Progress;
  race.ListRacingData = {{"A", 1, 0}, {"B", 6, 1}, {"C", 3, 2}, {"D", 7, 3}};
  race.racingLevel = 4;
  race.NumLevelToWinConfig = 10;
  RaceProgress* bars = RaceProgress::Build(MakeCanvas("Canvas")->transform());
  engine::Driver::Frames(1);
  // The new order is A 8, D 7, B 6, the player 4, C 3. The sort has to run after the change, as
  // the bars take their places from the sorted record.
  race.ListRacingData[0].racingLevel = 8;  // opponent 0 moves ahead
  RacingContainer::SortListLayer(race);
  for (int frame = 0; frame < 120; ++frame) {
    engine::Driver::Frames(1);
    for (size_t i = 0; i < 4; ++i)
      ASSERT_LE(bars->_listPlayerProgress[i]->value(), static_cast<float>(race.ListRacingData[i].racingLevel)) << frame;
  }
  const std::vector<int32_t> places{0, 2, 4, 1, 3};  // opponents by list position, the player last
  // Drawing order among the opponents alone is A, D, B, C, which gives positions 0, 2, 3, 1. The
  // player's bar takes 4, the last, although the player is in fourth place.
  const std::vector<int> children{0, 2, 3, 1, 4};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(bars->_listPlayerProgress[i]->transform()->GetSiblingIndex(), children[i]) << i;
    // Sprites count from 1 while places count from 0, so the player at place 3 gets
    // RaceMedalStar4.
    EXPECT_EQ(bars->_listPlayerMedal[i]->sprite(), "RaceMedalStar" + std::to_string(places[i] + 1)) << i;
  }
  EXPECT_NEAR(bars->_listPlayerProgress[0]->value(), 8.0f, 0.01f);
  EXPECT_NEAR(bars->_listPlayerProgress[4]->value(), 4.0f, 0.01f);
}

class RaceWithoutTemplateTest : public RaceDialogTest {
 protected:
  // Registers the boss dialog alone, so the check on its hide finds an ended race but no template
  // to show it with.
  void RegisterTemplates() override { BossDialog::RegisterTemplate(); }
};

TEST_F(RaceWithoutTemplateTest, AnEndedRaceWithoutItsTemplateLogsOneErrorAHideAndQueuesNothing) {
  // Templates stay registered for the whole process: ctest runs this case in a process of its own.
  if (engine::HasTemplate("RaceDialogManager")) GTEST_SKIP() << "an earlier test in this process registered the race dialog";
  testsupport::LogCapture log(engine::LogLevel::Error);
  Ended(0);
  // Two hides against two expected errors: one for each hide, neither silenced after the first nor
  // repeated from frame to frame.
  for (int hide = 0; hide < 2; ++hide) {
    dialogs->ShowDialog<BossDialog>();
    engine::Driver::Seconds(1.5);
    dialogs->GetDialog<BossDialog>()->Hide();
    engine::Driver::Seconds(1.5);
  }
  // A dialog that cannot be built must not stay in the queue, where it would hold up the pop-ups
  // behind it.
  EXPECT_TRUE(dialogs->StackDialog.empty());
  EXPECT_FALSE(dialogs->IsShowed<BossDialog>());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
