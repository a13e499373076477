#pragma once
// The device's haptic engine: named patterns, switched on or off, recorded in AudioLog.
namespace engine {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class Haptics {
 public:
  /// Plays a pattern when haptics are enabled; recorded as a Haptic record named after it.
  static void Play(HapticPattern pattern);
  /// The pattern's name as recorded ("Selection", "Success", ...).
  static const char* Name(HapticPattern pattern);
  /// On by default and after Engine::Reset.
  static bool enabled();
  static void SetEnabled(bool on);
};

}  // namespace engine
