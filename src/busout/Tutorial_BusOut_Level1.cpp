/*
 * Runs the scripted level as a task list in which curCarsForceTouch decides what may be tapped:
 * CheckCanBeMoveCar answers from it, and each step after the first empties it before filling it
 * again. Init queues the four pointed steps and the closing one, then enters step 0. A pointed
 * step opens only after its delay, and until then no car is allowed. The waits go through Later,
 * so the destructor can cancel them.
 */
#include "busout/Tutorial_BusOut_Level1.h"

#include <algorithm>

#include "busout/BOCarObject.h"
#include "busout/GameBusOutManager.h"
#include "busout/TutorialContentBusOut.h"
#include "engine/GameObject.h"
#include "game/Layers.h"
#include "roadgrid/MovableController.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"

namespace Vexlo {
namespace {

GameUIController* Hud() { return GameUIController::Ins(); }

BOCarObject* Car(int32_t index) {
  const Quazzle::MovableController* spawner = Quazzle::MovableController::Ins();
  return spawner != nullptr ? dynamic_cast<BOCarObject*>(spawner->GetCar(index)) : nullptr;
}

void SetHandVisible(bool visible) {
  GameUIController* hud = Hud();
  if (TutorialHandTouch* hand = hud ? hud->TutorialHandTouch() : nullptr) hand->gameObject()->SetActive(visible);
}

void SetPanelVisible(bool visible) {
  GameUIController* hud = Hud();
  if (TutorialContentBusOut* panel = hud ? hud->tutorialLevelBusOut() : nullptr) panel->gameObject()->SetActive(visible);
}

void SetMarkerVisible(bool visible) {
  GameUIController* hud = Hud();
  if (TutorialContentBusOut* panel = hud ? hud->tutorialLevelBusOut() : nullptr) panel->SetMarkerVisibility(visible);
}

void PlaceHand(engine::Vector3 world) {
  GameUIController* hud = Hud();
  if (TutorialHandTouch* hand = hud ? hud->TutorialHandTouch() : nullptr) Quazzle::PlaceOverWorld(hand->transform(), world);
}

// The hand aims at the car's position plus the step's offset: a car at (2, 5, 0) in step 0 gives
// (2.55, 2.5, 0). Without a car the offset counts from the world origin.
engine::Vector3 HandPoint(const Tutorial_BusOut_Level1::PointStep& step) {
  const BOCarObject* car = Car(Tutorial_BusOut_Level1::CAR_IDX[step.car]);
  const engine::Vector3 at = car != nullptr ? car->transform()->position() : engine::Vector3{};
  return {at.x + step.handOffset.x, at.y + step.handOffset.y, at.z + step.handOffset.z};
}

}  // namespace

// Pending calls capture this, so one that fired after destruction would use a dead object.
Tutorial_BusOut_Level1::~Tutorial_BusOut_Level1() {
  for (const engine::Handle& call : _pending) call.Kill();
}

void Tutorial_BusOut_Level1::Init() {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSteps)); ++i) {
    const PointStep& step = kSteps[i];
    std::function<void()> exit;
    // The last pointed step takes its hand and its banner state down as it is left.
    if (i + 1 == static_cast<int32_t>(std::size(kSteps)))
      exit = [i] {
        SetMarkerVisible(false);
        SetHandVisible(false);
        if (GameUIController* hud = Hud()) hud->HideTutorialBusOusLevel1(i);
      };
    // Capturing step by reference holds because kSteps has static storage and outlives the task.
    AddTask(CarStep(CAR_IDX[step.car]), [this, &step, i] { EnterPointStep(step, i); }, std::move(exit));
  }
  AddTask(END_TUTORIAL, [this] { EnterLastStep(); }, {});
  SetTaskId(0);
  _isEnabled = true;
}

bool Tutorial_BusOut_Level1::CheckCanBeMoveCar(const BOCarObject* car) const {
  return car != nullptr && std::any_of(curCarsForceTouch.begin(), curCarsForceTouch.end(),
                                       [car](const engine::Ref<BOCarObject>& allowed) { return allowed.Get() == car; });
}

void Tutorial_BusOut_Level1::SetHighLightCarFocusTouch(bool on) {
  for (const engine::Ref<BOCarObject>& car : curCarsForceTouch)
    if (car) car->UpdateCarLayer(on ? Layers::kBusOutCarTutorial : 0);
}

// The highlight goes off first because it is switched through the list about to be cleared; in the
// other order the old cars would stay on the tutorial layer.
void Tutorial_BusOut_Level1::ClearAllowed() {
  SetHighLightCarFocusTouch(false);
  curCarsForceTouch.clear();
}

void Tutorial_BusOut_Level1::EnterPointStep(const PointStep& step, int32_t index) {
  // The point is taken at entry, so a car that moves during the wait does not carry the hand
  // along.
  const engine::Vector3 target = HandPoint(step);
  // Step 0 has nothing to take down. Later steps drop the previous car at once, so taps are
  // refused through the whole wait, 3.5 seconds for step 1.
  if (index > 0) {
    ClearAllowed();
    SetMarkerVisible(false);
    SetPanelVisible(false);
    SetHandVisible(false);
    PlaceHand(target);
  }
  Later(step.delay, [this, &step, index, target] {
    GameUIController* hud = Hud();
    if (index == 0) PlaceHand(target);
    if (hud != nullptr) hud->ShowTutorialBusOusLevel1(index);
    if (TutorialContentBusOut* panel = hud ? hud->tutorialLevelBusOut() : nullptr; panel && step.passengers > 0)
      panel->HighlightPassengerQueue(step.passengers);
    SetPanelVisible(true);
    SetMarkerVisible(true);
    SetHandVisible(true);
    if (BOCarObject* car = Car(CAR_IDX[step.car])) curCarsForceTouch.push_back(car);
    SetHighLightCarFocusTouch(true);
  });
}

void Tutorial_BusOut_Level1::EnterLastStep() {
  ClearAllowed();
  // Runs i from 4 to 6, and those cars are allowed at once, without waiting for the banner.
  for (int32_t i = static_cast<int32_t>(std::size(kSteps)); i < kCarCount; ++i)
    if (BOCarObject* car = Car(CAR_IDX[i])) curCarsForceTouch.push_back(car);
  Later(kLastBannerDelay, [this] {
    // A level won within the wait keeps its win screen clear of the banner.
    const GameBusOutManager* manager = GameBusOutManager::Ins();
    if (manager == nullptr || !manager->IsPlaying()) return;
    if (GameUIController* hud = Hud()) hud->ShowTutorialBusOusLevel1(static_cast<int>(std::size(kSteps)));
    // Counted from the banner's show, so it goes 2.3 seconds after the step was entered.
    Later(kLastBannerSeconds, [] {
      if (GameUIController* hud = Hud()) hud->HideTutorialBusOutLevel1();
    });
  });
}

void Tutorial_BusOut_Level1::Later(float seconds, std::function<void()> fn) {
  _pending.push_back(engine::DelayedCall(seconds, std::move(fn), false));
}

}  // namespace Vexlo
