// The login calendar and its claim, the compliment slots, the gift bars and the boss invitation:
// the records on the live clock, the payments through the claim ledger, and the dialogs' numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameScenes.h"
#include "core/GameDefinesData.h"
#include "core/LiveRules.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/SaveFile.h"
#include "live/BossDialog.h"
#include "live/ComplimentTaskController.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardController.h"
#include "live/DailyRewardDialog.h"
#include "live/GiftProcessAnim.h"
#include "live/LiveRandom.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/CurrencyCloudController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "support/UiFixture.h"
#include "ui/RateDialog.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using ComplimentTask::ComplimentStatus;
using ComplimentTask::ComplimentTaskItemGameData;
using ComplimentTask::ComplimentTaskSave;
using ComplimentTask::ComplimentTaskSlotInfo;
using State = DailyGiftState;

// Pins the wall clock to a civil time. The hour defaults to 10:00, and expectations such as the
// 10:10 wait in the compliment tests are counted from that default.
void Clock(int y, int mo, int d, int h = 10, int mi = 0) {
  engine::WallClock::UseManual(engine::WallClock::TimePoint{DateTime::FromCivil(y, mo, d, h, mi).sinceEpoch}, 0);
}

// Builds one calendar row labelled "Day N", the text the dialog test later reads from the cards.
// The parameters take value before range while the aggregate is filled range first, so a
// fixed-coin row can leave the range out and a gift row passes 0 ahead of its range.
DailyGiftReward Row(int32_t day, std::vector<DailyGiftType> types, int32_t value = 0, Range range = {}) {
  return {"Day " + std::to_string(day), day, std::move(types), range, value};
}

// ---- the login reward ----

class DailyRewardTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    // A fixed seed makes the draws that go through LiveRandom::Get() repeat from run to run.
    LiveRandom::Seed(5);
    // Level 4 is where the calendar starts to open: the table below gets false at 3 and true at 4.
    // A lower value here would make the ASSERT_TRUE on CheckReceiveRewardToday fail in the claim
    // tests.
    UserProfileData::Ins()->CurrentBusOutLevel = 4;
    Clock(2027, 1, 4);
  }
  static DailyRewardSave& Save() { return *DailyRewardSave::Ins(); }
};

// CheckReceiveRewardToday both answers and changes the record: it may open a day, raise DayCount
// and stamp LastDayOnline. Each case therefore compares the answer and the record it leaves
// behind.
TEST_F(DailyRewardTest, TheCalendarOpensADayPerDateVisited) {
  // The fixture's clock stands at 10:00 on 4 January. One stamp is from the date before and the
  // other from 07:00 on the same date, so the two differ in calendar date as well as in elapsed
  // time.
  const DateTime yesterday = DateTime::FromCivil(2027, 1, 3, 9), today = DateTime::FromCivil(2027, 1, 4, 7);
  const std::vector<State> fresh(7, State::Locked);
  // Pads a short list of leading states with Locked up to the seven days of the calendar, so a
  // case spells out just the days that differ.
  auto states = [](std::initializer_list<State> head) {
    std::vector<State> s(head);
    s.resize(7, State::Locked);
    return s;
  };
  struct Case {
    const char* name;
    int32_t busOut;
    int32_t dayCount;
    std::vector<State> before;
    DateTime last;
    bool due;
    int32_t dayCountAfter;
    std::vector<State> after;
  };
  // Traced through the table: with two unclaimed days and a new date, DayCount goes from 2 to 3
  // and day 3 opens while days 1 and 2 stay claimable. Seven received days start over at day 1
  // with the rest locked. A seventh day still unclaimed blocks that restart: the count stays 7 and
  // the states do not change, but a reward is still due.
  const std::vector<Case> cases = {
      {"bus-out 3", 3, 0, fresh, DateTime::MinValue(), false, 0, fresh},
      {"fresh at 4", 4, 0, fresh, DateTime::MinValue(), true, 1, states({State::Unlocked})},
      {"same date, claimed", 4, 1, states({State::Received}), today, false, 1, states({State::Received})},
      {"days 1-2 open", 4, 2, states({State::Unlocked, State::Unlocked}), yesterday, true, 3,
       states({State::Unlocked, State::Unlocked, State::Unlocked})},
      {"all received", 4, 7, std::vector<State>(7, State::Received), yesterday, true, 1, states({State::Unlocked})},
      {"day 7 unclaimed", 4, 7, states({State::Received, State::Received, State::Received, State::Received,
                                        State::Received, State::Received, State::Unlocked}),
       yesterday, true, 7,
       states({State::Received, State::Received, State::Received, State::Received, State::Received, State::Received,
               State::Unlocked})},
  };
  for (const Case& c : cases) {
    // Overrides the level and the whole record for this case, because the previous round's call
    // has changed the shared save.
    UserProfileData::Ins()->CurrentBusOutLevel = c.busOut;
    Save().DayCount = c.dayCount;
    Save().RewardStates = c.before;
    Save().LastDayOnline = c.last;
    // This call makes the changes, so the checks on the record have to follow it.
    EXPECT_EQ(DailyRewardController::CheckReceiveRewardToday(), c.due) << c.name;
    EXPECT_EQ(Save().DayCount, c.dayCountAfter) << c.name;
    EXPECT_EQ(Save().RewardStates, c.after) << c.name;
    // Below level 4 the stamp must stay as it was, here MinValue, so that the player's first
    // eligible visit still counts as a new date. In the other cases it ends on 4 January; the
    // dates are compared without the hour.
    EXPECT_EQ(Save().LastDayOnline.Date(), (c.busOut < 4 ? c.last : DateTime::FromCivil(2027, 1, 4)).Date()) << c.name;
  }
}

TEST_F(DailyRewardTest, OneClaimPaysEveryOpenDayOnceThenTheDateIsDone) {
  UserProfileData::Ins()->Coin = 100;
  ASSERT_TRUE(DailyRewardController::CheckReceiveRewardToday());
  // Claim works on the days that the check above left Unlocked; without that check the fresh
  // record has no open day to pay.
  const DailyRewardClaim claim = DailyRewardController::Claim(LiveRandom::Get());
  EXPECT_EQ(claim.days, std::vector<int32_t>{1});
  // No row is replaced in this test, so the 50 comes from day 1 of the stock calendar and has to
  // change along with it.
  EXPECT_EQ(claim.roll.coins, 50);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 150);
  // The id joins a prefix, the date and a number that is 1 on the first day. ClaimId takes no day
  // argument, so a single id covers all the days paid by one claim.
  EXPECT_TRUE(UserProfileData::Ins()->claimLedger.Holds("login:2027-01-04:1"));
  EXPECT_EQ(Save().RewardStates[0], State::Received);
  // Eleven hours later but still the same date: a reward is not due again until the date changes.
  Clock(2027, 1, 4, 21);
  EXPECT_FALSE(DailyRewardController::CheckReceiveRewardToday());
  // Reads the record back from disk instead of the singleton, to show that the received state has
  // been saved and would survive a restart.
  const auto saved = engine::SaveFile::LoadRecord<DailyRewardSave>("DailyRewardSave");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->RewardStates[0], State::Received);
}

// Two rules of the Gift type: several open gift days yield a single car, and when no car is to be
// given the gift turns into coins drawn from the row's range.
TEST_F(DailyRewardTest, TwoGiftDaysGiveOneCarAndOwnedCarsGiveCoinsInRange) {
  DailyRewardDatabase::Ins()->Rewards[0] = Row(1, {DailyGiftType::Gift}, 0, {300, 500});
  DailyRewardDatabase::Ins()->Rewards[1] = Row(2, {DailyGiftType::Gift}, 0, {300, 500});
  // The record is set up by hand as though the check had already run today: two days reached, both
  // open, and today's date as the stamp. Claim can then be called directly.
  Save().DayCount = 2;
  Save().RewardStates = {State::Unlocked, State::Unlocked, State::Locked, State::Locked, State::Locked, State::Locked, State::Locked};
  Save().LastDayOnline = DateTime::FromCivil(2027, 1, 4);
  // Taken before the claim, since the claim adds the car to this same list.
  const size_t owned = ShopSave::Ins()->unlockedCarIds.size();
  const DailyRewardClaim claim = DailyRewardController::Claim(LiveRandom::Get());
  EXPECT_TRUE(claim.roll.hasGift);
  EXPECT_EQ(claim.roll.coins, 0);
  // Asserted rather than expected because the id is used for the ownership lookup below.
  ASSERT_GE(claim.car, 0);
  EXPECT_EQ(ShopSave::Ins()->unlockedCarIds.size(), owned + 1);
  EXPECT_TRUE(ShopSave::Ins()->IsCarUnlocked(claim.car));
  // Both days keep their entry in the list of rewards although they share one car, so the length
  // of the list is not the number of cars.
  EXPECT_EQ(claim.roll.rewardList.size(), 2u);

  std::set<int32_t> seen;
  engine::Rng rng(3);
  // A local record, not the singleton: GetAllRewards is given its record, table, flag and
  // generator, so this half neither reads nor alters the saved calendar. Day 1 is the one open
  // day, which is why a table of one row is enough.
  DailyRewardSave open;
  open.RewardStates[0] = State::Unlocked;
  // With three possible values, 400 draws make it practically certain that both ends of the range
  // turn up, and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 400; ++i) {
    const DailyRewardRoll roll = DailyRewardController::GetAllRewards(open, {Row(1, {DailyGiftType::Gift}, 0, {10, 12})}, false, rng);
    EXPECT_FALSE(roll.hasGift);
    seen.insert(roll.coins);
  }
  // Equality of the sets proves two things at once: 10 and 12 are both reachable, and nothing
  // outside the range is drawn.
  EXPECT_EQ(seen, (std::set<int32_t>{10, 11, 12}));
}

// The ledger decides whether a claim pays; the day states follow it. This covers a claim that was
// paid although the record still shows its days as open, first through Claim and then through
// OnLoad.
TEST_F(DailyRewardTest, AClaimWhoseIdIsHeldPaysNothingAndALoadMarksItsDays) {
  UserProfileData::Ins()->Coin = 100;
  ASSERT_TRUE(DailyRewardController::CheckReceiveRewardToday());
  // The id has to be read after the check, because the check sets the date and the day count that
  // belong to this claim.
  UserProfileData::Ins()->claimLedger.Note(Save().ClaimId());
  const DailyRewardClaim claim = DailyRewardController::Claim(LiveRandom::Get());
  EXPECT_EQ(claim.roll.coins, 0);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 100);
  // The day is marked even though nothing was paid; otherwise it would stay open and be offered
  // again.
  EXPECT_EQ(Save().RewardStates[0], State::Received);

  DailyRewardSave record;
  record.DayCount = 1;
  record.RewardStates[0] = State::Unlocked;
  // The clock is still on 4 January while this record is stamped the 5th at 08:00. The id noted
  // below carries the 5th, so OnLoad must build it from the record's own stamp and not from the
  // current time.
  record.LastDayOnline = DateTime::FromCivil(2027, 1, 5, 8);
  UserProfileData::Ins()->claimLedger.Note("login:2027-01-05:1");
  record.OnLoad();
  EXPECT_EQ(record.RewardStates[0], State::Received);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 100);
}

TEST_F(DailyRewardTest, ADamagedRecordIsRefusedAndThePreviousCopyUsed) {
  // Each text breaks a single rule: the day count lies from 0 to 7, there are exactly seven
  // states, and a state must be a known value. The loader gives no record at all instead of
  // clamping the bad number.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"DayCount 8", R"({"DayCount": 8, "RewardStates": [0,0,0,0,0,0,0]})"},
      {"DayCount -1", R"({"DayCount": -1, "RewardStates": [0,0,0,0,0,0,0]})"},
      {"six days", R"({"DayCount": 1, "RewardStates": [1,0,0,0,0,0]})"},
      {"state 5", R"({"DayCount": 1, "RewardStates": [5,0,0,0,0,0,0]})"},
  };
  for (const auto& [name, text] : damaged) {
    // Written as raw text, so the damaged values reach the loader exactly as they stand here.
    ASSERT_TRUE(engine::SaveFile::Write("DailyRewardSave", text));
    EXPECT_FALSE(engine::SaveFile::LoadRecord<DailyRewardSave>("DailyRewardSave").has_value()) << name;
  }
  // A default record has to pass the same check, or a new player's save would be refused as well.
  EXPECT_TRUE(DailyRewardSave{}.OutOfRange().empty());
}

// The delay is chosen by case and is not a sum: neither kind of payment gives 0.7 seconds, either
// one alone 1.7, and both together 2.0 rather than 2.7.
TEST_F(DailyRewardTest, TheDialogHidesAfterWhatWasPaid) {
  EXPECT_FLOAT_EQ(DailyRewardDialog::HideDelay(30, 2), 2.0f);
  EXPECT_FLOAT_EQ(DailyRewardDialog::HideDelay(30, 0), 1.7f);
  EXPECT_FLOAT_EQ(DailyRewardDialog::HideDelay(0, 1), 1.7f);
  EXPECT_FLOAT_EQ(DailyRewardDialog::HideDelay(0, 0), 0.7f);
}

TEST_F(DailyRewardTest, ThirtyCoinsFlyFifteenIconsTheCardsTurnAndTheBalanceLandsOnce) {
  // ShowDialog finds a dialog through its registered template, so registration has to come before
  // the first show.
  RegisterDialogsOfEverySubsystem();
  dialogs = UIDialogController::CreateManagerObject();
  engine::Driver::Frames(2);
  UserProfileData::Ins()->Coin = 100;
  // A fixed row replaces day 1, so the 15 icons and the balance of 130 checked below do not depend
  // on the stock calendar.
  DailyRewardDatabase::Ins()->Rewards[0] = Row(1, {DailyGiftType::CoinConst}, 30);
  ASSERT_TRUE(DailyRewardController::CheckReceiveRewardToday());
  auto* dialog = dynamic_cast<DailyRewardDialog*>(dialogs->ShowDialog("DailyRewardDialog"));
  ASSERT_NE(dialog, nullptr);
  // Leaves time for the entrance before the cards are read and the button is tapped.
  engine::Driver::Seconds(0.6);
  DailyRewardItem* day1 = dialog->RewardItems[0].Get();
  // An open day shows "Claim" in place of its label. The label "Day 1" comes back once the card
  // has flipped, as checked further down.
  EXPECT_EQ(day1->_txtDay->text(), "Claim");
  EXPECT_TRUE(day1->IsBouncing());
  EXPECT_EQ(dialog->RewardItems[1]->_txtDay->text(), "Day 2");
  // The button is found by its path in the object tree, so renaming any object along that path
  // breaks this tap.
  ASSERT_TRUE(engine::Driver::Tap("UIDialogController/Dialogs/DailyRewardDialog/_pnlContent/_btnClaim"));
  engine::Driver::Frames(2);
  EXPECT_EQ(CurrencyCloudController::currencyCloud()->FlyingCount(), 15);
  // The balance is already 100 + 30 while the icons are still in the air. The flight is display,
  // and the last check makes sure that landing adds nothing more.
  EXPECT_EQ(UserProfileData::Ins()->Coin, 130);
  EXPECT_FALSE(dialog->_btnClaim->IsInteractable());
  dialog->OnClick_BtnClaim();  // a second press pays nothing
  // Coins alone give a hide delay of 1.7 seconds. After 1.0 second the dialog must still be up
  // with its card turned; the further 1.2 seconds carry it past the delay and through the hide.
  engine::Driver::Seconds(1.0);
  EXPECT_TRUE(day1->IsFlipped);
  EXPECT_EQ(day1->_txtDay->text(), "Day 1");
  EXPECT_TRUE(dialog->IsShowed());
  engine::Driver::Seconds(1.2);
  EXPECT_FALSE(dialog->IsShowed());
  EXPECT_EQ(UserProfileData::Ins()->Coin, 130);
}

// The car of a Gift day shows as the login dialog hides; the pop-up queued behind the login waits
// for the car's dialog to close instead of showing over it.
TEST_F(DailyRewardTest, AGiftDaysCarHoldsTheNextQueuedPopUpUntilItCloses) {
  RegisterDialogsOfEverySubsystem();
  dialogs = UIDialogController::CreateManagerObject();
  engine::Driver::Frames(2);
  DailyRewardDatabase::Ins()->Rewards[0] = Row(1, {DailyGiftType::Gift}, 0, {300, 500});
  ASSERT_TRUE(DailyRewardController::CheckReceiveRewardToday());
  // The order of the two calls matters: the login dialog, added last, is the one that shows first,
  // and the rating dialog waits behind it.
  dialogs->AddToStack<RateDialog>();
  dialogs->AddToStack<DailyRewardDialog>();
  dialogs->ShowDialogsInStack();
  engine::Driver::Seconds(0.6);
  ASSERT_TRUE(engine::Driver::Tap("UIDialogController/Dialogs/DailyRewardDialog/_pnlContent/_btnClaim"));
  auto* car = dialogs->GetDialog<ComplimentGetNewSkinDialog>();
  ASSERT_NE(car, nullptr);
  // Two seconds outlast the 1.7 second delay that the login dialog takes when no coins were paid.
  engine::Driver::Seconds(2.0);
  EXPECT_FALSE(dialogs->IsShowed<DailyRewardDialog>());
  EXPECT_TRUE(car->IsShowed());
  EXPECT_FALSE(dialogs->IsShowed<RateDialog>()) << "the queued pop-up showed over the car";
  // Closing the car's dialog is what releases the queue; the rating dialog may show from here on.
  car->OnClickTapToContinue();
  engine::Driver::Seconds(1.0);
  EXPECT_FALSE(car->IsShowed());
  EXPECT_TRUE(dialogs->IsShowed<RateDialog>());
}

// ---- compliments ----

ComplimentTaskItemGameData Task(const std::string& id, const std::string& message, int32_t goal = 3) {
  // The 20 and a 10 bound the coin reward, as the range test below confirms. The goal is 3 points
  // unless a test asks for another.
  return {message, "TXT_" + id, id, 20, 10, 10, goal};
}

class ComplimentTaskTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LiveRandom::Seed(11);
    Clock(2027, 1, 4);
    // Four definitions for three slots leave exactly one unused when the slots differ, so a random
    // draw has just one possible result and the tests can name it. Ids are upper case and messages
    // lower case because slots look up their definition by id but collect points by message.
    GameDefinesData::Ins()->_listComplementTask = {Task("A", "a"), Task("B", "b"), Task("C", "c"), Task("D", "d")};
  }
  static ComplimentTaskSave& Save() { return *ComplimentTaskSave::Ins(); }
  // A slot in process: its wait and its reward keep their defaults. A test about payment sets
  // AmountCoinReward itself, and one about waiting sets the countdown.
  static ComplimentTaskSlotInfo Slot(const std::string& id, const std::string& message, int32_t points = 0) {
    ComplimentTaskSlotInfo slot;
    slot.TaskId = id;
    slot.TaskMessage = message;
    slot.CurrentProgressPoint = points;
    return slot;
  }
  // Duplicates collapse in the set, so a size of 3 means that no two slots show the same message.
  static std::set<std::string> Messages() {
    std::set<std::string> m;
    for (const auto& s : Save().ListTaskSlotInfors) m.insert(s.TaskMessage);
    return m;
  }
};

TEST_F(ComplimentTaskTest, TheNextTaskOfAnySlotIsTheOneNoSlotShows) {
  for (int32_t slot = 0; slot < 3; ++slot) {
    // Refilled for each slot, since GenNewTask replaces one of the three.
    Save().ListTaskSlotInfors = {Slot("A", "a"), Slot("B", "b"), Slot("C", "c")};
    const ComplimentTaskItemGameData* next = Save().GenComplimentTask();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->TaskId, "D");
    Save().GenNewTask(slot, true);
    EXPECT_EQ(Save().ListTaskSlotInfors[static_cast<size_t>(slot)].TaskId, "D");
    // The clock reads 10:00, so 10:10 is the ten-minute wait before the new task shows.
    EXPECT_EQ(Save().ListTaskSlotInfors[static_cast<size_t>(slot)].TimeAtCompleteCountDownToShowNewTask,
              DateTime::FromCivil(2027, 1, 4, 10, 10));
  }
}

TEST_F(ComplimentTaskTest, PointsAreCappedAndCountOnlyWhileInProcess) {
  Save().ListTaskSlotInfors = {Slot("A", "a"), Slot("B", "b"), Slot("C", "c")};
  // Puts slot b into a five-minute wait, so the point sent to it below has to be dropped.
  Save().ListTaskSlotInfors[1].SetTimeToCountDown(5);
  Save().UpdateTaskPoint("a", 2);
  // 2 and then 5 would make 7; the goal of 3 caps it.
  Save().UpdateTaskPoint("a", 5);
  Save().UpdateTaskPoint("b", 1);
  // No slot carries this message, and the call must pass without touching any of them.
  Save().UpdateTaskPoint("z", 1);
  EXPECT_EQ(Save().ListTaskSlotInfors[0].CurrentProgressPoint, 3);
  EXPECT_EQ(Save().ListTaskSlotInfors[1].CurrentProgressPoint, 0);
  struct Case {
    int minutesLeft;
    int32_t points;
    ComplimentStatus status;
  };
  // The countdown outranks progress: with 3 of 3 points the slot still counts as waiting while
  // five minutes remain. Once the wait is over, the points decide: 3 of 3 is finished, 2 of 3 is
  // in process.
  for (const Case& c : {Case{5, 3, ComplimentStatus::InCountDown}, Case{0, 3, ComplimentStatus::Finished},
                        Case{-1, 2, ComplimentStatus::InProcess}}) {
    ComplimentTaskSlotInfo slot = Slot("A", "a", c.points);
    slot.SetTimeToCountDown(c.minutesLeft);
    // Pins the end of the wait to the current clock time exactly. A wait that ends now is already
    // over, so the boundary belongs to the finished side.
    if (c.minutesLeft == 0) slot.TimeAtCompleteCountDownToShowNewTask = DateTime::FromCivil(2027, 1, 4, 10);
    EXPECT_EQ(slot.GetStatus(), c.status) << c.minutesLeft;
  }
}

TEST_F(ComplimentTaskTest, InitLeavesThreeSlotsWithDistinctMessagesAndNoWaiting) {
  // Covers a list that is empty, too short, exact and too long: Init fills it up or cuts it down
  // to three.
  for (size_t count : {0u, 2u, 3u, 4u}) {
    std::vector<ComplimentTaskSlotInfo> slots = {Slot("A", "a"), Slot("B", "b"), Slot("C", "c"), Slot("D", "d")};
    slots.resize(count);
    Save().ListTaskSlotInfors = slots;
    Save().Init();
    ASSERT_EQ(Save().ListTaskSlotInfors.size(), 3u) << count;
    EXPECT_EQ(Messages().size(), 3u) << count;
    for (const auto& s : Save().ListTaskSlotInfors) EXPECT_EQ(s.GetStatus(), ComplimentStatus::InProcess) << count;
  }
  // An unknown id would read a goal of 0 and pay for nothing: drawn again, unpaid.
  Save().ListTaskSlotInfors = {Slot("A", "a"), Slot("Gone", "b", 9), Slot("C", "c")};
  // A conspicuous reward, so that paying out the discarded slot would show in the balance.
  Save().ListTaskSlotInfors[1].AmountCoinReward = 500;
  const int32_t coins = UserProfileData::Ins()->Coin;
  Save().Init();
  const auto& redrawn = Save().ListTaskSlotInfors[1];
  // The unknown slot held message "b", and discarding it frees that message. B can therefore be
  // drawn again beside the unused D, and both results are right.
  EXPECT_TRUE(redrawn.TaskId == "B" || redrawn.TaskId == "D") << redrawn.TaskId;
  EXPECT_EQ(redrawn.CurrentProgressPoint, 0);
  EXPECT_EQ(Messages().size(), 3u);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins);
}

TEST_F(ComplimentTaskTest, AFinishedTaskPaysOnceThenWaitsAndAHeldClaimPaysNothing) {
  Save().ListTaskSlotInfors = {Slot("A", "a", 3), Slot("B", "b"), Slot("C", "c")};
  // Set by hand, so the payment is exactly 15 and not a draw between 10 and 20.
  Save().ListTaskSlotInfors[0].AmountCoinReward = 15;
  UserProfileData::Ins()->Coin = 100;
  // Read before FinishTask, because afterwards the slot holds another task and would give another
  // id.
  const std::string id = Save().ListTaskSlotInfors[0].ClaimId(0);
  EXPECT_EQ(Save().FinishTask(0, false), 15);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 115);
  EXPECT_TRUE(UserProfileData::Ins()->claimLedger.Holds(id));
  // A, B and C are all on show when the replacement is drawn, which leaves D.
  EXPECT_EQ(Save().ListTaskSlotInfors[0].TaskId, "D");
  EXPECT_EQ(Save().ListTaskSlotInfors[0].GetStatus(), ComplimentStatus::InCountDown);
  EXPECT_EQ(Save().FinishTask(0, false), 0);  // waiting: nothing to pay

  // A restart before the slot moved on: the load moves it on without paying.
  ComplimentTaskSave stale;
  stale.ListTaskSlotInfors = {Slot("A", "a", 3), Slot("B", "b"), Slot("C", "c")};
  stale.ListTaskSlotInfors[0].TimeSetTask = DateTime::MinValue();
  // The id is noted from the record in memory, then the record goes through the file. The loaded
  // slot must produce the same id, or OnLoad would not recognise the claim as paid.
  UserProfileData::Ins()->claimLedger.Note(stale.ListTaskSlotInfors[0].ClaimId(0));
  ASSERT_TRUE(engine::SaveFile::WriteRecord("ComplimentTaskSave", stale));
  auto loaded = engine::SaveFile::LoadRecord<ComplimentTaskSave>("ComplimentTaskSave");
  ASSERT_TRUE(loaded.has_value());
  loaded->OnLoad();
  EXPECT_NE(loaded->ListTaskSlotInfors[0].TaskId, "A");
  // Still the 115 from the first half of the test, so moving the slot on has paid nothing.
  EXPECT_EQ(UserProfileData::Ins()->Coin, 115);
}

TEST_F(ComplimentTaskTest, NothingToDrawKeepsTheDefinitionWithANewRewardAndWaits) {
  // Three definitions for three slots: each one is on show, so there is none left to draw. The
  // slot then reuses its own definition with progress cleared and goes through the usual wait.
  GameDefinesData::Ins()->_listComplementTask = {Task("A", "a"), Task("B", "b"), Task("C", "c")};
  Save().ListTaskSlotInfors = {Slot("A", "a", 3), Slot("B", "b"), Slot("C", "c")};
  Save().GenNewTask(0, false);
  EXPECT_EQ(Save().ListTaskSlotInfors[0].TaskId, "A");
  EXPECT_EQ(Save().ListTaskSlotInfors[0].CurrentProgressPoint, 0);
  EXPECT_EQ(Save().ListTaskSlotInfors[0].GetStatus(), ComplimentStatus::InCountDown);
}

TEST_F(ComplimentTaskTest, ARewardRangeReachesBothEnds) {
  std::set<int32_t> seen;
  engine::Rng rng(9);
  // The reward has eleven possible values, so 300 draws with a fixed seed reach both ends. The set
  // is ordered, which makes its first and last elements the smallest and largest reward seen.
  for (int i = 0; i < 300; ++i) {
    ComplimentTaskSlotInfo slot;
    slot.SetTask(Task("A", "a"), rng);
    seen.insert(slot.AmountCoinReward);
  }
  EXPECT_EQ(*seen.begin(), 10);
  EXPECT_EQ(*seen.rbegin(), 20);
}

// The threshold of one half is inclusive: 0.5 gets the short duration and 0.49 the long one.
TEST_F(ComplimentTaskTest, HalfTheBarFillsInHalfASecondLessInOne) {
  EXPECT_FLOAT_EQ(ComplimentTaskSlotBarAnimation::FillDuration(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ComplimentTaskSlotBarAnimation::FillDuration(0.49f), 1.0f);
}

// ---- gift bars and the environment rule ----

class GiftBarTest : public testsupport::UiFixture {
 protected:
  // Builds the parts that the bar types share: parent, fill and skin text. The coin text and the
  // text for a full bar belong to the multi-state bar, so its test adds them.
  template <class Bar>
  Bar* MakeBar() {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* root = MakeRect("Bar", canvas, {0, 0}, {700, 60});
    auto* bar = root->gameObject()->AddComponent<Bar>();
    bar->_parent = root->gameObject();
    bar->_progressFill = MakeImage("Fill", root, {0, 0}, {690, 50});
    bar->_percentageTxtSkin = MakeRect("Skin", root, {0, 0}, {200, 50})->gameObject()->AddComponent<engine::Text>();
    return bar;
  }
};

TEST_F(GiftBarTest, NineOfTenEndsFullOnTheAtFullTextAndMaxZeroShowsZero) {
  // The type name is spelled with an accented letter, so a search for the plain spelling does not
  // find it.
  auto* bar = MakeBar<GìftProcessMultiState>();
  bar->_percentageTxtCoin = MakeRect("Coin", bar, {0, 0}, {200, 50})->gameObject()->AddComponent<engine::Text>();
  bar->_percentageTxtSkinAtFull = MakeRect("Full", bar, {0, 0}, {200, 50})->gameObject()->AddComponent<engine::Text>();
  bar->isCollectCoin = false;
  bool done = false;
  // The first argument is the progress before this gift: the bar starts at 9 of 10 and ends one
  // step further, at 10 of 10.
  bar->PlayAnim(9, 10, [&] { done = true; });
  // The text for a full bar is already in use at 90%, since this animation is going to end full;
  // the switch does not wait for the fill to arrive.
  EXPECT_EQ(bar->_percentageTxtSkinAtFull->text(), "90%");
  engine::Driver::Seconds(1.0);
  EXPECT_TRUE(done);
  EXPECT_TRUE(bar->isAtFull);
  EXPECT_EQ(bar->_percentageTxtSkinAtFull->text(), "100%");
  EXPECT_TRUE(bar->_percentageTxtSkinAtFull->gameObject()->activeSelf());
  EXPECT_FALSE(bar->_percentageTxtSkin->gameObject()->activeSelf());
  EXPECT_FALSE(bar->_percentageTxtCoin->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->_progressFill->fillAmount(), 1.0f);
  // A maximum of zero has no ratio to show and must come out as 0%. It also brings the bar back
  // from the full text to the ordinary one.
  bar->SetValue(3, 0);
  EXPECT_EQ(bar->_percentageTxtSkin->text(), "0%");
  bar->SetValue(-1, 10);  // the profile before its first win
  EXPECT_EQ(bar->_percentageTxtSkin->text(), "0%");
  EXPECT_FLOAT_EQ(bar->_progressFill->fillAmount(), 0.0f);
  EXPECT_EQ(GiftProcessAnim::RoundedPercent(1, 8), 12);  // 12.5 rounds to even
  EXPECT_EQ(GiftProcessAnim::RoundedPercent(3, 8), 38);  // 37.5 rounds to even
}

TEST_F(GiftBarTest, TheRuleGivesEveryGiftThenEverySecondAndAnEmptyRuleIsInvalid) {
  EnviUnlockShiftRule rule;
  // Pairs of a starting screen and a step: from screen 0 every gift is an environment, from screen
  // 3 every second one. Screen 3 with 1 gift is false and with 2 gifts true; screen 7 still uses
  // the last pair, and screen -1 lies before the first pair and gets false.
  rule.rule = {{0, 1}, {3, 2}};
  struct Case {
    int32_t screen, gifts;
    bool envi;
  };
  for (const Case& c : {Case{0, 1, true}, Case{2, 1, true}, Case{3, 1, false}, Case{3, 2, true}, Case{7, 2, true},
                        Case{-1, 5, false}})
    EXPECT_EQ(rule.IsGiftEnvi(c.screen, c.gifts, true), c.envi) << c.screen << " " << c.gifts;
  EXPECT_FALSE(EnviUnlockShiftRule{}.IsValid());
}

// ---- the boss invitation ----

class BossDialogTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    // Thresholds and wins are fixed here so the progress below can be computed by hand: step 2
    // runs from 3 wins to 8, and the player has 5.
    ShopDatabase::Ins()->TrailUnlockLevel = {0, 3, 8};
    UserProfileData::Ins()->BossWins = 5;
    engine::Driver::Frames(2);
  }
  // The unlock step is stored before the dialog is shown, because the dialog picks its icon and
  // progress from it. The wait covers the entrance and the bar's animation. The result may be
  // null, so callers check it first.
  BossDialog* ShowAt(int32_t screen) {
    ShopSave::Ins()->TrailUnlockScreen = screen;
    auto* dialog = dynamic_cast<BossDialog*>(dialogs->ShowDialog("BossDialog"));
    engine::Driver::Seconds(1.5);
    return dialog;
  }
};

TEST_F(BossDialogTest, TheTrailProgressCountsTheWinsTowardTheNextThreshold) {
  BossDialog* dialog = ShowAt(2);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtGiftProcess->text(), "5 / 8");
  // The bar measures the way from the previous threshold, not from zero: (5 - 3) / (8 - 3) is 40%,
  // although the text beside it reads 5 / 8.
  EXPECT_EQ(dialog->giftProcessAnim->_percentageTxtSkin->text(), "40%");
  EXPECT_TRUE(dialog->iconTrailUnlock->activeSelf());
  EXPECT_FALSE(dialog->iconBossLevel->activeSelf());
  // The dialog has to be hidden before it can be shown anew with another step.
  dialogs->HideDialog("BossDialog");
  engine::Driver::Seconds(1.0);
  // Step 3 lies past the end of the three-entry table, so there is no trail left to unlock and the
  // boss icon takes over.
  dialog = ShowAt(3);
  EXPECT_TRUE(dialog->iconBossLevel->activeSelf());
  EXPECT_FALSE(dialog->iconTrailUnlock->activeSelf());
  // A damaged step 0 counts from 0; an empty table shows the plain icon.
  ASSERT_TRUE(BossDialog::TrailProgress(0, {2, 3}).has_value());
  // Step 0 has no threshold before it; the previous value falls back to 0 instead of reading in
  // front of the table.
  EXPECT_EQ(BossDialog::TrailProgress(0, {2, 3})->previous, 0);
  EXPECT_FALSE(BossDialog::TrailProgress(1, {}).has_value());
}

TEST_F(BossDialogTest, SkipGivesUpThisLevelsBossAndASecondPressDoesNothing) {
  UserProfileData::Ins()->CurrentlevelClassic = 30;
  UserProfileData::Ins()->LastLevelClassicCompletedBossMode = 10;
  BossDialog* dialog = ShowAt(2);
  ASSERT_NE(dialog, nullptr);
  dialog->OnClickSkip();
  EXPECT_EQ(UserProfileData::Ins()->LastLevelClassicCompletedBossMode, 30);
  // Put back to 10 by hand: if the second press or the later button still acted, the value would
  // change again.
  UserProfileData::Ins()->LastLevelClassicCompletedBossMode = 10;
  dialog->OnClickSkip();
  dialog->OnClickLater();
  EXPECT_EQ(UserProfileData::Ins()->LastLevelClassicCompletedBossMode, 10);
  const auto lines = TranscriptKinds();
  // Counts the lines that start with "boss ", whatever follows, so a line from the repeated press
  // or from the later button would raise the total above one.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("boss ", 0) == 0; }), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "boss skip 30"), lines.end());
}

}  // namespace
