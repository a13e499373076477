#pragma once
// Registers the game's scenes and templates with the engine.

namespace Vexlo {

/// The first scene: the bootstrap of the service modules and the service holders, then the boot scene.
inline constexpr const char* kLaunchScene = "0.Launch";
inline constexpr const char* kBootScene = "1.BootLoader";

/// Registers every scene builder of the game; safe to call more than once.
void RegisterGameScenes();

}  // namespace Vexlo
