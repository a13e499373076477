#pragma once
// Paces the hint search of the live swipe board: the model is the generator's board with the cars
// that are at rest, copied when the search starts (later movements do not change a running
// search); the root and depth 1 are examined at once, then one depth per 0.1 s of game time. The
// search itself is plain code (levels/HintSearch.h); this component only waits between depths.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "levels/HintSearch.h"
#include "levels/LevelGenerator.h"

namespace Vexlo {

class HintPacer : public engine::Component {
 public:
  /// Game seconds waited after every depth.
  static constexpr float kDepthWait = 0.1f;

  /// The spawner's live cars that are not moving, in list order: placement size and facing
  /// direction, grid cell, car id.
  static std::vector<HintCarPlacement> RestingCars();
  /// Builds the model at its first step (logic is read then only), searches paced, calls
  /// hintResult with the result (no steps with isIgnoreHint) and ends one frame later.
  static engine::Routine IEGetHint(const PGameLogic& logic, std::function<void(const PHintResult&)> hintResult,
                                   bool isIgnoreHint);
  /// IEGetHint with steps to its end, then checkHintAction with the steps (empty when none were
  /// found and no car can leave); ends one frame later.
  static engine::Routine CheckHint(const PGameLogic& logic,
                                   std::function<void(const std::vector<PHintInfo>&)> checkHintAction);

  /// Starts CheckHint on this component, stopping one still running.
  engine::RoutineHandle StartCheckHint(const PGameLogic& logic,
                                       std::function<void(const std::vector<PHintInfo>&)> checkHintAction);
  /// A search started here is still running.
  bool IsSearching() const { return running_.IsRunning(); }

 private:
  engine::RoutineHandle running_;
};

}  // namespace Vexlo
