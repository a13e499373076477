/*
 * Leads the player through buying the first house and its decor as an ordered list of steps, each
 * with an enter action and, for the last, an exit action. Init loads the texts, fills the list and
 * enters step 0. After that, progress comes through CheckDoneTask, where a report for any step but
 * the current one changes nothing. A pointing hand shown by one step is hidden by a later one,
 * while the touch lock set by the first step lasts until Finish. House, panels and dialog are
 * looked up at each use, and the steps skip the parts whose object is absent.
 */
#include "city/TutorialCityManager.h"

#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/UIBuildCityManager.h"
#include "city/UIMainCity.h"
#include "core/Utils.h"
#include "engine/Canvas.h"
#include "engine/Localization.h"
#include "engine/Transcript.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {
using Flow = TutorialCityManager::TutorialFlow;

// The tutorial is tied to house "0", the same one CannotRun examines. The result is null without a
// city manager, so callers test it.
HouseContainer* TutorialHouse() {
  BuildCityManager* city = BuildCityManager::Ins();
  return city ? city->GetHouseContainer("0") : nullptr;
}

UIMainCity* Hud() {
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  return ui ? ui->Get<UIMainCity>(UIBuildCityManager::UICity::UIMainCity) : nullptr;
}

UIBuildHouse* BuildPanel() {
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  return ui ? ui->buildHouseUI.Get() : nullptr;
}

UIUpgradeHouse* UpgradePanel() {
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  return ui ? ui->upgradeHouseUI.Get() : nullptr;
}

TutorialDialog* Dialog() {
  UIDialogController* dialogs = UIDialogController::Instance();
  return dialogs ? dialogs->GetDialog<TutorialDialog>() : nullptr;
}

void ShowMessage(const std::string& text, int bubble) {
  if (TutorialDialog* dialog = Dialog()) dialog->ShowMessage(text, bubble);
}

void SetVisible(const engine::Ref<engine::GameObject>& hand, bool visible) {
  if (hand) hand->SetActive(visible);
}

// The collect hand belongs to the house's progress ring, so both house and ring must exist;
// otherwise the call does nothing.
void SetCollectHand(bool visible) {
  HouseContainer* house = TutorialHouse();
  if (RadialProgressBar* ring = house ? house->GetRadialProgressBar() : nullptr) SetVisible(ring->_tutorialCollectHand, visible);
}

engine::Camera* MenuCamera() {
  SceneGameManager* scenes = SceneGameManager::Instance();
  return scenes && scenes->SceneMainMenu ? scenes->SceneMainMenu->MainCamera() : nullptr;
}

// A rectangle's world point as a screen point: an overlay canvas's world is the screen already.
engine::Vector2 ScreenPoint(const engine::RectTransform& rect, engine::Vector3 world) {
  // On an overlay canvas a world point (300, 500) is returned as (300, 500). In other modes the
  // menu camera projects it; without a canvas or a camera the world x and y are used unchanged.
  const engine::Canvas* canvas = Utils::GetTopMostCanvas(&rect);
  const engine::Camera* camera = MenuCamera();
  if (canvas == nullptr || canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay || camera == nullptr)
    return {world.x, world.y};
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// The panel bubble over the panel's marker: its centre as a screen point, then as a local point of
// the bubble's parent.
void PlaceBubbleOver(const engine::RectTransform* marker) {
  TutorialDialog* dialog = Dialog();
  engine::RectTransform* bubble = dialog ? dialog->GetRectTransformBubble(TutorialCityManager::kBubblePanel) : nullptr;
  engine::RectTransform* parent = bubble ? bubble->parentRect() : nullptr;
  if (marker == nullptr || parent == nullptr) return;
  // Marker and bubble can have different parents, so the position goes through screen space
  // instead of being copied. If no local point results, the bubble stays where it was.
  if (std::optional<engine::Vector2> local = parent->ScreenPointToLocal(ScreenPoint(*marker, marker->WorldCenter())))
    bubble->SetAnchoredPosition(*local);
}
}  // namespace

// These names go into the transcript when a step is entered; a value outside the listed steps also
// reads "None".
const char* TutorialCityManager::FlowName(TutorialFlow step) {
  switch (step) {
    case Flow::SelectBuildHouse: return "SelectBuildHouse";
    case Flow::TabToBuild: return "TabToBuild";
    case Flow::ClaimCoin: return "ClaimCoin";
    case Flow::WaitCoinFly: return "WaitCoinFly";
    case Flow::OpenDecorInterface: return "OpenDecorInterface";
    case Flow::BuyDecor: return "BuyDecor";
    case Flow::None: break;
  }
  return "None";
}

// An empty result means the tutorial can run; otherwise the text gives the first reason found
// against it.
std::string TutorialCityManager::CannotRun(const BuildCityManager& city) {
  const HouseContainer* house = city.GetHouseContainer("0");
  if (house == nullptr) return "the city has no house 0";
  if (house->HouseDataInSave() != nullptr) return "house 0 is bought already";
  const HouseDataSO* definition = house->Definition();
  const HouseDecorContainer* decor = house->GetHouseDecorContainer();
  // The decor must exist both in the house's definition and in its scene list. The size has to
  // exceed the index: an index of 2 needs at least three entries.
  if (definition == nullptr || definition->GetDecorData(DECOR_FORCE_UPGRADE) == nullptr || decor == nullptr ||
      decor->_listDecor.size() <= static_cast<size_t>(DECOR_FORCE_UPGRADE))
    return "house 0 has no decor " + std::to_string(DECOR_FORCE_UPGRADE);
  return {};
}

void TutorialCityManager::Init() {
  // A filled list marks an earlier Init, so a second call neither adds the steps twice nor
  // restarts the tutorial.
  if (!_listAction.empty()) return;
  IsEnabled = true;
  _tutorialDesc = engine::Localization::Get("TXT_CITY_TUTORIAL");
  _tutorialDesc2 = engine::Localization::Get("TXT_CITY_TUTORIAL_2");
  _tutorialDesc3 = engine::Localization::Get("TXT_CITY_TUTORIAL_3");
  _tutorialDesc4 = engine::Localization::Get("TXT_CITY_TUTORIAL_4");
  _tutorialDesc5 = engine::Localization::Get("TXT_CITY_TUTORIAL_5");
  AddSteps();
  // Comes last because entering step 0 shows its message at once and needs both the texts and the
  // list.
  SetTaskId(0);
}

void TutorialCityManager::AddSteps() {
  // The delayed call in WaitCoinFly can outlive this object, so it holds this reference and tests
  // it before use. The other actions capture this directly, as they are called from the object's
  // own list.
  engine::Ref<TutorialCityManager> self(this);
  // The position in the list is the step number kept in _curState, so the order of these push_back
  // calls is the order of play.
  _listAction.push_back({Flow::SelectBuildHouse, [this] {
                           if (UIMainCity* hud = Hud()) {
                             hud->SetVisibleCollectAll(false);
                             // Touches on the HUD stay off through all the steps; Finish turns
                             // them on again.
                             hud->SetEnableTouchForTutorial(false);
                           }
                           ShowMessage(_tutorialDesc, kBubbleTop);
                           HouseContainer* house = TutorialHouse();
                           if (CameraTouchMovement* camera = CameraTouchMovement::Ins()) camera->ZoomToHouse(house);
                           if (house != nullptr) SetVisible(house->_tutorialBuildHand, true);
                         }, nullptr});
  _listAction.push_back({Flow::TabToBuild, [this] {
                           if (HouseContainer* house = TutorialHouse()) SetVisible(house->_tutorialBuildHand, false);
                           UIBuildHouse* panel = BuildPanel();
                           // The panel keeps its tutorial content after this step too, until
                           // Finish resets it.
                           if (panel != nullptr) panel->SetContentTutorial(true);
                           ShowMessage(_tutorialDesc2, kBubblePanel);
                           if (panel != nullptr) PlaceBubbleOver(panel->positionForTutorialBubble.Get());
                         }, nullptr});
  _listAction.push_back({Flow::ClaimCoin, [this] {
                           SetCollectHand(true);
                           ShowMessage(_tutorialDesc3, kBubbleTop);
                         }, nullptr});
  // The one step that ends by time: it clears the dialog and the hand away, waits kCoinFlySeconds
  // and then reports itself done.
  _listAction.push_back({Flow::WaitCoinFly, [this, self] {
                           if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->HideDialog<TutorialDialog>();
                           SetCollectHand(false);
                           // Stops a timer left from an earlier entry, so that at most one is
                           // pending.
                           _coinFly.Kill();
                           _coinFly = engine::DelayedCall(kCoinFlySeconds, [self] {
                             if (self) self->CheckDoneTask(Flow::WaitCoinFly);
                           }, false);
                         }, nullptr});
  _listAction.push_back({Flow::OpenDecorInterface, [this] {
                           SetCollectHand(false);
                           if (HouseContainer* house = TutorialHouse()) SetVisible(house->_tutorialSelectHand, true);
                           ShowMessage(_tutorialDesc4, kBubbleTop);
                         }, nullptr});
  // The only step with an exit action: reporting BuyDecor runs Finish before the step number moves
  // on.
  _listAction.push_back({Flow::BuyDecor, [this] {
                           if (HouseContainer* house = TutorialHouse()) SetVisible(house->_tutorialSelectHand, false);
                           ShowMessage(_tutorialDesc5, kBubblePanel);
                           if (UIUpgradeHouse* panel = UpgradePanel()) PlaceBubbleOver(panel->positionForTutorialBubble.Get());
                         }, [this] { Finish(); }});
}

void TutorialCityManager::Finish() {
  // Cleared first, because _curState still points at BuyDecor while this runs. A further BuyDecor
  // report raised by the interface updates below is then ignored and cannot run Finish a second
  // time.
  IsEnabled = false;
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->HideDialog<TutorialDialog>();
  if (UIBuildHouse* panel = BuildPanel()) panel->SetContentTutorial(false);
  if (UIUpgradeHouse* panel = UpgradePanel()) panel->CheckInternetToUpdateButtonsLayout();
  if (UIMainCity* hud = Hud()) {
    hud->SetEnableTouchForTutorial(true);
    hud->UpdateCoinStatus();
  }
  engine::Transcript::Write("city", "tutorial done");
}

void TutorialCityManager::SetTaskId(int32_t index) {
  // Stored before the enter action runs, so whatever that action calls already sees the new step.
  // A negative or finished index is stored too, but enters nothing.
  _curState = index;
  if (index < 0 || IsDone()) return;
  const TutorialAction& action = _listAction[static_cast<size_t>(index)];
  engine::Transcript::Write("city", std::string("tutorial ") + FlowName(action.TutorialID));
  action.CallActionEnter();
}

void TutorialCityManager::CheckDoneTask(TutorialFlow step) {
  // During ClaimCoin, for example, a BuyDecor report is dropped, so the interface may report its
  // events without knowing the tutorial's state.
  if (!IsEnabled || _listAction.empty() || IsDone() || GetCurTutorialId() != step) return;
  // The order is exit, advance, enter. Leaving index 5, the last of the six steps, makes the
  // number 6, and no further step is entered.
  _listAction[static_cast<size_t>(_curState)].CallActionExit();
  ++_curState;
  if (!IsDone()) SetTaskId(_curState);
}

TutorialCityManager::TutorialFlow TutorialCityManager::GetCurTutorialId() const {
  // Covers the time before the start and after the last step, when the number is no valid list
  // index.
  if (_curState < 0 || IsDone()) return Flow::None;
  return _listAction[static_cast<size_t>(_curState)].TutorialID;
}

// Corners 0 and 2 are diagonal opposites, so two points are enough for the result: x, y, width and
// height. Points (100, 50) and (300, 150) give (100, 50, 200, 100).
engine::Vector4 TutorialCityManager::GetScreenCoordinates(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  const engine::Vector2 a = ScreenPoint(rect, corners[0]);
  const engine::Vector2 c = ScreenPoint(rect, corners[2]);
  return {a.x, a.y, c.x - a.x, c.y - a.y};
}

}  // namespace Vexlo
