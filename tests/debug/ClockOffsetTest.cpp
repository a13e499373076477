// The clock commands move the one game clock by what they add to the profile's CheatTime, and only
// the two-word form saves; the end-of-day jump lets the task record and the gacha start a new day.
// A player's build reads a saved offset as 0.
#include "DebugFixture.h"

#ifdef VEXLO_DEV_TOOLS
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/RacingProgressData.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"

namespace debugtest {
namespace {

using namespace Vexlo;

class ClockOffsetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CheatGame::RegisterCommands();
    UserProfileData::Ins()->Save();
  }
  /// The offset the profile's file holds, seconds.
  double SavedOffset() const {
    std::ifstream in(DataDir() + "/UserProfileData");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return engine::FromJsonText<UserProfileData>(text).value.CheatTime.TotalSeconds();
  }
};

TEST_F(ClockOffsetTest, CheatTimeMovesTheClockAndOnlyTheTwoWordFormSaves) {
  struct Case {
    const char* line;
    double moved, saved;  // seconds the clock moves; the file's offset afterwards
  };
  const Case cases[] = {{"CheatTime Minute 30", 1800, 1800}, {"CheatTime 30", 1800, 1800},
                        {"CheatTime Hour 2", 0, 1800},      {"CheatTime Day 1", 86400, 86400 + 3600},
                        {"CheatTime Second -5", -5, 86400 + 3595}, {"CheatTime 1 2 3", 60, 86400 + 3595}};
  for (const Case& c : cases) {
    const DateTime before = GameUtils::CurrentTime();
    CheatGame::Answer(c.line);
    EXPECT_EQ((GameUtils::CurrentTime() - before).TotalSeconds(), c.moved) << c.line;
    EXPECT_EQ(SavedOffset(), c.saved) << c.line;
  }
}

TEST_F(ClockOffsetTest, AZeroOffsetLeavesTheClockAndAPlayersBuildIgnoresOne) {
  const DateTime wall = DateTime::FromLocal(engine::WallClock::LocalNow());
  EXPECT_EQ(GameUtils::CurrentTime(), wall);
  EXPECT_EQ(GameUtils::WithCheatOffset(wall, TimeSpan::FromSeconds(86400), false), wall);
  EXPECT_EQ(GameUtils::WithCheatOffset(wall, TimeSpan::FromSeconds(86400), true), wall.AddDays(1));
}

TEST_F(ClockOffsetTest, TheEndJumpsLandBesideTheirEnds) {
  // Records that never had a week or a race keep the clock: their placeholder dates lie centuries back.
  EXPECT_EQ(CheatGame::Answer("CheatEndWeekend"), "the weekly tasks have no week end yet: nothing changed");
  EXPECT_EQ(CheatGame::Answer("CheatEndRace"), "no race was joined: nothing changed");
  EXPECT_EQ(UserProfileData::Ins()->CheatTime.TotalSeconds(), 0.0);
  RacingProgressData& race = *RacingProgressData::Ins();
  race.timeEndRacing = GameUtils::CurrentTime().AddDays(2);
  CheatGame::Answer("CheatEndRace");
  EXPECT_EQ((GameUtils::CurrentTime() - race.timeEndRacing).TotalSeconds(), 25 * 3600 + 5.0);
  UserProfileData::Ins()->CheatTime = {};
  DailyWeeklyTaskSave& tasks = *DailyWeeklyTaskSave::Ins();
  tasks.EndWeekendTime = Dravolin::TimeUtils::GetDateTimeLeftOfWeek(GameUtils::CurrentTime());
  CheatGame::Answer("CheatEndWeekend");
  EXPECT_EQ((tasks.EndWeekendTime - GameUtils::CurrentTime()).TotalSeconds(), 10.0);
  UserProfileData::Ins()->CheatTime = {};
  CheatGame::Answer("CheatEndDay");
  const DateTime clock = GameUtils::CurrentTime();
  EXPECT_EQ((clock.AddDays(1).Date() - clock).TotalSeconds(), 10.0);
}

class EndOfDayTest : public BootedGame {};

TEST_F(EndOfDayTest, AfterTheEndOfDayJumpTheTasksAndTheGachaStartANewDay) {
  DailyWeeklyTaskSave& tasks = *DailyWeeklyTaskSave::Ins();
  ShopSave& shop = *ShopSave::Ins();
  Gachapon::CheckNewDayToResetGacha();  // the gacha's day is today
  shop.NumCarsUnlockToday = 2;
  Gachapon::CheckNewDayToResetGacha();
  ASSERT_EQ(shop.NumCarsUnlockToday, 2);  // still today
  const DateTime dayBefore = tasks.LastTimeOnline.Date();
  CheatGame::Answer("CheatEndDay");
  engine::Driver::Seconds(11.0);
  // What the game does on its own: the tasks look at the day when focus returns, the gacha on the home screen.
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  engine::Driver::Frames(1);
  Gachapon::CheckNewDayToResetGacha();
  EXPECT_EQ(tasks.LastTimeOnline.Date(), dayBefore.AddDays(1));
  EXPECT_EQ(shop.NumCarsUnlockToday, 0);
}

}  // namespace
}  // namespace debugtest
#endif
