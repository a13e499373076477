#pragma once
// Civil dates and spans over std::chrono, with the text forms the saved records use:
// a date-time is "yyyy-MM-dd HH:mm:ss" (with ".ffffff" only when it has a fraction of a second),
// a span is a JSON number of seconds. Years 1 to 9999.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/WallClock.h"

namespace Vexlo {

struct TimeSpan {
  std::chrono::microseconds ticks{0};
  static TimeSpan FromSeconds(double seconds);
  /// Seconds with fraction.
  double TotalSeconds() const { return static_cast<double>(ticks.count()) / 1e6; }
  /// Whole days; this and the components below are truncated toward zero, negative for a negative span.
  int32_t Days() const;
  /// The hours component, -23 to 23.
  int32_t Hours() const;
  /// The minutes component, -59 to 59.
  int32_t Minutes() const;
  /// The seconds component, -59 to 59.
  int32_t Seconds() const;
  auto operator<=>(const TimeSpan&) const = default;
};

/// A civil time without a zone: microseconds since 1970-01-01 00:00:00 of the same clock.
struct DateTime {
  std::chrono::microseconds sinceEpoch{0};
  /// The civil time y-mo-d h:mi:s (the caller gives a valid date).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// 0001-01-01 00:00:00.
  static DateTime MinValue() { return FromCivil(1, 1, 1); }
  /// The engine's local wall-clock time as a civil time.
  static DateTime FromLocal(engine::WallClock::TimePoint local);
  /// Parses "yyyy-MM-dd HH:mm:ss" with an optional ".f" to ".ffffff"; nullopt for anything else.
  static std::optional<DateTime> Parse(std::string_view text);
  /// Parses exactly "MM/dd/yyyy HH:mm:ss" (two-digit fields, four-digit year); nullopt for anything else.
  static std::optional<DateTime> ParseMonthDayYear(std::string_view text);
  /// "yyyy-MM-dd HH:mm:ss", plus ".ffffff" when the time has a fraction of a second.
  std::string ToString() const;
  /// "MM/dd/yyyy HH:mm:ss", whole seconds.
  std::string ToMonthDayYear() const;
  /// 00:00:00 of the same calendar day.
  DateTime Date() const;
  /// The same time of day `days` calendar days later (earlier when negative).
  DateTime AddDays(int32_t days) const;
  /// The weekday, Sunday 0 to Saturday 6.
  int32_t DayOfWeek() const;
  /// Time-of-day components: hour 0-23, minute and second 0-59.
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  DateTime operator+(TimeSpan span) const { return {sinceEpoch + span.ticks}; }
  TimeSpan operator-(DateTime other) const { return {sinceEpoch - other.sinceEpoch}; }
  auto operator<=>(const DateTime&) const = default;
};

/// A date-time is written as its text; other text is refused as a member of the wrong type.
void to_json(engine::Json& j, const DateTime& t);
void from_json(const engine::Json& j, DateTime& t);
/// A span is written as its seconds.
void to_json(engine::Json& j, const TimeSpan& s);
void from_json(const engine::Json& j, TimeSpan& s);

}  // namespace Vexlo
