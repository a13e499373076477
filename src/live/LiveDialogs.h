#pragma once
// The live features' dialog templates: boss, challenges, daily reward, race, league, tasks and
// leaderboard.

namespace Vexlo {

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterLiveDialogs();

}  // namespace Vexlo
