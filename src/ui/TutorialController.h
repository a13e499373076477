#pragma once
// The step tutorial of the first challenge levels: a script of steps (a swipe-board car and the
// direction to swipe it) read from the tutorial database, the hand that shows each swipe, the
// HUD's instruction, the swipe classification, and moving on when the step's car has been swiped.
// Nothing of it is saved: a replay starts it again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "live/ChallengeLevels.h"

namespace Vexlo {

class MovableController;
class TutorialHand;

struct TutorialInfo {
  enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };
  /// The challenge whose level asset the tutorial belongs to.
  struct LevelRef {
    ChallengeDifficulty difficulty = ChallengeDifficulty::Normal;
    int32_t number = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelRef, difficulty, number)
  };
  struct TutorialStep {
    /// The car's position in the level's car list (its CarId on the board).
    int32_t carId = 0;
    SwipeDirection direction = SwipeDirection::Left;
    int32_t CarId() const { return carId; }
    SwipeDirection Direction() const { return direction; }
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TutorialStep, carId, direction)
  };
  LevelRef level;
  /// In play order.
  std::vector<TutorialStep> steps;

  /// The level asset, or nullptr when the challenge has none.
  const Dravolin::Level* Level() const { return ChallengeLevel(level.difficulty, level.number); }
  int StepsCount() const { return static_cast<int>(steps.size()); }
  const TutorialStep& GetStep(int index) const { return steps.at(static_cast<size_t>(index)); }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TutorialInfo, level, steps)
};

/// Which levels have a tutorial, and their steps ("GameAssets/TutorialDatabase").
struct TutorialDatabase {
  std::vector<TutorialInfo> tutorials;
  /// The shipped database, read once; empty when unreadable.
  static const TutorialDatabase& Shipped();
  /// The first entry whose level is that asset (or a copy of it); nullptr when none.
  const TutorialInfo* GetTutorial(const Dravolin::Level* level) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TutorialDatabase, tutorials)
};

class TutorialController {
 public:
  static constexpr float kFirstTextDelay = 1.0f;
  static constexpr const char* kTextSlide = "TXT_TUTORIAL_SLIDE";
  static constexpr const char* kTextPave = "TXT_TUTORIAL_PAVE";
  static constexpr const char* kTextRelease = "TXT_TUTORIAL_RELEASE";

  struct TutorialStep {
    engine::Ref<MovableController> movable;
    TutorialInfo::SwipeDirection direction = TutorialInfo::SwipeDirection::Left;
    bool isDone = false;
  };

  /// The database in use (the shipped one unless a test sets another).
  static inline const TutorialDatabase* database = nullptr;
  /// The swipe-board scene's hand and the object that holds the tutorial's overlay.
  static inline engine::Ref<TutorialHand> _tutorialHand;
  static inline engine::Ref<engine::Canvas> tutorialCanvas;
  /// The steps in play order and the index of the current one.
  static inline std::vector<TutorialStep> steps;
  static inline size_t stepCurr = 0;
  /// The tutorial in use, or nullptr.
  static inline const TutorialInfo* tutorial = nullptr;
  /// A tutorial runs.
  static inline bool Active = false;

  static const TutorialDatabase& Database();
  /// Starts the level's tutorial once its cars have spawned, or switches the tutorial off. A step
  /// whose car is not on the board is dropped with an error; with none left no tutorial runs.
  static void Init(const Dravolin::Level* level);
  /// The tutorial of that level, or nullptr.
  static const TutorialInfo* GetTutorialInfo(const Dravolin::Level* level);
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
  /// The current step's instruction, every car's interaction switch and the pointer on its car.
  static void SetInteractables(MovableController* car);
  /// Restarts the pointer on the current step's car.
  static void ResetHandAnim();
  /// Stops the pointer and leaves the hand transparent.
  static void DestroyHandAnim();
  /// Stops the hand's pointer tween.
  static void StopAllCo();

 private:
  static void ShowInstruction();
  static void SetOverlay(bool on);
};

}  // namespace Vexlo
