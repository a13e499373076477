#include "swipeboard/SwipeBoardDialogs.h"

#include "swipeboard/FTECDialog.h"
#include "swipeboard/GameControllerFindCar.h"

namespace Vexlo {

void RegisterSwipeBoardDialogs() {
  FindCarDialog::RegisterTemplate();
  FTECDialog::RegisterTemplate();
}

}  // namespace Vexlo
