/*
 * Keeps a running game clock beside the wall clock and derives timestamps, day and week boundaries
 * and countdown texts. InitTime copies the local wall time into the clock, UpdateTime adds frame
 * time, and OnInterrupted followed by UpdateTimeAfterInterrupt adds the time spent away. The
 * clock, the noted loss time and the caught-up flag are shared static state, which an engine reset
 * returns to its start values. The calendar helpers work from the wall clock or a given date, not
 * from the game clock.
 */
#include "core/TimeUtils.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "core/EventDispatch.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace Dravolin {

namespace {
constexpr double kSecondsPerDay = 86400.0;

double ToSeconds(std::chrono::microseconds us) { return static_cast<double>(us.count()) / 1e6; }

/// At least two digits: a "0" goes before any value of 9 or less.
std::string TwoDigits(int32_t value) {
  std::string text = std::to_string(value);
  if (value <= 9) text.insert(0, 1, '0');
  return text;
}
}  // namespace

const DateTime TimeUtils::DEFAULT_DATE_UNIX = DateTime::FromCivil(1970, 1, 1);

void TimeUtils::Hook() {
  // The static initializer runs once, so the clock-changing methods can each call Hook and still
  // register a single reset handler.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
      TotalSecondsUnixTime = 0.0;
      HasUpdateTimeAfterInterrupt = true;
      lastInterruptMicros_ = 0;
    });
    return true;
  }();
  (void)hooked;
}

void TimeUtils::InitTime() {
  Hook();
  TotalSecondsUnixTime = UnixTimestampNow();
}

void TimeUtils::UpdateTime(float seconds) {
  Hook();
  TotalSecondsUnixTime += seconds;
}

uint32_t TimeUtils::CurrentMillisecond() {
  const auto since = engine::WallClock::UtcNow().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
}

double TimeUtils::UnixTimestampNow() { return GetUnixTimestampFromDateTime(GetCurTime()); }

int64_t TimeUtils::NowMicros() { return (GetCurTime() - DEFAULT_DATE_UNIX).ticks.count(); }

double TimeUtils::InterruptedTime() {
  // A wall clock set back while away gives a negative difference, reported as 0. With no loss
  // noted the field is 0 and the result is the whole time since 1970, which is why
  // UpdateTimeAfterInterrupt also checks the field.
  int64_t away = NowMicros() - lastInterruptMicros_;
  return away > 0 ? static_cast<double>(away) / 1e6 : 0.0;
}

void TimeUtils::OnInterrupted() {
  Hook();
  lastInterruptMicros_ = NowMicros();
  HasUpdateTimeAfterInterrupt = false;
}

void TimeUtils::UpdateTimeAfterInterrupt() {
  Hook();
  double away = InterruptedTime();
  if (away > 0.0 && lastInterruptMicros_ != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "[TimeUtils] Time away: %.2f s", away);
    engine::Log::Info(text);
    // The clock moves before the event is raised, so a listener that reads it finds the time away
    // already included.
    TotalSecondsUnixTime += away;
    Vexlo::EventDispatch::RaiseEventWithData(away, kInterruptTimeEvent);
    lastInterruptMicros_ = 0;
  }
  HasUpdateTimeAfterInterrupt = true;
}

double TimeUtils::GetCurrentUnixTimestampWithExtraTime(int32_t weeks, int32_t days, int32_t hours, int32_t minutes,
                                                       int32_t seconds) {
  // The 7.0 makes the sum a double, so large week counts cannot overflow int32_t.
  double extraDays = 7.0 * weeks + days;
  return UnixTimestampNow() + extraDays * kSecondsPerDay + hours * 3600.0 + minutes * 60.0 + seconds;
}

double TimeUtils::GetCurrentDayUnixTimestamp() {
  DateTime now = GetCurTime();
  // At 10:30:15.25 this subtracts 37815 s, leaving 0.25 s past midnight.
  return GetUnixTimestampFromDateTime(now) - (now.Hour() * 3600.0 + now.Minute() * 60.0 + now.Second());
}

double TimeUtils::GetUnixTimestampFromDateTime(DateTime dateTime) {
  return ToSeconds((dateTime - DEFAULT_DATE_UNIX).ticks);
}

DateTime TimeUtils::GetDateTimeFromUnixTime(double seconds) { return DEFAULT_DATE_UNIX + TimeSpan::FromSeconds(seconds); }

DateTime TimeUtils::GetCurTime() { return DateTime::FromLocal(engine::WallClock::LocalNow()); }

DateTime TimeUtils::LastDayOfWeek() {
  constexpr int32_t kFirstDayOfWeek = 0;  // Sunday, as in the invariant culture the boot sets
  DateTime now = GetCurTime();
  // On a Wednesday (3) this steps back 3 days to Sunday, then forward 7: 4 days ahead in total.
  return now.AddDays(kFirstDayOfWeek - now.DayOfWeek()).AddDays(7);
}

DateTime TimeUtils::GetDateTimeLeftOfWeek() { return GetDateTimeLeftOfWeek(GetCurTime()); }

DateTime TimeUtils::GetDateTimeLeftOfWeek(DateTime now) {
  // The Monday after the coming Sunday; on a Sunday, tomorrow.
  const int32_t weekday = now.DayOfWeek();
  // Wednesday (3) adds 5 days and Saturday (6) adds 2, both landing on Monday.
  return now.Date().AddDays(weekday == 0 ? 1 : 8 - weekday);
}

TimeSpan TimeUtils::GetTimeLeftOfWeek() { return GetTimeLeftOfWeek(GetDateTimeLeftOfWeek()); }

TimeSpan TimeUtils::GetTimeLeftOfWeek(DateTime end) { return end - GetCurTime(); }

TimeSpan TimeUtils::GetTimeLeftDay() { return GetTimeLeftDay(GetCurTime()); }

TimeSpan TimeUtils::GetTimeLeftDay(DateTime now) { return now.Date().AddDays(1) - now; }

std::string TimeUtils::ToShortTimeStringFormatShortType(TimeSpan span) {
  int32_t d = span.Days(), h = span.Hours(), m = span.Minutes(), s = span.Seconds();
  // Smaller units are dropped, not rounded: 1 h 59 min 59 s shows as "01h 59m".
  if (d > 0) return TwoDigits(d) + "d " + TwoDigits(h) + "h";
  if (h > 0) return TwoDigits(h) + "h " + TwoDigits(m) + "m";
  if (m > 0) return TwoDigits(m) + "m " + TwoDigits(s) + "s";
  if (s > 0) return "0m " + TwoDigits(s) + "s";
  return TwoDigits(s) + "s";
}

std::string TimeUtils::ToShortTimeStringFormatLongType(TimeSpan span) {
  // Whole days vanish from the text: a span of 26 hours reads "02:00:00".
  return TwoDigits(span.Hours()) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

DateTime TimeUtils::GetDateTime(double seconds) {
  // Zero seconds gives 07:00 here, while GetDateTimeFromUnixTime starts at midnight.
  return DateTime::FromCivil(1970, 1, 1, 7) + TimeSpan::FromSeconds(seconds);
}

int32_t TimeUtils::GetCurrentDayNumber() { return GetCurTime().DayOfWeek(); }

std::string TimeUtils::GetCurrentDayName() {
  static constexpr std::array<const char*, 7> kNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
  // The lookup has no bounds check and relies on DayOfWeek giving 0 to 6 with Sunday first, the
  // order of kNames.
  return kNames[static_cast<size_t>(GetCurrentDayNumber())];
}

}  // namespace Dravolin
