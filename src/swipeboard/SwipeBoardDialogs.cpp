#include "swipeboard/SwipeBoardDialogs.h"

#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/GameControllerFindCar.h"

namespace Vexlo {

void RegisterSwipeBoardDialogs() {
  FindCarDialog::RegisterTemplate();
  FindCarRequestUi::RegisterTemplate();
}

}  // namespace Vexlo
