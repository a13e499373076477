#include "swipeboard/SwipeBoardDialogs.h"

#include "swipeboard/GameControllerFindCar.h"

namespace Vexlo {

void RegisterSwipeBoardDialogs() { FindCarDialog::RegisterTemplate(); }

}  // namespace Vexlo
