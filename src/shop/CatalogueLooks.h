#pragma once
// A plain look for every catalogue template no board has registered, so a new skin always shows
// something.

namespace Vexlo {

/// Registers the catalogue's missing templates; runs once at boot, after the boards registered theirs.
void RegisterCatalogueLooks();

}  // namespace Vexlo
