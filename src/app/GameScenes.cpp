#include "app/GameScenes.h"

#include "app/BootLoader.h"
#include "core/TimerCountdownManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/DialogTemplates.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

void RegisterGameScenes() {
  RegisterDialogTemplates();
  engine::SceneManager::RegisterScene(kBootScene, [](engine::Scene&) {
    engine::GameObject* boot = engine::GameObject::Create("BootLoader");
    boot->AddComponent<BootLoader>();
    // Persistent from boot on: the home screen, the game controller and the city read the
    // timers unchecked, and the dialog manager relays focus changes to the game clock.
    engine::GameObject::Create("TimerCountdownManager")->AddComponent<TimerCountdownManager>();
    UIDialogController::CreateManagerObject();
  });
}

}  // namespace Vexlo
