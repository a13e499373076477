/*
 * Builds the whole city scene in code from a CityLayout: camera, ground, houses with their rings,
 * paths with their movers, the tap surface and the interface. RegisterCityScene stores
 * BuildCityScene as the scene's builder, so nothing is created until that scene is loaded. The
 * builder works downwards from a switched-off "Managers" root, hands the finished pieces to the
 * managers as pointers and switches that root on last. Houses come before the movers, because path
 * groups refer to houses by their index in ListHouseContainer. ValidateCityMovers checks the same
 * layout data separately and only reports faults.
 */
#include "city/CityScene.h"

#include <memory>

#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityAmbient.h"
#include "city/CityPanels.h"
#include "city/UIMainCity.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "game/Layers.h"
#include "shop/CoinUI.h"
#include "ui/BannerArea.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/TutorialPointers.h"
#include "ui/UICanvasAbstract.h"

namespace Vexlo {
namespace {
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// One name joins three places: RegisterDecorCell registers the factory under it, the cell's root
// object carries it, and the upgrade panel receives it as decorItemTemplate.
constexpr const char* kDecorCellTemplate = "DecorItem";
// Panel colours.
constexpr Color kPanel{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kPanelEdge{0.55f, 0.36f, 0.2f, 1.0f};
constexpr Color kGreen{0.3f, 0.74f, 0.36f, 1.0f};
constexpr Color kBlue{0.36f, 0.6f, 0.95f, 1.0f};
constexpr Color kRed{0.9f, 0.35f, 0.3f, 1.0f};
constexpr Color kDark{0.2f, 0.16f, 0.12f, 1.0f};
constexpr Color kNotice{0.12f, 0.12f, 0.16f, 0.9f};

// Reads up to three numbers and fills the missing ones with 0, so a short list from the layout is
// never read past its end: {4, 2} becomes (4, 2, 0). Further entries are ignored.
Vector3 V3(const std::vector<float>& v) {
  return {v.size() > 0 ? v[0] : 0.0f, v.size() > 1 ? v[1] : 0.0f, v.size() > 2 ? v[2] : 0.0f};
}

// White is set before parsing and the parser's result is not looked at, so a text that leaves the
// colour untouched comes out white instead of being reported.
Color Html(const std::string& text) {
  Color c = Color::white();
  Color::TryParseHtml(text, c);
  return c;
}

// The match is exact and case-sensitive. Any other text, an empty one or "sphere" included, yields
// a cube.
engine::PrimitiveType Shape(const std::string& name) {
  if (name == "Sphere") return engine::PrimitiveType::Sphere;
  if (name == "Cylinder") return engine::PrimitiveType::Cylinder;
  return engine::PrimitiveType::Cube;
}

// The position is local to the parent, so what is built under a house or a mover is given in that
// object's own space and travels with it.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, Vector3 at = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  return object;
}

// Makes a mesh node whose size is its local scale, so a child put under it would be stretched as
// well. Each call creates its own material: two houses both have a "CityWalls" material by name,
// yet recolouring one leaves the other alone.
engine::GameObject* Look(const std::string& name, engine::Transform* parent, engine::PrimitiveType shape, Vector3 at,
                         Vector3 size, Color color) {
  engine::GameObject* look = Node(name, parent, at);
  look->transform()->SetLocalScale(size);
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->primitive = shape;
  auto material = std::make_shared<engine::Material>("City" + name);
  material->color = color;
  renderer->SetSharedMaterial(material);
  return look;
}

// ---- UI pieces ----

engine::RectTransform* Place(engine::GameObject* object, Vector2 pos, Vector2 size) {
  // Anchors and pivot stay as the object was created with; pos is an offset from those anchors,
  // not a screen position.
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return rect;
}

// The image keeps its default raycast setting. Callers that lay a purely decorative panel over
// something pressable turn it off themselves, as the ring's track and the notice bubble do.
engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Color color) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  Place(object, pos, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                    int fontSize, Color color = Color::white()) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  Place(object, pos, size);
  auto* label = object->AddComponent<engine::Text>();
  // A label often lies on a button; without this the text, not the button's image, would be the
  // graphic under the finger.
  label->SetRaycastTarget(false);
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  return label;
}

/// A coloured button with a caption; greyable when asked.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Color color,
                           const std::string& caption, int fontSize, bool greyable = false) {
  // The button's own image is both its background and the graphic it tints, so the size given here
  // is also the area that takes presses.
  engine::Image* image = Panel(name, parent, pos, size, color);
  image->SetSprite("DialogButton");
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // An empty caption creates no label. Callers whose text changes at run time, such as the price
  // and income buttons, pass "" and add a label they keep a pointer to.
  if (!caption.empty()) Label("Caption", image->transform(), caption, {0, 0}, size, fontSize);
  if (greyable) image->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  return button;
}

/// The camera leaves a finger on this button alone (see OnHoverButton).
void Hover(engine::Button* button, bool houseBuildButton = false, bool countdown = false) {
  auto* hover = button->gameObject()->AddComponent<OnHoverButton>();
  hover->_button = button;
  // Set for the "+" button over an empty plot; _checkListBtn and _checkCountDown both stay false
  // for the HUD's buttons.
  hover->_checkListBtn = houseBuildButton;
  hover->_checkCountDown = countdown;
}

/// A notice bubble: hidden, faded in for 0.3 s, shown 1.5 s, faded out for 0.3 s.
DialogNotEnoughCoin* BuildNotice(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
  engine::GameObject* holder = engine::CreateUi(name, parent);
  Place(holder, pos, size);
  holder->SetActive(false);
  auto* notice = holder->AddComponent<DialogNotEnoughCoin>();
  engine::Image* bubble = Panel("Bubble", holder->transform(), {0, 0}, size, kNotice);
  bubble->SetRaycastTarget(false);
  notice->_dialogTrans = bubble->gameObject();
  // The group sits on the holder, so one alpha value fades the bubble and its text together.
  notice->_dialogCavasGroup = holder->AddComponent<engine::CanvasGroup>();
  notice->_dialogCavasGroup->SetAlpha(0.0f);
  // At alpha 0 the notice would still lie over the buttons beneath it, so it is kept from taking
  // presses at any stage of the fade.
  notice->_dialogCavasGroup->SetBlocksRaycasts(false);
  // The text box is 20 narrower and 10 lower than the bubble, which leaves a margin: a 520 x 90
  // notice gets a 500 x 80 text.
  notice->_txtDialog = Label("_txtDialog", bubble->transform(), "", {0, 0}, {size.x - 20, size.y - 10}, 40);
  holder->SetActive(true);
  // The holder ends switched off, so that switching on the panel around it later does not bring
  // the notice up too.
  holder->SetActive(false);
  return notice;
}

// Makes a countdown label whose object stays off until the text pointer and the notice key are
// set. The key is optional: the upgrade panel passes one, the ring's waiting bubble none. The text
// is dark by default, so a caller with a dark background must recolour it.
TextChangeTimeZell* BuildCountdown(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, int fontSize,
                                   const std::string& notice = {}) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  Place(object, pos, size);
  object->SetActive(false);
  auto* countdown = object->AddComponent<TextChangeTimeZell>();
  countdown->_txtTimeRemain = Label("_txtTimeRemain", object->transform(), "", {0, 0}, size, fontSize, kDark);
  countdown->_textNotice = notice;
  object->SetActive(true);
  return countdown;
}

// ---- the panels ----

UIBuildHouse* BuildBuildPanel(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("UIBuildHouse", parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UIBuildHouse>();
  panel->panelName = "BuildHouse";
  // The edge colour shows as a frame: the inner panel is 920 x 660 on a 960 x 700 body, which
  // leaves 20 on each side.
  engine::Image* body = Panel("Body", root->transform(), {0, -560}, {960, 700}, kPanelEdge);
  Panel("Inner", body->transform(), {0, 0}, {920, 660}, kPanel);
  panel->_imgBG = Panel("_imgBG", body->transform(), {-220, 60}, {380, 380}, Color::white());
  panel->_imgHouse = Panel("_imgHouse", panel->_imgBG->transform(), {0, 0}, {320, 320}, Color::white());
  panel->_txtNameHouse = Label("_txtNameHouse", body->transform(), "", {200, 230}, {480, 80}, 52, kDark);
  engine::GameObject* normal = engine::CreateStretchedUi("Normal", body->transform());
  Label("IncomeCaption", normal->transform(), "Income / hour", {200, 120}, {420, 60}, 36, kDark);
  engine::GameObject* tutorial = engine::CreateStretchedUi("Tutorial", body->transform());
  Label("FreeCaption", tutorial->transform(), "Free!", {200, 120}, {420, 60}, 44, kGreen);
  // Keep this order, normal first and tutorial second; the decor cell's _tutorialStatus is filled
  // the same way. Both captions sit at {200, 120}, so showing the two together would print them
  // over each other.
  panel->_contentBuy = {normal, tutorial};
  panel->_txtBaseCoin = Label("_txtBaseCoin", body->transform(), "", {200, 50}, {420, 70}, 48);
  panel->_btnBuildHouse = MakeButton("_btnBuildHouse", body->transform(), {200, -180}, {420, 150}, kGreen, "", 48, true);
  panel->_txtCoin = Label("_txtCoin", panel->_btnBuildHouse->transform(), "", {30, 0}, {300, 100}, 56);
  Panel("CoinIcon", panel->_btnBuildHouse->transform(), {-140, 0}, {80, 80}, Color::white())->SetSprite("Coin");
  panel->_btnBack = MakeButton("_btnBack", body->transform(), {400, 290}, {110, 110}, kRed, "X", 56);
  // A bare rectangle without a graphic: only its place matters, above the body where it covers
  // none of the panel's controls.
  panel->positionForTutorialBubble = engine::RectOf(engine::CreateUi("positionForTutorialBubble", body->transform()));
  Place(panel->positionForTutorialBubble->gameObject(), {0, 420}, {600, 120});
  panel->_dialogNotEnoughCoin = BuildNotice("_dialogNotEnoughCoin", body->transform(), {200, -40}, {520, 90});
  root->SetActive(true);
  return panel;
}

void RegisterDecorCell() {
  // A second call leaves the registered factory in place, so registering several scenes does not
  // register the cell again.
  if (engine::HasTemplate(kDecorCellTemplate)) return;
  // The factory runs once per cell asked for and captures nothing, so it can be called long after
  // this function has returned.
  engine::RegisterTemplate(kDecorCellTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateUi(kDecorCellTemplate, parent);
    // The cell stays off until its pointers are set; it is switched on just before it is returned.
    root->SetActive(false);
    Place(root, {0, 0}, {290, 460});
    root->AddComponent<engine::LayoutElement>();
    auto* cell = root->AddComponent<DecorItem>();
    cell->_imgBG = Panel("_imgBG", root->transform(), {0, 40}, {290, 380}, Color::white());
    cell->_imgItem = Panel("_imgItem", cell->_imgBG->transform(), {0, 40}, {200, 200}, Color::white());
    cell->_txtItemName = Label("_txtItemName", root->transform(), "", {0, 200}, {280, 60}, 32, kDark);
    cell->_txtIncreaseCoin = Label("_txtIncreaseCoin", root->transform(), "", {0, -90}, {280, 60}, 40, kGreen);
    engine::GameObject* normal = engine::CreateStretchedUi("Normal", root->transform());
    engine::GameObject* tutorial = engine::CreateStretchedUi("Tutorial", root->transform());
    Label("FreeCaption", tutorial->transform(), "Free!", {0, -30}, {280, 50}, 36, kGreen);
    // Normal first, tutorial second, the same order as the build panel's _contentBuy.
    cell->_tutorialStatus = {normal, tutorial};
    cell->_btnBuyItem = MakeButton("_btnBuyItem", root->transform(), {0, -180}, {260, 100}, kGreen, "", 40, true);
    cell->_txtBtnPrice = Label("_txtBtnPrice", cell->_btnBuyItem->transform(), "", {20, 0}, {200, 80}, 44);
    Panel("CoinIcon", cell->_btnBuyItem->transform(), {-90, 0}, {60, 60}, Color::white())->SetSprite("Coin");
    cell->_btnWatchAds = MakeButton("_btnWatchAds", root->transform(), {0, -180}, {260, 100}, kBlue, "Watch", 40, true);
    // The video button covers the same rectangle as the buy button, so a cell starts with buying
    // visible; whoever shows one has to hide the other.
    cell->_btnWatchAds->gameObject()->SetActive(false);
    cell->_dialogNotEnoughCoin = BuildNotice("_dialogNotEnoughCoin", root->transform(), {0, -70}, {280, 80});
    // The cell's text pointer is the notice's own label, not a second one: a text written through
    // either shows in the bubble. The notice therefore has to be built first.
    cell->_txtDialog = cell->_dialogNotEnoughCoin->_txtDialog;
    root->SetActive(true);
    return root;
  });
}

UIUpgradeHouse* BuildUpgradePanel(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("UIUpgradeHouse", parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UIUpgradeHouse>();
  panel->panelName = "UpgradeHouse";
  // The panel holds the template's name, not a cell, so the template must be registered by the
  // time offers are shown; RegisterCityScene does that before it registers the scene.
  panel->decorItemTemplate = kDecorCellTemplate;
  engine::Image* body = Panel("_dialogUpgrade", root->transform(), {0, -520}, {1000, 780}, kPanelEdge);
  panel->_dialogUpgrade = body->gameObject();
  Panel("Inner", body->transform(), {0, 0}, {960, 740}, kPanel);
  Label("Title", body->transform(), "Decorate", {0, 320}, {600, 80}, 56, kDark);
  panel->_textChangeTime = BuildCountdown("_textChangeTime", body->transform(), {-200, 250}, {480, 60}, 34, "TXT_CITY_RENEW_COUNTDOWN");
  panel->_btnRefreshAll = MakeButton("_btnRefreshAll", body->transform(), {260, 250}, {300, 80}, kBlue, "Refresh", 36, true);
  panel->_btnCancel = MakeButton("_btnCancel", body->transform(), {430, 330}, {100, 100}, kRed, "X", 52);
  engine::GameObject* list = engine::CreateUi("_listDecor", body->transform());
  // Wide enough for a full draw of three offers: 3 cells of 290 and 2 gaps of 20 take 910 of the
  // 920. A larger cell, gap or kMaxOffers needs a wider list.
  Place(list, {0, -60}, {920, 480});
  auto* layout = list->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // The layout group only positions the cells. With size control and stretching off, each keeps
  // the 290 x 460 its template gives it, and one or two offers stay centred instead of being
  // pulled wide.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  panel->_listDecor = list->transform();
  panel->positionForTutorialBubble = engine::RectOf(engine::CreateUi("positionForTutorialBubble", body->transform()));
  Place(panel->positionForTutorialBubble->gameObject(), {0, 480}, {600, 120});
  root->SetActive(true);
  return panel;
}

UIMainCity* BuildHud(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("UIMainCity", parent);
  root->SetActive(false);
  auto* hud = root->AddComponent<UIMainCity>();
  // Set on the HUD alone; neither the build panel nor the upgrade panel gets it here.
  hud->IsShowOnAwake = true;
  hud->_btnBack = MakeButton("_btnBack", root->transform(), {-420, 820}, {180, 130}, kRed, "Back", 44);
  hud->_collectAllCoin = MakeButton("_collectAllCoin", root->transform(), {-220, -780}, {400, 150}, kGreen, "", 40);
  hud->_txtAllCoin = Label("_txtAllCoin", hud->_collectAllCoin->transform(), "", {0, 0}, {360, 110}, 52);
  hud->_collectAllX2Coin = MakeButton("_collectAllX2Coin", root->transform(), {220, -780}, {400, 150}, kBlue, "", 40);
  hud->_txtAllCoinX2 = Label("_txtAllCoinX2", hud->_collectAllX2Coin->transform(), "", {-30, 0}, {260, 110}, 52);
  Label("Times2", hud->_collectAllX2Coin->transform(), "x2", {140, 0}, {100, 100}, 44);
  // These three sit over the map, where a press that starts on them must not drag the camera as
  // well.
  for (engine::Button* button : {hud->_btnBack.Get(), hud->_collectAllCoin.Get(), hud->_collectAllX2Coin.Get()}) Hover(button);
#ifdef VEXLO_DEV_TOOLS
  // Exists only in builds with VEXLO_DEV_TOOLS; in others no object is created for it.
  hud->_btnCheatCoin = MakeButton("_btnCheatCoin", root->transform(), {460, 820}, {90, 90}, kDark, "$", 40);
#endif
  root->SetActive(true);
  return hud;
}

/// The city interface: the HUD, both panels, the coin counter, the city notice and the banner strip.
UIBuildCityManager* BuildCityCanvas(BuildCityManager& manager, MapDecorManager* decor) {
  engine::GameObject* root = engine::CreateUi("CityCanvas");
  root->SetActive(false);
  // 20 puts the interface above the house rings (5) and the tap surface (-10), so a press on a
  // panel is not taken for a press on the city.
  root->AddComponent<engine::Canvas>()->sortingOrder = 20;
  AddScreenScaler(root);
  auto* ui = root->AddComponent<UIBuildCityManager>();
  ui->_mapDecorManager = decor;
  UIMainCity* hud = BuildHud(root->transform());
  UIBuildHouse* build = BuildBuildPanel(root->transform());
  UIUpgradeHouse* upgrade = BuildUpgradePanel(root->transform());
  // The list order is build, upgrade, HUD, which differs from the order of creation above. Keep it
  // as it is if the construction is rearranged.
  ui->_uiCity = {engine::Ref<UIView>(build), engine::Ref<UIView>(upgrade), engine::Ref<UIView>(hud)};
  // The coin counter is a template registered elsewhere. When none is found the canvas is still
  // built, and coinUI is left unset.
  if (engine::GameObject* coins = engine::Instantiate(CoinUI::kTemplate, root->transform())) {
    Place(coins, {60, 820}, {320, 100});
    ui->coinUI = engine::RectOf(coins);
  }
  // A full-size layer without a graphic, so it takes no presses from the buttons under it while
  // coins cross the screen.
  ui->coinTransformParent = engine::RectOf(engine::CreateStretchedUi("CoinFlights", root->transform()));
  // This notice lies on the city canvas but belongs to the city manager, which is why the manager
  // has to be passed in.
  manager._uiDialog = BuildNotice("CityNotice", root->transform(), {0, 300}, {760, 110});
  // The only text the city's own notice shows.
  manager._uiDialog->_txtDialog->SetText(engine::Localization::Get("TXT_CITY_FULLY_UPGRADED"));
  engine::GameObject* banner = engine::CreateUi("CityBannerArea", root->transform());
  // Centred at -930 and 60 high, the strip covers -960 to -900. The collect buttons end at -780 -
  // 75 = -855, so the two do not touch.
  Place(banner, {0, -930}, {1080, 60});
  auto* area = banner->AddComponent<BannerArea>();
  area->ObjBannerArea = banner;
  ui->CityBannerArea = area;
  root->SetActive(true);
  return ui;
}

// ---- the houses ----

/// A tutorial tap hand on the ring canvas, hidden until its step.
engine::GameObject* BuildTutorialHand(const std::string& name, engine::Transform* parent, Vector2 pos) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  object->SetActive(false);
  auto* touch = object->AddComponent<TutorialHandTouch>();
  TutorialHandTouch::Dress(object, *touch);
  engine::RectOf(object)->SetAnchoredPosition(pos);
  return object;
}

/// The ring over a bought house and the buy bubble over an empty plot, on one world-space canvas
/// that faces the camera.
engine::Canvas* BuildRingCanvas(HouseContainer& house, const CityLayout& layout, engine::Transform* camera) {
  // The interface is laid out on a 200 x 200 canvas and shrunk into the world by ringScale: at a
  // scale of 0.01 it is 2 world units wide.
  constexpr float kSize = 200.0f;
  engine::GameObject* object = engine::CreateUi("CountDownGold", house.transform());
  object->SetTag("CountDownGold");
  object->SetLayer(Layers::kCityHouse);
  Place(object, {0, 0}, {kSize, kSize});
  // Raised above the house after Place, which writes an anchored position of {0, 0}; in the other
  // order that write could pull the canvas back down to the ground.
  object->transform()->SetLocalPosition({0.0f, layout.ringHeight, 0.0f});
  object->transform()->SetLocalScale({layout.ringScale, layout.ringScale, layout.ringScale});
  // The world rotation is copied once, here, so the camera must already have its yaw and pitch
  // when the houses are built. Setting it in world space makes the house's own rotation
  // irrelevant.
  object->transform()->SetRotation(camera->rotation());
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = 5;

  engine::GameObject* ringObject = engine::CreateStretchedUi("Ring", object->transform());
  ringObject->SetActive(false);
  auto* ring = ringObject->AddComponent<RadialProgressBar>();
  // House and ring point at each other: the ring receives its house here, and the house receives
  // the ring once it is complete.
  ring->_houseContainer = &house;
  ring->canvas = canvas;
  engine::Image* track = Panel("Track", ringObject->transform(), {0, 0}, {150, 150}, {0.15f, 0.15f, 0.15f, 0.6f});
  track->SetSprite("RingTrack");
  track->SetRaycastTarget(false);
  ring->_radialProgessBar = Panel("_radialProgessBar", ringObject->transform(), {0, 0}, {150, 150}, {1.0f, 0.8f, 0.2f, 1.0f});
  ring->_radialProgessBar->SetSprite("RingFill");
  // The gold image has the track's size and place, so the part not yet filled shows the dark track
  // behind it.
  ring->_radialProgessBar->SetType(engine::Image::Type::Filled);
  ring->_radialProgessBar->SetFillMethod(engine::Image::FillMethod::Radial360);
  // Track and fill both ignore presses, which leaves the 110 x 110 coin button as the pressable
  // part of the 150-wide ring.
  ring->_radialProgessBar->SetRaycastTarget(false);
  ring->_btnCollect = MakeButton("_btnCollect", ringObject->transform(), {0, 0}, {110, 110}, {1.0f, 0.9f, 0.4f, 1.0f}, "", 30);
  ring->_btnCollect->GetComponent<engine::Image>()->SetSprite("Coin");
  ring->ImgCoinUI = engine::RectOf(ring->_btnCollect->gameObject());
  // The last flag marks this as the button tied to a countdown, unlike the build button of an
  // empty plot.
  Hover(ring->_btnCollect.Get(), false, true);
  ring->_txtCollectCoin = Label("_txtCollectCoin", ringObject->transform(), "", {0, -95}, {200, 50}, 36);
  engine::GameObject* waiting = engine::CreateUi("WaitingBubble", ringObject->transform());
  Place(waiting, {0, 130}, {200, 70});
  ring->dialogCanvasGroup = waiting->AddComponent<engine::CanvasGroup>();
  // The waiting bubble is hidden in three ways: alpha 0 on the group, and the background and
  // countdown objects switched off below. All three must be undone before it is seen in full.
  ring->dialogCanvasGroup->SetAlpha(0.0f);
  ring->dialogCanvasGroup->SetBlocksRaycasts(false);
  ring->imgDialogBackground = Panel("imgDialogBackground", waiting->transform(), {0, 0}, {200, 70}, kNotice);
  ring->imgDialogBackground->gameObject()->SetActive(false);
  ring->textChangeTimeZell = BuildCountdown("textChangeTimeZell", waiting->transform(), {0, 0}, {190, 60}, 34);
  // The countdown's default dark text would be hard to read on the dark notice colour.
  ring->textChangeTimeZell->_txtTimeRemain->SetColor(Color::white());
  ring->textChangeTimeZell->gameObject()->SetActive(false);
  ring->_popupHintDecor = engine::CreateUi("_popupHintDecor", ringObject->transform());
  Place(ring->_popupHintDecor.Get(), {110, 110}, {110, 110});
  ring->_bgPopupHint = Panel("_bgPopupHint", ring->_popupHintDecor->transform(), {0, 0}, {110, 110}, Color::white());
  ring->_bgPopupHint->SetSprite("HintBubble");
  ring->_btnPopupHint = ring->_bgPopupHint->gameObject()->AddComponent<engine::Button>();
  ring->_imgDecor = Panel("_imgDecor", ring->_bgPopupHint->transform(), {0, 5}, {80, 80}, Color::white());
  // The picture covers most of the hint bubble; a press on it has to reach the bubble's button
  // underneath.
  ring->_imgDecor->SetRaycastTarget(false);
  ring->_popupHintDecor->SetActive(false);
  ring->_tutorialCollectHand = BuildTutorialHand("TutorialCollectHand", ringObject->transform(), {20, -20});
  ringObject->SetActive(true);
  house._radialProgressBar = ring;

  // A sibling of the ring on the same canvas, so either can be shown without the other and both
  // share the canvas's height, scale and facing.
  engine::GameObject* hintObject = engine::CreateStretchedUi("BuyHint", object->transform());
  hintObject->SetActive(false);
  auto* hint = hintObject->AddComponent<UIShowHintBuyHouse>();
  hint->_houseContainer = &house;
  hint->btnBuildHouse = MakeButton("_btnBuildHouse", hintObject->transform(), {0, -40}, {120, 120}, kGreen, "+", 64);
  Hover(hint->btnBuildHouse.Get(), true);
  hint->_bgDecor = Panel("_bgDecor", hintObject->transform(), {0, 100}, {130, 130}, Color::white());
  hint->_bgDecor->SetSprite("HintBubble");
  hint->btnBgDecor = hint->_bgDecor->gameObject()->AddComponent<engine::Button>();
  hint->_imgDecor = Panel("_imgDecor", hint->_bgDecor->transform(), {0, 5}, {100, 100}, Color::white());
  hint->_imgDecor->SetRaycastTarget(false);
  hint->_bgDecor->gameObject()->SetActive(false);
  // Bubble and picture are switched off separately, so showing the hint takes switching on both.
  hint->_imgDecor->gameObject()->SetActive(false);
  hintObject->SetActive(true);
  house._uiShowHintBuyHouse = hint;
  house._tutorialBuildHand = BuildTutorialHand("TutorialBuildHand", hintObject->transform(), {20, -60});
  // This hand hangs on the canvas itself, while the build hand lies under the buy hint and
  // disappears with it. It can therefore be shown whichever of ring and hint is visible.
  house._tutorialSelectHand = BuildTutorialHand("TutorialSelectHand", object->transform(), {0, -120});
  house._canvasCountDownCoin = canvas;
  return canvas;
}

// Builds one plot: collider, empty slab, finished house, ground, decor and ring canvas, all under
// a root that stays off until the end. The index must match the house's place in the layout's plot
// list, because the caller appends houses in that order and path groups look them up by it.
HouseContainer* BuildHouse(size_t index, const CityPlotLayout& plot, const CityLayout& layout, HousePathCreatorManager* paths,
                           engine::Transform* camera) {
  const Vector3 size = V3(layout.houseSize);
  engine::GameObject* root = engine::GameObject::Create("House_" + std::to_string(index));
  root->SetActive(false);
  root->SetLayer(Layers::kCityHouse);
  root->transform()->SetPosition(V3(plot.position));
  auto* collider = root->AddComponent<engine::BoxCollider>();
  // The box has the footprint of the plot slab, 0.5 wider than the house on each side, so a tap on
  // the slab's edge still hits. Its centre is lifted by half the height to stand on the ground: a
  // 3 x 2 x 3 house gets a 4 x 2 x 4 box centred at y = 1.
  collider->SetSize({size.x + 1.0f, size.y, size.z + 1.0f});
  collider->SetCenter({0.0f, size.y * 0.5f, 0.0f});
  auto* house = root->AddComponent<HouseContainer>();
  house->_housePathCreatorManager = paths;
  engine::GameObject* empty = Look("Plot", root->transform(), engine::PrimitiveType::Cube, {0, 0.05f, 0},
                                   {size.x + 1.0f, 0.1f, size.z + 1.0f}, Html(plot.plotColor));
  engine::GameObject* built = Node("House", root->transform());
  // The walls fill the lower 0.8 of the height. The roof, centred at 0.9 and 0.25 thick, runs from
  // 0.775 to 1.025, so it sinks slightly into the walls and leaves no gap. At height 2 the walls
  // end at 1.6 and the roof starts at 1.55.
  Look("Walls", built->transform(), engine::PrimitiveType::Cube, {0, size.y * 0.4f, 0}, {size.x, size.y * 0.8f, size.z},
       Html(plot.houseColor));
  Look("Roof", built->transform(), engine::PrimitiveType::Cube, {0, size.y * 0.9f, 0}, {size.x * 1.1f, size.y * 0.25f, size.z * 1.1f},
       Html(plot.roofColor));
  engine::GameObject* plane = Node("Plane", root->transform());
  // The ground's top lies at 0.04 and the plot slab's at 0.1, so the two surfaces never coincide
  // and flicker where they overlap.
  Look("Ground", plane->transform(), engine::PrimitiveType::Cube, {0, 0.02f, 0}, {size.x + 2.5f, 0.04f, size.z + 2.5f},
       Html(plot.planeColor));
  // The position in this list is what identifies each look: empty plot, built house, ground. Do
  // not reorder.
  house->_houseStateRender = {empty, built, plane};
  house->_mainHouse = built;
  engine::GameObject* decorRoot = Node("Decor", root->transform());
  for (size_t i = 0; i < plot.decor.size(); ++i) {
    const CityDecorLook& look = plot.decor[i];
    // Two nodes per decor: the outer one stays at the house's origin with scale 1, and the
    // layout's offset and scale sit on the inner look. Scaling or switching the outer node leaves
    // the layout's values untouched.
    engine::GameObject* item = Node("Decor_" + std::to_string(i), decorRoot->transform());
    Look("Look", item->transform(), Shape(look.shape), V3(look.position), V3(look.scale), Html(look.color));
  }
  // The container is handed no list; the decor items are simply its children, in layout order, and
  // so are named by their index.
  house->_houseDecorContainer = decorRoot->AddComponent<HouseDecorContainer>();
  BuildRingCanvas(*house, layout, camera);
  root->SetActive(true);
  return house;
}

// ---- the movers ----

std::vector<Vector3> Points(const CityPathLayout& layout) {
  std::vector<Vector3> points;
  points.reserve(layout.points.size());
  for (const auto& p : layout.points) points.push_back(V3(p));
  return points;
}

/// A path with its follower at the start and an empty container on the follower; switched off
/// until its group comes alive.
FollowPathCreator* BuildPath(const std::string& name, engine::Transform* parent, const CityPathLayout& layout) {
  engine::GameObject* object = Node(name, parent);
  object->SetLayer(Layers::kCityMovers);
  auto* creator = object->AddComponent<PathCreator>();
  // The points must be set before the follower is placed, since its starting position and rotation
  // are read from the path at distance 0.
  creator->SetPoints(Points(layout));
  engine::GameObject* follower = Node("Follower", object->transform());
  follower->SetLayer(Layers::kCityMovers);
  follower->transform()->SetPosition(creator->path.PointAtDistance(0.0f));
  follower->transform()->SetRotation(creator->path.RotationAtDistance(0.0f));
  auto* mover = follower->AddComponent<FollowPathCreator>();
  mover->_pathCreator = creator;
  mover->_speed = layout.speed;
  // The returned component sits on the follower, one level below the path object, so callers reach
  // the path itself through parentObject().
  return mover;
}

// Creates the car and pedestrian paths tied to one or two houses and records them with the path
// manager. The group and each path in it start switched off, so a mover appears only when both are
// on. Decor containers go into manager-wide lists that run on across groups: if the first group
// has two car paths, the next group's first car container is entry 2.
engine::GameObject* BuildPathGroup(const CityPathGroupLayout& layout, engine::Transform* parent, const BuildCityManager& city,
                                   HousePathCreatorManager& paths) {
  engine::GameObject* group = Node(PathGroupName(layout), parent);
  group->SetLayer(Layers::kCityMovers);
  group->SetActive(false);
  HousePathCreatorData data;
  data.group = group;
  // An index without a house is dropped silently: with six plots, {1, 9} keeps house 1 only,
  // though the group's name still shows both. The house list must be filled by now, or every index
  // would be dropped.
  for (int32_t index : layout.houses)
    if (index >= 0 && static_cast<size_t>(index) < city.ListHouseContainer.size()) data.listHouseId.push_back(city.ListHouseContainer[static_cast<size_t>(index)]);
  for (size_t i = 0; i < layout.carPaths.size(); ++i) {
    FollowPathCreator* mover = BuildPath("CarPath_" + std::to_string(i), group->transform(), layout.carPaths[i]);
    mover->gameObject()->parentObject()->SetActive(false);
    data.carPath.emplace_back(mover->gameObject()->parentObject());
    paths._listCarDecorContainer.emplace_back(Node("Container", mover->transform())->AddComponent<CarDecorContainer>());
  }
  for (size_t i = 0; i < layout.manPaths.size(); ++i) {
    FollowPathCreator* mover = BuildPath("ManPath_" + std::to_string(i), group->transform(), layout.manPaths[i]);
    mover->gameObject()->parentObject()->SetActive(false);
    data.manPath.emplace_back(mover->gameObject()->parentObject());
    auto* container = Node("Container", mover->transform())->AddComponent<HumanDecorContainer>();
    // The pedestrian's container also receives its mover; the car's container above does not.
    container->_followPathCreator = mover;
    paths._listGrannyDecorContainer.emplace_back(container);
  }
  // Moved in last, once both path lists are complete, because data is empty afterwards.
  paths._listHousePath.push_back(std::move(data));
  return group;
}

void BuildAnimal(const CityAnimalLayout& layout, engine::Transform* parent) {
  // Unlike the paths of cars and pedestrians, an animal's path belongs to no house group and is
  // not switched off here, so animals are there from the start.
  FollowPathCreator* mover = BuildPath(layout.name, parent, layout.path);
  auto* animator = mover->gameObject()->AddComponent<engine::Animator>();
  auto* animal = mover->gameObject()->AddComponent<AnimalController>();
  animal->animator = animator;
  animal->_walkSeconds = layout.walkSeconds;
  animal->_sleepSeconds = layout.sleepSeconds;
  // The animal's own schedule holds the move flag; the mover only reads it.
  mover->_checkAnimal = true;
  mover->_animator = animator;
  Look("Body", mover->transform(), Shape(layout.shape), {0.0f, 0.2f, 0.0f}, V3(layout.scale), Html(layout.color));
}

/// The path groups of the houses, the animals and the water, under one "CityMovers" root.
engine::GameObject* BuildMovers(const CityLayout& layout, const BuildCityManager& city, HousePathCreatorManager& paths,
                                MapDecorManager& decor) {
  engine::GameObject* root = engine::GameObject::Create("CityMovers");
  root->SetLayer(Layers::kCityMovers);
  for (const CityPathGroupLayout& group : layout.pathGroups) BuildPathGroup(group, root->transform(), city, paths);
  engine::GameObject* animals = Node("Animals", root->transform());
  for (const CityAnimalLayout& animal : layout.animals) BuildAnimal(animal, animals->transform());
  // The water's size is two numbers on a map that lies in x and z, so the second becomes the
  // depth: {10, 6} gives a sheet of scale (10, 0.02, 6).
  const Vector3 water = V3(layout.water.size);
  decor._water = Look("Water", root->transform(), engine::PrimitiveType::Cube, V3(layout.water.position),
                      {water.x, 0.02f, water.y}, Html(layout.water.color));
  decor._carGenatateSize = V3(layout._carGenatateSize);
  decor._manGenatateSize = V3(layout._manGenatateSize);
  return root;
}

// The order matters. The camera is posed before the houses, whose rings copy its rotation; the
// houses are listed before the movers, which look them up; both managers exist before the canvas
// that points at them. Any new manager has to be added and wired before the final switch-on.
void BuildCityScene() {
  const CityLayout layout = CityLayout::Load();
  engine::GameObject* managers = engine::GameObject::Create("Managers");
  managers->SetActive(false);
  engine::GameObject* holder = Node("CameraHolder", managers->transform(), V3(layout.holder));
  // Yaw goes on the holder and pitch on the camera below it, so the holder's own axes stay level
  // and moving it along them slides over the map without changing height.
  holder->transform()->SetEulerAngles({0.0f, layout.cameraYaw, 0.0f});
  engine::GameObject* cameraObject = Node("CityCamera", holder->transform(), {0.0f, layout.cameraHeight, 0.0f});
  cameraObject->transform()->SetLocalEulerAngles({layout.cameraPitch, 0.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 8.0f;
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = {0.55f, 0.78f, 0.45f, 1.0f};
  auto* sceneGame = managers->AddComponent<SceneGame>();
  sceneGame->_camera = camera;

  engine::GameObject* ground = engine::GameObject::Create("SpriteBound");
  ground->transform()->SetPosition(V3(layout.ground.position));
  // A sprite stands upright in x and y; the quarter turn lays it flat as the ground.
  ground->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto* groundSprite = ground->AddComponent<engine::SpriteRenderer>();
  groundSprite->sprite.name = layout.ground.sprite;
  // Each side falls back to 60 on its own: a layout with only {80} gives an 80 x 60 ground.
  groundSprite->sprite.size = {layout.ground.size.size() > 0 ? layout.ground.size[0] : 60.0f,
                               layout.ground.size.size() > 1 ? layout.ground.size[1] : 60.0f};
  groundSprite->color = Html(layout.ground.color);
  // The roots created beside "Managers" (ground, houses, movers, tap surface and canvas) are each
  // handed to the SceneGame; a new root needs the same call.
  sceneGame->AddObject(ground);

  auto* paths = managers->AddComponent<HousePathCreatorManager>();
  auto* tutorial = managers->AddComponent<TutorialCityManager>();
  auto* cameraControl = managers->AddComponent<CameraTouchMovement>();
  cameraControl->_camera = camera;
  cameraControl->_cameraHolder = holder->transform();
  cameraControl->_renderer = groundSprite;
  // Each axis falls back separately to -20, so a layout with one number changes the horizontal
  // speed only.
  cameraControl->_speedCamera = {layout._speedCamera.size() > 0 ? layout._speedCamera[0] : -20.0f,
                                 layout._speedCamera.size() > 1 ? layout._speedCamera[1] : -20.0f};
  auto* city = managers->AddComponent<BuildCityManager>();
  city->_cityScene = sceneGame;
  city->_housePathCreatorManager = paths;
  city->_tutorialManager = tutorial;
  auto* decor = managers->AddComponent<MapDecorManager>();
  decor->_housePathCreatorManager = paths;

  for (size_t i = 0; i < layout.plots.size(); ++i) {
    HouseContainer* house = BuildHouse(i, layout.plots[i], layout, paths, cameraObject->transform());
    // Appended in plot order without gaps, so a house's index here equals its index in the layout,
    // which BuildPathGroup relies on.
    city->ListHouseContainer.emplace_back(house);
    sceneGame->AddObject(house->gameObject());
  }
  sceneGame->AddObject(BuildMovers(layout, *city, *paths, *decor));

  // Below the rings and the panels: a press and a release over the city land here.
  engine::GameObject* receiver = engine::CreateUi("InteractableCity");
  auto* receiverCanvas = receiver->AddComponent<engine::Canvas>();
  receiverCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  receiverCanvas->worldCamera = camera;
  receiverCanvas->sortingOrder = -10;
  engine::GameObject* surface = engine::CreateStretchedUi("Surface", receiver->transform());
  // Fully transparent, yet still an image: without a graphic the surface would have nothing for a
  // press to land on.
  surface->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  auto* taps = surface->AddComponent<InteractableCity>();
  taps->_camera = camera;
  // The mask is made from the layer BuildHouse puts on the root with the collider; change one and
  // the other must follow.
  taps->_layerHouse = Layers::MaskOf(Layers::kCityHouse);
  sceneGame->AddObject(receiver);

  UIBuildCityManager* ui = BuildCityCanvas(*city, decor);
  sceneGame->AddObject(ui->gameObject());
  // Last on purpose: the managers come alive only when houses, movers and interface exist and
  // their pointers are set.
  managers->SetActive(true);
}
}  // namespace

// Joins the house indices in the order given, so {0, 2} gives "HousePath_0_2" and {2, 0} a
// different name. Without houses it is plain "HousePath". Scene objects and fault messages share
// the name, so a message leads straight to its group.
std::string PathGroupName(const CityPathGroupLayout& group) {
  std::string name = "HousePath";
  for (int32_t house : group.houses) name += "_" + std::to_string(house);
  return name;
}

// Collects every fault instead of stopping at the first and changes nothing; an empty result means
// the mover data passed. A group must name one or two different plots that exist, and each car,
// pedestrian and animal path needs at least 3 points.
std::vector<std::string> ValidateCityMovers(const CityLayout& layout) {
  std::vector<std::string> faults;
  const auto badPaths = [&faults](const std::string& group, const std::vector<CityPathLayout>& paths) {
    for (const CityPathLayout& path : paths)
      if (path.points.size() < 3) faults.push_back("path " + group + " has a path of " + std::to_string(path.points.size()) + " points");
  };
  for (const CityPathGroupLayout& group : layout.pathGroups) {
    const std::string name = PathGroupName(group);
    const auto& h = group.houses;
    bool known = true;
    for (int32_t house : h) known = known && house >= 0 && static_cast<size_t>(house) < layout.plots.size();
    // The size is tested before the two entries are compared, so a shorter list is never indexed.
    // {3, 3} is a fault even if plot 3 exists, because a path needs two different houses.
    if (h.empty() || h.size() > 2 || !known || (h.size() == 2 && h[0] == h[1]))
      faults.push_back("path-group " + name + " must name one or two existing houses");
    // Faults carry the group's name but not the path's index, so two short paths in one group give
    // two messages with the same name.
    badPaths(name, group.carPaths);
    badPaths(name, group.manPaths);
  }
  for (const CityAnimalLayout& animal : layout.animals)
    if (animal.path.points.size() < 3) faults.push_back("path " + animal.name + " has a path of fewer than 3 points");
  return faults;
}

// An asset that yields no layout gives a default-constructed one instead of an error, so the scene
// is still built, with whatever those defaults hold.
CityLayout CityLayout::Load(const std::string& asset) { return engine::Resources::Load<CityLayout>(asset).value_or(CityLayout{}); }

void RegisterCityScene(const std::string& sceneName) {
  RegisterDecorCell();
  // The decor cell is registered even when this returns early. A name that already has a scene
  // keeps its existing builder.
  if (sceneName.empty() || engine::SceneManager::HasScene(sceneName)) return;
  engine::SceneManager::RegisterScene(sceneName, [](engine::Scene&) { BuildCityScene(); });
}

}  // namespace Vexlo
