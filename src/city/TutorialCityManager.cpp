#include "city/TutorialCityManager.h"

namespace Vexlo {

void TutorialCityManager::CheckDoneTask(TutorialFlow step) {
  if (!IsInTutorial(step)) return;
  ++_curState;
  if (_curState > static_cast<int32_t>(TutorialFlow::BuyDecor)) IsEnabled = false;
}

}  // namespace Vexlo
