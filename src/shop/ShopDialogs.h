#pragma once
// The shop's dialog templates: the gacha, the new-skin offer, the shop itself, the reward shown and
// the avatar dialog.

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterShopDialogs();

}  // namespace Vexlo
