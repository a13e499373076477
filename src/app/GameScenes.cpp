#include "app/GameScenes.h"

#include "app/BootLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Vexlo {

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(kBootScene, [](engine::Scene&) {
    engine::GameObject* boot = engine::GameObject::Create("BootLoader");
    boot->AddComponent<BootLoader>();
  });
}

}  // namespace Vexlo
