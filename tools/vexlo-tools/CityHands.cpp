/*
 * Plays the city through taps and button presses, while the waiting, tapping and frame stepping
 * come from the caller as BusOutHands. The state checks read the scene, camera and panel
 * singletons and serve as conditions for hands.waitUntil; the actions wait on them, act once and
 * let a frame run. An action returns an empty string on success, else a text naming the step that
 * failed, so callers chain actions and stop at the first non-empty result. The panel accessors
 * need the city's UI manager to exist, so use them once InCity has held.
 */
#include "CityHands.h"

#include <cmath>
#include <optional>

#include "GameRunner.h"
#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/UIMainCity.h"
#include "engine/Button.h"
#include "engine/Collider.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "game/Layers.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace tools {
namespace {

using Vexlo::BuildCityManager;
using Vexlo::HouseContainer;
using Flow = Vexlo::TutorialCityManager::TutorialFlow;

/// Where a player taps the house: a point of its collider that the city's tap receiver takes and
/// whose ray reaches this house first; none while it is off screen or covered.
std::optional<engine::Vector2> HousePoint(const HouseContainer& house) {
  const engine::Camera* camera = Vexlo::CameraTouchMovement::Ins()->Camera();
  const auto* collider = house.gameObject()->GetComponent<engine::BoxCollider>();
  if (!camera || !collider) return std::nullopt;
  const engine::Bounds b = collider->bounds();
  // Fractions of the box's extents, tried in order: the centre, a point above it, then four
  // diagonal points at the centre's height. With extents.x at 4, a fraction of 0.5 lies 2 units
  // from the centre. Several points are tried because a panel or a neighbouring house may cover
  // some of them.
  for (const engine::Vector3 f : {engine::Vector3{0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f},
                                  {-0.5f, 0, 0.5f}}) {
    const engine::Vector3 s = camera->WorldToScreenPoint(b.center + engine::Vector3{b.extents.x * f.x, b.extents.y * f.y, b.extents.z * f.z});
    // Rounded before the checks, so the point tested is exactly the point tapped.
    const engine::Vector2 at{std::round(s.x), std::round(s.y)};
    // A depth of zero or less is not in front of the camera, where the screen position means
    // nothing. At a width of 1080 the last valid x is 1079.
    if (s.z <= 0 || at.x < 0 || at.y < 0 || at.x >= engine::Screen::width || at.y >= engine::Screen::height) continue;
    const engine::GameObject* top = engine::EventSystem::RaycastTop(at);
    if (!top || !top->GetComponent<Vexlo::InteractableCity>()) continue;
    const engine::Ray ray = camera->ScreenPointToRay({at.x, at.y, 0.0f});
    // Only the house layer is tested, so other colliders in the way do not count, but a nearer
    // house does.
    const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 500.0f, Vexlo::Layers::MaskOf(Vexlo::Layers::kCityHouse));
    const engine::Transform* t = hit ? hit->transform() : nullptr;
    // The collider hit may sit on a child object, so the house is looked up through the parents
    // and compared by address.
    if (t && t->gameObject()->GetComponentInParent<HouseContainer>() == &house) return at;
  }
  return std::nullopt;
}

/// What the tutorial's free plot and decor are reported at: their full prices.
int64_t TutorialFree(const HouseContainer& house) {
  // A missing definition or decor counts as 0. A plot at 1000 with a decor at 200 gives 1200.
  const Vexlo::HouseDataSO* definition = house.Definition();
  const Vexlo::DecorData* decor = definition ? definition->GetDecorData(Vexlo::TutorialCityManager::DECOR_FORCE_UPGRADE) : nullptr;
  return (definition ? definition->PriceToUnlock : 0) + (decor ? decor->itemPrice : 0);
}

}  // namespace

// Missing singletons give false instead of a crash, so this can be polled while the game is still
// booting.
bool HomeOutOfScenes() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance();
  return dialogs && dialogs->IsShowed<Vexlo::DialogMainMenu>() && scenes && !scenes->IsInCity() && !scenes->IsInBusOut() &&
         !Vexlo::SceneGameManager::IsInSceneTransition;
}

/// The city is up and takes taps: no scene change, no clouds over it.
bool InCity() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const BuildCityManager* city = BuildCityManager::Ins();
  // A missing blocker counts as no clouds.
  return scenes && scenes->IsInCity() && !Vexlo::SceneGameManager::IsInSceneTransition && city && city->IsInteractable &&
         !(scenes->_blocker && scenes->_blocker->activeInHierarchy());
}

/// The city camera has come to rest: no drag, flight or zoom under way.
bool CityCameraAtRest() {
  const Vexlo::CameraTouchMovement* camera = Vexlo::CameraTouchMovement::Ins();
  return camera && !camera->movingCamera && !camera->zoomingToObject && !camera->zoomingOut && !camera->_zooming;
}

Vexlo::UIBuildHouse* CityBuildPanel() { return Vexlo::UIBuildCityManager::Ins()->buildHouseUI.Get(); }
Vexlo::UIUpgradeHouse* CityUpgradePanel() { return Vexlo::UIBuildCityManager::Ins()->upgradeHouseUI.Get(); }
Vexlo::UIMainCity* CityHud() {
  return Vexlo::UIBuildCityManager::Ins()->Get<Vexlo::UIMainCity>(Vexlo::UIBuildCityManager::UICity::UIMainCity);
}
bool NoCityPanel() { return !CityBuildPanel()->IsShowing() && !CityUpgradePanel()->IsShowing(); }

std::string PressCityButton(const engine::Button* button, const std::string& what, const BusOutHands& hands) {
  if (!hands.waitUntil([button] { return !Dravolin::AdsManager::IsFullScreenAdShowing() && GameRunner::Pressable(button); }))
    return what + " could not be pressed";
  hands.press(*button);
  // Gives the game a frame to react before the caller looks at the result.
  hands.frame();
  return {};
}

std::string PressCityRing(HouseContainer& house, const BusOutHands& hands) {
  if (!hands.waitUntil(CityCameraAtRest)) return "the city camera never came to rest";
  return PressCityButton(house.GetRadialProgressBar()->_btnCollect.Get(), "the ring of house " + house.HouseId, hands);
}

std::string TapCityHouse(const HouseContainer& house, const std::string& what, const BusOutHands& hands) {
  std::optional<engine::Vector2> point;
  // The order matters: HousePoint uses the camera singleton, which CityCameraAtRest has just found
  // present. The point is stored by the same poll that succeeds, so it is still current when
  // tapped.
  if (!hands.waitUntil([&] { return InCity() && NoCityPanel() && CityCameraAtRest() && (point = HousePoint(house)).has_value(); }))
    return what + " could not be tapped where it shows";
  hands.tapAt(*point);
  hands.frame();
  return {};
}

std::string PlayCityTutorial(const BusOutHands& hands, int64_t& free) {
  // Cleared first, so each early return, including the one for no tutorial, reports nothing free.
  free = 0;
  BuildCityManager* city = BuildCityManager::Ins();
  if (!city->IsInTutorial()) return {};
  HouseContainer* house = city->GetHouseContainer("0");
  // Builds the wait condition for one tutorial step. Each wait below confirms that the last action
  // moved the tutorial on before the next one is made.
  const auto at = [city](Flow step) { return [city, step] { return city->IsInTutorial(step); }; };
  if (!house) return "the city has no house 0 for its tutorial";
  if (std::string failure = TapCityHouse(*house, "the tutorial's plot", hands); !failure.empty()) return failure;
  if (!hands.waitUntil(at(Flow::TabToBuild))) return "the tutorial's plot did not open the build panel";
  if (std::string failure = PressCityButton(CityBuildPanel()->_btnBuildHouse.Get(), "the tutorial's build button", hands);
      !failure.empty())
    return failure;
  if (!hands.waitUntil(at(Flow::ClaimCoin))) return "the tutorial's build did not come to the collection";
  if (std::string failure = PressCityRing(*house, hands); !failure.empty()) return failure;
  if (!hands.waitUntil(at(Flow::OpenDecorInterface))) return "the tutorial's coins never landed";
  if (std::string failure = TapCityHouse(*house, "the tutorial's house", hands); !failure.empty()) return failure;
  // The cell count is part of the condition because front() below needs a filled panel.
  if (!hands.waitUntil([&] { return city->IsInTutorial(Flow::BuyDecor) && CityUpgradePanel()->Cells().size() == 1; }))
    return "the tutorial's house did not open its one decor";
  if (std::string failure = PressCityButton(CityUpgradePanel()->Cells().front()->_btnBuyItem.Get(), "the tutorial's decor", hands);
      !failure.empty())
    return failure;
  if (!hands.waitUntil([city] { return !city->IsInTutorial(); })) return "the tutorial did not end with its decor";
  // The CityPlay ledger adds this back, since the free purchases are reported as sinks at full
  // price. Opening at 500 with 1200 of such sinks would give -700; adding 1200 restores 500.
  free = TutorialFree(*house);
  return {};
}

std::string LeaveCity(const BusOutHands& hands) {
  if (std::string failure = PressCityButton(CityHud()->_btnBack.Get(), "the city's back button", hands); !failure.empty())
    return failure;
  // Also waits for the scene change to end, so the caller can use the home screen at once.
  if (!hands.waitUntil(HomeOutOfScenes)) return "the back button did not bring the home screen";
  return {};
}

}  // namespace tools
