/*
 * Moves the game between the home screen, the play scenes and the city. A public request wraps the
 * target's entry routine in a lambda and hands it to ChangeToScene, which drops repeats and starts
 * IEChangeToScene; that routine raises the transition flag, covers the screen with clouds when
 * asked, awaits the entry, then lowers the flag and raises "SwitchScene". The entries load or
 * activate scenes, and those that change the visible root do so through ShowScene.
 * CurrentSceneEnum, shownName_ and the entering pair are the shared state that decides whether a
 * request counts as new.
 */
#include "app/SceneGameManager.h"

#include <algorithm>

#include "app/QZLevelBundleManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/MovableDecordHome.h"
#include "city/UIBuildCityManager.h"
#include "core/EventDispatch.h"
#include "core/SceneObjectExt.h"
#include "core/UserProfileData.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "game/AudioManager.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "live/ChallengeDialog.h"
#include "live/NotifyController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {
/// The city camera's size away from the city, and in it.
constexpr float kCityDefaultSize = 8.0f, kCityEntrySize = 13.0f;

// Runs during static initialisation, so the hook is in place without any call. The flag is static
// and does not go away with an instance: a transition dropped halfway would otherwise leave it
// true, and ChangeToScene would go on ignoring requests for that target.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { SceneGameManager::IsInSceneTransition = false; });
  return true;
}();

const char* SceneName(SceneEnum scene) {
  switch (scene) {
    case SceneEnum::MainMenu: return "MainMenu";
    case SceneEnum::Gameplay: return "Gameplay";
    case SceneEnum::City: return "City";
    case SceneEnum::GamePlayQZ: return "GamePlayQZ";
    case SceneEnum::GamePlayBO: return "GamePlayBO";
    case SceneEnum::GamePlayMode: return "GamePlayMode";
  }
  return "MainMenu";
}

// ShowScene walks this list to hide the other roots. A new enumerator has to be added here as
// well, or its root stays visible when another scene is shown.
constexpr SceneEnum kAllScenes[] = {SceneEnum::MainMenu,   SceneEnum::Gameplay,   SceneEnum::City,
                                    SceneEnum::GamePlayQZ, SceneEnum::GamePlayBO, SceneEnum::GamePlayMode};

/// The scene root on the "Managers" object of a loaded scene, or nullptr.
SceneGame* ManagersRoot(const std::string& sceneName) {
  engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
  engine::GameObject* managers = scene != nullptr ? scene->FindRoot("Managers") : nullptr;
  return managers != nullptr ? managers->GetComponentInChildren<SceneGame>(true) : nullptr;
}

void SetMultiTouch(bool on) { engine::Input::multiTouchEnabled = on; }

void SetHudCanvasVisible(bool visible) {
  if (GameUIController* hud = GameUIController::Ins(); hud != nullptr && hud->Canvas() != nullptr)
    hud->Canvas()->SetEnabled(visible);
}

void HideHomeScreen() {
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* home = dialogs->GetDialog<DialogMainMenu>(false)) home->Hide();
}

// ShowScene calls this only once it has found a root, so the play and city entries call it again
// afterwards; the flag then drops even when their root was not registered.
void ClearHudChangingScene() {
  if (GameUIController* hud = GameUIController::Ins()) hud->changingScene = false;
}

void FadeOutHudTutorial() {
  GameUIController* hud = GameUIController::Ins();
  TutorialContent* banner = hud ? hud->tutorialContent() : nullptr;
  if (auto* group = banner ? banner->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(0.0f);
}

/// The city's build-house and upgrade-house panels, when showing, are closed through their own
/// hide, so that the HUD hears of it.
void HideCityPanels() {
  UIBuildCityManager* city = UIBuildCityManager::Ins();
  if (city == nullptr) return;
  if (UIBuildHouse* build = city->buildHouseUI.Get(); build != nullptr && build->IsShowing()) build->HideDialogBuildHouse();
  if (UIUpgradeHouse* upgrade = city->upgradeHouseUI.Get(); upgrade != nullptr && upgrade->IsShowing()) upgrade->Hide();
}

/// The city camera leaves its panel view at the default size.
void ResetCityCamera() {
  if (CameraTouchMovement* camera = CameraTouchMovement::Ins()) {
    camera->showingUI = false;
    if (engine::Camera* view = camera->Camera()) view->orthographicSize = kCityDefaultSize;
  }
}

/// The red dot of the city's income is looked at again when the next house can collect.
void ScheduleCityClaimCheck() {
  const BuildCityManager* city = BuildCityManager::Ins();
  if (city == nullptr) return;
  const double delay = city->GetTimeToNotifyCollect();
  // A delay of zero or less schedules nothing. The callback captures nothing, so it does not
  // depend on this manager or the city still being there when it runs.
  if (delay > 0)
    engine::DelayedCall(static_cast<float>(delay), [] { NotifyController::CheckNoti(NotifyController::Subject::BuildCityClaim); });
}

void SetCurrentCity(const std::string& sceneName) {
  if (UserProfileData* profile = UserProfileData::Ins()) profile->currentCity = sceneName;
}

// Both tests are needed: a scene can be found by name and still be loading.
bool IsSceneLoaded(const std::string& sceneName) {
  engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
  return scene != nullptr && scene->isLoaded();
}

void CloudsOutAndSound(SceneGameManager& scenes) {
  scenes.MoveCloudOut();
  GameAudioController::PlayCloudTransitionAudio();
}
}  // namespace

// ---- SceneGame ----

void SceneGame::RemoveObject(engine::GameObject* object) {
  // Compares the referenced pointers, so a null argument erases the entries whose reference reads
  // null.
  std::erase_if(_objects, [object](const engine::Ref<engine::GameObject>& o) { return o.Get() == object; });
}

void SceneGame::SetVisibleScene(bool visible) {
  if (engine::Camera* camera = MainCamera()) camera->SetEnabled(visible);
  for (auto& object : _objects)
    if (object) object->SetActive(visible);
  // Raised on each call, whether or not anything changed, so one ShowScene raises it once for each
  // registered root.
  EventDispatch::RaiseEvent("Move");
}

// ---- SceneGameManager ----

void SceneGameManager::Awake() {
  SingletonMonoPersistent<SceneGameManager>::Awake();
  // A second instance stops here and keeps its scene names empty; only the registered one may be
  // used for scene changes.
  if (Instance() != this) return;
  // When the settings cannot be loaded, value_or supplies the struct's own defaults, for example
  // "Game" for the main scene.
  SceneGameManagerSettings names =
      engine::Resources::Load<SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings").value_or(SceneGameManagerSettings{});
  _sceneMainGameId = names._sceneMainGameId;
  _sceneCityId = names._sceneCityId;
  _sceneGameQZ = names._sceneGameQZ;
  _sceneGameBO = names._sceneGameBO;
}

// City gives only the current city, so SceneCurrentCity has to be set before ShowScene(City), as
// IEGoToCity does.
SceneGame* SceneGameManager::GetSceneGame(SceneEnum sceneEnum) const {
  switch (sceneEnum) {
    case SceneEnum::MainMenu: return SceneMainMenu.Get();
    case SceneEnum::Gameplay: return SceneGameplay.Get();
    case SceneEnum::City: return SceneCurrentCity.Get();
    case SceneEnum::GamePlayQZ: return SceneGamePlayQZ.Get();
    case SceneEnum::GamePlayBO: return SceneGamePlayBO.Get();
    case SceneEnum::GamePlayMode: return SceneGamePlayMode.Get();
  }
  return nullptr;
}

// This mapping differs from GetSceneGame for City and MainMenu, so a change to one switch does not
// carry over to the other. A null result leaves the canvas without a world camera.
engine::Camera* SceneGameManager::GetCamera(SceneEnum sceneEnum) const {
  SceneGame* root = nullptr;
  switch (sceneEnum) {
    case SceneEnum::GamePlayBO: root = SceneGamePlayBO.Get(); break;
    case SceneEnum::GamePlayQZ: root = SceneGamePlayQZ.Get(); break;
    case SceneEnum::GamePlayMode: root = SceneGamePlayMode.Get(); break;
    case SceneEnum::City: root = SceneMainMenu.Get(); break;
    case SceneEnum::MainMenu:
    case SceneEnum::Gameplay: root = SceneGameplay.Get(); break;
  }
  return root != nullptr ? root->MainCamera() : nullptr;
}

// Rests on CurrentSceneEnum alone, which the transition sets before the entry runs, so this can be
// true while the play scene is still loading.
bool SceneGameManager::IsInGameplay() const {
  return CurrentSceneEnum == SceneEnum::Gameplay || CurrentSceneEnum == SceneEnum::GamePlayQZ ||
         CurrentSceneEnum == SceneEnum::GamePlayBO || CurrentSceneEnum == SceneEnum::GamePlayMode;
}

SceneEnum SceneGameManager::GameplaySceneOf(EGameMode gameMode) {
  // The mode is looked up without a variant here, while GoToGameplay passes the one from
  // GameController::VariantOf.
  switch (ModeRules::Of(gameMode).scene) {
    case ModeScene::SwipeBoard: return SceneEnum::Gameplay;
    case ModeScene::BusOut: return SceneEnum::GamePlayBO;
    case ModeScene::Own: return SceneEnum::GamePlayMode;
    case ModeScene::RoadGrid: break;
  }
  return SceneEnum::GamePlayQZ;
}

// ---- scene roots ----

void SceneGameManager::ShowScene(SceneEnum sceneEnum) {
  SceneGame* root = GetSceneGame(sceneEnum);
  // Checked before anything is touched, so a missing root leaves the visible scene,
  // CurrentSceneEnum and the cameras as they were.
  if (root == nullptr) {
    engine::Log::Error(std::string("[Scene] ") + SceneName(sceneEnum) + " NULL");
    return;
  }
  ClearHudChangingScene();
  CurrentSceneEnum = sceneEnum;
  // Hiding comes before showing: an object listed by two roots is switched off here and on again
  // below, and so ends up active.
  for (SceneEnum other : kAllScenes)
    if (other != sceneEnum)
      if (SceneGame* hidden = GetSceneGame(other)) hidden->SetVisibleScene(false);
  root->SetVisibleScene(true);
  SetCameraForUIDialogManager(sceneEnum);
  SetCameraForUIGame(sceneEnum);
}

void SceneGameManager::HideScene(SceneEnum sceneEnum) {
  if (SceneGame* root = GetSceneGame(sceneEnum)) root->SetVisibleScene(false);
}

void SceneGameManager::SetCameraForUIDialogManager(SceneEnum sceneEnum) {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  if (auto* canvas = dialogs->GetComponent<engine::Canvas>()) canvas->worldCamera = GetCamera(sceneEnum);
}

void SceneGameManager::SetCameraForUIGame(SceneEnum sceneEnum) {
  if (GameUIController* hud = GameUIController::Ins(); hud != nullptr && hud->Canvas() != nullptr)
    hud->Canvas()->worldCamera = GetCamera(sceneEnum);
}

void SceneGameManager::SetCurrentSceneCity(int index) {
  // The index is compared as a signed number, so -1 is refused instead of turning into a huge
  // size_t.
  if (index < 0 || index >= static_cast<int>(ListSceneCity.size())) return;
  SceneCurrentCity = ListSceneCity[static_cast<size_t>(index)];
  // Only selects and shows the city; CurrentSceneEnum and the cameras of the canvases stay as they
  // are.
  if (SceneGame* city = SceneCurrentCity.Get()) city->SetVisibleScene(true);
}

// ---- scene changes ----

void SceneGameManager::GoToGameplay(EGameMode gameMode, bool withAnimation) {
  engine::Log::Info(std::string("GoToGameplay ") + ModeName(gameMode));
  // The swipe-board scene sets its mode itself once it is entered.
  const ModeRules& rules = ModeRules::Of(gameMode, GameController::VariantOf(gameMode));
  // Done before the request is judged, so the mode changes even when ChangeToScene then ignores
  // the request because that scene is already shown.
  if (rules.scene != ModeScene::SwipeBoard) GameController::SetGameMode(gameMode);
  switch (rules.scene) {
    case ModeScene::SwipeBoard:
      // The empty name switches off the already-shown test in ChangeToScene, so a level can be
      // started again while the main scene is up. Only a repeat during the transition itself is
      // ignored.
      ChangeToScene(SceneEnum::Gameplay, "", [this, gameMode] { return IEGoToGameplay(gameMode); }, withAnimation);
      break;
    case ModeScene::BusOut: GoToGamePlayBO(withAnimation); break;
    case ModeScene::RoadGrid: GoToGamePlayQZ(withAnimation); break;
    case ModeScene::Own: {
      // The lambda keeps its own copy of the name, because it runs after this function has
      // returned.
      const std::string name = rules.ownScene;
      ChangeToScene(SceneEnum::GamePlayMode, name, [this, name] { return IEEnterPlayScene(name, SceneEnum::GamePlayMode); },
                    withAnimation);
      break;
    }
  }
}

void SceneGameManager::GoToGamePlayBO(bool withAnimation) {
  ChangeToScene(SceneEnum::GamePlayBO, _sceneGameBO, [this] { return IEGoToGameBO(); }, withAnimation);
}

void SceneGameManager::GoToGamePlayQZ(bool withAnimation) {
  ChangeToScene(SceneEnum::GamePlayQZ, _sceneGameQZ, [this] { return IEGoToGameQZ(); }, withAnimation);
}

void SceneGameManager::GoToCity(const std::string& sceneCityName) {
  ChangeToScene(SceneEnum::City, sceneCityName, [this, sceneCityName] { return IEGoToCity(sceneCityName); }, true);
}

void SceneGameManager::BackFromCity() {
  ChangeToScene(SceneEnum::MainMenu, "", [this] { return IEBackFromCity(); }, true);
}

void SceneGameManager::BackFromGameQZ() {
  ChangeToScene(SceneEnum::MainMenu, "", [this] { return IEBackFromGame(_sceneGameQZ); }, true);
}

void SceneGameManager::BackFromGameBO() {
  ChangeToScene(SceneEnum::MainMenu, "", [this] { return IEBackFromGame(_sceneGameBO); }, true);
}

void SceneGameManager::BackFromGameMode() {
  // The name is captured when the request is made: a mode's own scene has no fixed name member
  // like the other two, and shownName_ changes as scenes are entered.
  ChangeToScene(SceneEnum::MainMenu, "", [this, name = shownName_] { return IEBackFromGame(name); }, true);
}

void SceneGameManager::GoToMainMenu() {
  // The branch depends on CurrentSceneEnum, which becomes MainMenu once a way back has begun. A
  // second call while the clouds move in therefore takes the last branch, asks for MainMenu with
  // an empty name, matches the entering pair and is ignored.
  if (CurrentSceneEnum == SceneEnum::GamePlayBO) BackFromGameBO();
  else if (CurrentSceneEnum == SceneEnum::GamePlayQZ) BackFromGameQZ();
  else if (CurrentSceneEnum == SceneEnum::GamePlayMode) BackFromGameMode();
  else ChangeToScene(SceneEnum::MainMenu, "", [this] { return IEGoToMainMenu(); }, false);
}

bool SceneGameManager::ChangeToScene(SceneEnum scene, const std::string& sceneName, Entry entry, bool withAnimCloud) {
  // The boot starts the first level twice, a frame apart: the second request must neither load
  // the scene again nor run its entry a second time.
  if (IsInSceneTransition && enteringScene_ == scene && enteringName_ == sceneName) return false;
  // Scene and name must both match, because all cities share City and all modes' own scenes share
  // GamePlayMode. Going from one city to another has the same enum but a different name, so it
  // passes.
  if (!IsInSceneTransition && !sceneName.empty() && CurrentSceneEnum == scene && shownName_ == sceneName) return false;
  enteringScene_ = scene;
  enteringName_ = sceneName;
  // The entry is moved into the routine, which outlives this call; the lambda's captures stay
  // alive as long as the routine needs them.
  StartRoutine(IEChangeToScene(scene, std::move(entry), withAnimCloud));
  return true;
}

engine::Routine SceneGameManager::IEChangeToScene(SceneEnum scene, Entry entry, bool withAnimCloud) {
  IsInSceneTransition = true;
  auto touchesAudio = [](SceneEnum s) { return s == SceneEnum::City || s == SceneEnum::GamePlayQZ; };
  // Must run before CurrentSceneEnum is overwritten, since leaving counts as much as entering.
  // City to home stops the audio because of the old value; bus-out to home does not.
  if (touchesAudio(scene) || touchesAudio(CurrentSceneEnum)) AudioManager::StopAll();
  CurrentSceneEnum = scene;
  // Assets are read by value here and nothing keeps them cached, so there is nothing to release.
  if (scene != SceneEnum::GamePlayBO) QZLevelBundleManager::Instance()->CheckRetryDownloadingBundle();
  if (withAnimCloud) {
    GameAudioController::PlayCloudTransitionAudio();
    // With clouds the entry starts after 0.2 + 1.05 = 1.25 s, so the loading and switching happen
    // behind a covered screen.
    co_await engine::Seconds(kCloudSoundLead);
    co_await engine::Seconds(MoveCloudIn());
  }
  co_await entry();
  // The flag and the name are cleared before the event so that a listener may request the next
  // scene at once. Clearing the name afterwards would wipe the one such a request had just stored.
  IsInSceneTransition = false;
  enteringName_.clear();
  EventDispatch::RaiseEvent("SwitchScene");
}

engine::Routine SceneGameManager::IEGoToGameplay(EGameMode gameMode) {
  // Brought back to 1 near the end of this routine; a new early exit in between would leave the
  // gameplay UI faded out.
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.0f);
  // The scenery behind the home screen is no part of a level; the home screen shows it again.
  if (MovableDecordHome* scenery = MovableDecordHome::Existing()) scenery->SetVisibilityAllMovable(false);
  FadeOutHudTutorial();
  SetMultiTouch(false);
  engine::RenderSettings::SetShadowDistance(100.0f);
  ResetCityCamera();
  HideCityPanels();
  if (engine::Scene* active = engine::SceneManager::GetActiveScene(); active != nullptr && active->isLoaded())
    ScheduleCityClaimCheck();
  if (!IsSceneLoaded(_sceneMainGameId)) {
    // The second argument is false here, where LoadAdditiveOnce passes true for an additive load.
    // The predicate holds a copy of the shared pointer, so the operation lives as long as it is
    // polled.
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(_sceneMainGameId, false);
    auto loaded = [load] { return load->isDone; };
    co_await engine::Until(loaded);
  }
  ActivateScene(_sceneMainGameId);
  shownName_ = _sceneMainGameId;
  co_await engine::NextFrame();
  GameController::SetGameMode(gameMode);
  // Stays zero when there is no home dialog, and the wait below is then zero too. Otherwise the
  // challenge dialog fades over the same time, and play starts once both are gone.
  float fade = 0.0f;
  if (UIDialogController* dialogs = UIDialogController::Instance()) {
    if (auto* home = dialogs->GetDialog<DialogMainMenu>(false)) fade = home->HideWithFade();
    // A challenge played from its tile: the challenge dialog leaves with the home screen.
    if (auto* challenges = dialogs->GetDialog<ChallengeDialog>(false); challenges && challenges->IsShowed())
      challenges->HideWithFade(fade);
  }
  SetHudCanvasVisible(true);
  co_await engine::Seconds(fade);
  GameController::PlayGame(false);
  MoveCloudOut();
  // This entry does not go through ShowScene, so the dialog canvas has to be given its camera
  // here.
  SetCameraForUIDialogManager(SceneEnum::Gameplay);
  // The clouds need 1.0 s to slide out, so the gameplay UI begins its 0.25 s fade-in half a second
  // after they are gone. The transition flag stays up until then.
  co_await engine::Seconds(1.5f);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, 0.25f);
  co_await engine::NextFrame();
}

// Not a coroutine itself: the distance is set as soon as the entry is called, holds while the
// scene loads, and IEEnterPlayScene replaces it with 100 at the end.
engine::Routine SceneGameManager::IEGoToGameQZ() {
  engine::RenderSettings::SetShadowDistance(70.0f);
  return IEEnterPlayScene(_sceneGameQZ, SceneEnum::GamePlayQZ);
}

engine::Routine SceneGameManager::IEGoToGameBO() { return IEEnterPlayScene(_sceneGameBO, SceneEnum::GamePlayBO); }

engine::Routine SceneGameManager::IEEnterPlayScene(std::string sceneName, SceneEnum scene) {
  HideHomeScreen();
  SetHudCanvasVisible(true);
  HideScene(SceneEnum::MainMenu);
  std::shared_ptr<engine::AsyncOperation> load = LoadAdditiveOnce(sceneName);
  // No operation means there is nothing to wait for, and counts as done.
  auto loaded = [load] { return load == nullptr || load->isDone; };
  // Checked from the next frame: the one-frame wait after the load request.
  co_await engine::Until(loaded);
  // The board managers register their roots as they wake; a mode's own scene is looked up.
  if (scene == SceneEnum::GamePlayMode) SceneGamePlayMode = ManagersRoot(sceneName);
  ActivateScene(sceneName);
  // Needs the root set above or registered during the load. When a mode's scene has none,
  // ShowScene logs it and the rest of this entry still runs.
  ShowScene(scene);
  // Remembered so that ChangeToScene can ignore a repeat and BackFromGameMode knows which scene to
  // unload.
  shownName_ = sceneName;
  ClearHudChangingScene();
  SetMultiTouch(true);
  // Only the road grid opens the city from its play.
  if (scene == SceneEnum::GamePlayQZ) EventDispatch::RaiseEventWithData(std::any(sceneName), "SetCityAccessible");
  SetCurrentCity(sceneName);
  engine::RenderSettings::SetShadowDistance(100.0f);
  CloudsOutAndSound(*this);
  co_await engine::NextFrame();
}

engine::Routine SceneGameManager::IEGoToCity(std::string sceneCityName) {
  engine::RenderSettings::SetShadowDistance(70.0f);
  HideHomeScreen();
  SetHudCanvasVisible(false);
  HideScene(SceneEnum::MainMenu);
  std::shared_ptr<engine::AsyncOperation> load = LoadAdditiveOnce(sceneCityName);
  EventDispatch::RaiseEvent("EnableHintBuyHouse");
  auto loaded = [load] { return load == nullptr || load->isDone; };
  // Checked from the next frame: the one-frame wait after the load request.
  co_await engine::Until(loaded);
  SceneGame* root = ManagersRoot(sceneCityName);
  // Keeps each root in the list once, however often its city is entered. SetCurrentSceneCity
  // indexes this list, in the order the cities were first met.
  if (root != nullptr &&
      std::none_of(ListSceneCity.begin(), ListSceneCity.end(), [root](const auto& r) { return r.Get() == root; }))
    ListSceneCity.emplace_back(root);
  // The city just entered is the current one, whichever city was met first.
  if (root != nullptr) SceneCurrentCity = root;
  ActivateScene(sceneCityName);
  ShowScene(SceneEnum::City);
  shownName_ = sceneCityName;
  BuildCityManager* city = BuildCityManager::Ins();
  if (city != nullptr) city->OnEnterCityScene();
  // Entering starts from 13; the ways out of the city put the size back to 8.
  if (CameraTouchMovement* camera = CameraTouchMovement::Ins())
    if (engine::Camera* view = camera->Camera()) view->orthographicSize = kCityEntrySize;
  if (city != nullptr) city->OnGoCity();
  ClearHudChangingScene();
  SetMultiTouch(true);
  EventDispatch::RaiseEventWithData(std::any(sceneCityName), "SetCityAccessible");
  SetCurrentCity(sceneCityName);
  co_await engine::Frames(2);
  CloudsOutAndSound(*this);
}

engine::Routine SceneGameManager::IEBackFromCity() {
  SetMultiTouch(false);
  SetHudCanvasVisible(true);
  // The city scene is not unloaded, unlike a play scene, so on the next visit LoadAdditiveOnce
  // finds it loaded and returns nullptr.
  ActivateScene(_sceneMainGameId);
  ResetCityCamera();
  HideCityPanels();
  // OnExitCity runs once the clouds have begun to leave but before the main root is shown, so the
  // city's objects have not yet been switched off by ShowScene.
  LandOnHomeScreen([] {
    if (BuildCityManager* city = BuildCityManager::Ins()) city->OnExitCity();
  });
  co_return;
}

engine::Routine SceneGameManager::IEBackFromGame(std::string sceneName) {
  SetMultiTouch(false);
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
  // The main scene becomes the active one before the play scene is unloaded. The unload is not
  // awaited; the home screen comes up meanwhile.
  ActivateScene(_sceneMainGameId);
  engine::SceneManager::UnloadSceneAsync(sceneName);
  LandOnHomeScreen({});
  if (MovableDecordHome* scenery = MovableDecordHome::Existing()) scenery->UpdateMovableSkin();
  co_return;
}

void SceneGameManager::LandOnHomeScreen(const std::function<void()>& afterClouds) {
  engine::RenderSettings::SetShadowDistance(0.01f);
  CloudsOutAndSound(*this);
  if (afterClouds) afterClouds();
  // The home screen lies over the main scene's root, which is registered under Gameplay.
  // CurrentSceneEnum therefore ends as Gameplay, replacing the MainMenu set by the transition.
  ShowScene(SceneEnum::Gameplay);
  shownName_ = _sceneMainGameId;
  ShowHomeScreen();
}

// Loads nothing and switches no root: it only puts city view, panels and HUD away and brings up
// the home dialog.
engine::Routine SceneGameManager::IEGoToMainMenu() {
  SetMultiTouch(false);
  if (CameraTouchMovement* camera = CameraTouchMovement::Ins()) {
    if (engine::Camera* view = camera->Camera()) view->orthographicSize = kCityDefaultSize;
    // The zoom-out is requested only when a panel was being viewed; ResetCityCamera drops the
    // panel view without it.
    if (camera->showingUI) {
      camera->zoomingOut = true;
      camera->showingUI = false;
    }
  }
  HideCityPanels();
  engine::RenderSettings::SetShadowDistance(0.01f);
  SetHudCanvasVisible(false);
  // With no shown name, a later request for any named scene passes the already-shown test.
  shownName_.clear();
  ShowHomeScreen();
  MoveCloudOut();
  co_return;
}

std::shared_ptr<engine::AsyncOperation> SceneGameManager::LoadAdditiveOnce(const std::string& sceneName) {
  // Finished operations are dropped first, so the list holds only loads in progress. A play scene
  // that was loaded, left and unloaded can then be loaded anew instead of matching its old
  // operation.
  std::erase_if(loads_, [](const auto& op) { return op->isDone; });
  // A second caller gets the operation already under way, so both wait on one load and the scene
  // is not added twice.
  for (const auto& op : loads_)
    if (op->sceneName == sceneName) return op;
  if (IsSceneLoaded(sceneName)) return nullptr;
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName, true);
  // A scene nobody registered never finishes loading: the engine has logged it, and the entry goes
  // on without it rather than hold the transition, and every scene button, for the rest of the run.
  if (!engine::SceneManager::HasScene(sceneName)) return nullptr;
  loads_.push_back(load);
  return load;
}

void SceneGameManager::ActivateScene(const std::string& sceneName) {
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
}

void SceneGameManager::ShowHomeScreen() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialog<DialogMainMenu>();
}

// ---- clouds ----

float SceneGameManager::MoveCloudIn() {
  if (_blocker) _blocker->SetActive(true);
  // Alternates left and right. The index sets the delay, giving starts at 0, 0.125, 0.25 and 0.375
  // s; a missing cloud is skipped but keeps its slot, so the others do not shift.
  engine::RectTransform* order[] = {_leftClouds[0].Get(), _rightClouds[0].Get(), _leftClouds[1].Get(),
                                    _rightClouds[1].Get()};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* cloud = order[i];
    if (cloud == nullptr) continue;
    if (i < 2) cloud->gameObject()->SetActive(true);
    else SceneObjectExt::SetVisible(cloud, true);
    UiTween::AnchorPos(cloud, {0.0f, cloud->anchoredPosition().y}, kCloudSlideIn)
        .SetDelay(kCloudStagger * static_cast<float>(i))
        .SetUpdate(true);
  }
  // The last slide ends at 0.375 + 0.5 = 0.875 s, so a caller waiting this long has 0.175 s to
  // spare. The value is fixed and must be raised if the stagger or slide grows beyond it.
  return kCloudInDuration;
}

void SceneGameManager::MoveCloudOut() {
  // A hidden blocker means the clouds are not in, as after a change without animation; the slide
  // is then skipped and only the music is started.
  if (_blocker && _blocker->activeSelf()) {
    auto slideOut = [this](engine::RectTransform* cloud, float x) {
      if (cloud == nullptr) return;
      // The callback runs a second later, so it holds references and tests them instead of keeping
      // raw pointers to objects that may be destroyed by then.
      engine::Ref<engine::RectTransform> ref(cloud);
      engine::Ref<engine::GameObject> blocker = _blocker;
      UiTween::AnchorPos(cloud, {x, cloud->anchoredPosition().y}, kCloudSlideOut)
          .SetUpdate(true)
          .OnComplete([ref, blocker] {
            if (ref) SceneObjectExt::SetVisible(ref.Get(), false);
            // Each cloud's tween does this. They start together with the same duration, so the
            // first to finish frees the input and the others repeat it without effect.
            if (blocker) blocker->SetActive(false);
          });
    };
    for (auto& cloud : _leftClouds) slideOut(cloud.Get(), kLeftCloudOutX);
    for (auto& cloud : _rightClouds) slideOut(cloud.Get(), kRightCloudOutX);
  }
  GameAudioController::PlayGameMusic();
}

}  // namespace Vexlo
