/*
 * Builds the object trees of the launch, boot, main, road-grid and bus-out scenes in code and
 * registers a builder for each under its scene name. RegisterGameScenes is the way in: it
 * registers layers, dialogs and templates first, because the scene builders later instantiate some
 * of those templates by name. Each builder creates its objects, adds components and then links
 * them by setting their public fields, so the order of the calls decides what a component can rely
 * on when it wakes. Tuning values come from settings resources; where a builder loads one through
 * Resources::Load, a missing resource falls back to default-constructed settings. The two board
 * scenes share the map and spawner builders, which are templates over the concrete types.
 */
#include "app/GameScenes.h"

#include <memory>

#include "app/AdQualityManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/BootLoader.h"
#include "app/DeepLinkManager.h"
#include "app/EmbraceManager.h"
#include "app/Initialiser.h"
#include "app/SceneGameManager.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutMapController.h"
#include "busout/BusOutMovableController.h"
#include "busout/BusOutObstacleManager.h"
#include "busout/BusOutTemplates.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/BusStationTemplates.h"
#include "busout/CameraBusOutController.h"
#include "busout/GameBusOutManager.h"
#include "city/CitySaveData.h"
#include "core/TimerCountdownManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "live/LeaderboardManager.h"
#include "live/NotifyController.h"
#include "game/LightManager.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/CarTemplates.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MapTemplates.h"
#include "roadgrid/ObstacleManager.h"
#include "shop/ShopController.h"
#include "shop/CatalogueLooks.h"
#include "ui/DialogTemplates.h"
#include "busout/BusOutDialogs.h"
#include "roadgrid/TutorialDialogs.h"
#include "city/CityCoinHints.h"
#include "city/MovableDecordHome.h"
#include "city/CityDialogs.h"
#include "city/CityScene.h"
#include "live/LiveDialogs.h"
#include "shop/ShopDialogs.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/SwipeBoardTemplates.h"
#include "swipeboard/SwipeBoardDialogs.h"
#include "ui/GameUIController.h"
#include "ui/UICanvasAbstract.h"
#include "ui/TutorialController.h"
#include "ui/TutorialPointers.h"
#include "ui/UIController.h"
#include "ui/UIDialogController.h"
#ifdef VEXLO_DEV_TOOLS
#include "debug/CheatGame.h"
#endif

namespace Vexlo {
namespace {

/// Releasing V frees every parked car, a free revive: developer builds only.
#ifdef VEXLO_DEV_TOOLS
constexpr bool kReleaseKeyFreesCars = true;
#else
// Both branches define the same name, so BuildBusStation can pass it on to CompleteBusStation
// without a conditional of its own.
constexpr bool kReleaseKeyFreesCars = false;
#endif

// Returns the image rather than its object, since callers go on to set its colour, raycasting or
// position. The object already fills its parent, so a caller changes only what differs from that.
engine::Image* AddImage(const std::string& name, engine::Transform* parent, const std::string& sprite) {
  auto* image = engine::CreateStretchedUi(name, parent)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  return image;
}

/// A widget stretched between two anchor points of its parent.
engine::Image* AddAnchored(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                           engine::Color color) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetAnchorMin(min);
  rect->SetAnchorMax(max);
  // With the anchors apart, the size is the anchored span plus this delta, so zero makes the
  // widget match the span exactly. Anchors 0.12 to 0.88 in a parent 1000 units wide give a width
  // of 760, and it follows the parent when that is resized.
  rect->SetSizeDelta({0, 0});
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

void BuildLoadingScreen() {
  // A night-blue backdrop (either grid, by the screen's shape) and a green bar over a dark track near the bottom.
  constexpr engine::Color kBackdrop{0.13f, 0.19f, 0.38f, 1.0f};
  constexpr engine::Color kTrack{0.06f, 0.09f, 0.2f, 1.0f};
  constexpr engine::Color kBar{0.36f, 0.85f, 0.42f, 1.0f};
  engine::GameObject* root = engine::CreateUi("BootLoader");
  root->AddComponent<engine::Canvas>();
  AddScreenScaler(root);
  // The loader is added before its images exist, so code that runs while it is being added cannot
  // count on HexagonGrid, HexagonGrid_21_9 or fill being set.
  auto* boot = root->AddComponent<BootLoader>();
  boot->HexagonGrid = AddImage("HexagonGrid", root->transform(), "HexagonGrid");
  boot->HexagonGrid->SetColor(kBackdrop);
  boot->HexagonGrid_21_9 = AddImage("HexagonGrid_21_9", root->transform(), "HexagonGrid_21_9");
  boot->HexagonGrid_21_9->SetColor(kBackdrop);
  // The track and the bar use the same anchors, 0.76 of the width by 0.03 of the height, so a full
  // bar covers the track exactly. Change both together. The track is made first so that the bar
  // lies over it.
  AddAnchored("Track", root->transform(), {0.12f, 0.11f}, {0.88f, 0.14f}, kTrack);
  engine::Image* bar = AddAnchored("Fill", root->transform(), {0.12f, 0.11f}, {0.88f, 0.14f}, kBar);
  bar->SetSprite("LoadingBar");
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  // Starts empty. The amount is a share of the bar's own strip, not of the screen: at 0.5 half of
  // the 0.76 strip shows, which is 0.38 of the parent's width.
  bar->SetFillAmount(0.0f);
  boot->fill = bar;
}

/// The switcher on its own canvas: the blocker and two clouds a side, waiting off screen.
void BuildSceneSwitcher() {
  engine::GameObject* root = engine::CreateUi("SceneGameManager");
  // Above the 50 of the UIController canvas, so the clouds and the blocker cover the black fade
  // and the gameplay UI during a change of scene.
  root->AddComponent<engine::Canvas>()->sortingOrder = 100;
  // The clouds' travel is in design units.
  AddScreenScaler(root);
  engine::GameObject* blocker = engine::CreateStretchedUi("Blocker", root->transform());
  // Fully transparent, so it hides nothing while active. Unlike BlackFadePanel it keeps the
  // raycast setting it was created with, because it is there for input and not for looks.
  blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  blocker->SetActive(false);
  auto* scenes = root->AddComponent<SceneGameManager>();
  scenes->_blocker = blocker;
  // Object names count from 1 and the arrays from 0: the pass with i = 0 makes CloudLeft1 and
  // CloudRight1 and stores them at index 0. Both clouds of a side start at the same x and switched
  // off, so whoever moves them has to activate them first.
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

/// A scene root: its SceneGame with a camera of its own, on the root unless one is given.
SceneGame* BuildSceneRoot(engine::GameObject* root, engine::Camera* camera = nullptr) {
  // With no camera given it sits on the root, and moving it would carry the root's children along.
  // That suits the main scene; the two board scenes pass a camera on a child object instead.
  if (!camera) camera = root->AddComponent<engine::Camera>();
  auto* sceneGame = root->AddComponent<SceneGame>();
  sceneGame->_camera = camera;
  return sceneGame;
}

/// The gameplay UI root: the black fade over the board (above the HUD) and its link to the HUD.
void BuildUIController(GameUIController* hud) {
  engine::GameObject* root = engine::CreateUi("UIController");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Between the HUD and the scene switcher: the fade darkens the board and the HUD, while the
  // switcher's canvas at 100 still draws over it.
  canvas->sortingOrder = 50;
  engine::Image* panel = AddImage("BlackFadePanel", root->transform(), "");
  panel->SetColor(engine::Color::black());
  // The panel stretches over the whole canvas, so as a raycast target it would take the touches
  // meant for the HUD below, even while it is invisible.
  panel->SetRaycastTarget(false);
  auto* controller = root->AddComponent<UIController>();
  controller->blackFadeCanvas = canvas;
  controller->blackFadePanel = panel;
  // May be null: BuildMainScene passes nullptr when the HUD template could not be instantiated, so
  // users of gameUI have to allow for that.
  controller->gameUI = hud;
}

// Most controllers sit on the root or on children of it and so share its lifetime, while the HUD
// and the UIController are created without a parent. The order of creation matters, because later
// objects look for earlier ones; add a new controller after the ones it needs and before the ones
// that need it.
void BuildMainScene() {
  engine::GameObject* root = engine::GameObject::Create("GameController");
  BuildSceneRoot(root);
  root->AddComponent<CameraController>();
  auto* game = root->AddComponent<GameController>();
  // Instantiate gives null when it cannot create the hand; the scene is then built without it and
  // _tutorialHand keeps its initial value.
  if (engine::GameObject* hand = engine::Instantiate(TutorialHand::kTemplateName, root->transform())) {
    hand->SetActive(false);
    game->_tutorialHand = hand->GetComponent<TutorialHand>();
  }
  // The challenge step tutorial has a hand of its own, so that it never fights the hint's.
  if (engine::GameObject* hand = engine::Instantiate(TutorialHand::kTemplateName, root->transform())) {
    // Both hands come from one template and share a parent, so the name is what tells them apart
    // in the object tree.
    hand->SetName("TutorialControllerHand");
    hand->SetActive(false);
    // A static member, unlike the first hand's field on the controller, so it outlives the scene
    // and is pointed at the new hand on each build of the main scene.
    TutorialController::_tutorialHand = hand->GetComponent<TutorialHand>();
  }
  // The level flow owns the swipe-board routines; the surroundings come with the controller's start.
  root->AddComponent<LevelController>();
  // The swipe board's variants keep their state on the scene's root.
  root->AddComponent<GameControllerFTEC>();
  root->AddComponent<GameControllerMSL>();
  root->AddComponent<GameControllerFindCar>();
  root->AddComponent<ShopController>();
  // The red-dot hub exists before the home screen registers its badges.
  engine::GameObject::Create("NotifyController", root->transform())->AddComponent<NotifyController>();
  // The tasks count from here on, with their dialog made hidden at the controller's start.
  engine::GameObject::Create("DailyTaskController", root->transform())->AddComponent<DailyTaskController>();
  // The league engine takes its tier tables when created; the home screen builds its table.
  engine::GameObject::Create("LeaderboardManager", root->transform())->AddComponent<LeaderboardManager>();
  engine::GameObject::Create("CityCoinHints", root->transform())->AddComponent<CityCoinHints>();
  // The scenery behind the home screen, before the surroundings that dress its lawn and trees.
  MovableDecordHome::Build(MovableDecordHomeSettings::Load());
  auto* lights = engine::GameObject::Create("LightManager", root->transform())->AddComponent<LightManager>();
  // The sets are built by this explicit call after the component has been added, so nothing that
  // runs during the adding can use them. Without the resource they are built from default
  // settings.
  lights->BuildSets(engine::Resources::Load<LightManagerSettings>("GameAssets/LightManagerSettings").value_or(LightManagerSettings{}));
  DualPanoramicSkyboxTimeCycle::Create(SkySettings::Load());
  engine::GameObject* hud = engine::Instantiate(GameUIController::kTemplateName);
  BuildUIController(hud ? hud->GetComponent<GameUIController>() : nullptr);
}

// A plain object without a renderer, used as a container or as a position marker. The transform is
// returned because that is what the receiving fields hold.
engine::Transform* Node(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent)->transform();
}

/// The map builder with its grid place, containers, ground, outline and two camera targets.
template <class Map = Quazzle::MapController, class Place = Quazzle::GridPlace>
Map* BuildRoadGridMap(engine::Transform* root, Quazzle::LevelController* builder) {
  // The default types serve the road-grid scene; the bus-out scene passes BusOutMapController and
  // BOGridPlace. The concrete type is kept and returned so that the bus-out caller can set
  // _busStation without a cast.
  auto* map = engine::GameObject::Create("MapController", root)->AddComponent<Map>();
  // The resource name is fixed, so both board scenes read the same map settings and an edit there
  // changes both.
  map->ApplySettings(engine::Resources::Load<Quazzle::MapControllerSettings>("GameAssets/MapControllerSettings")
                         .value_or(Quazzle::MapControllerSettings{}));
  map->_levelController = builder;
  engine::GameObject* gridObject = engine::GameObject::Create("GridPlace", map->transform());
  auto* grid = gridObject->AddComponent<Place>();
  grid->_centerTarget = Node("CenterTarget", grid->transform());
  // The map and its grid have to point at the same level builder, otherwise they would work on
  // different levels. The caller creates it beforehand.
  grid->_levelController = builder;
  map->_grid = grid;
  map->_blockTileContainer = Node("BlockTileContainer", map->transform());
  map->_RoadContainer = Node("RoadContainer", map->transform());
  map->_mapDecorItemContain = Node("MapDecorContainer", map->transform());
  engine::GameObject* ground = engine::GameObject::Create("Ground", map->transform());
  ground->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});  // the sprite lies flat under the roads
  auto* groundRenderer = ground->AddComponent<engine::SpriteRenderer>();
  groundRenderer->drawMode = engine::SpriteDrawMode::Tiled;
  auto* groundSkin = ground->AddComponent<Quazzle::GroundSkin>();
  // The skin gets the renderer directly, and the map gets the skin, so the ground's look is
  // changed through the skin rather than by searching for the object.
  groundSkin->_renderer = groundRenderer;
  map->_groundSkin = groundSkin;
  engine::GameObject* bound = engine::GameObject::Create("Bound", map->transform());
  bound->AddComponent<engine::SpriteRenderer>()->sprite.name = "MapBound";
  map->_bound = bound;
  map->_cameraFocusTarget = engine::GameObject::Create("CameraFocusTarget", map->transform());
  map->_cameraTargetDefault = engine::GameObject::Create("CameraTargetDefault", map->transform());
  map->_cameraFocusTarget->SetActive(false);
  map->_cameraTargetDefault->SetActive(false);
  return map;
}

/// The car spawner with its car container and the skin collection of the special cars.
template <class Spawner = Quazzle::MovableController>
Spawner* BuildRoadGridSpawner(engine::Transform* root, Quazzle::LevelController* builder) {
  // The builder arrives as the base type, so this one function serves the road-grid and the
  // bus-out level builders alike.
  engine::GameObject* object = engine::GameObject::Create("MovableController", root);
  auto* spawner = object->AddComponent<Spawner>();
  auto* skins = object->AddComponent<Quazzle::CarSkinCollection>();
  skins->_listBoulderCarSkins.push_back({{{Quazzle::kBulldozerTemplate, 2}}});
  spawner->_carSkinCollection = skins;
  // Under the spawner, so pedestrians know the cars' colliders for what they are.
  spawner->_carContainer = Node("CarContainer", object->transform());
  spawner->_levelController = builder;
  return spawner;
}

void BuildRoadGridScene() {
  engine::GameObject* root = engine::GameObject::Create("GameQZManager");
  // The camera moves to the map's targets, so it sits on an object of its own, not on the root.
  engine::GameObject* cameraObject = engine::GameObject::Create("CameraQZController", root->transform());
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  BuildSceneRoot(root, camera);
  // Added to an active root while its levelController and cameraControl are still unset, so it
  // must not need them as it wakes. GameBusOutManager does need its links then and is added
  // differently, at the end of its scene.
  auto* manager = root->AddComponent<GameQZManager>();
  // Created before the spawner and the map, because both store this pointer.
  auto* builder =
      engine::GameObject::Create("LevelController", root->transform())->AddComponent<Quazzle::CustomLevelController>();
  manager->levelController = builder;
  auto* cameraControl = cameraObject->AddComponent<Quazzle::CameraQZController>();
  cameraControl->_camera = camera;
  cameraControl->ApplySettings(Quazzle::CameraQZSettings::Load(), CameraConfigSO::Load());
  manager->cameraControl = cameraControl;
  auto* obstacles = engine::GameObject::Create("ObstacleManager", root->transform())->AddComponent<Quazzle::ObstacleManager>();
  obstacles->ApplySettings(engine::Resources::Load<Quazzle::ObstacleManagerSettings>("GameAssets/ObstacleManagerSettings")
                               .value_or(Quazzle::ObstacleManagerSettings{}));
  BuildRoadGridSpawner(root->transform(), builder);
  BuildRoadGridMap(root->transform(), builder);
}

/// The top-edge tiles along the map's top edge, one per column, lying flat.
void BuildBusOutMapHandler(engine::Transform* parent, const BusOutMapHandlerSettings& values) {
  engine::GameObject* object = engine::GameObject::Create("BusOutMapHandler", parent);
  auto* handler = object->AddComponent<BusOutMapHandler>();
  handler->Road_Side_Only = values.Road_Side_Only;
  handler->Road_Two_Way = values.Road_Two_Way;
  engine::Color tint = engine::Color::white();
  engine::Color::TryParseHtml(values.tileColour, tint);
  // One material is shared by the whole row, so changing its colour recolours the full edge at
  // once and no tile carries a copy.
  auto material = std::make_shared<engine::Material>("BusOutTopEdge");
  material->color = tint;
  // The index is the column: with three names the loop makes Tile0 to Tile2, and handler->tiles[2]
  // is the third column. The tiles are turned flat but given no position and left hidden, so they
  // stay at the handler's origin until they are placed and shown.
  for (size_t x = 0; x < values.tiles.size(); ++x) {
    engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(x), object->transform());
    tile->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
    renderer->sprite.name = values.tiles[x];
    renderer->SetSharedMaterial(material);
    tile->SetActive(false);
    handler->tiles.emplace_back(renderer);
  }
}

/// The station's row of slots, left to right, one slot length apart.
BusStationController* BuildBusStation(engine::Transform* parent) {
  const BusStationSettings values = BusStationSettings::Load();
  engine::GameObject* object = engine::GameObject::Create("BusStationController", parent);
  auto* station = object->AddComponent<BusStationController>();
  for (size_t i = 0; i < BusStationController::kSlotCount; ++i) {
    engine::GameObject* slot = engine::Instantiate(kBusSlotTemplate, object->transform());
    // A slot that cannot be created is left out of _busSlots, while the others keep their places
    // because these are computed from i and the full count. After a gap the index no longer equals
    // the position: without slot 2, the one placed fourth is _busSlots[2].
    if (slot == nullptr) continue;
    const int32_t n = static_cast<int32_t>(BusStationController::kSlotCount);
    slot->transform()->SetLocalPosition({BusStationRules::SlotLocalX(static_cast<int32_t>(i), n, values._slotsSpace), 0.0f, 0.0f});
    station->_busSlots.emplace_back(slot->GetComponent<BusSlot>());
  }
  // Runs after the loop so that it finds the row of slots already in the station.
  CompleteBusStation(station, values, kReleaseKeyFreesCars);
  return station;
}

/// The scripted first level's second camera: the highlighted cars and passengers drawn again over
/// the board, with the main camera's view; off until a script runs.
engine::GameObject* BuildHighlightCamera(engine::Transform* parent, const engine::Camera& main) {
  engine::GameObject* object = engine::GameObject::Create("CameraHighlightPassenger", parent);
  auto* camera = object->AddComponent<engine::Camera>();
  // Copied once. If the main camera's field of view changes later, this one has to be changed too,
  // or the highlighted objects no longer line up with the board.
  camera->fieldOfView = main.fieldOfView;
  // Clears depth but not colour: the main camera's picture stays, and the highlighted objects are
  // not hidden by board objects in front of them.
  camera->clearFlags = engine::Camera::ClearFlags::Depth;
  // Cameras draw in rising depth, so one more than the main camera puts this one after it.
  camera->depth = main.depth + 1.0f;
  // Only these two layers are drawn here, so a car or passenger is highlighted by moving it to its
  // tutorial layer and has to be moved back afterwards.
  camera->cullingMask = engine::LayerMask::GetMask({GameBusOutManager::CAR_BUS_OUT_LAYER_TUTORIAL,
                                                    GameBusOutManager::PASSENGER_BUS_OUT_LAYER_TUTORIAL});
  object->SetActive(false);
  return object;
}

void BuildBusOutScene() {
  engine::GameObject* root = engine::GameObject::Create("GameBusOutManager");
  engine::GameObject* cameraObject = engine::GameObject::Create("CameraBusOutController", root->transform());
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  const Quazzle::CameraQZSettings cameraValues = Quazzle::CameraQZSettings::Load("GameAssets/CameraBusOutControllerSettings");
  cameraObject->transform()->SetEulerAngles({cameraValues._angleCamera[0], cameraValues._angleCamera[1], cameraValues._angleCamera[2]});
  BuildSceneRoot(root, camera);
  auto* builder = engine::GameObject::Create("LevelController", root->transform())->AddComponent<BusOutLevelController>();
  const BusOutLevelControllerSettings palettes = BusOutLevelControllerSettings::Load();
  // The level builder holds the car and passenger materials. They are made once here, so objects
  // of one colour can share a material.
  builder->_carSkins = BusOutLevelControllerSettings::Materials(palettes._carSkins, "BusOutCar");
  builder->_passengerSkins = BusOutLevelControllerSettings::Materials(palettes._passengerSkins, "BusOutPassenger");
  auto* cameraControl = cameraObject->AddComponent<CameraBusOutController>();
  // The road-grid scene passes CameraConfigSO::Load() here, whereas this scene passes a
  // default-constructed one, so edits to that configuration do not reach this camera.
  cameraControl->ApplySettings(cameraValues, CameraConfigSO{});
  cameraControl->_cameraBusOut = camera;
  auto* obstacles = engine::GameObject::Create("ObstacleManager", root->transform())->AddComponent<BusOutObstacleManager>();
  obstacles->ApplySettings(engine::Resources::Load<Quazzle::ObstacleManagerSettings>("GameAssets/ObstacleManagerSettings")
                               .value_or(Quazzle::ObstacleManagerSettings{}));
  BuildRoadGridSpawner<BusOutMovableController>(root->transform(), builder);
  auto* map = BuildRoadGridMap<BusOutMapController, BOGridPlace>(root->transform(), builder);
  BuildBusOutMapHandler(map->transform(), BusOutMapHandlerSettings::Load());
  map->_busStation = BuildBusStation(root->transform());
  // The manager starts its level as it wakes, so it comes last, once everything it reaches is awake.
  root->SetActive(false);
  // A component added to an inactive object does not wake yet, which leaves room to set the links
  // below first. A new link belongs between this line and the activation.
  auto* manager = root->AddComponent<GameBusOutManager>();
  manager->_levelController = builder;
  manager->_cameraBOController = cameraControl;
  // The same station the map holds, so that both see the same slots.
  manager->_busStation = map->_busStation;
  // A child of the main camera's object with no offset of its own, so it follows each move and
  // turn of the main camera.
  manager->cameraHighlightPassenger = BuildHighlightCamera(cameraObject->transform(), *camera);
  manager->_carTemplates = BusOutCarTemplates();
  // Wakes the manager, and with it the level. Anything wired after this comes too late for the
  // first level.
  root->SetActive(true);
}

}  // namespace

// Outside the unnamed namespace, so the dialogs can be registered without the scenes. A new
// subsystem adds its own call here.
void RegisterDialogsOfEverySubsystem() {
  RegisterDialogTemplates();
  RegisterShopDialogs();
  RegisterLiveDialogs();
  RegisterCityDialogs();
  RegisterSwipeBoardDialogs();
  RegisterBusOutDialogs();
  Quazzle::RegisterTutorialDialogTemplates();
}

void RegisterGameScenes() {
  // Comes first so that templates and camera masks that refer to layers find them registered.
  Layers::Register();
#ifdef VEXLO_DEV_TOOLS
  CheatGame::RegisterCommands();
#endif
  RegisterDialogsOfEverySubsystem();
  EnvironmentController::RegisterTemplate();
  GameUIController::RegisterTemplate();
  {
    // The asset lives until this block ends, and the pointer passed on is good for just as long.
    // When the asset cannot be loaded, nullptr is passed instead.
    const auto rules = Quazzle::LoadShippedRuleTileAsset();
    Quazzle::RegisterMapTemplates(rules ? &*rules : nullptr);
  }
  Quazzle::RegisterCarTemplates();
  RegisterSwipeBoardTemplates();
  RegisterCatalogueLooks();
  RegisterBusOutTemplates();
  RegisterPassengerTemplate();
  engine::SceneManager::RegisterScene(kLaunchScene, [](engine::Scene&) {
    auto* bootstrap = engine::GameObject::Create("Initialiser")->AddComponent<Initialiser>();
    bootstrap->initSettings = std::make_shared<ProjectInitSettings>(ProjectInitSettings::Load());
    engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
    engine::GameObject::Create("UmpManager")->AddComponent<UmpManager>();
    engine::GameObject::Create("AdQualityManager")->AddComponent<AdQualityManager>();
    // Hands over the name of the scene that follows, the link from the launch scene to the boot
    // scene.
    engine::GameObject::Create("EmbraceManager")->AddComponent<EmbraceManager>()->_nextState = kBootScene;
  });
  engine::SceneManager::RegisterScene(kBootScene, [](engine::Scene&) {
    BuildLoadingScreen();
    BuildSceneSwitcher();
    engine::GameObject::Create("AdsReloadInterrupt")->AddComponent<AdsReloadInterrupt>();
    // Persistent from boot on: the home screen, the game controller and the city read the
    // timers unchecked, and the dialog manager relays focus changes to the game clock.
    auto* timers = engine::GameObject::Create("TimerCountdownManager")->AddComponent<TimerCountdownManager>();
    // Needs the timer manager, so it follows its creation directly.
    CitySaveData::InstallDecorTimer(*timers);
    UIDialogController::CreateManagerObject();
  });
  // The scene names are read once, at registration. Code that loads one of these scenes has to use
  // the same settings, or its name will not match a registered scene.
  const SceneGameManagerSettings names =
      engine::Resources::Load<SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings").value_or(SceneGameManagerSettings{});
  engine::SceneManager::RegisterScene(names._sceneMainGameId, [](engine::Scene&) { BuildMainScene(); });
  engine::SceneManager::RegisterScene(names._sceneGameBO, [](engine::Scene&) { BuildBusOutScene(); });
  engine::SceneManager::RegisterScene(names._sceneGameQZ, [](engine::Scene&) { BuildRoadGridScene(); });
  // The city has a builder of its own elsewhere and takes just its scene name from here.
  RegisterCityScene(names._sceneCityId);
}

}  // namespace Vexlo
