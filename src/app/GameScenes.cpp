#include "app/GameScenes.h"

#include <memory>

#include "app/AdQualityManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/BootLoader.h"
#include "app/DeepLinkManager.h"
#include "app/EmbraceManager.h"
#include "app/Initialiser.h"
#include "core/TimerCountdownManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/DialogTemplates.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

void RegisterGameScenes() {
  RegisterDialogTemplates();
  engine::SceneManager::RegisterScene(kLaunchScene, [](engine::Scene&) {
    auto* bootstrap = engine::GameObject::Create("Initialiser")->AddComponent<Initialiser>();
    bootstrap->initSettings = std::make_shared<ProjectInitSettings>(ProjectInitSettings::Load());
    engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
    engine::GameObject::Create("UmpManager")->AddComponent<UmpManager>();
    engine::GameObject::Create("AdQualityManager")->AddComponent<AdQualityManager>();
    engine::GameObject::Create("EmbraceManager")->AddComponent<EmbraceManager>()->_nextState = kBootScene;
  });
  engine::SceneManager::RegisterScene(kBootScene, [](engine::Scene&) {
    engine::GameObject* boot = engine::GameObject::Create("BootLoader");
    boot->AddComponent<BootLoader>();
    engine::GameObject::Create("AdsReloadInterrupt")->AddComponent<AdsReloadInterrupt>();
    // Persistent from boot on: the home screen, the game controller and the city read the
    // timers unchecked, and the dialog manager relays focus changes to the game clock.
    engine::GameObject::Create("TimerCountdownManager")->AddComponent<TimerCountdownManager>();
    UIDialogController::CreateManagerObject();
  });
}

}  // namespace Vexlo
