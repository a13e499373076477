/*
 * Runs a tutorial as a list of named steps, with _curState as the current index, and moves a hand
 * over the car to be touched next. Init fills the list and enters step 0; after that
 * CheckDoneTask, called with a step id, leaves the current step when the ids match and enters the
 * next one. An enter action may itself move the tutorial on, which is how cars that have already
 * left are passed.
 */
#include "roadgrid/TutorialCore.h"

#include "app/SceneGameManager.h"
#include "engine/Camera.h"
#include "engine/Scheduler.h"
#include "roadgrid/MovableController.h"
#include "ui/GameUIController.h"

namespace Quazzle {
namespace {

Vexlo::TutorialHandTouch* Hand() {
  Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
  return hud != nullptr ? hud->TutorialHandTouch() : nullptr;
}

void ShowBannerLater(float seconds) {
  engine::DelayedCall(seconds, [] {
    if (Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins()) hud->ShowTutorialLevel1();
  }, false);
}

}  // namespace

void PlaceOverWorld(engine::Transform* ui, engine::Vector3 world) {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes != nullptr ? scenes->GetCurrentCamera() : nullptr;
  const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
  ui->SetPosition({screen.x, screen.y, 0.0f});
}

void PointHandAtCar(int32_t carIdx) {
  const MovableController* spawner = MovableController::Ins();
  const CarObject* car = spawner != nullptr ? spawner->GetCar(carIdx) : nullptr;
  Vexlo::TutorialHandTouch* hand = Hand();
  // Without the car or the hand nothing is touched, so the hand keeps its last place and
  // visibility.
  if (car == nullptr || hand == nullptr) return;
  hand->gameObject()->SetActive(true);
  PlaceOverWorld(hand->transform(), car->transform()->position());
}

void HideTutorialHand() {
  if (Vexlo::TutorialHandTouch* hand = Hand()) hand->gameObject()->SetActive(false);
}

void TutorialCore::AddTask(const std::string& id, std::function<void()> onEnter, std::function<void()> onExit) {
  _listAction.push_back({id, std::move(onEnter), std::move(onExit)});
}

void TutorialCore::SetTaskId(int32_t index) {
  _curState = index;
  _listAction[static_cast<size_t>(index)].CallActionEnter();
}

void TutorialCore::CheckDoneTask(const std::string& id) {
  if (!_isEnabled || _listAction.empty() || _curState < 0 || IsDone()) return;
  if (_listAction[static_cast<size_t>(_curState)].TutorialID != id) return;
  NextTask();
}

void TutorialCore::NextTask() {
  if (_curState < 0 || IsDone()) return;
  _listAction[static_cast<size_t>(_curState)].CallActionExit();
  // The index moves before the next enter action runs, so that action can call NextTask again.
  // With steps for cars 1, 2, 0 and car 2 already gone, leaving step 0 enters step 1, whose
  // PointOrPass goes straight on to step 2 and points at car 0.
  ++_curState;
  if (!IsDone()) SetTaskId(_curState);
}

bool TutorialCore::IsInTutorial(const std::string& id) const {
  return _isEnabled && _curState >= 0 && !IsDone() && _listAction[static_cast<size_t>(_curState)].TutorialID == id;
}

void TutorialCore::PointOrPass(int32_t carIdx) {
  const MovableController* spawner = MovableController::Ins();
  const CarObject* target = spawner != nullptr ? spawner->GetCar(carIdx) : nullptr;
  // Just a car marked as removed passes the step; one that is not found keeps the step current and
  // leaves the hand alone.
  if (target != nullptr && target->IsRemoved) NextTask();
  else PointHandAtCar(carIdx);
}

void TutorialCore::AddCarSteps(std::span<const int32_t> cars, float bannerDelay) {
  for (size_t i = 0; i < cars.size(); ++i) {
    const int32_t car = cars[i];
    if (i == 0) {
      AddTask(CarStep(car), [car, bannerDelay] {
        PointHandAtCar(car);
        ShowBannerLater(bannerDelay);
      }, {});
      continue;
    }
    // A car that already left needs no pointing: the step is passed at once.
    AddTask(CarStep(car), [this, car] { PointOrPass(car); }, {});
  }
  AddTask(kEndStep, [] { HideTutorialHand(); }, {});
}

void TutorialLevel1::Init() {
  AddCarSteps(CAR_IDX, kBannerDelay);
  SetTaskId(0);
  // Set after the first step is entered, so CheckDoneTask ignores ids until the script is fully
  // started.
  _isEnabled = true;
}

void TutorialLevel2::Init() {
  AddCarSteps(CAR_IDX, kBannerDelay);
  SetTaskId(0);
  _isEnabled = true;
}

}  // namespace Quazzle
