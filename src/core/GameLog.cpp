/*
 * Hands log text to one replaceable sink; installing the sink does not count as the first use that
 * silences the engine log.
 */
#include "core/GameLog.h"

#include "engine/Log.h"

namespace Vexlo {
namespace {
bool embraceLog = false;
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void GameLog::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

void GameLog::Touch() {
  // The initialiser runs once, so later Touch calls don't undo a re-enabled engine log.
  static const bool switchedOff = [] {
    engine::Log::SetEnabled(false);
    return true;
  }();
  (void)switchedOff;
}

bool GameLog::IsEnableEmbraceLog() {
  Touch();
  return embraceLog;
}

void GameLog::SetEnableEmbraceLog(bool on) {
  Touch();
  embraceLog = on;
}

void GameLog::Forward(const std::string& text) {
  Touch();
  // Calling an empty std::function would throw bad_function_call.
  if (const auto& sink = Sink()) sink(text);
}

}  // namespace Vexlo
