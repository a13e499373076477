/*
 * Passes registration on to the three dialog classes, so no dialog layout is built at this level.
 */
#include "swipeboard/SwipeBoardDialogs.h"

#include "swipeboard/FTECDialog.h"
#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/GameControllerFindCar.h"

namespace Vexlo {

void RegisterSwipeBoardDialogs() {
  FindCarDialog::RegisterTemplate();
  FTECDialog::RegisterTemplate();
  FindCarRequestUi::RegisterTemplate();
}

}  // namespace Vexlo
