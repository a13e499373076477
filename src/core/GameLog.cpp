#include "core/GameLog.h"

#include "app/FirebaseAnalyticsController.h"
#include "engine/Log.h"

namespace Vexlo {
namespace {
bool embraceLog = false;
}  // namespace

void GameLog::Touch() {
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
  FirebaseAnalyticsController::LogCrashEvent(text);
}

}  // namespace Vexlo
