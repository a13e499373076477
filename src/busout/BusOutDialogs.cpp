/*
 * Passes registration on to the parking-slot dialog, the only one here.
 */
#include "busout/BusOutDialogs.h"

#include "busout/UnlockParkingSlotDialog.h"

namespace Vexlo {

void RegisterBusOutDialogs() { UnlockParkingSlotDialog::RegisterTemplate(); }

}  // namespace Vexlo
