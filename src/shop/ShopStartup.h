#pragma once
// The shop's start-up: the templates of its dialogs, and a plain look for every catalogue template
// no board has registered (so a new skin always shows something).

namespace Vexlo {

/// Registers the shop's templates; runs once at boot, after the boards registered theirs.
void RegisterShopTemplates();

}  // namespace Vexlo
