#pragma once
// The step tutorial of the first challenge levels, as far as the touch input drives it: the steps
// (a swipe-board car and the direction to swipe it), the current one, the swipe classification,
// marking a step done and moving on. (Its start from the tutorial database, the hand pointer and
// the banners join with the challenge tutorial.)
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Vexlo {

class MovableController;
}  // namespace Vexlo
namespace Dravolin {
struct Level;
}
namespace Vexlo {

struct TutorialInfo {
  enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };
};

class TutorialController {
 public:
  struct TutorialStep {
    engine::Ref<MovableController> movable;
    TutorialInfo::SwipeDirection direction = TutorialInfo::SwipeDirection::Left;
    bool isDone = false;
  };

  /// The steps in play order and the index of the current one.
  static inline std::vector<TutorialStep> steps;
  static inline size_t stepCurr = 0;
  /// A tutorial runs.
  static inline bool Active = false;

  /// The current step, or nullptr when none is left.
  static TutorialStep* CurrentStep();
  /// The direction of a drag vector (press point minus current point): horizontal when |x| > |y|
  /// (x > 0 Left, else Right), otherwise vertical (y > 0 Down, else Top).
  static TutorialInfo::SwipeDirection Classify(engine::Vector2 inputDelta);
  /// Whether the drag is the current step's swipe; false without a current step.
  static bool Approve(engine::Vector2 inputDelta);
  /// The first step of that very car is done; another car changes nothing.
  static void CheckDoneStep(const MovableController* car);
  /// Past the done steps when the current one is done; past the last, the tutorial ends.
  static void NextStep();
  /// The tutorial of that level, or nullptr.
  static const TutorialInfo* GetTutorialInfo(const Dravolin::Level* level);
  /// Stops the pointer and leaves the hand transparent.
  static void DestroyHandAnim();
};

}  // namespace Vexlo
