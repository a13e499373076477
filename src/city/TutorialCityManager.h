#pragma once
// The first-visit city tutorial: six steps on house "0" (buy the plot, confirm, collect, wait for
// the coins, open the decor panel, buy decor 5), each with what happens when it becomes current and
// when it is finished. The city's flows report finished steps and ask whether a step is current.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"

namespace Vexlo {

class BuildCityManager;

class TutorialCityManager : public engine::Component {
 public:
  enum class TutorialFlow { None = -1, SelectBuildHouse = 0, TabToBuild = 1, ClaimCoin = 2, WaitCoinFly = 3,
                            OpenDecorInterface = 4, BuyDecor = 5 };
  /// One step: its id, what runs when it becomes current and when it is finished (either may be empty).
  struct TutorialAction {
    TutorialFlow TutorialID = TutorialFlow::None;
    std::function<void()> ActionEnter, ActionExit;
    void CallActionEnter() const {
      if (ActionEnter) ActionEnter();
    }
    void CallActionExit() const {
      if (ActionExit) ActionExit();
    }
  };
  /// The decor of house "0" offered and bought in the last step.
  static constexpr int32_t DECOR_FORCE_UPGRADE = 5;
  /// Seconds the coins take to land before the decor step.
  static constexpr float kCoinFlySeconds = 2.0f;
  /// The bubble over the city, and the one placed over a panel.
  static constexpr int kBubbleTop = 1, kBubblePanel = 0;
  /// The tutorial is running.
  bool IsEnabled = false;
  /// Index of the current step in _listAction.
  int32_t _curState = 0;
  std::vector<TutorialAction> _listAction;
  /// The localised texts of the steps.
  std::string _tutorialDesc, _tutorialDesc2, _tutorialDesc3, _tutorialDesc4, _tutorialDesc5;

  /// The step's name in the transcript ("SelectBuildHouse" ...).
  static const char* FlowName(TutorialFlow step);
  /// Why the tutorial could not be finished in this city, or empty: house "0" bought already, or
  /// no house "0" with a decor 5 to offer.
  static std::string CannotRun(const BuildCityManager& city);
  /// Starts the tutorial: running, the texts taken, the six steps appended, step 0 current. Once per
  /// run of the city scene.
  void Init();
  /// Makes step index current and runs its enter action.
  void SetTaskId(int32_t index);
  /// A report that the current step is finished: its exit action, then the next step; any other
  /// report, or one while off or done, is ignored.
  void CheckDoneTask(TutorialFlow step);
  /// Running, not done, and at that step.
  bool IsInTutorial(TutorialFlow step) const { return IsEnabled && !IsDone() && GetCurTutorialId() == step; }
  bool IsDone() const { return _curState >= static_cast<int32_t>(_listAction.size()); }
  /// The current step's id; None without steps or past the end.
  TutorialFlow GetCurTutorialId() const;
  /// The screen rectangle spanned by the rectangle's first and third world corners, through the menu
  /// scene's camera (x, y, width, height).
  static engine::Vector4 GetScreenCoordinates(const engine::RectTransform& rect);
  /// Cancels the pending coin-flight step.
  void OnDestroy() override { _coinFly.Kill(); }

 private:
  void AddSteps();
  void Finish();
  engine::Handle _coinFly;
};

}  // namespace Vexlo
