/*
 * Plays a scripted swipe tutorial over the board, with its state in static fields, so one tutorial
 * exists at a time. Init finds the level's script, binds its steps to the spawned cars and starts
 * the first. For a swipe, Approve checks the direction, CheckDoneStep marks the car's step, and
 * NextStep moves on only if the current step is marked, so they belong in that order. After the
 * last step NextStep clears the steps, hides the instruction and resets the cars' interaction.
 */
#include "ui/TutorialController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"

namespace Vexlo {
namespace {

// The constant exists so that its initialiser registers the hook at start-up. Static state would
// otherwise outlive an engine reset and keep steps and pointers of the previous run.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    TutorialController::steps.clear();
    TutorialController::stepCurr = 0;
    TutorialController::tutorial = nullptr;
    TutorialController::database = nullptr;
    TutorialController::Active = false;
  });
  return true;
}();

// A copy of a level asset has the same placements and limits as the asset.
bool SameLevel(const Dravolin::Level* a, const Dravolin::Level* b) {
  // Two nulls do not match, so an entry whose challenge has no level asset is never found for a
  // null level.
  if (a == nullptr || b == nullptr) return false;
  if (a == b) return true;
  nlohmann::json ja, jb;
  Dravolin::to_json(ja, *a);
  Dravolin::to_json(jb, *b);
  return ja == jb;
}

void ShowText(const char* key) {
  if (GameUIController* hud = GameUIController::Ins()) hud->ShowTutorialChallengeLevel1(engine::Localization::Get(key));
}

}  // namespace

const TutorialDatabase& TutorialDatabase::Shipped() {
  // Loaded on the first call and kept, a failed load included: the empty database then stays and
  // no level has a tutorial. Pointers into it remain valid while the program runs.
  static const TutorialDatabase shipped =
      engine::Resources::Load<TutorialDatabase>("GameAssets/TutorialDatabase").value_or(TutorialDatabase{});
  return shipped;
}

const TutorialInfo* TutorialDatabase::GetTutorial(const Dravolin::Level* level) const {
  for (const TutorialInfo& info : tutorials)
    if (SameLevel(info.Level(), level)) return &info;
  return nullptr;
}

const TutorialDatabase& TutorialController::Database() {
  return database != nullptr ? *database : TutorialDatabase::Shipped();
}

const TutorialInfo* TutorialController::GetTutorialInfo(const Dravolin::Level* level) {
  return level != nullptr ? Database().GetTutorial(level) : nullptr;
}

void TutorialController::SetOverlay(bool on) {
  if (tutorialCanvas) tutorialCanvas->SetEnabled(on);
  if (_tutorialHand) _tutorialHand->gameObject()->SetActive(on);
}

void TutorialController::Init(const Dravolin::Level* level) {
  tutorial = GetTutorialInfo(level);
  Active = tutorial != nullptr;
  steps.clear();
  stepCurr = 0;
  DestroyHandAnim();
  SetOverlay(Active);
  if (!Active) return;
  for (const TutorialInfo::TutorialStep& step : tutorial->steps) {
    // A step without its car could never be completed and would leave every car locked.
    if (MovableController* car = LevelObjectsSpawner::GetCar(step.carId)) steps.push_back({car, step.direction, false});
    else engine::Log::Error("Tutorial: step car " + std::to_string(step.carId) + " is not on the board; step dropped");
  }
  // With no usable step, this undoes the overlay and flags set above, as if the level had no
  // tutorial.
  if (steps.empty()) {
    Active = false;
    tutorial = nullptr;
    SetOverlay(false);
    LevelObjectsSpawner::ResetInteractables();
    return;
  }
  // Needs steps and stepCurr already set, since the text and the hand's direction come from the
  // current step. The reset that follows has the last word on the cars' interaction.
  SetInteractables(steps.front().movable.Get());
  LevelObjectsSpawner::ResetInteractables();
}

TutorialController::TutorialStep* TutorialController::CurrentStep() {
  return stepCurr < steps.size() ? &steps[stepCurr] : nullptr;
}

// The vector is press point minus current point, so its signs are opposite to the movement: a drag
// from x 100 to 160 gives -60, which is Right. Equal amounts count as vertical, and (0, 0) gives
// Top.
TutorialInfo::SwipeDirection TutorialController::Classify(engine::Vector2 d) {
  using Dir = TutorialInfo::SwipeDirection;
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0.0f ? Dir::Left : Dir::Right;
  return d.y > 0.0f ? Dir::Down : Dir::Top;
}

bool TutorialController::Approve(engine::Vector2 inputDelta) {
  const TutorialStep* step = CurrentStep();
  return step != nullptr && Classify(inputDelta) == step->direction;
}

void TutorialController::CheckDoneStep(const MovableController* car) {
  // The matching step need not be the current one; one marked early is passed over later by
  // NextStep. The null test matters because a step whose car is gone also holds null.
  for (auto& step : steps)
    if (step.movable.Get() == car && car != nullptr) {
      step.isDone = true;
      return;
    }
}

// With three steps the texts are slide after a delay, then pave, then release. With two, the
// second step asks for pave and then release in the same call; a single step gets only slide.
void TutorialController::ShowInstruction() {
  const size_t i = stepCurr, n = steps.size();
  if (i == 0) engine::DelayedCall(kFirstTextDelay, [] { ShowText(kTextSlide); });
  if (i == 1) ShowText(kTextPave);
  if (i >= 1 && i == n - 1) ShowText(kTextRelease);
}

// The direction is taken from the current step, so the car passed must be that step's car. A null
// car switches interaction off and leaves the hand alone.
void TutorialController::SetInteractables(MovableController* car) {
  ShowInstruction();
  LevelObjectsSpawner::SetInteractables(car != nullptr);
  const TutorialStep* step = CurrentStep();
  if (car != nullptr && step != nullptr && _tutorialHand) _tutorialHand->PlayAction(car, step->direction);
}

void TutorialController::NextStep() {
  const TutorialStep* step = CurrentStep();
  // Calling this before the current step is done changes nothing. Otherwise the loop below skips a
  // run of done steps: with done, done, open it goes from 0 to 2.
  if (step == nullptr || !step->isDone) return;
  while (stepCurr < steps.size() && steps[stepCurr].isDone) ++stepCurr;
  if (stepCurr >= steps.size()) {
    // The step pointer from above points into this vector and must not be used after the clear.
    steps.clear();
    stepCurr = 0;
    StopAllCo();
    if (GameUIController* hud = GameUIController::Ins()) hud->HideTutorialChallengeLevel1();
    Active = false;
    // Given to the hand's Hide when there is a hand, else run directly, so a scene without one
    // still ends the tutorial.
    auto finish = [] {
      if (tutorialCanvas) tutorialCanvas->SetEnabled(false);
      LevelObjectsSpawner::ResetInteractables();
    };
    if (_tutorialHand) _tutorialHand->Hide(finish);
    else finish();
    return;
  }
  DestroyHandAnim();
  auto next = [] {
    // Looks the step up when it runs instead of capturing it, so it does nothing if the steps were
    // cleared in the meantime.
    if (const TutorialStep* current = CurrentStep()) SetInteractables(current->movable.Get());
  };
  if (_tutorialHand) _tutorialHand->Hide(next);
  else next();
}

void TutorialController::ResetHandAnim() {
  const TutorialStep* step = CurrentStep();
  if (step == nullptr) return;
  DestroyHandAnim();
  // Replays only the pointer; the instruction text is not requested again. The car is tested
  // because it may have gone since Init.
  if (_tutorialHand && step->movable) _tutorialHand->PlayAction(step->movable.Get(), step->direction);
}

void TutorialController::StopAllCo() {
  if (_tutorialHand) _tutorialHand->Stop();
}

void TutorialController::DestroyHandAnim() {
  // The tween is stopped before the hand's Destroy is called.
  StopAllCo();
  if (_tutorialHand) _tutorialHand->Destroy();
}

}  // namespace Vexlo
