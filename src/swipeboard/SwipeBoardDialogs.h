#pragma once
// The swipe board's dialog templates: the find-car and free-the-emergency offers.

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterSwipeBoardDialogs();

}  // namespace Vexlo
