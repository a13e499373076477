#pragma once
// Registers the game's scenes and templates with the engine.

namespace Vexlo {

inline constexpr const char* kBootScene = "1.BootLoader";

/// Registers every scene builder of the game; safe to call more than once.
void RegisterGameScenes();

}  // namespace Vexlo
