#include "app/BootLoader.h"

#include "app/FirebaseManager.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"

namespace Vexlo {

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
}

}  // namespace Vexlo
