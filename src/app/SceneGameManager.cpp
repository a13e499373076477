#include "app/SceneGameManager.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace Vexlo {
namespace {
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { SceneGameManager::IsInSceneTransition = false; });
  return true;
}();
}  // namespace

void SceneGameManager::Awake() {
  SingletonMonoPersistent<SceneGameManager>::Awake();
  if (Instance() != this) return;
  SceneGameManagerSettings names =
      engine::Resources::Load<SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings").value_or(SceneGameManagerSettings{});
  _sceneMainGameId = names._sceneMainGameId;
  _sceneCityId = names._sceneCityId;
  _sceneGameQZ = names._sceneGameQZ;
  _sceneGameBO = names._sceneGameBO;
}

SceneGame* SceneGameManager::GetSceneGame(SceneEnum sceneEnum) const {
  switch (sceneEnum) {
    case SceneEnum::MainMenu: return SceneMainMenu.Get();
    case SceneEnum::Gameplay: return SceneGameplay.Get();
    case SceneEnum::City: return SceneCurrentCity.Get();
    case SceneEnum::GamePlayQZ: return SceneGamePlayQZ.Get();
    case SceneEnum::GamePlayBO: return SceneGamePlayBO.Get();
  }
  return nullptr;
}

bool SceneGameManager::IsInGameplay() const {
  return CurrentSceneEnum == SceneEnum::Gameplay || CurrentSceneEnum == SceneEnum::GamePlayQZ ||
         CurrentSceneEnum == SceneEnum::GamePlayBO;
}

}  // namespace Vexlo
