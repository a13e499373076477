// The game clock: set at boot from the local wall clock, time away absorbed once per real focus
// loss, the countdown and date-time texts, and the day and week boundaries from calendar dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "city/CitySaveData.h"
#include "core/EventDispatch.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "support/EngineTest.h"
#include "ui/UIDialogController.h"

namespace coretest {

using namespace Vexlo;
using Dravolin::TimeUtils;

namespace {
/// Puts the manual wall clock at a local civil time with the given offset from UTC.
void SetLocalClock(const std::string& civil, int32_t offsetSeconds, std::chrono::milliseconds extra = {}) {
  // ParseCivil counts seconds as though the text were UTC, so the offset is subtracted to get the
  // instant: 12:00 at +7200 is 10:00 UTC. The text must parse, because the result is dereferenced
  // unchecked.
  int64_t seconds = *engine::WallClock::ParseCivil(civil);
  engine::WallClock::UseManual(engine::WallClock::TimePoint(std::chrono::seconds(seconds - offsetSeconds) + extra),
                               offsetSeconds);
}

// Builds the span from a double, so fractions of a second such as 59.9 survive for the truncation
// cases.
TimeSpan Span(int days, int hours, int minutes, double seconds) {
  return TimeSpan::FromSeconds(days * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds);
}
}  // namespace

// Collects the seconds carried by each interrupt event, so tests can check both how often time
// away was absorbed and how much.
class GameClockTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Subscribed before any boot, so an interrupt raised during start-up would be recorded as
    // well. The payload must be a double or the cast throws.
    EventDispatch::AddEvent(this, [this](const std::any& p) { payloads.push_back(std::any_cast<double>(p)); },
                            TimeUtils::kInterruptTimeEvent);
  }
  /// Loads the boot scene until the timer manager has started.
  void Boot() {
    // Scenes must be registered before one is loaded. Loading is asynchronous, so up to 10 frames
    // are stepped until the timer manager exists, and the asserts below report a boot that did not
    // finish.
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kBootScene, false);
    for (int i = 0; i < 10 && TimerCountdownManager::Ins() == nullptr; ++i) engine::Driver::Frames(1);
    engine::Driver::Frames(1);
    ASSERT_NE(TimerCountdownManager::Ins(), nullptr);
    ASSERT_NE(UIDialogController::Instance(), nullptr);
  }
  // Counts transcript lines, a second witness beside payloads that the event was raised the
  // expected number of times.
  static long InterruptLines() {
    auto lines = TranscriptKinds();
    return std::count(lines.begin(), lines.end(), "event InterruptTime");
  }
  std::vector<double> payloads;
};

TEST_F(GameClockTest, BootSetsTheClockFromTheLocalWallClockAndAStartUpFocusGainAddsNothing) {
  SetLocalClock("2026-01-05 12:00:00", 7200);
  Boot();
  const double bootLocal = static_cast<double>(*engine::WallClock::ParseCivil("2026-01-05 12:00:00"));
  // The expected value is the local civil time read as plain seconds. A clock set from UTC would
  // be 7200 lower and miss the 0.1 s tolerance.
  EXPECT_NEAR(TimeUtils::TotalSecondsUnixTime, bootLocal, 0.1);  // the zone's offset is included

  // Phones deliver a focus gain at start-up without a loss before it.
  engine::Driver::Seconds(5);
  const double clock = TimeUtils::TotalSecondsUnixTime;  // frames advance the clock; the gain must not
  UIDialogController::Instance()->OnApplicationFocus(true);
  // Exact equality holds because no frame runs between the two readings.
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime, clock);
  EXPECT_TRUE(payloads.empty());
  EXPECT_EQ(InterruptLines(), 0);
  EXPECT_TRUE(TimeUtils::HasUpdateTimeAfterInterrupt);
}

TEST_F(GameClockTest, TimeAwayAdvancesTheClockAndEveryTimerExactlyOnce) {
  Boot();
  TimerCountdownManager* timers = TimerCountdownManager::Ins();
  // Both city timers and the three slots last from 800 to 1200 s. One second of play plus 700 s
  // away uses 701, so none expires and each can show the full loss.
  CitySaveData::Ins()->TimeToRefreshDecor = TimeUtils::TotalSecondsUnixTime + 900;
  timers->UpdateTimerCheckRefreshDecors();
  timers->UpdateTimerCollectCoins(800);
  // Slots 0, 1 and 2 use the event values 2, 3 and 4, with 1000, 1100 and 1200 s.
  for (int k = 0; k < 3; ++k)
    timers->UpdateTimerRefreshSlotByID(static_cast<TimerCountdownEvent>(2 + k), 1000.0 + 100 * k, nullptr, nullptr);
  engine::Driver::Seconds(1);
  // Fetches the timers anew on each call, so the readings before and after do not rely on pointers
  // kept across the focus change.
  auto all = [&] {
    std::vector<TimerCountdown*> list = {timers->RefreshDecorsTimer.Get(), timers->CollectCoinsTimer.Get()};
    for (auto& slot : timers->RefreshComplimentTaskTimerSlot) list.push_back(slot.Get());
    return list;
  };
  std::vector<double> before;
  for (TimerCountdown* t : all()) before.push_back(t->GetTimeRemaining());
  const double clock = TimeUtils::TotalSecondsUnixTime;

  engine::Driver::LoseFocus(700);
  // Exactly 700: the time away is added once, with no frame time on top. The same figure must
  // leave each timer and arrive as the single payload.
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime - clock, 700.0);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i] - all()[i]->GetTimeRemaining(), 700.0) << i;
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_EQ(payloads[0], 700.0);
  EXPECT_EQ(InterruptLines(), 1);
  // Zero means that no interruption is pending; the gain clears the mark, which is why a second
  // gain has nothing to add.
  EXPECT_EQ(TimeUtils::LastTimeUpdateBeforeInterrupt(), 0.0);

  // A second gain without a new loss changes nothing.
  engine::Driver::Seconds(1);
  const double beforeSecondGain = TimeUtils::TotalSecondsUnixTime;
  UIDialogController::Instance()->OnApplicationFocus(true);
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime, beforeSecondGain);
  EXPECT_EQ(payloads.size(), 1u);
  EXPECT_EQ(InterruptLines(), 1);
}

// A time away far past any real one stops at the manual clock's bound instead of overflowing
// the clock's microseconds; a time that is not a number moves nothing.
TEST_F(GameClockTest, AnAbsurdTimeAwayIsHeldAtTheClocksBound) {
  Boot();
  const double clock = TimeUtils::TotalSecondsUnixTime;
  // Comparisons with NaN are false, so a plain range clamp could let it through. It has to leave
  // the clock exactly where it was.
  engine::Driver::LoseFocus(std::nan(""));
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime, clock);
  // 1e15 seconds would be 1e21 microseconds, far above the roughly 9.2e18 that a signed 64-bit
  // count can hold.
  engine::Driver::LoseFocus(1e15);
  const double away = TimeUtils::TotalSecondsUnixTime - clock;
  // The lower limit shows that the time is cut to the bound rather than dropped.
  EXPECT_GT(away, 0.99 * engine::WallClock::kMaxAdvanceSeconds);
  EXPECT_LE(away, engine::WallClock::kMaxAdvanceSeconds);
}

TEST_F(GameClockTest, ALossMarksTheClockNotCaughtUpUntilFocusReturns) {
  Boot();
  UIDialogController::Instance()->OnApplicationFocus(false);
  EXPECT_FALSE(TimeUtils::HasUpdateTimeAfterInterrupt);
  // The mark is wall time, not game time, and the manual clock stands still between the two
  // readings, so they can be equal.
  EXPECT_EQ(TimeUtils::LastTimeUpdateBeforeInterrupt(), TimeUtils::UnixTimestampNow());
  // Moves only the wall clock and runs no frames, so the 60.5 s exist solely as interrupted time
  // until focus returns.
  engine::WallClock::Advance(60.5);
  EXPECT_DOUBLE_EQ(TimeUtils::InterruptedTime(), 60.5);
  UIDialogController::Instance()->OnApplicationFocus(true);
  EXPECT_TRUE(TimeUtils::HasUpdateTimeAfterInterrupt);
  EXPECT_EQ(payloads, std::vector<double>{60.5});
}

TEST_F(GameClockTest, ADeviceClockSetBackNeverMovesTheGameClockBack) {
  Boot();
  const double clock = TimeUtils::TotalSecondsUnixTime;
  UIDialogController::Instance()->OnApplicationFocus(false);
  // Returning two hours before the start makes the time away negative. It is ignored without an
  // event, yet the clock still counts as caught up afterwards.
  engine::WallClock::UseManual(StartTime() - std::chrono::hours(2), 0);
  UIDialogController::Instance()->OnApplicationFocus(true);
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime, clock);
  EXPECT_TRUE(payloads.empty());
  EXPECT_TRUE(TimeUtils::HasUpdateTimeAfterInterrupt);
}

TEST_F(GameClockTest, UpdateTimeAdvancesTheGameClockAndAResetClearsIt) {
  TimeUtils::InitTime();
  const double clock = TimeUtils::TotalSecondsUnixTime;
  // A quarter is exact in binary, which permits the exact comparison below.
  TimeUtils::UpdateTime(0.25f);
  EXPECT_EQ(TimeUtils::GetCurrentUnixTimestamp(), clock + 0.25);
  // Marks an interruption first, so the reset has more than the game clock to clear.
  TimeUtils::OnInterrupted();
  engine::Engine::Reset();
  EXPECT_EQ(TimeUtils::TotalSecondsUnixTime, 0.0);
  EXPECT_EQ(TimeUtils::LastTimeUpdateBeforeInterrupt(), 0.0);
  EXPECT_TRUE(TimeUtils::HasUpdateTimeAfterInterrupt);
}

TEST(CountdownTextTest, ShortAndLongForms) {
  struct Case {
    TimeSpan span;
    const char* shortText;
    const char* longText;
  };
  // The short form shows the two largest units from days downwards. The long form leaves whole
  // days out, so 2 days 5 hours reads "05:00:00". Fractions are cut, not rounded: 59.9 s gives 59.
  // Below a minute the minutes are a single 0, and below one second only "00s" remains.
  const Case cases[] = {
      {Span(2, 5, 0, 0), "02d 05h", "05:00:00"},   {Span(3, 0, 0, 0), "03d 00h", "00:00:00"},
      {Span(0, 3, 7, 0), "03h 07m", "03:07:00"},   {Span(0, 4, 0, 59), "04h 00m", "04:00:59"},
      {Span(0, 0, 4, 9), "04m 09s", "00:04:09"},   {Span(0, 0, 10, 0), "10m 00s", "00:10:00"},
      {Span(0, 0, 0, 9), "0m 09s", "00:00:09"},    {Span(0, 0, 0, 59.9), "0m 59s", "00:00:59"},
      {Span(0, 0, 0, 0), "00s", "00:00:00"},       {Span(0, 0, 0, 0.5), "00s", "00:00:00"},
      {Span(0, 1, 2, 3), "01h 02m", "01:02:03"},   {Span(0, 23, 59, 59), "23h 59m", "23:59:59"},
      {Span(12, 0, 0, 0), "12d 00h", "00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtils::ToShortTimeStringFormatShortType(c.span), c.shortText) << c.span.TotalSeconds();
    EXPECT_EQ(TimeUtils::ToShortTimeStringFormatLongType(c.span), c.longText) << c.span.TotalSeconds();
  }
}

TEST(DateTimeTextTest, MonthDayYearIsParsedExactly) {
  struct Case {
    const char* text;
    const char* parsed;  // "yyyy-MM-dd HH:mm:ss", or nullptr when refused
  };
  // Fields must have their full width and nothing may follow: "1/5/2026" and a trailing space are
  // refused. February 29 passes in 2024 but not in 2025, and hour 24 is out of range. "+025" has
  // four characters and would satisfy a number parser that accepts signs, so the year must be
  // digits.
  const Case cases[] = {
      {"12/31/2025 23:59:59", "2025-12-31 23:59:59"}, {"01/05/2026 07:08:09", "2026-01-05 07:08:09"},
      {"02/29/2024 00:00:00", "2024-02-29 00:00:00"}, {"02/29/2025 00:00:00", nullptr},
      {"1/5/2026 07:08:09", nullptr},                 {"13/01/2026 00:00:00", nullptr},
      {"00/10/2026 00:00:00", nullptr},               {"12/31/2025 24:00:00", nullptr},
      {"12-31-2025 23:59:59", nullptr},               {"12/31/2025 23:59:59 ", nullptr},
      {"2025-12-31 23:59:59", nullptr},               {"12/31/+025 23:59:59", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = GameUtils::ConvertStringToDateTime(c.text);
    // Stops on a mismatch, so the expected text is not null when it is compared below.
    ASSERT_EQ(parsed.has_value(), c.parsed != nullptr) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->ToString(), c.parsed) << c.text;
    }
  }
}

TEST(DateTimeTextTest, SecondCountsFromTheOriginAndBack) {
  EXPECT_EQ(TimeUtils::GetDateTimeFromUnixTime(0).ToString(), "1970-01-01 00:00:00");
  // 1970 had 365 days, so the first term reaches 1971-01-01, and 3661 s adds 1 h, 1 min and 1 s.
  EXPECT_EQ(TimeUtils::GetDateTimeFromUnixTime(86400 * 365 + 3661).ToString(), "1971-01-01 01:01:01");
  // Unlike GetDateTimeFromUnixTime, this conversion adds seven hours: second 0 reads 07:00:00.
  EXPECT_EQ(TimeUtils::GetDateTime(0).ToString(), "1970-01-01 07:00:00");
  // 1767607200 is 20458 days of 86400 s plus 36000 s, which is 10:00.
  EXPECT_EQ(TimeUtils::GetUnixTimestampFromDateTime(DateTime::FromCivil(2026, 1, 5, 10)), 1767607200.0);
  EXPECT_EQ(GameUtils::GetSecondDifference(DateTime::FromCivil(2026, 1, 5), DateTime::FromCivil(2026, 1, 5) +
                                                                                 TimeSpan::FromSeconds(1.9)), 1);
  // Cut towards zero: -1.9 gives -1, where rounding down would give -2.
  EXPECT_EQ(GameUtils::GetSecondDifference(DateTime::FromCivil(2026, 1, 5) + TimeSpan::FromSeconds(1.9),
                                           DateTime::FromCivil(2026, 1, 5)), -1);
}

TEST_F(GameClockTest, DayAndWeekBoundariesFollowTheCalendar) {
  struct Case {
    const char* now;
    const char* endOfWeek;
    const char* lastDayOfWeek;
    double secondsLeftToday;
    int day;
    const char* dayName;
  };
  // The week ends at Monday 00:00, while the last day is the next Sunday with the time of day
  // kept. On a Sunday the two part: from 2026-01-11 10:00 the week ends the next day, but the last
  // day is a week ahead, 2026-01-18. Sunday is day 0. At 15:30, 8.5 hours or 30600 s of the day
  // are left. Other rows cross a year end and the leap day of 2024.
  const Case cases[] = {
      {"2026-01-07 15:30:00", "2026-01-12 00:00:00", "2026-01-11 15:30:00", 30600, 3, "Wednesday"},
      {"2026-01-11 10:00:00", "2026-01-12 00:00:00", "2026-01-18 10:00:00", 50400, 0, "Sunday"},
      {"2026-01-10 23:59:59", "2026-01-12 00:00:00", "2026-01-11 23:59:59", 1, 6, "Saturday"},
      {"2025-12-29 00:00:00", "2026-01-05 00:00:00", "2026-01-04 00:00:00", 86400, 1, "Monday"},
      {"2024-02-28 12:00:00", "2024-03-04 00:00:00", "2024-03-03 12:00:00", 43200, 3, "Wednesday"},
      {"2025-12-27 06:00:00", "2025-12-29 00:00:00", "2025-12-28 06:00:00", 64800, 6, "Saturday"},
  };
  for (const Case& c : cases) {
    // Five hours behind UTC, Saturday 23:59:59 is already Sunday 04:59:59 in UTC, so a calculation
    // in UTC would give another day.
    SetLocalClock(c.now, -18000);  // a zone behind UTC: the boundaries are local ones
    EXPECT_EQ(TimeUtils::GetDateTimeLeftOfWeek().ToString(), c.endOfWeek) << c.now;
    EXPECT_EQ(TimeUtils::LastDayOfWeek().ToString(), c.lastDayOfWeek) << c.now;
    EXPECT_EQ(TimeUtils::GetTimeLeftDay().TotalSeconds(), c.secondsLeftToday) << c.now;
    // Can be compared exactly because the manual clock does not move between the calls.
    EXPECT_EQ(TimeUtils::GetTimeLeftOfWeek(), TimeUtils::GetDateTimeLeftOfWeek() - TimeUtils::GetCurTime()) << c.now;
    EXPECT_EQ(TimeUtils::GetCurrentDayNumber(), c.day) << c.now;
    EXPECT_EQ(TimeUtils::GetCurrentDayName(), c.dayName) << c.now;
  }
}

TEST_F(GameClockTest, WallSecondsOfTheDayAndWithExtraTime) {
  // The quarter second shows which functions keep fractions.
  SetLocalClock("2026-01-07 15:30:20", 3600, std::chrono::milliseconds(250));
  const double now = static_cast<double>(*engine::WallClock::ParseCivil("2026-01-07 15:30:20")) + 0.25;
  EXPECT_EQ(TimeUtils::UnixTimestampNow(), now);
  // Hours, minutes and whole seconds are dropped, but the 0.25 s stays: the result is midnight
  // plus a quarter second.
  EXPECT_EQ(TimeUtils::GetCurrentDayUnixTimestamp(), *engine::WallClock::ParseCivil("2026-01-07 00:00:00") + 0.25);
  // One week and one day make 8 days; one hour, minute and second make 3661 s. The next check
  // subtracts a single day through the second argument, so negative amounts are accepted.
  EXPECT_EQ(TimeUtils::GetCurrentUnixTimestampWithExtraTime(1, 1, 1, 1, 1), now + 8 * 86400.0 + 3661.0);
  EXPECT_EQ(TimeUtils::GetCurrentUnixTimestampWithExtraTime(0, -1), now - 86400.0);
  // An end time already past gives a negative span; it is not held at zero.
  EXPECT_EQ(TimeUtils::GetTimeLeftOfWeek(TimeUtils::GetCurTime() + TimeSpan::FromSeconds(-5)).TotalSeconds(), -5.0);
}

TEST(AnalyticsSamplingTest, LevelsAndAdCountsThatAreReported) {
  // The samples cover low levels up to 20, then tens up to 100, then fifties up to 300. 350 is
  // refused below although it is a multiple of 50.
  for (int level : {1, 7, 20, 30, 40, 100, 150, 200, 250, 300}) EXPECT_TRUE(GameUtils::CanTrackingLevelComplete(level)) << level;
  for (int level : {21, 29, 35, 101, 149, 301, 350}) EXPECT_FALSE(GameUtils::CanTrackingLevelComplete(level)) << level;
  // Multiples of five are reported up to 30 in these samples, then 50, 70 and 90. The tens between
  // them, 40, 60 and 80, are not.
  for (int count : {5, 10, 25, 30, 50, 70, 90}) EXPECT_TRUE(GameUtils::IsCanTrackingAds(count)) << count;
  for (int count : {1, 12, 35, 40, 60, 80, 95}) EXPECT_FALSE(GameUtils::IsCanTrackingAds(count)) << count;
}

}  // namespace coretest
