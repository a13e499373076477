#pragma once
// The step machine of the tutorials (ordered named steps with enter and exit actions) and the step
// scripts of the first two classic levels: a hand points at one car after another, and each car
// that leaves the board moves it on.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace Quazzle {

/// One named step.
struct TutorialCoreAction {
  std::string TutorialID;
  std::function<void()> ActionEnter, ActionExit;
  /// Runs the enter action when there is one.
  void CallActionEnter() const {
    if (ActionEnter) ActionEnter();
  }
  /// Runs the exit action when there is one.
  void CallActionExit() const {
    if (ActionExit) ActionExit();
  }
};

class TutorialCore {
 public:
  /// The closing step's id (no car reports it, so a finished script rests there).
  static constexpr const char* kEndStep = "EndTutoria;";

  virtual ~TutorialCore() = default;
  /// Builds and starts a script.
  virtual void Init() {}

  /// Appends a step.
  void AddTask(const std::string& id, std::function<void()> onEnter, std::function<void()> onExit);
  /// Makes a valid step current and runs its enter action.
  void SetTaskId(int32_t index);
  /// When enabled and the current step's id is `id`: its exit action, then the next step.
  void CheckDoneTask(const std::string& id);
  /// Leaves the current step whatever its id.
  void NextTask();
  /// The index has passed the last step.
  bool IsDone() const { return _curState >= static_cast<int32_t>(_listAction.size()); }
  /// Enabled, not done, and the current step's id is `id`.
  bool IsInTutorial(const std::string& id) const;
  /// The script's steps are in place.
  bool IsEnabled() const { return _isEnabled; }
  /// The step id of a car: "TouchCar" + its spawn index.
  static std::string CarStep(int32_t carIdx) { return "TouchCar" + std::to_string(carIdx); }

 protected:
  int32_t _curState = 0;
  std::vector<TutorialCoreAction> _listAction;
  bool _isEnabled = false;

  /// A car step's enter: the step is passed when that car has left, else the hand points at it.
  virtual void PointOrPass(int32_t carIdx);
  /// One step per car in order (the first points and shows the banner later), then the end step.
  void AddCarSteps(std::span<const int32_t> cars, float bannerDelay);
};

/// Classic level 0: cars 1, 2, 0 (skipped when already gone), then the hand hides; banner 0.3 s in.
class TutorialLevel1 : public TutorialCore {
 public:
  static constexpr int32_t CAR_IDX[] = {1, 2, 0};
  static constexpr float kBannerDelay = 0.3f;
  /// The steps, then the first one entered.
  void Init() override;
};

/// Classic level 1: cars 0 to 3 (skipped when already gone), then the hand hides; banner 0.5 s in.
class TutorialLevel2 : public TutorialCore {
 public:
  static constexpr int32_t CAR_IDX[] = {0, 1, 2, 3};
  static constexpr float kBannerDelay = 0.5f;
  /// The steps, then the first one entered.
  void Init() override;
};

/// A HUD element over a world point, as the current scene camera sees it.
void PlaceOverWorld(engine::Transform* ui, engine::Vector3 world);
/// The HUD's tutorial hand over the car of that spawn index, as the scene camera sees it.
void PointHandAtCar(int32_t carIdx);
/// The HUD's tutorial hand hidden.
void HideTutorialHand();

}  // namespace Quazzle
