/*
 * Converts between calendar fields, two text formats, JSON and a microsecond count from 1970-01-01
 * 00:00. Both parsers check their fields first and then build the time through FromCivil; the
 * calendar accessors and writers go the other way, splitting the count at the floor of its day. No
 * time zone is applied anywhere: a local wall-clock time keeps its count as it is.
 */
#include "core/DateTime.h"

#include <cmath>
#include <cstdio>

namespace Vexlo {

using namespace std::chrono;

// Rounds to the nearest microsecond: 1.5 becomes 1500000 ticks.
TimeSpan TimeSpan::FromSeconds(double seconds) { return {microseconds(std::llround(seconds * 1e6))}; }

// Days is the whole count, while the three below give the remainder within the next larger unit:
// 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. Division truncates toward zero, so -90
// seconds give Minutes -1 and Seconds -30.
int32_t TimeSpan::Days() const { return static_cast<int32_t>(ticks / days(1)); }
int32_t TimeSpan::Hours() const { return static_cast<int32_t>(ticks / hours(1) % 24); }
int32_t TimeSpan::Minutes() const { return static_cast<int32_t>(ticks / minutes(1) % 60); }
int32_t TimeSpan::Seconds() const { return static_cast<int32_t>(ticks / seconds(1) % 60); }

// Does not check its fields; callers pass a date that exists, as both parsers make sure of.
DateTime DateTime::FromCivil(int y, int mo, int d, int h, int mi, int s) {
  sys_days day{year{y} / month{static_cast<unsigned>(mo)} / std::chrono::day{static_cast<unsigned>(d)}};
  return {duration_cast<microseconds>(day.time_since_epoch() + hours(h) + minutes(mi) + seconds(s))};
}

DateTime DateTime::FromLocal(engine::WallClock::TimePoint local) { return {local.time_since_epoch()}; }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::string s(text);
  int y, mo, d, h, mi, sec, used = 0;
  // %n stores how many characters were read and does not count toward the result, so six means
  // that all the fields were found.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) != 6) return std::nullopt;
  // 19 is the length of the text up to the seconds, so "2024-1-05 10:00:00", which uses 18, is
  // refused.
  if (used != 19 || y < 1 || h > 23 || mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses days the calendar lacks, such as 2023-02-29. The signed tests catch negative
  // fields, which the casts above turn into large unsigned numbers.
  if (mo < 1 || d < 1 || !ymd.ok()) return std::nullopt;
  int64_t fraction = 0;
  if (s.size() > 19) {
    // The size is at least 20 here, so the subtraction cannot wrap; a point without digits gives 0
    // and is refused.
    size_t digits = s.size() - 20;
    if (s[19] != '.' || digits < 1 || digits > 6) return std::nullopt;
    for (size_t i = 20; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return std::nullopt;
      fraction = fraction * 10 + (s[i] - '0');
    }
    // Scales the digits to microseconds: ".25" is read as 25 and multiplied by ten four times,
    // giving 250000.
    for (size_t i = digits; i < 6; ++i) fraction *= 10;
  }
  DateTime t = FromCivil(y, mo, d, h, mi, sec);
  t.sinceEpoch += microseconds(fraction);
  return t;
}

std::optional<DateTime> DateTime::ParseMonthDayYear(std::string_view text) {
  // Exact shape first: sscanf alone would accept one-digit fields and signs.
  static constexpr std::string_view kShape = "00/00/0000 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit; every other character must match exactly.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // Needs no error path, since the shape check has left only digits at these places.
  auto field = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  int mo = field(0, 2), d = field(3, 2), y = field(6, 4), h = field(11, 2), mi = field(14, 2), sec = field(17, 2);
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Upper bounds are enough for the time fields, because the shape admits no sign.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, sec);
}

// floor rather than truncation, so a time before 1970 also goes back to the midnight before it:
// one second before the epoch gives 1969-12-31.
DateTime DateTime::Date() const { return {duration_cast<microseconds>(floor<days>(sinceEpoch))}; }

DateTime DateTime::AddDays(int32_t count) const { return {sinceEpoch + duration_cast<microseconds>(days(count))}; }

int32_t DateTime::DayOfWeek() const {
  // Sunday is 0 and Saturday 6; 1970-01-01, a Thursday, gives 4.
  return static_cast<int32_t>(weekday{sys_days{floor<days>(sinceEpoch)}}.c_encoding());
}

// The time since midnight is never negative and stays below 24 hours, so the hour needs no modulo.
int32_t DateTime::Hour() const { return static_cast<int32_t>(floor<hours>(sinceEpoch - Date().sinceEpoch).count()); }
int32_t DateTime::Minute() const { return static_cast<int32_t>(floor<minutes>(sinceEpoch - Date().sinceEpoch).count() % 60); }
int32_t DateTime::Second() const { return static_cast<int32_t>(floor<seconds>(sinceEpoch - Date().sinceEpoch).count() % 60); }

std::string DateTime::ToString() const {
  auto day = floor<days>(sinceEpoch);
  year_month_day ymd{sys_days{day}};
  auto rest = sinceEpoch - day;
  hh_mm_ss<microseconds> tod{rest};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
  std::string out = buf;
  // The fraction is written only when it is not zero, and then with all six digits (".250000"), so
  // Parse gets the same microseconds back.
  if (long long us = tod.subseconds().count(); us != 0) {
    std::snprintf(buf, sizeof buf, ".%06lld", us);
    out += buf;
  }
  return out;
}

// Leaves the fraction out, so a time read back through ParseMonthDayYear is cut to its whole
// second.
std::string DateTime::ToMonthDayYear() const {
  auto day = floor<days>(sinceEpoch);
  year_month_day ymd{sys_days{day}};
  hh_mm_ss<microseconds> tod{sinceEpoch - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
  return buf;
}

void to_json(engine::Json& j, const DateTime& t) { j = t.ToString(); }

void from_json(const engine::Json& j, DateTime& t) {
  // A value that is not a string takes the same error path as a text that does not parse.
  std::optional<DateTime> parsed = j.is_string() ? DateTime::Parse(j.get<std::string>()) : std::nullopt;
  if (!parsed) throw engine::Json::type_error::create(302, "expected a date-time \"yyyy-MM-dd HH:mm:ss\"", &j);
  t = *parsed;
}

void to_json(engine::Json& j, const TimeSpan& s) { j = s.TotalSeconds(); }

void from_json(const engine::Json& j, TimeSpan& s) {
  std::optional<double> seconds = engine::JsonAs<double>(j);
  if (!seconds) throw engine::Json::type_error::create(302, "expected a time span in seconds", &j);
  // Fractions of a second survive down to the microsecond.
  s = TimeSpan::FromSeconds(*seconds);
}

}  // namespace Vexlo
