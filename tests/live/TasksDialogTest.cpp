// The task controller and its dialog as a player meets them: progress on the listed tasks, the
// collect with its stars, bar and box, the order of reached rows, renewals by video, periods ending
// while the game runs, the reward boxes with their preview and claim, and the red-dot hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/GameScenes.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "engine/RectTransform.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/FaultInjection.h"
#include "engine/SaveFile.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LiveRandom.h"
#include "live/NotifyController.h"
#include "shop/ShopSave.h"
#include "shop/UnBoxPanelController.h"
#include "support/LogCapture.h"
#include "support/TestAds.h"
#include "support/UiFixture.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// Shared setup for the task tests. The order is Lists, then any change to the star points in
// Record, then Start, then ShowDialog if the test needs the dialog open. The controller and its
// rows are built from the record, so what is put in after Start shows only once the rows are
// generated again.
class TasksFixture : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  NotifyController* hub = nullptr;
  DailyTaskController* tasks = nullptr;
  TasksDialog* dialog = nullptr;

  // The tab and waiting flags are statics that outlive a test, so each set-up clears them. Level
  // 12 lies above both unlock levels (daily 7, weekly 9), so a test that wants a locked tab must
  // lower it afterwards. The fixed seed makes the task draws repeatable.
  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    hub = engine::GameObject::Create("NotifyController")->AddComponent<NotifyController>();
    UserProfileData::Ins()->CurrentlevelClassic = 12;
    TasksDialog::TabNotifyClaim = TasksDialog::TabNotifyCollect = TasksDialog::TabTask::TabNone;
    TasksDialog::IsWaitingToWatchRewardAds = false;
    UnBoxPanelController::IsShowing = false;
    LiveRandom::Seed(5);
  }
  // A test may leave the fault injection armed, as the repeat check in TaskProgressTest does. It
  // is disarmed before the base class cleans up, so that the clean-up runs without it.
  void TearDown() override {
    engine::FaultInjection::Disarm();
    UiFixture::TearDown();
  }
  static DailyWeeklyTaskSave& Record() { return *DailyWeeklyTaskSave::Ins(); }
  /// A record drawn today, then these lists in place of the draw.
  static void Lists(std::vector<TaskItemBase> daily, std::vector<TaskItemBase> weekly = {}) {
    DailyWeeklyTaskSave& save = Record();
    // Init and ResetAllTask run first because they fill the whole record. The test's lists then
    // overwrite only the drawn tasks, and Save puts the result where a later load finds it.
    save.Init();
    save.ResetAllTask();
    save.ListDailyTaskItem = std::move(daily);
    // An empty weekly list means "keep the five drawn tasks", which is why tests that pass only
    // daily tasks still count five weekly rows.
    if (!weekly.empty()) save.ListWeeklyTaskItem = std::move(weekly);
    save.Save();
  }
  void Start() {
    tasks = engine::GameObject::Create("DailyTaskController")->AddComponent<DailyTaskController>();
    engine::Driver::Frames(1);
    dialog = DailyTaskController::GetDialogTask();
    ASSERT_NE(dialog, nullptr);
  }
  void ShowDialog() {
    dialog->Show();
    engine::Driver::Frames(2);
  }
  // Reads the rows in child order, which is the order the player sees. Rows whose TaskItem is
  // disabled are left out, so a collected row or an emptied list drops from the result. Each child
  // of the container must carry a TaskItem, since the component is used without a null check.
  std::vector<std::string> RowNames(TaskType type) const {
    std::vector<std::string> names;
    engine::Transform* content = dialog->Container(type);
    for (int i = 0; i < content->childCount(); ++i)
      if (content->GetChild(i)->gameObject()->GetComponent<TaskItem>()->enabled())
        names.push_back(content->GetChild(i)->gameObject()->name());
    return names;
  }
  // Compares whole transcript lines, so the expected text must include the points and totals.
  // CountPrefix serves where the rest of the line is random or irrelevant.
  static int Count(const std::string& line) {
    const auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  static int CountPrefix(const std::string& prefix) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : TranscriptKinds()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  /// Frames until pred holds, at most `seconds` of game time.
  static bool WaitFor(const std::function<bool()>& pred, double seconds = 30) {
    // Counts 60 frames to a second of game time, so the default 30 seconds allow 1800 frames. The
    // condition is tested before each frame, so one that already holds costs no frame. The final
    // call decides the result after the last frame.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !pred(); ++i) engine::Driver::Frames(1);
    return pred();
  }
};

class TaskProgressTest : public TasksFixture {};

TEST_F(TaskProgressTest, AStepStoresTheTotalUncappedCountsTheDailyTaskOnceAndARepeatWritesNothing) {
  // D_GetCoin stands 10 short of its 300, so a step of 50 passes the goal and shows that the total
  // is stored as 340, not cut to 300. W_DailyTasks counts finished daily tasks and should move by
  // one.
  Lists({{"D_GetCoin", 290}, {"D_FinishLevel", 0}}, {{"W_DailyTasks", 0}, {"W_FinishLevel", 0}});
  Start();
  tasks->UpdateTaskPoint(TaskDefines::GET_COIN, 50);
  EXPECT_EQ(Record().GetDailyTask("D_GetCoin")->_currentPoint, 340);
  EXPECT_EQ(Record().GetWeeklyTask("W_DailyTasks")->_currentPoint, 1);
  EXPECT_EQ(dialog->FindRow("D_GetCoin", TaskType::Daily)->Status(), TaskItem::TaskStatus::Collect);
  EXPECT_EQ(Count("task progress D_GetCoin 340/300"), 1);
  // Loads a separate copy from the save file, which shows that the step was saved and not just
  // changed in memory.
  const auto stored = engine::SaveFile::LoadRecord<DailyWeeklyTaskSave>("DailyWeeklyTaskSave");
  EXPECT_EQ(stored->ListDailyTaskItem[0]._currentPoint, 340);

  // Armed with an empty plan, the injection is used here for its call counter. The task is already
  // past its goal, so the second step must leave 340 and the weekly count alone and make no
  // counted call. Builds without fault injection skip this part.
  if (engine::FaultInjection::kAvailable) engine::FaultInjection::Arm({});
  tasks->UpdateTaskPoint(TaskDefines::GET_COIN, 50);
  EXPECT_EQ(Record().GetDailyTask("D_GetCoin")->_currentPoint, 340);
  EXPECT_EQ(Record().GetWeeklyTask("W_DailyTasks")->_currentPoint, 1);
  if (engine::FaultInjection::kAvailable) {
    EXPECT_EQ(engine::FaultInjection::Calls(), 0);
  }
  // The badge reads the record: a task waits on the daily tab.
  EXPECT_TRUE(DailyTaskController::IsNotiMission());
  // SetUp left this at TabNone, so the daily value was set in the course of this test.
  EXPECT_EQ(TasksDialog::TabNotifyClaim, TasksDialog::TabTask::TabDaily);
}

TEST_F(TaskProgressTest, NothingCountsBelowTheUnlockLevelOfItsKind) {
  struct Case {
    int32_t classic;
    int32_t daily, weekly;
  } cases[] = {{6, 0, 0}, {7, 1, 0}, {9, 1, 1}};  // daily from 7, weekly from 9 (remote 8 and 10)
  for (const Case& c : cases) {
    // Each case gets a fresh fixture. Tearing down first and setting up last keeps the pairs
    // balanced with the calls the test framework makes around the test body.
    TearDown();
    SetUp();
    // Must follow SetUp, which puts the level back to 12, and precede Start and the step.
    UserProfileData::Ins()->CurrentlevelClassic = c.classic;
    Lists({{"D_FinishLevel", 0}}, {{"W_FinishLevel", 0}});
    Start();
    // One event feeds both lists, so the level alone decides which counts: at 7 the daily task
    // gets its point while the weekly one stays at 0.
    tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL, 1);
    EXPECT_EQ(Record().GetDailyTask("D_FinishLevel")->_currentPoint, c.daily) << c.classic;
    EXPECT_EQ(Record().GetWeeklyTask("W_FinishLevel")->_currentPoint, c.weekly) << c.classic;
  }
}

TEST_F(TaskProgressTest, AnEntryWithoutDefinitionGetsNoRowAndOneLogLine) {
  Lists({{"D_Gone", 3}, {"D_FinishLevel", 0}});
  // Capturing begins before Start, because the rows are first generated there.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  Start();
  // Lays the dialog out a second time, so the single expected line also proves that the warning is
  // not repeated with each layout.
  dialog->SetupTaskDialog();
  EXPECT_EQ(RowNames(TaskType::Daily), std::vector<std::string>{"D_FinishLevel"});
  int lines = 0;
  for (const auto& [level, text] : log.lines()) lines += text.find("D_Gone") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

class TasksDialogTest : public TasksFixture {};

TEST_F(TasksDialogTest, CollectingFortyStarsAtFiftyFiveFliesEightStarsFillsTheBarAndLightsTheSixtyBox) {
  Lists({{"D_ReleaseCar", 0}, {"D_FinishNoHit", 5}});
  Record().CurrentDailyBoxStarPoint = 55;
  Start();
  ShowDialog();
  TaskItem* row = dialog->FindRow("D_FinishNoHit", TaskType::Daily);
  ASSERT_NE(row, nullptr);
  TaskBox* box60 = dialog->_listDailyBox[1].Get();
  EXPECT_FALSE(box60->_isHighlight);
  // The record takes the stars at once (55 + 40 = 95), while the bar and the box follow the flying
  // stars. The checks below therefore read the record first and only then let time pass.
  row->CollectTaskItem();
  EXPECT_EQ(row->StarIcons().size(), 8u);
  EXPECT_EQ(Count("task collect D_FinishNoHit +40 daily 95/100"), 1);
  EXPECT_EQ(Record().CurrentDailyBoxStarPoint, 95);
  EXPECT_TRUE(Record().IsFinishDailyTask("D_FinishNoHit"));
  EXPECT_TRUE(DailyTaskController::IsNotiMission());  // the record says at once: box 1 can open
  // The bar still stands at 55 after 0.9 s. Box 60 needs 5 of the 40 new stars, an eighth of the
  // way, so it is dark at 1.15 s and lit at 1.3 s while the bar is still filling. By 2.1 s the bar
  // has reached 95.
  engine::Driver::Seconds(0.9);
  EXPECT_FLOAT_EQ(dialog->_sliderDaily->value(), 55);
  engine::Driver::Seconds(0.25);
  EXPECT_FALSE(box60->_isHighlight);
  engine::Driver::Seconds(0.15);
  EXPECT_TRUE(box60->_isHighlight);
  const float mid = dialog->_sliderDaily->value();
  EXPECT_GT(mid, 55);
  EXPECT_LT(mid, 95);
  engine::Driver::Seconds(0.8);
  EXPECT_FLOAT_EQ(dialog->_sliderDaily->value(), 95);
  EXPECT_EQ(dialog->_txtProgressDaily->text(), "95/100");
  EXPECT_EQ(RowNames(TaskType::Daily), std::vector<std::string>{"D_ReleaseCar"});
  const auto& messages = tasks->ListTaskItemMessage();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "finish_levelnohit"), 0);
  EXPECT_EQ(messages.size(), 6u);  // the daily row left, the five weekly rows
}

// What a bar shows is its fill's width: the value's share of the bar, no more.
TEST_F(TasksDialogTest, TheStarBarAndARowsBarFillTheirValuesShareOfTheirWidth) {
  Lists({{"D_ReleaseCar", 0}, {"D_FinishNoHit", 2}});
  Record().CurrentDailyBoxStarPoint = 55;
  Start();
  ShowDialog();
  // Takes the distance between opposite corners in world space. Fill and bar are measured the same
  // way, so any scale on the canvas affects both alike and the share still holds.
  auto width = [](const engine::Transform* t) {
    const auto corners = static_cast<const engine::RectTransform*>(t)->GetWorldCorners();
    return corners[2].x - corners[0].x;
  };
  const TaskItem* row = dialog->FindRow("D_FinishNoHit", TaskType::Daily);
  ASSERT_NE(row, nullptr);
  // 55 of 100 stars gives 0.55, and 2 of the 5 levels that D_FinishNoHit needs gives 0.4.
  for (const auto& [bar, share] : {std::pair{dialog->_sliderDaily.Get(), 0.55f}, std::pair{row->_slider.Get(), 0.4f}})
    EXPECT_NEAR(width(bar->fillRect.Get()), share * width(bar->transform()), 1.0f) << bar->gameObject()->name();
}

TEST_F(TasksDialogTest, APlainOpenShowsNoLoadingTextAndEveryRowCaptionOnOneLine) {
  // One row is open and the other reached, so captions are checked on rows in both states.
  Lists({{"D_ReleaseCar", 0}, {"D_FinishNoHit", 5}});
  Start();
  ShowDialog();
  EXPECT_FALSE(dialog->_loadingText->activeSelf());
  for (const char* id : {"D_ReleaseCar", "D_FinishNoHit"}) {
    const TaskItem* row = dialog->FindRow(id, TaskType::Daily);
    ASSERT_NE(row, nullptr);
    for (const auto& button : row->_listButton) {
      const auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
      ASSERT_NE(caption, nullptr);
      // The caption is measured at its own width, and its font must also fit the height of its
      // rectangle.
      EXPECT_EQ(caption->LineCountAt(caption->rectTransform()->rect().width), 1) << id << " " << caption->text();
      EXPECT_LE(caption->fontSize(), caption->rectTransform()->rect().height) << id << " " << caption->text();
    }
  }
}

TEST_F(TasksDialogTest, ReachedRowsMoveFirstByStarsThenTheOpenOnes) {
  Lists({{"D_FinishLevel", 0}, {"D_ReleaseCar", 20}, {"D_FinishNoHit", 5}});
  Start();
  // Both reached rows pass D_FinishLevel, which is listed first but still open. Between them
  // D_FinishNoHit leads because it pays more stars.
  EXPECT_EQ(RowNames(TaskType::Daily), (std::vector<std::string>{"D_FinishNoHit", "D_ReleaseCar", "D_FinishLevel"}));
  Lists({{"D_FinishLevel", 0}, {"D_ReleaseCar", 0}, {"D_FinishNoHit", 0}});
  // The record was replaced behind the controller's back, so the rows must be generated anew
  // before the step. The step then lifts D_ReleaseCar from second place to first, and the two open
  // rows keep their order.
  tasks->HandleLogicGenerateUserQuestDataAndTaskItem();
  tasks->UpdateTaskPoint(TaskDefines::RELEASE_CAR, 20);
  EXPECT_EQ(RowNames(TaskType::Daily), (std::vector<std::string>{"D_ReleaseCar", "D_FinishLevel", "D_FinishNoHit"}));
}

TEST_F(TasksDialogTest, ARenewalReplacesTheTaskOnlyWhenTheVideoIsWatchedAndOneAtATime) {
  struct Case {
    bool watched;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Comes after SetUp, so that each case runs with its own outcome of the video.
    testsupport::StartTestAds(c.watched);
    Lists({{"D_ReleaseCar", 0}, {"D_FinishLevel", 0}, {"D_GetCoin", 4}, {"D_ReleaseLongCar", 0}, {"D_FinishNoHit", 0}});
    Start();
    ShowDialog();
    TaskItem* row = dialog->FindRow("D_GetCoin", TaskType::Daily);
    row->RefreshOnlyTaskItem();
    EXPECT_TRUE(TasksDialog::IsWaitingToWatchRewardAds);
    row->RefreshOnlyTaskItem();  // refused while the first is pending
    // The flag drops whether or not the video was watched, so both cases can wait on it.
    ASSERT_TRUE(WaitFor([] { return !TasksDialog::IsWaitingToWatchRewardAds; }));
    engine::Driver::Frames(2);
    const std::vector<TaskItemBase>& list = Record().ListDailyTaskItem;
    if (!c.watched) {
      EXPECT_NE(Record().GetDailyTask("D_GetCoin"), nullptr);
      // The watched case ran first and logged a renewal, so a count of zero also depends on the
      // fresh transcript that the new set-up brings.
      EXPECT_EQ(CountPrefix("task renew"), 0);
      continue;
    }
    // The only 20-star task not listed, at the end of the record and in the row's place.
    EXPECT_EQ(Record().GetDailyTask("D_GetCoin"), nullptr);
    EXPECT_EQ(list.back()._taskID, "D_SpinGacha");
    EXPECT_EQ(list.back()._currentPoint, 0);
    EXPECT_EQ(Count("task renew D_GetCoin D_SpinGacha"), 1);
    // Record and rows differ in order here: the new task is fifth in the record but third on
    // screen, where D_GetCoin stood.
    EXPECT_EQ(RowNames(TaskType::Daily)[2], "D_SpinGacha");
    // The same row object now shows the new task, so its progress must have dropped from 4 to 0.
    EXPECT_EQ(row->CurrentProgPoint(), 0);
  }
}

TEST_F(TasksDialogTest, WithoutAReplacementTheGetNewButtonHides) {
  // D_GetCoin is not listed here, yet no row may offer it: a free task alone is not enough, since
  // a replacement has to match the row's star value.
  Lists({{"D_ReleaseCar", 0}, {"D_FinishLevel", 0}, {"D_WatchAd", 0}});
  Start();
  ShowDialog();
  for (const char* id : {"D_ReleaseCar", "D_FinishLevel", "D_WatchAd"}) {
    TaskItem* row = dialog->FindRow(id, TaskType::Daily);
    EXPECT_FALSE(row->transform()->Find("ButtonGetNew")->gameObject()->activeSelf()) << id;
  }
}

TEST_F(TasksDialogTest, MidnightWithTheDialogOpenBringsNewRowsAfterTheDelay) {
  // The clock stands two seconds before midnight and is set before Lists, so that the record is
  // drawn on the old day.
  engine::WallClock::UseManual(engine::WallClock::TimePoint{DateTime::FromCivil(2027, 1, 6, 23, 59, 58).sinceEpoch}, 0);
  Lists({{"D_ReleaseCar", 0}, {"D_FinishLevel", 0}, {"D_GetCoin", 4}, {"D_ReleaseLongCar", 0}, {"D_FinishNoHit", 0}});
  Start();
  ShowDialog();
  // Passes midnight and stops as soon as the refresh is pending, which is the moment when the old
  // rows are gone and the new ones not yet drawn.
  ASSERT_TRUE(WaitFor([this] { return dialog->IsRefreshPending(); }, 5));
  EXPECT_TRUE(RowNames(TaskType::Daily).empty());
  EXPECT_TRUE(dialog->_loadingText->activeSelf()) << "the emptied list says nothing";
  // This one line stems from the set-up, so nothing has been drawn for the new day yet.
  EXPECT_EQ(CountPrefix("task reset daily"), 1);
  // Brackets the delay: 1.3 s after the refresh became pending there is no new draw, and by 1.7 s
  // there is exactly one.
  engine::Driver::Seconds(1.3);
  EXPECT_EQ(CountPrefix("task reset daily"), 1);
  engine::Driver::Seconds(0.4);
  EXPECT_EQ(CountPrefix("task reset daily"), 2);
  EXPECT_EQ(RowNames(TaskType::Daily).size(), 5u);
  EXPECT_FALSE(dialog->_loadingText->activeSelf());
  EXPECT_EQ(Record().LastTimeOnline.Date(), DateTime::FromCivil(2027, 1, 7));
}

TEST_F(TasksDialogTest, TenHoursAwayOverMidnightDrawTheNewDayWhenFocusReturns) {
  engine::WallClock::UseManual(engine::WallClock::TimePoint{DateTime::FromCivil(2027, 1, 6, 20).sinceEpoch}, 0);
  Lists({{"D_ReleaseCar", 0}, {"D_FinishLevel", 0}});
  Start();
  EXPECT_EQ(CountPrefix("task reset daily"), 1);
  // 36000 seconds are ten hours, so the clock goes from 20:00 to 06:00 of the next day without the
  // game running in between.
  engine::Driver::LoseFocus(36000);
  engine::Driver::Frames(2);
  EXPECT_EQ(CountPrefix("task reset daily"), 2);
  EXPECT_EQ(RowNames(TaskType::Daily).size(), 5u);
  // Five new daily rows and five weekly ones. A larger number would mean that the old daily rows
  // were kept.
  EXPECT_EQ(tasks->Rows().size(), 10u);
}

TEST_F(TasksDialogTest, ALockedDailyTabSaysHowManyLevelsAreMissingAndTheLastCollectSaysWellDone) {
  // Daily tasks unlock at level 7, so level 5 leaves the 2 levels named in the text. It is set
  // before Start, while the task itself is already reached and waits only for the unlock.
  UserProfileData::Ins()->CurrentlevelClassic = 5;
  Lists({{"D_FinishNoHit", 5}});
  Start();
  ShowDialog();
  EXPECT_TRUE(dialog->_keepGoingPanel->activeSelf());
  EXPECT_EQ(dialog->_txtKeepGoing->text(), "Keep going! Daily missions unlock in 2 levels");
  EXPECT_FALSE(dialog->_dailyBoxes->activeSelf());
  EXPECT_FALSE(dialog->_starBarPanel->activeSelf());
  UserProfileData::Ins()->CurrentlevelClassic = 12;
  // The level was changed directly in the profile, so the tab is asked to choose its panels again.
  dialog->ShowTabForStatus();
  EXPECT_FALSE(dialog->_keepGoingPanel->activeSelf());
  // This is the only daily task, so collecting it empties the list and brings up the closing
  // panel.
  dialog->FindRow("D_FinishNoHit", TaskType::Daily)->CollectTaskItem();
  EXPECT_TRUE(dialog->_wellDonePanel->activeSelf());
  EXPECT_EQ(dialog->_txtWellDone->text(), "Daily Missions Completed");
}

TEST_F(TasksDialogTest, TheDialogOpensOnTheTabWhoseBoxWaits) {
  Lists({{"D_ReleaseCar", 0}});
  // The 30 weekly stars are enough for a box, while the daily side has no stars and no reached
  // task. Only the weekly tab has something waiting.
  Record().CurrentWeeklyBoxStarPoint = 30;
  Start();
  ASSERT_TRUE(DailyTaskController::IsNotiMission());
  ShowDialog();
  EXPECT_EQ(dialog->CurrentTab, TasksDialog::TabTask::TabWeekly);
  EXPECT_TRUE(dialog->_weeklyView->activeSelf());
  EXPECT_FALSE(dialog->_dailyView->activeSelf());
}

class TaskBoxTest : public TasksFixture {};

TEST_F(TaskBoxTest, ATapOnABoxNotReadyShowsOnePreviewWhateverTheLayOuts) {
  Lists({{"D_ReleaseCar", 0}});
  Start();
  ShowDialog();
  // Repeated layouts must not add the tap handling again, or a single tap would show the preview
  // several times.
  for (int i = 0; i < 3; ++i) dialog->SetupTaskDialog();
  dialog->_listDailyBox[2]->OnclickButtonCollectReward();
  EXPECT_EQ(dialog->_boxRewardInfor->ShowCount(), 1);
  // Changing the tab must also hide a preview that is still open.
  dialog->OnclickWeeklies();
  EXPECT_FLOAT_EQ(dialog->_boxRewardInfor->_canvasGroup->alpha(), 0);
}

TEST_F(TaskBoxTest, ABoxIsLitExactlyWhileItCanBeCollectedAndPaysOnceUnderItsClaim) {
  Lists({{"D_ReleaseCar", 0}});
  Record().CurrentDailyBoxStarPoint = 60;
  Start();
  ShowDialog();
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(dialog->_listDailyBox[static_cast<size_t>(i)]->_isHighlight, Record().IsCanCollect(i, TaskType::Daily)) << i;
  // Balances are read beforehand, so the checks measure only what the box pays.
  const int32_t coins = UserProfileData::Ins()->Coin;
  const int32_t tickets = ShopSave::Ins()->GachaTickets;
  TaskBox* box = dialog->_listDailyBox[1].Get();
  box->OnclickButtonCollectReward();
  EXPECT_EQ(Count("task box daily60"), 1);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + 100);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, tickets + 1);
  EXPECT_FALSE(box->_isHighlight);
  const auto stored = engine::SaveFile::LoadRecord<DailyWeeklyTaskSave>("DailyWeeklyTaskSave");
  EXPECT_TRUE(stored->ListTaskBoxDailyStatus[1]);
  // Clears the panel flag by hand, so that an open panel cannot be the reason why the second tap
  // pays nothing. What must refuse it is the stored claim.
  UnBoxPanelController::IsShowing = false;
  box->OnclickButtonCollectReward();
  EXPECT_EQ(Count("task box daily60"), 1);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + 100);
}

class RedDotHubTest : public TasksFixture {
 protected:
  // Builds a badge with its dot switched off but does not register it, so each test decides when
  // and with which check the hub learns of it.
  ReddotNotification* Badge(NotifyController::Subject subject) {
    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* badge = object->AddComponent<ReddotNotification>();
    badge->Subject = subject;
    badge->reddot = engine::GameObject::Create("Dot", object->transform());
    badge->reddot->SetActive(false);
    return badge;
  }
};

TEST_F(RedDotHubTest, ASecondBadgeIsRefusedAndATestRegisteredLateIsUsed) {
  using S = NotifyController::Subject;
  ReddotNotification* first = Badge(S::Gacha);
  // Registered without a check, the badge cannot answer the request that follows. The request must
  // outlast the 3 seconds and be answered within two frames once a check is assigned.
  hub->Register(S::Gacha, first, nullptr);
  NotifyController::CheckNoti(S::Gacha);
  engine::Driver::Seconds(3.0);
  first->CheckNoti = [] { return true; };
  engine::Driver::Frames(2);
  EXPECT_TRUE(first->IsNoti());
  ReddotNotification* second = Badge(S::Gacha);
  // The second check returns false, so if this registration replaced the first, the new request
  // could not leave the first badge lit.
  hub->Register(S::Gacha, second, [] { return false; });
  NotifyController::CheckNoti(S::Gacha);
  engine::Driver::Frames(2);
  EXPECT_TRUE(first->IsNoti());
  EXPECT_FALSE(second->IsNoti());
}

TEST_F(RedDotHubTest, TheBusEventChecksTheSubjectItNamesOrEveryBadge) {
  using S = NotifyController::Subject;
  int gacha = 0, shop = 0;
  // The check counts its own calls and returns true each time, so the counter shows how often the
  // hub asked.
  hub->Register(S::Gacha, Badge(S::Gacha), [&gacha] { return ++gacha > 0; });
  hub->Register(S::Shop, Badge(S::Shop), [&shop] { return ++shop > 0; });
  struct Case {
    std::any payload;
    // The expected numbers are running totals, as the counters are not reset between cases:
    // "Gacha" gives 1 and 0, the unknown name changes nothing, and the empty payload adds one to
    // both.
    int gacha, shop;
  } cases[] = {{std::string("Gacha"), 1, 0}, {std::string("Nope"), 1, 0}, {std::any{}, 2, 1}};
  for (const Case& c : cases) {
    EventDispatch::RaiseEventWithData(c.payload, Defines::Events::CheckNoti);
    // The hub gets two frames to run the checks before the counters are read.
    engine::Driver::Frames(2);
    EXPECT_EQ(gacha, c.gacha);
    EXPECT_EQ(shop, c.shop);
  }
}

}  // namespace
