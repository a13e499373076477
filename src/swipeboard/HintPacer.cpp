/*
 * Spreads a hint search over game time so that no single frame carries all of it. StartCheckHint
 * runs CheckHint, which awaits IEGetHint; that copies the resting cars into a model, lets Passes
 * step the search and hands the result back through callbacks.
 */
#include "swipeboard/HintPacer.h"

#include "swipeboard/LevelObjectsSpawner.h"

namespace Vexlo {
namespace {

/// The breadth-first passes: the first right after the root, then one after every wait.
engine::Routine Passes(PHintLogic& search) {
  // Start must come before the first Pass. The wait follows each pass, the last included, so three
  // passes take about 0.3 s.
  search.Start();
  while (!search.IsDone()) {
    search.Pass();
    co_await engine::Seconds(HintPacer::kDepthWait);
  }
  co_await engine::NextFrame();
}

}  // namespace

std::vector<HintCarPlacement> HintPacer::RestingCars() {
  std::vector<HintCarPlacement> cars;
  for (const auto& ref : LevelObjectsSpawner::movables) {
    const MovableController* car = ref.Get();
    // A moving car is left out, as its grid cell is about to change.
    if (car == nullptr || car->isMoving) continue;
    cars.push_back({car->Data.CarSize, car->Data.MoveDirection, car->PositionInGridLevel2D(), car->CarId});
  }
  return cars;
}

engine::Routine HintPacer::IEGetHint(const PGameLogic& logic, std::function<void(const PHintResult&)> hintResult,
                                     bool isIgnoreHint) {
  PHintResult result;
  {
    // The model belongs to this routine: the search reads its cars in place.
    const HintModel model = BuildHintModel(logic.Map(), RestingCars());
    // The search refers to the model, so the model is declared first and outlives it; the result
    // is copied out before the block destroys both.
    PHintLogic search(model.board, model.cars);
    co_await Passes(search);
    result = search.Result(isIgnoreHint);
  }
  co_await engine::NextFrame();
  if (hintResult) hintResult(result);
  co_await engine::NextFrame();
}

engine::Routine HintPacer::CheckHint(const PGameLogic& logic,
                                     std::function<void(const std::vector<PHintInfo>&)> checkHintAction) {
  PHintResult found;
  // Capturing found by reference works because this frame stays suspended, and found alive, until
  // IEGetHint ends.
  co_await IEGetHint(logic, [&found](const PHintResult& r) { found = r; }, false);
  if (checkHintAction) checkHintAction(found.carHints);
  co_await engine::NextFrame();
}

engine::RoutineHandle HintPacer::StartCheckHint(const PGameLogic& logic,
                                                std::function<void(const std::vector<PHintInfo>&)> checkHintAction) {
  // A search stopped here before reporting never calls its action, so callers must not count on an
  // answer to each start.
  if (running_.IsRunning()) engine::Routines::Stop(running_);
  running_ = StartRoutine(CheckHint(logic, std::move(checkHintAction)));
  return running_;
}

}  // namespace Vexlo
