#pragma once
// The persistent scene switcher: the registry of scene roots, the one transition routine with its
// cloud animation, and the entries of the main, city, road-grid and bus-out scenes.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "core/GameMode.h"

namespace Vexlo {

/// GamePlayMode: the play scene of a mode that brings its own (its row names it), found on entry.
enum class SceneEnum { MainMenu = 0, Gameplay = 1, City = 2, GamePlayQZ = 3, GamePlayBO = 4, GamePlayMode = 5 };

/// The root component of one loaded scene: its camera and the objects switched with it.
class SceneGame : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;
  std::vector<engine::Ref<engine::GameObject>> _objects;

  /// The scene's camera, or nullptr.
  engine::Camera* MainCamera() const { return _camera.Get(); }
  /// Appends an object switched with the scene.
  void AddObject(engine::GameObject* object) { _objects.emplace_back(object); }
  /// Removes every entry of that object.
  void RemoveObject(engine::GameObject* object);
  /// Camera enabled or not, every live object activated or not, then the bus event "Move".
  void SetVisibleScene(bool visible);
};

/// The switcher's scene names (assets/GameAssets/SceneGameManagerSettings.json).
struct SceneGameManagerSettings {
  std::string _sceneMainGameId = "Game";
  std::string _sceneCityId = "BuildCity 1";
  std::string _sceneGameQZ = "GamePlayQZ";
  std::string _sceneGameBO = "GamePlayBO";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SceneGameManagerSettings, _sceneMainGameId, _sceneCityId, _sceneGameQZ,
                                              _sceneGameBO)
};

class SceneGameManager : public SingletonMonoPersistent<SceneGameManager> {
 public:
  /// True from the start of a transition until its target routine has finished.
  static inline bool IsInSceneTransition = false;
  /// Game seconds between the cloud sound and the clouds moving in.
  static constexpr float kCloudSoundLead = 0.2f;
  /// Unscaled seconds the clouds take to cover the screen (last start 0.375 s + 0.5 s slide, rounded up as designed).
  static constexpr float kCloudInDuration = 1.05f;
  static constexpr float kCloudSlideIn = 0.5f;
  static constexpr float kCloudStagger = 0.125f;
  static constexpr float kCloudSlideOut = 1.0f;
  static constexpr float kLeftCloudOutX = -2000.0f;
  static constexpr float kRightCloudOutX = 2200.0f;

  std::string _sceneMainGameId;
  /// The default city scene; other parts test whether it is loaded.
  std::string _sceneCityId;
  std::string _sceneGameQZ;
  std::string _sceneGameBO;
  /// The first and second cloud of each side.
  std::array<engine::Ref<engine::RectTransform>, 2> _leftClouds, _rightClouds;
  /// A full-screen input blocker shown while the clouds cover the screen.
  engine::Ref<engine::GameObject> _blocker;
  SceneEnum CurrentSceneEnum = SceneEnum::MainMenu;
  engine::Ref<SceneGame> SceneGameplay, SceneMainMenu, SceneCurrentCity, SceneGamePlayQZ, SceneGamePlayBO;
  /// The root of the mode scene entered last (the "Managers" object's SceneGame of that scene).
  engine::Ref<SceneGame> SceneGamePlayMode;
  /// The city roots met so far.
  std::vector<engine::Ref<SceneGame>> ListSceneCity;

  /// Registers the first instance and reads the scene names.
  void Awake() override;

  // ---- queries ----
  /// The registered root of a scene, or nullptr.
  SceneGame* GetSceneGame(SceneEnum sceneEnum) const;
  SceneGame* GetCurrentScene() const { return GetSceneGame(CurrentSceneEnum); }
  /// The camera a scene renders with: City uses the home root's, MainMenu and Gameplay the main scene's.
  engine::Camera* GetCamera(SceneEnum sceneEnum) const;
  engine::Camera* GetCurrentCamera() const { return GetCamera(CurrentSceneEnum); }
  bool IsInGameplay() const;
  bool IsInCity() const { return CurrentSceneEnum == SceneEnum::City; }
  bool IsInMainMenu() const { return CurrentSceneEnum == SceneEnum::MainMenu; }
  bool IsInBusOut() const { return CurrentSceneEnum == SceneEnum::GamePlayBO; }
  /// The mode's gameplay scene, by its row: Gameplay for the swipe board, GamePlayBO for bus-out,
  /// GamePlayMode for a scene of the mode's own, GamePlayQZ otherwise.
  static SceneEnum GameplaySceneOf(EGameMode gameMode);

  // ---- scene roots ----
  /// Makes that root current and the only visible one, and points both canvases at its camera;
  /// an unregistered root is logged ("[Scene] <name> NULL") and changes nothing.
  void ShowScene(SceneEnum sceneEnum);
  /// Hides that root when registered.
  void HideScene(SceneEnum sceneEnum);
  /// The dialog canvas renders with that scene's camera.
  void SetCameraForUIDialogManager(SceneEnum sceneEnum);
  /// The HUD canvas renders with that scene's camera.
  void SetCameraForUIGame(SceneEnum sceneEnum);
  /// SceneCurrentCity = entry index of ListSceneCity, made visible; nothing for an index out of range.
  void SetCurrentSceneCity(int index);

  // ---- scene changes: each starts the transition and returns at once; a request for the scene
  //      already being entered, or the road-grid, bus-out or city scene already shown, is ignored ----
  /// The scene of the mode's row: the swipe board of the main scene, the bus-out or road-grid scene,
  /// or the mode's own scene. Sets the mode first, except for the swipe board, whose entry sets it.
  void GoToGameplay(EGameMode gameMode, bool withAnimation);
  void GoToGamePlayBO(bool withAnimation);
  void GoToGamePlayQZ(bool withAnimation);
  /// Enters the named city scene, with clouds.
  void GoToCity(const std::string& sceneCityName);
  void BackFromCity();
  void BackFromGameQZ();
  void BackFromGameBO();
  /// From a mode's own scene: unloads it and lands on the home screen.
  void BackFromGameMode();
  /// From the road-grid, bus-out or a mode's own scene as their way back; otherwise the home screen
  /// without clouds.
  void GoToMainMenu();

  // ---- clouds ----
  /// Shows the blocker and slides the four clouds in, staggered; returns the total 1.05 s.
  float MoveCloudIn();
  /// While the blocker shows, slides the clouds out and hides them and the blocker; always (re)starts the music.
  void MoveCloudOut();

 private:
  using Entry = std::function<engine::Routine()>;
  /// Starts the transition unless the same target is being entered or already shown; false when ignored.
  bool ChangeToScene(SceneEnum scene, const std::string& sceneName, Entry entry, bool withAnimCloud);
  engine::Routine IEChangeToScene(SceneEnum scene, Entry entry, bool withAnimCloud);
  engine::Routine IEGoToGameplay(EGameMode gameMode);
  engine::Routine IEGoToGameQZ();
  engine::Routine IEGoToGameBO();
  /// A play scene loaded once, shown and made current, then the clouds go out.
  engine::Routine IEEnterPlayScene(std::string sceneName, SceneEnum scene);
  engine::Routine IEGoToCity(std::string sceneCityName);
  engine::Routine IEBackFromCity();
  engine::Routine IEBackFromGame(std::string sceneName);
  /// The end of a way back from the city or a play scene: the clouds going out, afterClouds (when
  /// set), the main scene's root shown, the home screen up.
  void LandOnHomeScreen(const std::function<void()>& afterClouds);
  engine::Routine IEGoToMainMenu();
  /// Starts an additive load unless the scene is loaded, its load has started or it is not registered;
  /// the operation to wait on (nullptr: nothing to wait for).
  std::shared_ptr<engine::AsyncOperation> LoadAdditiveOnce(const std::string& sceneName);
  /// Makes a loaded scene the active one; nothing when it is not loaded.
  static void ActivateScene(const std::string& sceneName);
  /// The home screen shows (created when needed).
  static void ShowHomeScreen();

  /// The target and scene name of the running transition.
  SceneEnum enteringScene_ = SceneEnum::MainMenu;
  std::string enteringName_;
  /// The name of the scene whose root is shown (its own scene for the road-grid, bus-out and city roots).
  std::string shownName_;
  std::vector<std::shared_ptr<engine::AsyncOperation>> loads_;
};

}  // namespace Vexlo
