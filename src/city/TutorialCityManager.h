#pragma once
// The first-visit city tutorial's steps, as far as the city asks about them: whether it runs, which
// step is current, and the reports that finish a step. The steps themselves come with the tutorial.
#include <cstdint>

#include "engine/Component.h"

namespace Vexlo {

class TutorialCityManager : public engine::Component {
 public:
  enum class TutorialFlow { None = -1, SelectBuildHouse = 0, TabToBuild = 1, ClaimCoin = 2, WaitCoinFly = 3,
                            OpenDecorInterface = 4, BuyDecor = 5 };
  /// The decor of house "0" offered and bought in the last step.
  static constexpr int32_t DECOR_FORCE_UPGRADE = 5;
  /// The tutorial is running.
  bool IsEnabled = false;
  /// Index of the current step.
  int32_t _curState = 0;

  /// Running and at that step.
  bool IsInTutorial(TutorialFlow step) const { return IsEnabled && GetCurTutorialId() == step; }
  /// The current step's id; None when off.
  TutorialFlow GetCurTutorialId() const { return IsEnabled ? static_cast<TutorialFlow>(_curState) : TutorialFlow::None; }
  /// A report that the current step is done moves to the next; the last one ends the tutorial. Any
  /// other report is ignored.
  void CheckDoneTask(TutorialFlow step);
};

}  // namespace Vexlo
