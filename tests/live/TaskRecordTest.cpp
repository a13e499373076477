// The task record on the live clock: the draws, the resets and their period boundaries, the weekly
// box set, damaged files loading what is sound, boxes paid once across a restart, the shipped task
// tables, and the clock's developer offset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LiveAssetCheck.h"
#include "live/LiveRandom.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Vexlo;

// The hour defaults to mid-morning, so a test that cares only about dates stays well away from
// midnight, where the periods change.
engine::WallClock::TimePoint At(int y, int mo, int d, int h = 10, int mi = 0) {
  return engine::WallClock::TimePoint{DateTime::FromCivil(y, mo, d, h, mi).sinceEpoch};
}

// Works on the shared task record, which is loaded at its first use. A test that plants a file
// must therefore write it before calling Record().
class TaskRecordTest : public testsupport::EngineTest {
 protected:
  DailyWeeklyTaskSave& Record() { return *DailyWeeklyTaskSave::Ins(); }
  static void Clock(int y, int mo, int d, int h = 10, int mi = 0) { engine::WallClock::UseManual(At(y, mo, d, h, mi), 0); }
  static std::vector<int> Stars(const DailyWeeklyTaskSave& save, TaskType type) {
    std::vector<int> stars;
    // The definition is used without a null check, so every id in the list must exist in the table
    // of the same type.
    for (const TaskItemBase& t : save.List(type)) stars.push_back(DailyWeeklyTaskSave::FindDefinition(t._taskID, type)->_StarReward);
    return stars;
  }
};

TEST_F(TaskRecordTest, AFreshResetDrawsFiveTasksByStarsWithDistinctMessagesAndWritesTheRecord) {
  // Several seeds run on the same record, so each reset must also clear what the previous draw
  // left, and the star order must hold for more than one lucky draw.
  for (uint32_t seed : {1u, 2u, 3u, 77u, 1234u}) {
    LiveRandom::Seed(seed);
    DailyWeeklyTaskSave& save = Record();
    save.Init();
    save.ResetAllTask();
    for (TaskType type : {TaskType::Daily, TaskType::Weekly}) {
      EXPECT_EQ(Stars(save, type), (std::vector<int>{10, 10, 20, 20, 40})) << seed;
      std::set<std::string> messages;
      for (const TaskItemBase& t : save.List(type)) {
        EXPECT_EQ(t._currentPoint, 0);
        messages.insert(DailyWeeklyTaskSave::FindDefinition(t._taskID, type)->_taskMessage);
      }
      EXPECT_EQ(messages.size(), 5u) << seed;
      EXPECT_EQ(save.Boxes(type), std::vector<bool>(3, false));
    }
    EXPECT_EQ(save.CurDailyTaskBoxId, "DailyBox2");
  }
  // Reads the stored file and not the live object, which shows that the reset itself wrote the
  // record.
  const auto stored = engine::SaveFile::LoadRecord<DailyWeeklyTaskSave>("DailyWeeklyTaskSave");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->ListDailyTaskItem.size(), 5u);
  // No clock is set here, so the date follows from the fixture's own starting day, whose week ends
  // on Monday 12 January 2026.
  EXPECT_EQ(stored->EndWeekendTime, DateTime::FromCivil(2026, 1, 12));
}

TEST_F(TaskRecordTest, TheWeekEndsAtTheFirstMondayAfterTheResetDay) {
  struct Case {
    int day;  // January 2027: the 10th is a Sunday
    int endDay;
  } cases[] = {{10, 11}, {11, 18}, {16, 18}, {13, 18}};
  // A reset on Sunday the 10th ends the week the next day, but one on Monday the 11th runs a full
  // seven days to the 18th. At 23:30 on the 10th the new week is only thirty minutes off and must
  // not have begun.
  for (const Case& c : cases) {
    Clock(2027, 1, c.day, 23, 30);
    Record().ResetWeeklyTask();
    EXPECT_EQ(Record().EndWeekendTime, DateTime::FromCivil(2027, 1, c.endDay)) << c.day;
    EXPECT_FALSE(Record().IsNewWeekend());
  }
  // The last case left the end at the 18th. Midnight exactly already belongs to the new week, so
  // the boundary is inclusive.
  Clock(2027, 1, 18, 0, 0);
  EXPECT_TRUE(Record().IsNewWeekend());
}

TEST_F(TaskRecordTest, ADifferentDateIsANewDayWhicheverWayTheClockMoved) {
  struct Case {
    DateTime last, now;
    bool newDay;
  } cases[] = {
      {DateTime::FromCivil(2027, 1, 31, 9), DateTime::FromCivil(2027, 2, 1, 8), true},
      {DateTime::FromCivil(2027, 3, 20, 9), DateTime::FromCivil(2027, 3, 12, 9), true},  // set back in the month
      {DateTime::FromCivil(2027, 3, 2, 9), DateTime::FromCivil(2027, 2, 27, 9), true},   // into the month before
      {DateTime::FromCivil(2027, 3, 15, 9), DateTime::FromCivil(2028, 3, 15, 9), true},  // a year later
      {DateTime::FromCivil(2027, 3, 15, 0), DateTime::FromCivil(2027, 3, 15, 23, 59), false},
  };
  // Dates are compared, not elapsed time: the first row is 23 hours apart and is a new day, while
  // the last is 23 hours 59 minutes apart and is not. The row a year later shows that day and
  // month alone are not enough.
  for (const Case& c : cases) EXPECT_EQ(DailyWeeklyTaskSave::IsNewDay(c.last, c.now), c.newDay) << c.last.ToString();
}

TEST_F(TaskRecordTest, TheWeeklySetIsTheFirstEnvironmentWeeklyTasksCanStillWin) {
  struct Case {
    std::vector<int32_t> waiting;
    const char* set;
  } cases[] = {{{}, "WeeklyBox6"}, {{6, 7}, "WeeklyBox8"}, {{6, 8}, "WeeklyBox7"}, {{6, 7, 8}, "WeeklyBox2"}};
  // Environments 6, 7 and 8 are tried in that order and those already waiting to be unlocked are
  // skipped, so {6, 8} leaves 7. With all three waiting the set falls back to WeeklyBox2.
  for (const Case& c : cases) {
    ShopSave::Ins()->enviUnlockWaitlist = c.waiting;
    Record().ResetWeeklyTask();
    EXPECT_EQ(Record().CurWeeklyTaskBoxId, c.set);
  }
}

TEST_F(TaskRecordTest, BoxesOpenAtTheirThresholdsAndOnlyOnce) {
  DailyWeeklyTaskSave& save = Record();
  save.Init();
  // 59 stars reach the first box's threshold but not the second's.
  save.CurrentDailyBoxStarPoint = 59;
  EXPECT_TRUE(save.IsCanCollect(0, TaskType::Daily));
  EXPECT_FALSE(save.IsCanCollect(1, TaskType::Daily));
  save.MarkBoxCollected(TaskType::Daily, 0);
  // The stars are still 59, so it is the mark that closes the box.
  EXPECT_FALSE(save.IsCanCollect(0, TaskType::Daily));
  // An index off either end reports as collected, so it can never look like a box waiting to be
  // paid.
  for (int32_t outside : {-1, 3}) EXPECT_TRUE(save.IsBoxCollected(outside, TaskType::Weekly));
}

// The box was paid (its id in the profile's ledger) but the crash came before the mark: the next
// start marks it, and pays nothing.
TEST_F(TaskRecordTest, ABoxPaidBeforeACrashIsMarkedWithoutPayAtTheNextStart) {
  DailyWeeklyTaskSave& save = Record();
  save.Init();
  save.ResetAllTask();
  save.CurrentDailyBoxStarPoint = 70;
  const std::string id = save.BoxClaimId(TaskType::Daily, 1);
  // The id joins the kind of box, the start of its period and the box index. 1767571200 is
  // midnight on 5 January 2026, so the same box gets a different id on another day.
  EXPECT_EQ(id, "task:box:daily:1767571200:1");
  UserProfileData::Ins()->claimLedger.Note(id);
  const int32_t coins = UserProfileData::Ins()->Coin;
  // Calling Init again stands for the restart: it compares the ledger with the marks. Only box 1
  // has a claim, so box 0 stays open although 70 stars reach it too.
  save.Init();
  EXPECT_TRUE(save.IsBoxCollected(1, TaskType::Daily));
  EXPECT_FALSE(save.IsBoxCollected(0, TaskType::Daily));
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins);
  // A day met again keeps the box it paid.
  save.ResetDailyTask();
  EXPECT_TRUE(save.IsBoxCollected(1, TaskType::Daily));
}

TEST_F(TaskRecordTest, ADamagedRecordLoadsWhatIsSoundAndLogsWhatItDropped) {
  std::ofstream(DataDir() + "/DailyWeeklyTaskSave") << R"({
    "LastTimeOnline": "yesterday", "EndWeekendTime": "2027-01-11 00:00:00",
    "CurrentDailyBoxStarPoint": -40, "CurrentWeeklyBoxStarPoint": 30,
    "ListTaskBoxDailyStatus": [true], "ListTaskBoxWeeklyStatus": [true, false, "x"],
    "ListDailyTaskItem": [{"_taskID": "D_ReleaseCar", "_currentPoint": -5}, {"_currentPoint": 3},
                          {"_taskID": "D_FinishLevel", "_currentPoint": 2}, {"_taskID": "D_WatchAd"},
                          {"_taskID": "D_GetCoin"}, {"_taskID": "D_SpinGacha"}, {"_taskID": "D_CityCoins"}],
    "ListFinishedDailyTaskId": ["D_WatchAd", 7]})";
  // The capture must be in place before Record() is called, because the warnings are raised while
  // the file loads.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  DailyWeeklyTaskSave& save = Record();
  save.Init();
  EXPECT_EQ(save.LastTimeOnline, DateTime::MinValue());
  EXPECT_EQ(save.EndWeekendTime, DateTime::FromCivil(2027, 1, 11));
  EXPECT_EQ(save.CurrentDailyBoxStarPoint, 0);
  EXPECT_EQ(save.CurrentWeeklyBoxStarPoint, 30);
  EXPECT_EQ(save.ListTaskBoxDailyStatus, std::vector<bool>(3, false));
  EXPECT_EQ(save.ListTaskBoxWeeklyStatus, std::vector<bool>(3, false));  // two sound flags are no list of three
  // Seven entries shrink to five: the one without an id is dropped and the one past the limit is
  // cut. The list closes up, so index 1 is D_FinishLevel with its 2 points, and the -5 of
  // D_ReleaseCar becomes 0 without losing the task.
  ASSERT_EQ(save.ListDailyTaskItem.size(), 5u);
  EXPECT_EQ(save.ListDailyTaskItem[0]._currentPoint, 0);
  EXPECT_EQ(save.ListDailyTaskItem[1]._currentPoint, 2);
  EXPECT_EQ(save.ListFinishedDailyTaskId, std::vector<std::string>{"D_WatchAd"});
  for (const char* dropped : {"unreadable LastTimeOnline", "negative CurrentDailyBoxStarPoint", "negative _currentPoint",
                              "without an id", "past the five tasks: D_CityCoins", "an entry of ListFinishedDailyTaskId"})
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, dropped)) << dropped;
  // The damaged text is kept aside, never overwritten.
  int asideCopies = 0;
  // Searching backwards from position 0 tests for a prefix, since the rest of the copy's name
  // varies.
  for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
    asideCopies += entry.path().filename().string().rfind("DailyWeeklyTaskSave.corrupt-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(asideCopies, 1);
}

TEST_F(TaskRecordTest, ATierWithNothingLeftDrawsNothingAndSaysWhichTier) {
  DailyWeeklyTaskSave& save = Record();
  std::vector<TaskItemObj> definitions = DailyWeeklyTaskSave::Definitions(TaskType::Daily);
  // The draw skips tasks whose message is in this list. Filling it with every 40-star message
  // empties that tier and leaves the others untouched.
  std::vector<std::string> ignore;
  for (const TaskItemObj& d : definitions)
    if (d._StarReward == 40) ignore.push_back(d._taskMessage);
  testsupport::LogCapture log(engine::LogLevel::Error);
  EXPECT_EQ(save.RandomListTaskItemObj(40, definitions, ignore), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no daily task of 40 stars left to draw"));
  ASSERT_NE(save.RandomListTaskItemObj(10, definitions, ignore), nullptr);
  // A successful draw adds its message to the list and the failed one adds nothing: the two
  // 40-star messages plus the one just drawn make 3.
  EXPECT_EQ(ignore.size(), 3u);
}

TEST_F(TaskRecordTest, TheShippedTablesFitTheDrawAndOnlyTheWeeklyEnvironmentBoxesHoldEnvironments) {
  const UITaskSetup& setup = GameDefinesData::Ins()->GetTaskData();
  EXPECT_EQ(setup._listDailyTaskData.size(), 8u);
  EXPECT_EQ(setup._listWeeklyTaskData.size(), 8u);
  // Each shipped check reports an empty problem when it passes, so a failure prints both the
  // reason and the check's name.
  for (const LiveCheck& check : RunLiveChecks()) EXPECT_EQ(check.problem, "") << check.name;
  std::vector<std::string> holders;
  for (const RewardData& content : setup._listRewardData)
    for (const BoxRewardBase& row : content._listBoxReward)
      if (row._rewardType == eRewardType::Environment) holders.push_back(content.RewardDataID);
  EXPECT_EQ(holders, (std::vector<std::string>{"WeeklyReward4", "WeeklyReward5", "WeeklyReward6"}));
  // A table that cannot serve the draw is named.
  std::vector<TaskItemObj> thin = setup._listDailyTaskData;
  // Dropping the last entry leaves a single 40-star task, one short of the two the check demands.
  thin.pop_back();
  EXPECT_EQ(ValidateTaskTable(thin, TaskType::Daily), "fewer than two tasks of 40 stars");
  // The table still lacks its second 40-star task, yet the duplicate is what gets reported, so
  // messages are compared before the tiers are counted.
  thin[1]._taskMessage = thin[0]._taskMessage;
  EXPECT_EQ(ValidateTaskTable(thin, TaskType::Daily), "two tasks count release_car");
}

TEST(LiveClockTest, TheDeveloperOffsetMovesTheClockOnlyWithTheDeveloperTools) {
  const DateTime now = DateTime::FromCivil(2027, 1, 6, 10);
  const TimeSpan day = TimeSpan::FromSeconds(86400);
  EXPECT_EQ(GameUtils::WithCheatOffset(now, day, true), DateTime::FromCivil(2027, 1, 7, 10));
  testsupport::LogCapture log(engine::LogLevel::Warning);
  EXPECT_EQ(GameUtils::WithCheatOffset(now, day, false), now);
  EXPECT_EQ(GameUtils::WithCheatOffset(now, day, false), now);
  // Two refused offsets may log one warning at most, so a clock that is read often does not flood
  // the log.
  EXPECT_LE(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(GameUtils::WithCheatOffset(now, TimeSpan{}, false), now);
}

class LiveClockProfileTest : public testsupport::EngineTest {};

TEST_F(LiveClockProfileTest, TheGameClockIsTheWallClockPlusTheSavedOffsetInThisBuild) {
  UserProfileData::Ins()->CheatTime = TimeSpan::FromSeconds(3600);
  const DateTime wall = DateTime::FromLocal(engine::WallClock::LocalNow());
  // Both sides must read the same instant for exact equality to hold. The build constant picks the
  // expected value, so the test fits builds that honour the offset as well as those that ignore
  // it.
  EXPECT_EQ(GameUtils::CurrentTime(), GameUtils::kCheatTimeHonoured ? wall + TimeSpan::FromSeconds(3600) : wall);
}

}  // namespace
