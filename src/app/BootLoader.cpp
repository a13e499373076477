#include "app/BootLoader.h"

#include <functional>

#include "app/FirebaseAnalyticsController.h"
#include "app/HelpShiftController.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/PlayerPrefs.h"

namespace Vexlo {
namespace {
services::AnalyticsService& SecondAnalytics() {
  return FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics2);
}
}  // namespace

void BootLoader::Awake() { Dravolin::TimeUtils::InitTime(); }

void BootLoader::Start() {
  UserProfileData::Ins();
  // The rules component must listen before the first fetch success, which follows the platform's start.
  GameConfig::Instance();
  HelpShiftController::Ins()->Init();
  SecondAnalytics().Initialize();
  StartRoutine(FirstOpenWhenReady());
}

engine::Routine BootLoader::FirstOpenWhenReady() {
  std::function<bool()> ready = [] { return SecondAnalytics().IsReady(); };
  co_await engine::Until(ready);
  SendFirstOpen();
}

void BootLoader::SendFirstOpen() {
  if (engine::PlayerPrefs::GetInt(kFirstOpenKey, 0) != 0) return;
  FirebaseAnalyticsController::LogEventByteBrew("first_open", nullptr);
  engine::PlayerPrefs::SetInt(kFirstOpenKey, 1);
}

}  // namespace Vexlo
