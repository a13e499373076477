#pragma once
// The bus-out board's dialog templates: the parking-slot unlock.

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterBusOutDialogs();

}  // namespace Vexlo
