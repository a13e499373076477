#pragma once
// The city's dialog templates: the city change.

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterCityDialogs();

}  // namespace Vexlo
