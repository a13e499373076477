#pragma once
// The civil clock of the device. The game never reads the operating system's clock directly:
// it asks WallClock, which headless runs and tests replace with a manual clock that the loop advances.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
  /// The current UTC time.
  static TimePoint UtcNow();
  /// The current local civil time, as a time point whose epoch is local midnight of 1970-01-01.
  static TimePoint LocalNow();
  /// Local time minus UTC, in seconds.
  static int32_t UtcOffsetSeconds();
  /// Reads the operating system's clock (a phone or a desktop run paced in real time).
  static void UseSystem();
  /// A clock that moves only when advanced: headless runs and tests.
  static void UseManual(TimePoint utcStart, int32_t utcOffsetSeconds);
  /// Manual clock: the real local time now, with the machine's offset.
  static void UseManualFromSystem();
  static bool IsManual();
  /// A manual clock never moves further than this from its start (seconds, about 1000 years), so
  /// its time in microseconds cannot overflow.
  static constexpr double kMaxAdvanceSeconds = 3.15e10;
  /// Moves a manual clock ahead by seconds (ignored on the system clock and when not finite); the
  /// total is held within kMaxAdvanceSeconds.
  static void Advance(double seconds);
  /// The machine's current offset from UTC in seconds.
  static int32_t SystemUtcOffsetSeconds();
  /// Parses "yyyy-MM-dd HH:mm:ss" as a civil time (no zone): seconds since 1970-01-01 00:00.
  static std::optional<int64_t> ParseCivil(const std::string& text);
  /// Formats seconds since 1970-01-01 00:00 of a civil time as "yyyy-MM-dd HH:mm:ss".
  static std::string FormatCivil(int64_t seconds);
};

}  // namespace engine
