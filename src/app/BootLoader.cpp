#include "app/BootLoader.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "app/HelpShiftController.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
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
  // The rules component must listen before the first fetch success; the platform then starts the
  // remote configuration on the shipped defaults.
  GameConfig::Instance();
  if (FirebaseManager::Ins() == nullptr) {
    engine::GameObject* platform = engine::GameObject::Create("FirebaseManager");
    engine::DontDestroyOnLoad(platform);
    platform->AddComponent<FirebaseManager>()->Init(DataTable::LoadRemoteDefaults());
  }
  HelpShiftController::Ins()->Init();
  SecondAnalytics().Initialize();
  StartRoutine(FirstOpenWhenReady());
}

engine::Routine BootLoader::FirstOpenWhenReady() {
  co_await engine::Until([] { return SecondAnalytics().IsReady(); });
  SendFirstOpen();
}

void BootLoader::SendFirstOpen() {
  if (engine::PlayerPrefs::GetInt(kFirstOpenKey, 0) != 0) return;
  FirebaseAnalyticsController::LogEventByteBrew("first_open", nullptr);
  engine::PlayerPrefs::SetInt(kFirstOpenKey, 1);
}

}  // namespace Vexlo
