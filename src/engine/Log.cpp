/*
 * Sends each line to stderr, the transcript and the registered sinks. Switch, tokens and sink list
 * sit in one state guarded by one mutex, which Write holds only while it reads them.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Transcript.h"

namespace engine {
namespace {
struct SinkEntry {
  int token;
  LogLevel minLevel;
  Log::Sink sink;
};
struct LogState {
  std::mutex mutex;
  bool enabled = true;
  int nextToken = 1;
  std::vector<SinkEntry> sinks;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warn(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  std::string line(text);
  // Matching sinks are copied under the lock and called after it is released, because the mutex is
  // not recursive: a sink may log or remove itself without deadlocking. A sink removed by another
  // thread in between can still receive this line.
  std::vector<Sink> sinks;
  bool echo;
  {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    echo = s.enabled;
    for (auto& e : s.sinks)
      if (level >= e.minLevel) sinks.push_back(e.sink);
  }
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (level == LogLevel::Warning) Transcript::Write("log", "warn " + line);
  if (level == LogLevel::Error) Transcript::Write("log", "error " + line);
  for (auto& sink : sinks) sink(level, line);
}

void Log::SetEnabled(bool on) {
  std::lock_guard lock(state().mutex);
  state().enabled = on;
}

bool Log::IsEnabled() {
  std::lock_guard lock(state().mutex);
  return state().enabled;
}

int Log::AddSink(Sink sink, LogLevel minLevel) {
  std::lock_guard lock(state().mutex);
  // Tokens count up from 1 and are not reused after a removal.
  int token = state().nextToken++;
  state().sinks.push_back({token, minLevel, std::move(sink)});
  return token;
}

void Log::RemoveSink(int token) {
  std::lock_guard lock(state().mutex);
  auto& v = state().sinks;
  std::erase_if(v, [token](const SinkEntry& e) { return e.token == token; });
}

}  // namespace engine
