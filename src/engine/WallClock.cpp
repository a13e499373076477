/*
 * Tells UTC and local time from either the system clock or a manual one, and converts civil date
 * strings to seconds and back. The mode, manual start, advance and offset form one state behind a
 * mutex. UseManual sets them together, Advance adds to the total, and UtcNow derives the time from
 * start plus total. The conversions use none of this state.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
using namespace std::chrono;
struct ClockState {
  std::mutex mutex;
  bool manual = false;
  WallClock::TimePoint manualUtc{};
  double advanced = 0.0;  // seconds added since manualUtc; summed unrounded so 60 frames make exactly 1 s
  int32_t offset = 0;
};
ClockState& clock() {
  static ClockState s;
  return s;
}
}  // namespace

int32_t WallClock::SystemUtcOffsetSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

WallClock::TimePoint WallClock::UtcNow() {
  ClockState& c = clock();
  std::lock_guard lock(c.mutex);
  // At the advance limit this is 3.15e16 microseconds, well within 64 bits.
  if (c.manual) return c.manualUtc + microseconds(std::llround(c.advanced * 1e6));
  return time_point_cast<microseconds>(system_clock::now());
}

int32_t WallClock::UtcOffsetSeconds() {
  ClockState& c = clock();
  {
    std::lock_guard lock(c.mutex);
    if (c.manual) return c.offset;
  }
  return SystemUtcOffsetSeconds();
}

// Both calls take the lock themselves; holding it here would lock the same mutex twice.
WallClock::TimePoint WallClock::LocalNow() { return UtcNow() + seconds(UtcOffsetSeconds()); }

void WallClock::UseSystem() {
  std::lock_guard lock(clock().mutex);
  clock().manual = false;
}

void WallClock::UseManual(TimePoint utcStart, int32_t utcOffsetSeconds) {
  std::lock_guard lock(clock().mutex);
  clock().manual = true;
  clock().manualUtc = utcStart;
  clock().advanced = 0.0;
  clock().offset = utcOffsetSeconds;
}

void WallClock::UseManualFromSystem() {
  UseManual(time_point_cast<microseconds>(system_clock::now()), SystemUtcOffsetSeconds());
}

bool WallClock::IsManual() {
  std::lock_guard lock(clock().mutex);
  return clock().manual;
}

void WallClock::Advance(double secondsAhead) {
  std::lock_guard lock(clock().mutex);
  // A NaN would pass through the clamp and stay in the total for good. Negative steps are accepted
  // and move the clock back.
  if (!clock().manual || !std::isfinite(secondsAhead)) return;
  clock().advanced = std::clamp(clock().advanced + secondsAhead, -kMaxAdvanceSeconds, kMaxAdvanceSeconds);
}

std::optional<int64_t> WallClock::ParseCivil(const std::string& text) {
  int y, mo, d, h, mi, s;
  // Catches leftovers: a seventh match means text follows the seconds, so "2024-01-02 03:04:05x"
  // is refused. The widths are maxima, so "2024-1-2 3:4:5" parses too.
  char tail;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Refuses days the month lacks, such as 30 February, which the range checks let through.
  if (!ymd.ok()) return std::nullopt;
  int64_t days = sys_days(ymd).time_since_epoch().count();
  return days * 86400 + h * 3600 + mi * 60 + s;
}

std::string WallClock::FormatCivil(int64_t secs) {
  // Rounds down, also before 1970, so the remainder stays within 0 to 86399. For -1 the day is -1
  // and the remainder 86399, giving 1969-12-31 23:59:59.
  int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  int64_t rem = secs - days * 86400;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(rem / 3600),
                static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60));
  return buf;
}

}  // namespace engine
