#pragma once
// The shop's templates: the gacha, the new-skin offer, the shop itself, the reward shown, the avatar
// dialog and the reward pieces (the coin flight's image, the coin counter, the box and chest panels).

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterShopDialogs();

}  // namespace Vexlo
