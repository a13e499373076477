#pragma once
// The game clock and the wall-clock helpers. The game clock counts seconds since 1970-01-01 00:00:00
// of the local wall clock (the zone's offset included): set from engine::WallClock at boot, then
// advanced by the frame time and, when focus returns, by the time spent away, which is announced
// on the bus as "InterruptTime" with the seconds (double) as payload. Only a focus loss arms that
// catch-up, so the focus gain a platform delivers at start-up adds nothing. "Wall seconds" below
// are the local now in seconds since 1970-01-01 00:00:00, with fraction. Main thread only.
#include <cstdint>
#include <string>

#include "core/DateTime.h"

namespace Dravolin {

using Vexlo::DateTime;
using Vexlo::TimeSpan;

class TimeUtils {
 public:
  /// The bus event raised when focus returns after a loss.
  static constexpr const char* kInterruptTimeEvent = "InterruptTime";
  /// 1970-01-01 00:00:00, the origin of every second count here.
  static const DateTime DEFAULT_DATE_UNIX;
  /// The game clock, seconds; 0 until InitTime.
  static inline double TotalSecondsUnixTime = 0.0;
  /// False from a focus loss until the next focus gain.
  static inline bool HasUpdateTimeAfterInterrupt = true;

  /// The wall seconds noted at the last focus loss; 0 when no interruption is pending.
  static double LastTimeUpdateBeforeInterrupt() { return static_cast<double>(lastInterruptMicros_) / 1e6; }
  /// Sets the game clock to the wall seconds (the boot, once). Arms no interruption.
  static void InitTime();
  /// Advances the game clock by seconds (every frame, with the frame time).
  static void UpdateTime(float seconds);
  /// Wall seconds.
  static double UnixTimestampNow();
  /// The wall clock's millisecond, 0 to 999 (what draws reseeded "by the time" use).
  static uint32_t CurrentMillisecond();
  /// Wall seconds minus the noted loss time; 0 when that is not positive.
  static double InterruptedTime();
  /// Focus lost: notes the wall seconds and marks the clock as not caught up.
  static void OnInterrupted();
  /// Focus regained: when a loss was noted and time has passed, adds the time away to the game
  /// clock, raises "InterruptTime" with it and forgets the note; marks the clock as caught up.
  static void UpdateTimeAfterInterrupt();
  /// The game clock, seconds.
  static double GetCurrentUnixTimestamp() { return TotalSecondsUnixTime; }
  /// Wall seconds of the local now moved forward by 7 * weeks + days days, hours, minutes and seconds.
  static double GetCurrentUnixTimestampWithExtraTime(int32_t weeks = 0, int32_t days = 0, int32_t hours = 0,
                                                     int32_t minutes = 0, int32_t seconds = 0);
  /// Wall seconds of the local now without its hours, minutes and whole seconds (the fraction stays).
  static double GetCurrentDayUnixTimestamp();
  /// Seconds from 1970-01-01 00:00:00 to the date-time.
  static double GetUnixTimestampFromDateTime(DateTime dateTime);
  /// 1970-01-01 00:00:00 plus the seconds.
  static DateTime GetDateTimeFromUnixTime(double seconds);
  /// The local now.
  static DateTime GetCurTime();
  static DateTime GetCurrentTime() { return GetCurTime(); }
  /// The coming Sunday (a week ahead on a Sunday) at the current time of day: weeks start on Sunday.
  static DateTime LastDayOfWeek();
  /// The end of the week: on a Sunday tomorrow 00:00, otherwise 00:00 of the Monday after the coming Sunday.
  static DateTime GetDateTimeLeftOfWeek();
  /// The same end of the week seen from now.
  static DateTime GetDateTimeLeftOfWeek(DateTime now);
  /// GetDateTimeLeftOfWeek minus the local now.
  static TimeSpan GetTimeLeftOfWeek();
  /// end minus the local now (negative once passed).
  static TimeSpan GetTimeLeftOfWeek(DateTime end);
  /// The next local midnight minus the local now.
  static TimeSpan GetTimeLeftDay();
  /// The next midnight after now minus now.
  static TimeSpan GetTimeLeftDay(DateTime now);
  /// The two largest units, two digits each: "02d 05h", "03h 07m", "04m 09s", "0m 09s", "00s".
  static std::string ToShortTimeStringFormatShortType(TimeSpan span);
  /// "HH:mm:ss" of the span's hours component (0-23), minutes and seconds: "01:02:03".
  static std::string ToShortTimeStringFormatLongType(TimeSpan span);
  /// 1970-01-01 07:00:00 plus the seconds.
  static DateTime GetDateTime(double seconds);
  /// Today's weekday, Sunday 0 to Saturday 6.
  static int32_t GetCurrentDayNumber();
  /// Today's weekday name, "Sunday" to "Saturday".
  static std::string GetCurrentDayName();

 private:
  /// Registers the engine-reset hook that puts the clock back to its start state.
  static void Hook();
  /// The local now in microseconds since 1970-01-01 00:00:00.
  static int64_t NowMicros();
  /// The noted loss time, kept in whole microseconds so the time away is exact.
  static inline int64_t lastInterruptMicros_ = 0;
};

}  // namespace Dravolin
