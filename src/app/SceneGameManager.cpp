#include "app/SceneGameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "game/GameController.h"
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

SceneEnum SceneGameManager::GameplaySceneOf(EGameMode gameMode) {
  if (gameMode == EGameMode::Escapse) return SceneEnum::Gameplay;
  if (gameMode == EGameMode::BusOut) return SceneEnum::GamePlayBO;
  return SceneEnum::GamePlayQZ;
}

void SceneGameManager::GoToGameplay(EGameMode gameMode, bool withAnimation) {
  const SceneEnum target = GameplaySceneOf(gameMode);
  // The boot's start-up asks twice for the same first scene; the second request changes nothing.
  if (target == CurrentSceneEnum) return;
  engine::Log::Info(std::string("GoToGameplay ") + ModeName(gameMode));
  if (gameMode != EGameMode::Escapse) GameController::SetGameMode(gameMode);
  CurrentSceneEnum = target;
  engine::Transcript::Write("scene", std::string("gameplay ") + ModeName(gameMode) + (withAnimation ? " clouds" : ""));
}

}  // namespace Vexlo
