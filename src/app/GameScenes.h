#pragma once
// Registers the game's scenes and templates with the engine.

namespace Vexlo {

/// The first scene: the bootstrap of the service modules and the service holders, then the boot scene.
inline constexpr const char* kLaunchScene = "0.Launch";
/// The loading screen with the boot component, and the persistent switcher, dialog manager and timers.
inline constexpr const char* kBootScene = "1.BootLoader";

/// Registers every scene builder of the game ("0.Launch", "1.BootLoader", the main scene and the
/// road-grid and bus-out scenes under the switcher's names); safe to call more than once.
void RegisterGameScenes();
/// Each subsystem's dialog templates, from its own start-up function (ui, shop, live, city, swipe
/// board, bus-out, road grid); safe to call more than once.
void RegisterDialogsOfEverySubsystem();

}  // namespace Vexlo
