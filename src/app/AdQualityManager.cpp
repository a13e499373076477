/*
 * Keeps two components alive across scene loads and has one of them store the analytics instance
 * id as the player's user id. The request waits for Firebase to be initialised and its answer may
 * come later still, so both callbacks hold an engine::Ref and do nothing once the component is
 * gone.
 */
#include "app/AdQualityManager.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Vexlo {

void UmpManager::Awake() {
  I = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdQualityManager::Awake() {
  I = this;
  engine::DontDestroyOnLoad(gameObject());
  SetExtraUserID();
}

void AdQualityManager::OnDestroy() {
  // Token 0 means no listener was added, because Firebase was already initialised.
  if (readyToken_ != 0) FirebaseManager::OnFirebaseInitialised.Remove(readyToken_);
}

void AdQualityManager::SetExtraUserID() {
  if (FirebaseManager::IsInitialised()) {
    LoadInstanceId();
    return;
  }
  engine::Ref<AdQualityManager> self(this);
  readyToken_ = FirebaseManager::OnFirebaseInitialised.Add([self] {
    if (AdQualityManager* live = self.Get()) live->LoadInstanceId();
  });
}

void AdQualityManager::LoadInstanceId() {
  engine::Ref<AdQualityManager> self(this);
  FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics).RequestInstanceId([self](const std::string& id) {
    if (AdQualityManager* live = self.Get()) live->OnInstanceId(id);
  });
}

void AdQualityManager::OnInstanceId(const std::string& id) {
  engine::Log::Info("App instance ID: " + id);
  _userPseudoID = id;
  // An empty id stops here, so it cannot overwrite a userId saved earlier.
  if (_userPseudoID.empty()) return;
  engine::Log::Info("Pseudo ID: " + _userPseudoID);
  if (UserProfileData* profile = UserProfileData::Ins()) {
    profile->userId = _userPseudoID;
    profile->Save();
  }
}

}  // namespace Vexlo
