#include "ui/TutorialController.h"

#include <cmath>

#include "engine/Engine.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {
namespace {

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    TutorialController::steps.clear();
    TutorialController::stepCurr = 0;
    TutorialController::Active = false;
  });
  return true;
}();

}  // namespace

TutorialController::TutorialStep* TutorialController::CurrentStep() {
  return stepCurr < steps.size() ? &steps[stepCurr] : nullptr;
}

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
  for (auto& step : steps)
    if (step.movable.Get() == car && car != nullptr) {
      step.isDone = true;
      return;
    }
}

const TutorialInfo* TutorialController::GetTutorialInfo(const Dravolin::Level*) { return nullptr; }

void TutorialController::DestroyHandAnim() {}

void TutorialController::NextStep() {
  const TutorialStep* step = CurrentStep();
  if (step == nullptr || !step->isDone) return;
  while (stepCurr < steps.size() && steps[stepCurr].isDone) ++stepCurr;
  if (stepCurr < steps.size()) return;
  steps.clear();
  stepCurr = 0;
  Active = false;
}

}  // namespace Vexlo
