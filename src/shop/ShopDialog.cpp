/*
 * Builds the skin shop's widget tree in code and runs the dialog around it. RegisterTemplate hands
 * the dialog and the four cell kinds to the engine as builder functions; Build makes an inactive
 * root, lets Fill add the header, the panel, the tabs and the bottom buttons, and only then
 * switches the root on. Awake, Show and Hide rely on the references stored during that build. Show
 * and Hide are a pair: Show changes the camera's HDR and the manager canvas's render mode, and
 * Hide undoes both, the HDR only when bloom is in use.
 */
#include "shop/ShopDialog.h"

#include <string>
#include <vector>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/GameLog.h"
#include "core/TypeName.h"
#include "engine/Localization.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "game/LevelController.h"
#include "live/NotifyController.h"
#include "shop/ShopWidgets.h"
#include "shop/TabGroup.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ShopWidgets::Label;
using ShopWidgets::Picture;

constexpr engine::Vector2 kCellSize{220, 260};
// Only the alpha is read, as Shade's default; Shade spells out the black itself.
constexpr engine::Color kShade{0, 0, 0, 0.6f};

// Does nothing while no camera controller exists, so the shop can open and close without one.
void SetHdr(bool on) {
  if (CameraController* camera = CameraController::Existing()) camera->EnableHDR(on, SceneEnum::Gameplay);
}

// One state's layout of a cell, named after the state, inactive until its state shows.
engine::GameObject* Layout(ShopItem& cell, const char* state) {
  // The order of calls matters: each call appends to _layouts, and a cell finds its layout there
  // by state value. A call added, dropped or moved shifts every later state onto the wrong look.
  engine::GameObject* layout = engine::CreateStretchedUi(state, cell.transform());
  layout->SetActive(false);
  cell._layouts.emplace_back(layout);
  return layout;
}

void Shade(engine::GameObject* layout, float alpha = kShade.a) {
  auto* shade = engine::CreateStretchedUi("Shade", layout->transform())->AddComponent<engine::Image>();
  shade->SetColor({0, 0, 0, alpha});
  // The shade covers the whole cell, so it must not take the press meant for the cell's button
  // underneath.
  shade->SetRaycastTarget(false);
}

void LockLook(engine::GameObject* layout, engine::Vector2 pos) {
  Shade(layout);
  Picture("Lock", layout->transform(), pos, {90, 90}, "IconLock");
}

void ComingSoonLook(engine::GameObject* layout) {
  // Much darker than the default 0.6, so the cell's picture is nearly hidden behind the text.
  Shade(layout, 0.92f);
  Label("Text", layout->transform(), {0, 0}, {210, 100}, engine::Localization::Get("TXT_SHOP_COMING_SOON"), 28);
}

void SelectedLook(engine::GameObject* layout) {
  Picture("Badge", layout->transform(), {80, 100}, {60, 60}, "IconStar", {1.0f, 0.8f, 0.22f, 1});
}

void UnlockedLook(engine::GameObject* layout) {
  Picture("Owned", layout->transform(), {0, -118}, {200, 16}, "BarOwned", {0.3f, 0.8f, 0.45f, 1});
}

// A cell's frame: its button, its picture and, by kind, its layouts in state order.
template <class Cell>
Cell* CellFrame(engine::GameObject* root, ShopItemType type) {
  // Expects an inactive root: the cell's Awake wires _btnItem, which is set only after the
  // component is added. The layouts are added by the caller afterwards, so they are drawn over the
  // icon.
  engine::RectOf(root)->SetSizeDelta(kCellSize);
  auto* background = root->AddComponent<engine::Image>();
  background->SetSprite("SlotSkin");
  background->SetColor({0.82f, 0.86f, 0.95f, 1});
  auto* button = root->AddComponent<engine::Button>();
  button->targetGraphic = background;
  auto* cell = root->AddComponent<Cell>();
  cell->type = type;
  cell->_btnItem = button;
  cell->imgItem.emplace_back(Picture("Icon", root->transform(), {0, 20}, {180, 180}, ""));
  return cell;
}

engine::GameObject* CarCell(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateUi(ShopPanel::kTemplateCar, parent);
  root->SetActive(false);
  auto* cell = CellFrame<ShopItemCar>(root, ShopItemType::Car);
  // These four calls follow ShopStateCar: Locked 0, Unlocked 1, Selected 2, ComingSoon 3. For
  // example, a selected car has state 2 and shows _layouts[2], the star badge.
  LockLook(Layout(*cell, "Locked"), {0, 0});
  UnlockedLook(Layout(*cell, "Unlocked"));
  SelectedLook(Layout(*cell, "Selected"));
  ComingSoonLook(Layout(*cell, "ComingSoon"));
  root->SetActive(true);
  return root;
}

// The trail, pedestrian and environment cells: locked by level with its progress, locked by a video.
template <class Cell>
engine::GameObject* TrailLikeCell(engine::Transform* parent, const char* name, ShopItemType type) {
  engine::GameObject* root = engine::CreateUi(name, parent);
  root->SetActive(false);
  auto* cell = CellFrame<Cell>(root, type);
  // From here the layouts follow ShopStateTrail, which has two locked states: LockedByLevel 0,
  // LockedByAds 1, Unlocked 2, Selected 3, ComingSoon 4. "Selected" is therefore index 3 here but
  // 2 in a car cell, and the two builders can't share one list.
  engine::GameObject* byLevel = Layout(*cell, "LockedByLevel");
  LockLook(byLevel, {0, 30});
  // A child of the by-level layout, so the progress text disappears with it in the other states.
  // The lock sits at y 30 instead of 0 to leave room for it below.
  cell->_txtProgress = Label("_txtProgress", byLevel->transform(), {0, -75}, {200, 70}, "", 36);
  engine::GameObject* byAds = Layout(*cell, "LockedByAds");
  // Lighter than the 0.6 of a level lock, so a skin that can be taken for a video stays easy to
  // see.
  Shade(byAds, 0.35f);
  Picture("Video", byAds->transform(), {0, -80}, {90, 90}, "IconVideo");
  UnlockedLook(Layout(*cell, "Unlocked"));
  SelectedLook(Layout(*cell, "Selected"));
  ComingSoonLook(Layout(*cell, "ComingSoon"));
  root->SetActive(true);
  return root;
}

// One tab button: its background, its on and off looks and its caption.
TabButtonShop* Tab(engine::Transform* bar, TabGroupShop::Tab tab, float x, const char* key, engine::GameObject* panel) {
  engine::GameObject* object = engine::CreatePlacedUi(TabGroupShop::TabName(tab), bar, {x, 0}, {240, 110});
  // Kept inactive until the fields below are set, so the tab button does not start with empty
  // references.
  object->SetActive(false);
  auto* bg = object->AddComponent<engine::Image>();
  bg->SetSprite("ButtonTab");
  bg->SetColor({0.2f, 0.24f, 0.45f, 1});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = bg;
  auto* tabButton = object->AddComponent<TabButtonShop>();
  tabButton->_nameTab = tab;
  tabButton->_button = button;
  tabButton->_imgBg = bg;
  // The page serves both as the panel to switch and as the scroll content, so both fields point to
  // the same object.
  tabButton->_tabPanel = panel;
  tabButton->_contentOfScrollRect = panel;
  // Makes one full-size backdrop that ignores presses, leaving them to the button on the parent
  // object.
  auto look = [&](const char* name, engine::Color color, bool on) {
    auto* image = engine::CreateStretchedUi(name, object->transform())->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    image->gameObject()->SetActive(on);
    return image->gameObject();
  };
  // A new tab starts with its off look showing, which agrees with its page being hidden until the
  // group selects it.
  tabButton->_layoutOn = look("_layoutOn", {0.1f, 0.45f, 0.25f, 1}, false);
  tabButton->_layoutOff = look("_layoutOff", {0.2f, 0.24f, 0.45f, 1}, true);
  tabButton->_imgIcon = Picture("_imgIcon", object->transform(), {0, 0}, {10, 10}, "");
  Label("Caption", object->transform(), {0, 0}, {220, 90}, engine::Localization::Get(key), 40);
  object->SetActive(true);
  return tabButton;
}

// A tab's page: hidden until its tab is on.
engine::GameObject* Page(engine::Transform* panel, const std::string& name) {
  engine::GameObject* page = engine::CreatePlacedUi(name, panel, {0, 0}, {1000, 900});
  page->SetActive(false);
  return page;
}

// The pages come before the bar because each Tab call needs its finished page. Cells are not made
// here; the panel fills the _contentItems transforms stored below when a tab is first built.
void BuildTabs(ShopPanel& panel, engine::Transform* t) {
  engine::GameObject* car = Page(t, "PageCar");
  panel._contentItemsCar =
      engine::CreatePlacedUi("_contentItemsCar", car->transform(), {0, 0}, {1000, 900})->transform();
  engine::GameObject* trail = Page(t, "PageTrail");
  panel._contentItemsTrail =
      engine::CreatePlacedUi("_contentItemsTrail", trail->transform(), {0, 0}, {1000, 900})->transform();
  engine::GameObject* granny = Page(t, "PageGranny");
  panel._contentItemsGranny =
      engine::CreatePlacedUi("_contentItemsGranny", granny->transform(), {0, 0}, {1000, 900})->transform();
  engine::GameObject* envi = Page(t, "PageEnvironment");
  engine::Transform* holder =
      engine::CreatePlacedUi("_holderContentEnvi", envi->transform(), {0, 0}, {1000, 900})->transform();
  // Both environment sections hang under this one holder, so moving it moves the gift-box and
  // weekly rows together.
  panel._holderContentEnvi = holder;
  panel._contentItemsEnviGiftbox =
      engine::CreatePlacedUi("_contentItemsEnviGiftbox", holder, {0, 0}, {1000, 900})->transform();
  // The weekly section's row sits below the gift-box rows.
  panel._contentItemsEnviWeekly =
      engine::CreatePlacedUi("_contentItemsEnviWeekly", holder, {0, -560}, {1000, 340})->transform();

  engine::GameObject* bar = engine::CreatePlacedUi("tabGroupShop", t, {0, 560}, {1000, 120});
  // The group must not start before its four tabs and TabButtons are filled in. Each Tab call
  // activates its own button object, but under an inactive bar that does not start it yet.
  bar->SetActive(false);
  auto* group = bar->AddComponent<TabGroupShop>();
  group->name = "tabGroupShop";
  group->shopPanel = &panel;
  using T = TabGroupShop::Tab;
  // The tabs are 250 apart and 240 wide, which leaves a gap of 10 between neighbours. A fifth tab
  // would not fit the 1000-wide bar at this spacing.
  group->_tabCar = Tab(bar->transform(), T::Car, -375, "TXT_SHOP_TAB_CAR", car);
  group->_tabTrail = Tab(bar->transform(), T::Trail, -125, "TXT_SHOP_TAB_TRAIL", trail);
  group->_tabGranny = Tab(bar->transform(), T::Granny, 125, "TXT_SHOP_TAB_GRANNY", granny);
  group->_tabEnvironment = Tab(bar->transform(), T::Environment, 375, "TXT_SHOP_TAB_ENVIRONMENT", envi);
  group->TabButtons = {group->_tabCar, group->_tabTrail, group->_tabGranny, group->_tabEnvironment};
  panel.tabGroupShop = group;
  bar->SetActive(true);
}

void Fill(ShopDialog& dialog, engine::GameObject* root, bool withCheat) {
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Image>()->SetColor({0.06f, 0.07f, 0.16f, 0.97f});
  engine::GameObject* panelObject = engine::CreatePlacedUi("_shopPanel", root->transform(), {0, 80}, {1000, 1500});
  engine::Transform* t = panelObject->transform();
  engine::GameObject* back = engine::CreatePlacedUi("_btnBack", t, {-430, 690}, {110, 110});
  auto* backImage = back->AddComponent<engine::Image>();
  backImage->SetSprite("ButtonClose");
  backImage->SetColor({0.9f, 0.3f, 0.3f, 1});
  dialog._btnBack = back->AddComponent<engine::Button>();
  dialog._btnBack->targetGraphic = backImage;
  Label("_txtTitle", t, {0, 690}, {360, 100}, "Shop", 64);
  dialog.coinImg = Picture("coinImg", t, {230, 690}, {70, 70}, "IconCoin");
  dialog.coinAmountTxt = Label("coinAmountTxt", t, {370, 690}, {190, 80}, "0", 44);

  auto* panel = panelObject->AddComponent<ShopPanel>();
  // Enabling the panel is what shows the selected tab, so it stays off until Show turns it on.
  panel->SetEnabled(false);
  // Needs coinImg, so the header has to be built before the panel is set up.
  panel->_coinTarget = dialog.coinImg->transform();
  BuildTabs(*panel, t);
  // The caption comes from the reward constant: with kCoinsForVideo at 30 it reads "+30", so text
  // and constant can't drift apart.
  panel->_btnWatchAdsGetCoin = ShopWidgets::CaptionButton("_btnWatchAdsGetCoin", t, {-330, -630}, {300, 130},
                                                          "+" + std::to_string(ShopPanel::kCoinsForVideo), 48);
  Picture("Video", panel->_btnWatchAdsGetCoin->transform(), {-100, 0}, {70, 70}, "IconVideo");
  panel->_btnBuyRandomCar = ShopWidgets::CaptionButton("_btnBuyRandomCar", t, {30, -630}, {300, 130}, "", 48,
                                                       {0.55f, 0.75f, 0.98f, 1});
  Picture("Car", panel->_btnBuyRandomCar->transform(), {0, 0}, {110, 90}, "Icon_CarRandom");
#ifdef VEXLO_DEV_TOOLS
  // The button needs both a developer build and withCheat; otherwise _btnCheat stays empty, and
  // code using it has to check.
  if (withCheat)
    panel->_btnCheat = ShopWidgets::CaptionButton("_btnCheat", t, {370, -630}, {200, 130}, "All", 44, {0.7f, 0.7f, 0.7f, 1});
#else
  (void)withCheat;
#endif
  dialog._shopPanel = panel;
}

}  // namespace

engine::GameObject* ShopDialog::Build(engine::Transform* parent, bool withCheat) {
  engine::GameObject* root = engine::CreateStretchedUi("ShopDialog", parent);
  // Awake reads _btnBack, which Fill sets only after the component has been added. Activating the
  // root before Fill is done would leave the back button without its listener.
  root->SetActive(false);
  Fill(*root->AddComponent<ShopDialog>(), root, withCheat);
  root->SetActive(true);
  return root;
}

void ShopDialog::RegisterTemplate() {
#ifdef VEXLO_DEV_TOOLS
  constexpr bool kCheat = true;
#else
  constexpr bool kCheat = false;
#endif
  // The dialog's key is its short type name, while the cells use the panel's kTemplate constants,
  // which also name their root objects. CarCell already takes just a parent; the other kinds need
  // a lambda to supply the name and type.
  engine::RegisterTemplate(std::string(TypeName<ShopDialog>::Short()),
                           [](engine::Transform* parent) { return Build(parent, kCheat); });
  engine::RegisterTemplate(ShopPanel::kTemplateCar, CarCell);
  engine::RegisterTemplate(ShopPanel::kTemplateTrail, [](engine::Transform* parent) {
    return TrailLikeCell<ShopItemTrail>(parent, ShopPanel::kTemplateTrail, ShopItemType::Trail);
  });
  engine::RegisterTemplate(ShopPanel::kTemplateGranny, [](engine::Transform* parent) {
    return TrailLikeCell<ShopItemGranny>(parent, ShopPanel::kTemplateGranny, ShopItemType::Granny);
  });
  engine::RegisterTemplate(ShopPanel::kTemplateEnvironment, [](engine::Transform* parent) {
    return TrailLikeCell<ShopItemEnvironment>(parent, ShopPanel::kTemplateEnvironment, ShopItemType::Environment);
  });
}

void ShopDialog::Awake() {
  UIDialogBase::Awake();
  if (UIDialogController* dialogs = UIDialogController::Instance())
    _uiDialogControllerCanvas = dialogs->GetComponent<engine::Canvas>();
  // The listener holds a Ref and tests it at each press instead of relying on a raw this pointer.
  engine::Ref<ShopDialog> self(this);
  if (_btnBack) _btnBack->onClick.AddListener([self] {
    if (self) self->OnClickBack();
  });
}

void ShopDialog::Show() {
  // A repeated Show would log the view again and store the overlay mode set below as the manager's
  // own, so Hide could no longer restore the real one.
  if (IsShowed()) return;
  GameLog::StartView("ShopDialog");
  FirebaseAnalyticsController::LogEvent("ShopShow");
  FirebaseAnalyticsController::LogEventByteBrew("ShopShow", nullptr);
  SetHdr(false);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    // The fade lasts 0 seconds, so alpha goes from 0 to 1 at once and the easing has no visible
    // effect.
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.0f).SetEase(engine::EaseType::InSine));
  }
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
  if (_uiDialogControllerCanvas) {
    // The mode has to be read before the next line overwrites it.
    managerRenderMode_ = _uiDialogControllerCanvas->renderMode;
    _uiDialogControllerCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  }
  UIDialogBase::Show();
  // Enabled once the dialog is on, so the panel's enable builds the tab the shop opens on.
  if (_shopPanel && !_shopPanel->enabled()) _shopPanel->SetEnabled(true);
}

void ShopDialog::Hide() {
  // Without a Show before it, managerRenderMode_ still holds its default or an old value, and
  // restoring it could put the canvas in the wrong mode.
  if (!IsShowed()) return;
  GameLog::StopView("ShopDialog");
  // Bloom is checked when the callback runs, not when Hide is called, so a setting changed in
  // between counts. The lambda captures nothing and does not depend on the dialog still existing.
  actionOnHideOne = [] {
    if (LevelController::IsBloom()) SetHdr(true);
  };
  if (_uiDialogControllerCanvas) _uiDialogControllerCanvas->renderMode = managerRenderMode_;
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, 0.0f));
  UIDialogBase::Hide();
}

void ShopDialog::OnHideAction() {
  UIDialogBase::OnHideAction();
  // Skins taken in the shop can change what other screens have to announce, hence all dots and not
  // just the shop's. Skipped when there is no hub.
  if (NotifyController* hub = NotifyController::Ins()) hub->CheckAllNoti();
}

// Hide called from elsewhere skips the sound and this early Shop check, but the dots are still
// re-checked in OnHideAction.
void ShopDialog::OnClickBack() {
  GameAudioController::PlayButtonAudio();
  NotifyController::CheckNoti(NotifyController::Subject::Shop);
  Hide();
}

}  // namespace Vexlo
