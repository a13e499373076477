#pragma once
// The engine log. Its off switch silences only the console echo: warnings and errors still
// reach the transcript and every sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// How serious a line is; a sink takes its minimum level and everything above it.
enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  /// A receiver of log lines: the level and the text.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  /// Write at Info: echoed and passed to the sinks, never in the transcript.
  static void Info(std::string_view text);
  /// Write at Warning: also a transcript line "log warn <text>".
  static void Warn(std::string_view text);
  /// Write at Error: also a transcript line "log error <text>".
  static void Error(std::string_view text);
  /// One line: echoed to stderr while enabled, warnings and errors to the transcript, then every sink
  /// whose minimum level it reaches is called; safe from any thread.
  static void Write(LogLevel level, std::string_view text);
  /// Console echo on or off (the game switches it off at start).
  static void SetEnabled(bool on);
  /// The console echo is on.
  static bool IsEnabled();
  /// Adds a receiver of every line at minLevel or above, echo on or off (tests, the crash-report log);
  /// returns a token for RemoveSink. Sinks are called outside the log's lock, on the writing thread.
  static int AddSink(Sink sink, LogLevel minLevel = LogLevel::Info);
  /// Removes the sink of that token; nothing for an unknown token.
  static void RemoveSink(int token);
};

}  // namespace engine
