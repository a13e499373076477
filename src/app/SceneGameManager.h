#pragma once
// The persistent scene switcher: its registry of scene roots, the current scene and the scene names.
// (The transitions, the cloud animation and the scene entries join this class with the boot.)
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "game/GameMode.h"

namespace Vexlo {

enum class SceneEnum { MainMenu = 0, Gameplay = 1, City = 2, GamePlayQZ = 3, GamePlayBO = 4 };

/// The root component of one loaded scene, registered with the switcher.
class SceneGame : public engine::Component {};

/// The switcher's scene names (assets/GameAssets/SceneGameManagerSettings.json).
struct SceneGameManagerSettings {
  std::string _sceneMainGameId = "Game";
  std::string _sceneCityId;
  std::string _sceneGameQZ = "GamePlayQZ";
  std::string _sceneGameBO = "GamePlayBO";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SceneGameManagerSettings, _sceneMainGameId, _sceneCityId, _sceneGameQZ,
                                              _sceneGameBO)
};

class SceneGameManager : public SingletonMonoPersistent<SceneGameManager> {
 public:
  /// True from the start of a transition until its target routine has finished.
  static inline bool IsInSceneTransition = false;

  std::string _sceneMainGameId;
  /// The default city scene; other parts test whether it is loaded.
  std::string _sceneCityId;
  std::string _sceneGameQZ;
  std::string _sceneGameBO;
  SceneEnum CurrentSceneEnum = SceneEnum::MainMenu;
  engine::Ref<SceneGame> SceneGameplay, SceneMainMenu, SceneCurrentCity, SceneGamePlayQZ, SceneGamePlayBO;
  /// The city roots met so far.
  std::vector<engine::Ref<SceneGame>> ListSceneCity;

  /// Registers the first instance and reads the scene names.
  void Awake() override;
  /// The registered root of a scene, or nullptr.
  SceneGame* GetSceneGame(SceneEnum sceneEnum) const;
  SceneGame* GetCurrentScene() const { return GetSceneGame(CurrentSceneEnum); }
  bool IsInGameplay() const;
  bool IsInCity() const { return CurrentSceneEnum == SceneEnum::City; }
  bool IsInMainMenu() const { return CurrentSceneEnum == SceneEnum::MainMenu; }
  bool IsInBusOut() const { return CurrentSceneEnum == SceneEnum::GamePlayBO; }
  /// The mode's gameplay scene: Gameplay for Escapse, GamePlayBO for BusOut, GamePlayQZ otherwise.
  static SceneEnum GameplaySceneOf(EGameMode gameMode);
  /// Enters the mode's gameplay scene (setting the mode, except Escapse, whose entry sets it); a
  /// request for the scene already current is ignored.
  void GoToGameplay(EGameMode gameMode, bool withAnimation);
};

}  // namespace Vexlo
