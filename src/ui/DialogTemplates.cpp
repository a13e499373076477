/*
 * Builds dialog object trees in code, with their layout, and hands the builder functions to the
 * engine's template registry under the dialogs' short type names. A builder takes a parent
 * transform, creates the tree through small shared helpers, stores the created parts in the dialog
 * component's fields and returns the root. Apart from the message dialog, the builders here switch
 * the root off first and on last, so the component wakes with its fields filled. Object names
 * matter as well as fields, because some parts are fetched again by name while the tree is being
 * built.
 */
#include "ui/DialogTemplates.h"

#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/MessageDialog.h"
#include "ui/RateDialog.h"
#include "ui/SettingDialog.h"
#include "ui/WatchAdDialogs.h"
#include "ui/WinDialog.h"
#include "live/NotifyController.h"
#include "ui/TutorialPointers.h"

namespace Vexlo {
namespace {

// The CanvasGroup added here lets a whole dialog be faded or made untouchable through its root.
// BuildMessageDialog fetches it again with GetComponent, so it has to be added before the root is
// returned.
engine::GameObject* MakeDialogRoot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi(name, parent);
  root->AddComponent<engine::CanvasGroup>();
  return root;
}

// Builds a message overlay that lets taps through: raycasts are blocked neither by the root's
// group nor by the panel, text and coin images. The root is not switched off while building, so
// the dialog's fields are filled on an active object, unlike in the other builders here.
engine::GameObject* BuildMessageDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("MessageDialog", parent);
  root->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  engine::RectOf(panel)->SetSizeDelta({800, 160});
  panel->AddComponent<engine::Image>()->SetRaycastTarget(false);
  // The panel gets a group of its own besides the root's, so its alpha can change without touching
  // CoinGroup, which is its sibling and not its child.
  auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* label = engine::CreateUi("Text", panel->transform());
  engine::RectOf(label)->SetSizeDelta({760, 120});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(48);
  text->SetRaycastTarget(false);
  engine::GameObject* coins = engine::CreateUi("CoinGroup", root->transform());
  auto* coinGroup = coins->AddComponent<engine::CanvasGroup>();
  coins->AddComponent<engine::Image>()->SetRaycastTarget(false);
  // The coin part starts hidden. The dialog receives its CanvasGroup, not the object, so the
  // object has to be reached through that group to show it.
  coins->SetActive(false);
  auto* dialog = root->AddComponent<MessageDialog>();
  dialog->msgText = text;
  dialog->msgPanel = panel;
  dialog->msgCanvasGroup = panelGroup;
  dialog->_coinGroup = coinGroup;
  return root;
}

// Gives the button an image with the shared sprite but leaves targetGraphic alone. Callers that
// need another look fetch the image and replace its sprite or colour, as HomeButton does.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  object->AddComponent<engine::Image>()->SetSprite("DialogButton");
  return object->AddComponent<engine::Button>();
}

// A button that is also one state of a multi-state group, shown by its id.
engine::Button* MakeStateButton(const std::string& id, engine::Transform* parent) {
  engine::Button* button = MakeButton(id, parent);
  // The state component sits on the button it controls, and _button points back at that same
  // object, so one object is both the state and the thing shown for it.
  auto* state = button->gameObject()->AddComponent<UIComponentState>();
  state->_id = id;
  state->_button = button->gameObject();
  return button;
}

// Text is taken out of raycasting so that a caption lying over a button does not catch the tap
// meant for the button.
engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  auto* text = object->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// Declared ahead of its definition because the helpers below already call it.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 pos, engine::Vector2 size);

// Shows the given string as it stands, in white; Caption is the counterpart that looks its text up
// by a localization key.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, engine::Vector2 pos,
                    engine::Vector2 size, int fontSize) {
  engine::Text* label = MakeText(name, parent);
  Place(label->gameObject(), pos, size);
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor({1, 1, 1, 1});
  return label;
}

engine::Button* HomeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                           engine::Color color) {
  engine::Button* button = MakeButton(name, parent);
  Place(button->gameObject(), pos, size);
  auto* image = button->gameObject()->GetComponent<engine::Image>();
  image->SetColor(color);
  // The button's tint feedback needs to know which graphic to act on, and this names the button's
  // own image, the same one that was just coloured.
  button->targetGraphic = image;
  return button;
}

// Looks under a multi-state group, one child per id; returns the group.
UIComponentMultiState* Looks(engine::Transform* parent, std::initializer_list<const char*> ids, const std::string& name = "Looks") {
  engine::GameObject* looks = engine::CreateStretchedUi(name, parent);
  for (const char* id : ids) engine::CreateStretchedUi(id, looks->transform())->AddComponent<UIComponentState>()->_id = id;
  return looks->AddComponent<UIComponentMultiState>();
}

// Finds a look by object name. Callers use the result without a null check, so the id must be
// spelled exactly as it was in the call to Looks: "UnLock" is found, "Unlock" is not.
engine::Transform* Look(UIComponentMultiState* looks, const char* id) { return looks->transform()->Find(id); }

// A red dot in a button's top-right corner, registered under its subject by the screen.
ReddotNotification* RedDot(const std::string& name, engine::Transform* parent, NotifyController::Subject subject,
                           engine::Vector2 pos) {
  engine::GameObject* holder = engine::CreateUi(name, parent);
  Place(holder, pos, {48, 48});
  auto* badge = holder->AddComponent<ReddotNotification>();
  badge->Subject = subject;
  engine::GameObject* dot = engine::CreateStretchedUi("Dot", holder->transform());
  auto* image = dot->AddComponent<engine::Image>();
  image->SetSprite("RedDot");
  image->SetColor({0.93f, 0.2f, 0.2f, 1});
  image->SetRaycastTarget(false);
  // Hidden from the start, so no dot shows before the badge has a reason to show one.
  dot->SetActive(false);
  badge->reddot = dot;
  return badge;
}

// A feature button's "Lock" / "UnLock" looks: the lock look shows the unlock level and carries the
// notice that says when the feature opens.
UIComponentMultiState* LockLooks(DialogMainMenu& home, engine::Button* button, engine::Ref<engine::Text>& lockLabel,
                                 void (DialogMainMenu::*notice)()) {
  UIComponentMultiState* looks = Looks(button->transform(), {"Lock", "UnLock"});
  engine::Transform* lock = Look(looks, "Lock");
  // The shade is stretched over the button and stays a raycast target, so while the lock look is
  // shown it takes the tap and the notice runs in place of the button's own action.
  auto* shade = lock->gameObject()->AddComponent<engine::Image>();
  shade->SetColor({0.2f, 0.2f, 0.25f, 0.75f});
  auto* lockButton = lock->gameObject()->AddComponent<engine::Button>();
  lockButton->targetGraphic = shade;
  // The listener captures a Ref and tests it before the call, so a click arriving when the home
  // screen no longer exists does nothing. A captured plain reference would dangle in that case.
  engine::Ref<DialogMainMenu> self(&home);
  lockButton->onClick.AddListener([self, notice] { if (self) (self.Get()->*notice)(); });
  lockLabel = Label("LockLevel", lock, "", {0, -40}, {200, 50}, 30);
  return looks;
}

// The Play button: the look "Classic" for a normal bus-out level, "Hard" for a hard one.
void BuildPlayButton(DialogMainMenu& home, engine::Transform* parent) {
  engine::Button* play = HomeButton("_btnGameplay", parent, {0, -380}, {600, 220}, {0.98f, 0.66f, 0.16f, 1});
  home._btnGameplay = play;
  UIComponentMultiState* looks = Looks(play->transform(), {"Classic", "Hard"}, "_btnPlayMultiState");
  home._btnPlayMultiState = looks;
  // Both images are added before the loop below, which fetches them with GetComponent and uses the
  // result unchecked.
  Look(looks, "Classic")->gameObject()->AddComponent<engine::Image>()->SetColor({0.98f, 0.66f, 0.16f, 1});
  Look(looks, "Hard")->gameObject()->AddComponent<engine::Image>()->SetColor({0.86f, 0.27f, 0.3f, 1});
  for (const char* id : {"Classic", "Hard"}) {
    // The looks cover the button's own image, so they must not take raycasts; the tap has to land
    // on the Play button beneath them.
    Look(looks, id)->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The id is turned into a std::string because comparing two char pointers with == would
    // compare addresses, not letters.
    Label("Caption", Look(looks, id), std::string(id) == "Classic" ? "PLAY" : "HARD", {0, 35}, {560, 100}, 84);
  }
  // Each look has its own level label, so a level change has to be written to the label of the
  // look being shown. The one named _txtLevelBoss belongs to the "Hard" look.
  home._txtLevelClassic = Label("_txtLevelClassic", Look(looks, "Classic"), "LV 1", {0, -55}, {400, 70}, 52);
  home._txtLevelBoss = Label("_txtLevelBoss", Look(looks, "Hard"), "LV 1", {0, -55}, {400, 70}, 52);
}

// The mode button below Play: its "Classic" and "Boss" looks, the level label and the locked label.
void BuildModeButton(DialogMainMenu& home, engine::Transform* parent) {
  engine::Button* button = HomeButton("_btnBusOut", parent, {0, -610}, {360, 170}, {0.3f, 0.74f, 0.36f, 1});
  UIComponentMultiState* looks = Looks(button->transform(), {"Classic", "Boss"});
  // These looks get a caption and no image, so the button's green background shows through in both
  // modes. The id itself is the visible text.
  for (const char* id : {"Classic", "Boss"}) Label("Text", Look(looks, id), id, {0, 35}, {340, 70}, 48);
  home._btnBusOutLooks = looks;
  // Both labels hang on the button and not on a look, so switching between "Classic" and "Boss"
  // leaves them as they are. They share the position {0, -40} and would overlap if both had text
  // and were visible.
  home._txtLevelUnLockBusOut = Label("_txtLevelUnLockBusOut", button->transform(), "", {0, -40}, {300, 60}, 44);
  home._txtFreeTheBusLocked = Label("_txtFreeTheBusLocked", button->transform(), "Locked", {0, -40}, {300, 60}, 40);
  home._btnBusOut = button;
}

// The left column: city, gacha and race, each locked until its level.
void BuildFeatureButtons(DialogMainMenu& home, engine::Transform* parent) {
  const engine::Vector2 size{200, 200};
  home._btnGoCity = HomeButton("_btnGoCity", parent, {-400, 420}, size, {0.36f, 0.6f, 0.95f, 1});
  Label("Caption", home._btnGoCity->transform(), "City", {0, 60}, {190, 60}, 40);
  home._stateGoCity = LockLooks(home, home._btnGoCity.Get(), home._txtLevelUnLockCity, &DialogMainMenu::OnClick_BtnCityLock);
  // The offset is measured from the button's centre. A 48 wide dot centred at 80 reaches to 104,
  // so it hangs 4 units over the edge of a 200 wide button.
  home._reddotNotiCityClaim = RedDot("_reddotNotiCityClaim", home._btnGoCity->transform(), NotifyController::Subject::BuildCityClaim, {80, 80});

  home._btnGacha = HomeButton("_btnGacha", parent, {-400, 190}, size, {0.73f, 0.42f, 0.9f, 1});
  Label("Caption", home._btnGacha->transform(), "Gacha", {0, 60}, {190, 60}, 40);
  home._stateGacha = LockLooks(home, home._btnGacha.Get(), home._txtLevelUnlockGacha, &DialogMainMenu::OnClick_BtnGachaLock);
  home._reddotNotiGacha = RedDot("_reddotNotiGacha", home._btnGacha->transform(), NotifyController::Subject::Gacha, {80, 80});

  home._btnRace = HomeButton("_btnRace", parent, {-400, -40}, size, {0.95f, 0.45f, 0.3f, 1});
  Label("Caption", home._btnRace->transform(), "Race", {0, 60}, {190, 60}, 40);
  home._stateRace = LockLooks(home, home._btnRace.Get(), home._txtLevelUnLockRace, &DialogMainMenu::OnClick_BtnRaceLock);
  // The countdown row is a child of the "UnLock" look, so it disappears together with that look
  // while the race is locked. LockLooks must therefore have run before this line.
  engine::GameObject* row = engine::CreateUi("_timeLeftRaceContain", Look(home._stateRace.Get(), "UnLock"));
  Place(row, {0, -70}, {190, 50});
  auto* countdown = row->AddComponent<TextChangeTimeZell>();
  countdown->_txtTimeRemain = Label("Time", row->transform(), "", {0, 0}, {190, 50}, 30);
  home._timeLeftRaceContain = row;
  home._textChangeTimeZell_TimeLeftRace = countdown;

  // In the top-right corner, above where the HUD's pause button sits while the HUD shows over home.
  home._btnSetting = HomeButton("_btnSetting", parent, {-90, -110}, {130, 130}, {0.55f, 0.6f, 0.7f, 1});
  // With both anchors on the parent's top-right corner, the position {-90, -110} counts from that
  // corner, so the button keeps its distance to it on any screen size. The anchors coincide, which
  // keeps the size at 130 by 130.
  engine::RectOf(home._btnSetting->gameObject())->SetAnchorMin({1, 1});
  engine::RectOf(home._btnSetting->gameObject())->SetAnchorMax({1, 1});
  home._btnSetting->gameObject()->GetComponent<engine::Image>()->SetSprite("ButtonSetting");
}

// The speed-up button on the right: locked with its level, or idle, or counting a running boost down
// with its figure playing.
void BuildSpeedUpButton(DialogMainMenu& home, engine::Transform* parent) {
  engine::Button* speedUp = HomeButton("_btnSpeedUp", parent, {400, 420}, {200, 200}, {0.2f, 0.8f, 0.85f, 1});
  home._btnSpeedUp = speedUp;
  Label("Caption", speedUp->transform(), "Speed", {0, 60}, {190, 60}, 40);
  home._stateSpeedUp = LockLooks(home, speedUp, home._txtLevelUnLockSpeedup, &DialogMainMenu::OnClick_BtnSpeedUpLock);
  // A second group nested in the "UnLock" look: the outer one chooses locked or unlocked, the
  // inner one boosting or idle. The inner choice can be seen only while the outer group shows
  // "UnLock".
  home._speedUpMultiState = Looks(Look(home._stateSpeedUp.Get(), "UnLock"), {"PlayAnim", "Idle"}, "_speedUpMultiState");
  engine::GameObject* figure = engine::CreateUi("_skeletonAnimSpeedUp", Look(home._speedUpMultiState.Get(), "PlayAnim"));
  Place(figure, {0, 0}, {180, 180});
  home._skeletonAnimSpeedUp = figure->AddComponent<engine::SkeletonGraphic>();
  // Unlike the race countdown, this row hangs on the button itself, so neither group hides it. It
  // is kept in _timeSpeedUpRow so that it can be shown and hidden separately.
  engine::GameObject* row = engine::CreateUi("TimeSpeedUp", speedUp->transform());
  Place(row, {0, -70}, {190, 50});
  auto* countdown = row->AddComponent<TextChangeTimeZell>();
  countdown->_txtTimeRemain = Label("Time", row->transform(), "", {0, 0}, {190, 50}, 30);
  home._timeSpeedUpRow = row;
  home._textChangeTimeZell_TimeSpeedUp = countdown;
  home._reddotNotiSpeedUp = RedDot("_reddotNotiSpeedUp", speedUp->transform(), NotifyController::Subject::SpeedUp, {80, 80});
}

// The bottom bar: six tabs, each with an unselected and a selected look, an icon that pops up and a
// caption that fades in when selected.
void BuildTabBar(DialogMainMenu& home, engine::Transform* parent) {
  engine::GameObject* bar = engine::CreateUi("BottomBar", parent);
  engine::RectTransform* rect = engine::RectOf(bar);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 0});
  // The pivot is on the bottom edge and the anchors span the parent's width, so the bar grows
  // upward from the bottom. The 0 in the size below means no width beyond the anchors, and 200 is
  // the height.
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({0, 200});
  rect->SetAnchoredPosition({0, 0});
  bar->AddComponent<engine::Image>()->SetColor({0.1f, 0.12f, 0.24f, 0.96f});
  home._canvasBottom = bar->AddComponent<engine::Canvas>();
  home.canvasGroupBottom = bar->AddComponent<engine::CanvasGroup>();
  engine::GameObject* tabs = engine::CreateStretchedUi("_tabSystem", bar->transform());
  const char* names[] = {DialogMainMenu::TAB_HOME,    DialogMainMenu::TAB_CITY,    DialogMainMenu::TAB_SKIN,
                         DialogMainMenu::TAB_CHALLENGE, DialogMainMenu::TAB_MISSION, DialogMainMenu::TAB_LEADERBOARD};
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* object = engine::CreateUi(names[i], tabs->transform());
    engine::RectTransform* tabRect = engine::RectOf(object);
    // Each tab takes a sixth of the bar through its anchors, without fixed widths. On a bar 1080
    // wide, tab 3 runs from 540 to 720. The float divisor matters, as integer division would give
    // 0 for i below 6.
    tabRect->SetAnchorMin({i / 6.0f, 0});
    tabRect->SetAnchorMax({(i + 1) / 6.0f, 1});
    tabRect->SetSizeDelta({0, 0});
    auto* hit = object->AddComponent<engine::Image>();
    // Fully transparent, yet still a raycast target: it makes the whole cell tappable, while the
    // visible images of the tab have raycasts switched off.
    hit->SetColor({1, 1, 1, 0});
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = hit;
    auto* tab = object->AddComponent<UiTab_MainMenu>();
    tab->_tabName = names[i];
    tab->_btnTab = button;
    tab->_iconMaxHigh = 30;
    // The order is part of the data: index 0 of _stateObjects is the unselected look and index 1
    // the selected one. Swapping the ids here would swap what the indexes mean.
    for (const char* look : {"Unselected", "Selected"}) {
      engine::GameObject* state = engine::CreateStretchedUi(look, object->transform());
      auto* image = state->AddComponent<engine::Image>();
      image->SetColor(std::string(look) == "Selected" ? engine::Color{0.98f, 0.8f, 0.3f, 1} : engine::Color{0.2f, 0.24f, 0.4f, 1});
      image->SetRaycastTarget(false);
      tab->_stateObjects.emplace_back(state);
    }
    engine::GameObject* icon = engine::CreateUi("Icon", object->transform());
    Place(icon, {0, 10}, {110, 110});
    tab->_iconTab = icon->AddComponent<engine::Image>();
    // The tab name also picks the sprite, "Tab" followed by the name, so renaming a tab constant
    // calls for a sprite of the matching name.
    tab->_iconTab->SetSprite(std::string("Tab") + names[i]);
    tab->_iconTab->SetRaycastTarget(false);
    tab->_iconName = Label("Name", object->transform(), names[i], {0, -70}, {170, 44}, 28);
  }
  // Added after the loop, when the tab objects it sits above already exist.
  home._tabSystem = tabs->AddComponent<UITabSystem>();
  engine::Transform* t = tabs->transform();
  using S = NotifyController::Subject;
  // The tabs are looked up by the same constants that named them in the loop, so these lines
  // depend on the loop having run.
  home._reddotNotiCity = RedDot("_reddotNotiCity", t->Find(DialogMainMenu::TAB_CITY), S::BuildCityBuy, {55, 70});
  home._reddotNotiShop = RedDot("_reddotNotiShop", t->Find(DialogMainMenu::TAB_SKIN), S::Shop, {55, 70});
  home._reddotNotiChallenge = RedDot("_reddotNotiChallenge", t->Find(DialogMainMenu::TAB_CHALLENGE), S::Challenge, {55, 70});
  home._reddotNotiMission = RedDot("_reddotNotiMission", t->Find(DialogMainMenu::TAB_MISSION), S::TaskNotiCollectTask, {55, 70});
  // The mission tab carries two dots for two subjects at one spot. If both are lit they cover each
  // other and the player sees a single dot.
  home._reddotNotiMissionClaim = RedDot("_reddotNotiMissionClaim", t->Find(DialogMainMenu::TAB_MISSION), S::TaskNotiClaimReward, {55, 70});
  home._reddotNotiCup = RedDot("_reddotNotiCup", t->Find(DialogMainMenu::TAB_LEADERBOARD), S::Cup, {55, 70});
}

// The helpers store what they create straight into the home component, so it is added before they
// run. The order of the calls is also the order of the children: backdrop first, behind the
// buttons, and the tutorial markers last, in front of them.
engine::GameObject* BuildMainMenu(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("DialogMainMenu", parent);
  root->SetActive(false);
  root->AddComponent<engine::Canvas>();
  auto* home = root->AddComponent<DialogMainMenu>();
  // A sky-tinted band over the top of the home scenery, which stays in view below it. It ends
  // above the HUD's top buttons, which a new player's home keeps in view.
  engine::GameObject* backdrop = engine::CreateStretchedUi("_bg", root->transform());
  engine::RectTransform* band = engine::RectOf(backdrop);
  // The object came stretched over the whole root. Raising the lower anchor to the top edge turns
  // it into a strip that keeps the full width, hangs from the top by its pivot and is 220 high.
  band->SetAnchorMin({0, 1});
  band->SetPivot({0.5f, 1});
  band->SetSizeDelta({0, 220});
  home->_bg = backdrop->AddComponent<engine::Image>();
  home->_bg->SetColor({0.2f, 0.32f, 0.6f, 0.45f});
  home->_bg->SetRaycastTarget(false);
  BuildFeatureButtons(*home, root->transform());
  BuildSpeedUpButton(*home, root->transform());
  BuildPlayButton(*home, root->transform());
  BuildModeButton(*home, root->transform());
  BuildTabBar(*home, root->transform());
  // The first point repeats the position of _btnGoCity, so moving that button means changing it
  // here too.
  home->_markerTouchCity = TutorialPointer::Build("_markerTouchCity", root->transform(), {-400, 420}, {0, 640});
  // The middle of the fourth tab, measured from the centre of a layout 1080 wide: -540 + 1080 *
  // 3.5 / 6 = -540 + 630 = 90. The 3.5 stands for three whole tabs and half of the next, so it
  // depends on the challenge tab's place in the bar.
  const float challengeX = -1080.0f / 2 + 1080.0f * 3.5f / 6;
  home->_markerTouchChallenge = TutorialPointer::Build("_markerTouchChallenge", root->transform(), {challengeX, -860}, {0, -560});
  root->SetActive(true);
  return root;
}

// Returns the image so the caller can tint it or give it to the dialog. Callers create it before
// the panel, which puts it behind the panel, and it remains a raycast target, so taps beside the
// panel do not reach what lies under the dialog.
engine::Image* MakeShade(engine::Transform* parent) {
  engine::GameObject* shade = engine::CreateUi("Shade", parent);
  engine::RectOf(shade)->SetAnchorMin({0, 0});
  engine::RectOf(shade)->SetAnchorMax({1, 1});
  return shade->AddComponent<engine::Image>();
}

// Awake wires the buttons, so every field is set while the root is still inactive.
engine::GameObject* BuildRewardAdsDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RewardAdsDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RewardAdsDialog>();
  dialog->darkPanel = shade;
  dialog->rewardAdsPanel = panel;
  // Watch over Cancel, apart, so that each takes its own taps.
  Place(panel, {0, 0}, {900, 560});
  dialog->watchAdsButton = MakeButton("Watch", panel->transform());
  // Watch covers heights from -105 to 25 and Cancel from -235 to -145, which leaves 40 units
  // between them.
  Place(dialog->watchAdsButton->gameObject(), {0, -40}, {380, 130});
  dialog->cancelButton = MakeButton("Cancel", panel->transform());
  Place(dialog->cancelButton->gameObject(), {0, -190}, {300, 90});
  // An empty object with no graphic, there for its position alone. It is not placed, so it stays
  // where CreateUi puts it in the panel.
  dialog->_coinStartPos = engine::CreateUi("CoinStart", panel->transform())->transform();
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildRewardAdsBoosterDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RewardAdsBoosterDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RewardAdsBoosterDialog>();
  dialog->_pnlShade = shade;
  dialog->_pnlContent = panel;
  // The amount over Watch and Buy side by side over Cancel, apart, so that each takes its own taps.
  Place(panel, {0, 0}, {900, 640});
  dialog->_btnWatchAds = MakeButton("Watch", panel->transform());
  // Watch spans -370 to -30 and Buy 30 to 370, so 60 units separate them; Cancel starts 50 below
  // their lower edge.
  Place(dialog->_btnWatchAds->gameObject(), {-200, -60}, {340, 130});
  dialog->_btnBuyBooster = MakeButton("Buy", panel->transform());
  Place(dialog->_btnBuyBooster->gameObject(), {200, -60}, {340, 130});
  dialog->_btnCancel = MakeButton("Cancel", panel->transform());
  Place(dialog->_btnCancel->gameObject(), {0, -220}, {300, 90});
  dialog->_txtAmount = MakeText("Amount", panel->transform());
  Place(dialog->_txtAmount->gameObject(), {0, 120}, {600, 100});
  // The cost is a child of Buy and so moves and hides with it. Being text without raycasts, it
  // leaves the tap to the button.
  dialog->_txtCost = MakeText("Cost", dialog->_btnBuyBooster->transform());
  Place(dialog->_txtCost->gameObject(), {0, 0}, {320, 110});
  dialog->_btnBuyBooster->gameObject()->GetComponent<engine::Image>()->SetSprite("ButtonGreen");
  // The button starts with the green sprite and this component is given the name of the gray one,
  // so the two sprites belong together and should be changed as a pair.
  dialog->_multiImageTargetGraphicsGrayscaleBtnBuy =
      dialog->_btnBuyBooster->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  dialog->_multiImageTargetGraphicsGrayscaleBtnBuy->_graySprite = "ButtonGray";
  root->SetActive(true);
  return root;
}

// Sets size and position but leaves anchors and pivot alone. The size is the real size only where
// the two anchors coincide; on a stretched object it would be added to the stretched extent.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 pos, engine::Vector2 size) {
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return rect;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& key, engine::Vector2 pos,
                      engine::Vector2 size, int fontSize) {
  engine::Text* text = MakeText(name, parent);
  Place(text->gameObject(), pos, size);
  // The key is looked up once, while building, and the resulting text is stored. The label does
  // not keep the key, so a later language change has to set the text again.
  text->SetText(engine::Localization::Get(key));
  text->SetFontSize(fontSize);
  return text;
}

// A switch row: its caption, the toggle button and the fill that slides from the button's left edge.
engine::RectTransform* SettingSwitch(const std::string& name, const std::string& key, engine::Transform* panel, float y,
                                     std::vector<engine::Ref<engine::Button>>& buttons) {
  engine::GameObject* row = engine::CreateUi(name + "Row", panel);
  Place(row, {0, y}, {760, 110});
  Caption("Text", row->transform(), key, {-180, 0}, {380, 90}, 52);
  engine::Button* button = MakeButton(name, row->transform());
  Place(button->gameObject(), {230, 0}, {180, 86});
  button->gameObject()->GetComponent<engine::Image>()->SetSprite("SwitchBack");
  // Cuts the last six letters, the word "Button", off the name: "soundButton" has 11, so 5 remain
  // and the fill is called "soundFill". The name must end in that word, or the wrong letters are
  // lost.
  engine::GameObject* fill = engine::CreateUi(name.substr(0, name.size() - 6) + "Fill", button->transform());
  engine::RectTransform* rect = engine::RectOf(fill);
  // Anchors and pivot sit at the middle of the left edge, so x = 5 is an inset from the button's
  // left side and a changed width moves only the right end of the fill. It is built at the width
  // for "on".
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({0, 0.5f});
  rect->SetPivot({0, 0.5f});
  Place(fill, {5, 0}, {SettingDialog::kFillOnWidth, SettingDialog::kFillHeight});
  fill->AddComponent<engine::Image>()->SetSprite("SwitchFill");
  // The dialog holds its switch buttons in lists, so the button is appended, while the fill goes
  // back to the caller as the return value.
  buttons.push_back(button);
  return rect;
}

engine::GameObject* BuildSettingDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("SettingDialog", parent);
  root->SetActive(false);
  root->AddComponent<engine::Canvas>();
  MakeShade(root->transform())->SetColor({0, 0, 0, 0.7f});
  auto* dialog = root->AddComponent<SettingDialog>();
  engine::GameObject* panel = engine::CreateUi("settingPanel", root->transform());
  // The panel's height and the places of the id line and exit button come from constants in
  // SettingDialog, so those are adjusted there and not in this layout.
  Place(panel, {0, 0}, {900, SettingDialog::kPanelHeight});
  dialog->settingPanel = panel->AddComponent<engine::Image>();
  dialog->settingPanel->SetSprite("PanelSetting");
  engine::Transform* t = panel->transform();
  Caption("Title", t, "TXT_SETTINGS", {0, 350}, {700, 100}, 72);
  dialog->_btnClose = MakeButton("_btnClose", t);
  Place(dialog->_btnClose->gameObject(), {390, 370}, {110, 110});
  dialog->_btnClose->GetComponent<engine::Image>()->SetSprite("ButtonClose");
  // The three rows are 110 high and 120 apart, leaving 10 units between them; an extra row needs
  // another 120 of room above the language and help buttons at -150.
  dialog->soundFill = SettingSwitch("soundButton", "TXT_SOUND", t, 220, dialog->soundButton);
  dialog->musicFill = SettingSwitch("musicButton", "TXT_MUSIC", t, 100, dialog->musicButton);
  dialog->vibrateFill = SettingSwitch("vibrateButton", "TXT_VIBRATION", t, -20, dialog->vibrateButton);
  dialog->_btnChangeLanguage = MakeButton("_btnChangeLanguage", t);
  Place(dialog->_btnChangeLanguage->gameObject(), {-190, -150}, {320, 110});
  dialog->_imgChangeLangBtn = dialog->_btnChangeLanguage->gameObject()->GetComponent<engine::Image>();
  // The two sprite names are stored in the dialog for switching later. English is shown first,
  // before anything here has looked at the current language.
  dialog->_spriteEN = "LanguageEN";
  dialog->_spriteJP = "LanguageJP";
  dialog->_imgChangeLangBtn->SetSprite(dialog->_spriteEN);
  dialog->helpAndSupportButton = MakeButton("helpAndSupportButton", t);
  Place(dialog->helpAndSupportButton->gameObject(), {190, -150}, {320, 110});
  Caption("Text", dialog->helpAndSupportButton->transform(), "TXT_HELP", {0, 0}, {300, 90}, 44);
  // The id text and the copy button share this parent, so hiding _userID removes both at once.
  engine::GameObject* idLine = engine::CreateUi("_userID", t);
  Place(idLine, {0, SettingDialog::kUserIdLineY}, {820, 90});
  dialog->_userID = idLine;
  // A whole player id fits on one line beside the copy button.
  dialog->_txtUserID = Caption("_txtUserID", idLine->transform(), "TXT_PLAYER_ID", {-130, 0}, {540, 80}, 26);
  dialog->_btnCopyUID = MakeButton("_btnCopyUID", idLine->transform());
  Place(dialog->_btnCopyUID->gameObject(), {290, 0}, {250, 80});
  dialog->_txtCopyUID = Caption("_txtCopyUID", dialog->_btnCopyUID->transform(), "TXT_TAP_TO_COPY", {0, 0}, {250, 70}, 34);
  dialog->exitButton = MakeButton("exitButton", t);
  Place(dialog->exitButton->gameObject(), {0, SettingDialog::kExitButtonY}, {360, 120});
  Caption("Text", dialog->exitButton->transform(), "TXT_OK", {0, 0}, {340, 100}, 56);
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildSpeedUpDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("SpeedUpDialog", parent);
  root->SetActive(false);
  MakeShade(root->transform())->SetColor({0, 0, 0, 0.7f});
  // A panel with the figure on top, the offer's one shown button below it and Close in its corner.
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  Place(panel, {0, 0}, {860, 760});
  panel->AddComponent<engine::Image>()->SetSprite("PanelDialog");
  engine::GameObject* buttons = engine::CreateUi("Buttons", panel->transform());
  Place(buttons, {0, -240}, {420, 140});
  auto* dialog = root->AddComponent<SpeedUpDialog>();
  dialog->_rootPanel = panel;
  dialog->_goButtons = buttons;
  // The group component comes first and its states follow in the loop, the reverse of Looks. The
  // root is still inactive, so the states are in place before the group wakes.
  dialog->states = buttons->AddComponent<UIComponentMultiState>();
  // The order is fixed by made[0], made[1] and made[2] below: free, ads, coins. Reordering the
  // rows here without changing those indexes would attach buttons to the wrong fields.
  const std::pair<const char*, const char*> offers[] = {
      {SpeedUpDialog::kStateFree, "Free"}, {SpeedUpDialog::kStateAds, "Watch"}, {SpeedUpDialog::kStateCoin, ""}};
  std::vector<engine::Button*> made;
  for (const auto& [id, caption] : offers) {
    engine::Button* button = MakeStateButton(id, buttons->transform());
    engine::RectTransform* fill = engine::RectOf(button->gameObject());
    // Each offer button fills the whole Buttons area, so the three lie on top of each other and
    // the multi-state group has to leave just one of them showing.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    button->GetComponent<engine::Image>()->SetColor({0.16f, 0.62f, 0.3f, 1});
    // Tests the caption's first character, so a caption without letters creates no label. The coin
    // offer's text is made separately below, because the dialog needs to keep hold of it.
    if (*caption) Label("Text", button->transform(), caption, {0, 0}, {400, 110}, 56);
    made.push_back(button);
  }
  dialog->_freeBtn = made[0];
  dialog->_adsBtn = made[1];
  dialog->_usingCoinBtn = made[2];
  dialog->_txtCoin = Label("CoinText", dialog->_usingCoinBtn->transform(), "", {0, 0}, {400, 110}, 56);
  dialog->_closeBtn = MakeButton("Close", panel->transform());
  Place(dialog->_closeBtn->gameObject(), {370, 320}, {100, 100});
  dialog->_closeBtn->GetComponent<engine::Image>()->SetSprite("ButtonClose");
  engine::GameObject* figure = engine::CreateUi("Figure", panel->transform());
  Place(figure, {0, 80}, {360, 360});
  dialog->_skeletonGraphic = figure->AddComponent<engine::SkeletonGraphic>();
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildRateDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RateDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RateDialog>();
  dialog->darkPanel = shade;
  dialog->ratePanel = panel;
  // A row of stars over Submit over Later, apart, so that each takes its own taps.
  Place(panel, {0, 0}, {900, 640});
  dialog->submitButton = MakeButton("Submit", panel->transform());
  Place(dialog->submitButton->gameObject(), {0, -110}, {380, 120});
  dialog->laterButton = MakeButton("Later", panel->transform());
  Place(dialog->laterButton->gameObject(), {0, -250}, {300, 90});
  for (int star = 1; star <= 5; ++star) {
    engine::Button* button = MakeButton(std::to_string(star), panel->transform());
    // Centres the row on the third star: star 1 is at -300, star 3 at 0 and star 5 at 300. At 130
    // wide and 150 apart, neighbours are 20 units from touching.
    Place(button->gameObject(), {static_cast<float>(star - 3) * 150.0f, 110}, {130, 130});
    // The two lists are filled in step, so star n has its button and its shine at index n - 1.
    dialog->starButton.push_back(button);
    dialog->starShine.push_back(engine::CreateUi("Shine", button->transform()));
  }
  root->SetActive(true);
  return root;
}

}  // namespace

// Passes on functions, so no dialog is built here. The keys come from the class names: renaming a
// dialog class changes its key, and whatever asks for the template by name has to use the new one.
// The fail and win dialogs are registered through functions of their own.
void RegisterDialogTemplates() {
  engine::RegisterTemplate(std::string(TypeName<MessageDialog>::Short()), BuildMessageDialog);
  engine::RegisterTemplate(std::string(TypeName<DialogMainMenu>::Short()), BuildMainMenu);
  RegisterFailDialogTemplate();
  RegisterWinDialogTemplate();
  engine::RegisterTemplate(std::string(TypeName<RewardAdsDialog>::Short()), BuildRewardAdsDialog);
  engine::RegisterTemplate(std::string(TypeName<RewardAdsBoosterDialog>::Short()), BuildRewardAdsBoosterDialog);
  engine::RegisterTemplate(std::string(TypeName<SpeedUpDialog>::Short()), BuildSpeedUpDialog);
  engine::RegisterTemplate(std::string(TypeName<RateDialog>::Short()), BuildRateDialog);
  engine::RegisterTemplate(std::string(TypeName<SettingDialog>::Short()), BuildSettingDialog);
}

}  // namespace Vexlo
