/*
 * Stamps lines with the unscaled time and passes them to a sink, an in-memory list or both. Write,
 * the setters and Clear take turns on one mutex in a shared State.
 */
#include "engine/Transcript.h"

#include <cstdio>
#include <mutex>

#include "engine/Time.h"

namespace engine {
namespace {
struct State {
  std::mutex mutex;  // log lines may come from worker threads
  Transcript::Sink sink;
  bool capture = false;
  std::vector<std::string> lines;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

std::string Transcript::Format(double seconds, std::string_view kind, std::string_view details) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%.3f] ", seconds);
  std::string line = stamp;
  line.append(kind);
  if (!details.empty()) {
    line.push_back(' ');
    line.append(details);
  }
  return line;
}

void Transcript::Write(std::string_view kind, std::string_view details) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // With no listener the line is not even formatted.
  if (!s.sink && !s.capture) return;
  std::string line = Format(Time::unscaledTime, kind, details);
  if (s.capture) s.lines.push_back(line);
  // The sink runs with the lock held, so lines reach it one at a time; it must not call Write,
  // SetSink, Capture or Clear itself.
  if (s.sink) s.sink(line);
}

void Transcript::SetSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  state().sink = std::move(sink);
}
void Transcript::Capture(bool on) {
  std::lock_guard lock(state().mutex);
  state().capture = on;
}
const std::vector<std::string>& Transcript::Lines() { return state().lines; }
void Transcript::Clear() {
  std::lock_guard lock(state().mutex);
  state().lines.clear();
}

}  // namespace engine
