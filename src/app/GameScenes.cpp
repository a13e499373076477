#include "app/GameScenes.h"

#include <memory>

#include "app/AdQualityManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/BootLoader.h"
#include "app/DeepLinkManager.h"
#include "app/EmbraceManager.h"
#include "app/Initialiser.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "core/TimerCountdownManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UiWidgets.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "roadgrid/GameQZManager.h"
#include "ui/DialogTemplates.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"
#include "ui/UIController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

engine::GameObject* FullScreen(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  return object;
}

engine::Image* AddImage(const std::string& name, engine::Transform* parent, const std::string& sprite) {
  auto* image = FullScreen(name, parent)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  return image;
}

void BuildLoadingScreen() {
  engine::GameObject* root = engine::CreateUi("BootLoader");
  root->AddComponent<engine::Canvas>();
  auto* boot = root->AddComponent<BootLoader>();
  boot->HexagonGrid = AddImage("HexagonGrid", root->transform(), "HexagonGrid");
  boot->HexagonGrid_21_9 = AddImage("HexagonGrid_21_9", root->transform(), "HexagonGrid_21_9");
  engine::Image* bar = AddImage("Fill", root->transform(), "LoadingBar");
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillAmount(0.0f);
  boot->fill = bar;
}

/// The switcher on its own canvas: the blocker and two clouds a side, waiting off screen.
void BuildSceneSwitcher() {
  engine::GameObject* root = engine::CreateUi("SceneGameManager");
  root->AddComponent<engine::Canvas>()->sortingOrder = 100;
  engine::GameObject* blocker = FullScreen("Blocker", root->transform());
  blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  blocker->SetActive(false);
  auto* scenes = root->AddComponent<SceneGameManager>();
  scenes->_blocker = blocker;
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::Image* left = AddImage("CloudLeft" + n, root->transform(), "Cloud");
    engine::Image* right = AddImage("CloudRight" + n, root->transform(), "Cloud");
    left->rectTransform()->SetAnchoredPosition({SceneGameManager::kLeftCloudOutX, 0});
    right->rectTransform()->SetAnchoredPosition({SceneGameManager::kRightCloudOutX, 0});
    left->gameObject()->SetActive(false);
    right->gameObject()->SetActive(false);
    scenes->_leftClouds[i] = left->rectTransform();
    scenes->_rightClouds[i] = right->rectTransform();
  }
}

/// A scene root: its SceneGame with a camera of its own.
SceneGame* BuildSceneRoot(engine::GameObject* root) {
  auto* camera = root->AddComponent<engine::Camera>();
  auto* sceneGame = root->AddComponent<SceneGame>();
  sceneGame->_camera = camera;
  return sceneGame;
}

/// The gameplay UI root: the black fade over the board (above the HUD) and its link to the HUD.
void BuildUIController(GameUIController* hud) {
  engine::GameObject* root = engine::CreateUi("UIController");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 50;
  engine::Image* panel = AddImage("BlackFadePanel", root->transform(), "");
  panel->SetColor(engine::Color::black());
  panel->SetRaycastTarget(false);
  auto* controller = root->AddComponent<UIController>();
  controller->blackFadeCanvas = canvas;
  controller->blackFadePanel = panel;
  controller->gameUI = hud;
}

void BuildMainScene() {
  engine::GameObject* root = engine::GameObject::Create("GameController");
  BuildSceneRoot(root);
  root->AddComponent<CameraController>();
  auto* game = root->AddComponent<GameController>();
  if (engine::GameObject* hand = engine::Instantiate(TutorialHand::kTemplateName, root->transform())) {
    hand->SetActive(false);
    game->_tutorialHand = hand->GetComponent<TutorialHand>();
  }
  // The level flow owns the swipe-board routines; the surroundings come with the controller's start.
  root->AddComponent<LevelController>();
  DualPanoramicSkyboxTimeCycle::Create(SkySettings::Load());
  engine::GameObject* hud = engine::Instantiate(GameUIController::kTemplateName);
  BuildUIController(hud ? hud->GetComponent<GameUIController>() : nullptr);
}

void BuildBusOutScene() {
  engine::GameObject* root = engine::GameObject::Create("GameBusOutManager");
  BuildSceneRoot(root);
  root->AddComponent<GameBusOutManager>();
}

void BuildRoadGridScene() {
  engine::GameObject* root = engine::GameObject::Create("GameQZManager");
  BuildSceneRoot(root);
  root->AddComponent<GameQZManager>();
}

}  // namespace

void RegisterGameScenes() {
  RegisterDialogTemplates();
  EnvironmentController::RegisterTemplate();
  GameUIController::RegisterTemplate();
  engine::SceneManager::RegisterScene(kLaunchScene, [](engine::Scene&) {
    auto* bootstrap = engine::GameObject::Create("Initialiser")->AddComponent<Initialiser>();
    bootstrap->initSettings = std::make_shared<ProjectInitSettings>(ProjectInitSettings::Load());
    engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
    engine::GameObject::Create("UmpManager")->AddComponent<UmpManager>();
    engine::GameObject::Create("AdQualityManager")->AddComponent<AdQualityManager>();
    engine::GameObject::Create("EmbraceManager")->AddComponent<EmbraceManager>()->_nextState = kBootScene;
  });
  engine::SceneManager::RegisterScene(kBootScene, [](engine::Scene&) {
    BuildLoadingScreen();
    BuildSceneSwitcher();
    engine::GameObject::Create("AdsReloadInterrupt")->AddComponent<AdsReloadInterrupt>();
    // Persistent from boot on: the home screen, the game controller and the city read the
    // timers unchecked, and the dialog manager relays focus changes to the game clock.
    engine::GameObject::Create("TimerCountdownManager")->AddComponent<TimerCountdownManager>();
    UIDialogController::CreateManagerObject();
  });
  const SceneGameManagerSettings names =
      engine::Resources::Load<SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings").value_or(SceneGameManagerSettings{});
  engine::SceneManager::RegisterScene(names._sceneMainGameId, [](engine::Scene&) { BuildMainScene(); });
  engine::SceneManager::RegisterScene(names._sceneGameBO, [](engine::Scene&) { BuildBusOutScene(); });
  engine::SceneManager::RegisterScene(names._sceneGameQZ, [](engine::Scene&) { BuildRoadGridScene(); });
}

}  // namespace Vexlo
