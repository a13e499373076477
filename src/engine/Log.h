#pragma once
// The engine log. Its off switch silences only the console echo: warnings and errors still
// reach the transcript and every sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void Info(std::string_view text);
  static void Warn(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// Console echo on or off (the game switches it off at start).
  static void SetEnabled(bool on);
  static bool IsEnabled();
  /// Adds a receiver of every line at minLevel or above, echo on or off (tests, the crash-report log);
  /// returns a token for RemoveSink. Sinks are called outside the log's lock, on the writing thread.
  static int AddSink(Sink sink, LogLevel minLevel = LogLevel::Info);
  static void RemoveSink(int token);
};

}  // namespace engine
