#pragma once
// The developer switches that put the switched-off classic variants on the swipe board. One record
// for the whole run: a developer build sets it from the launch options before the first frame; a
// release build has no setter, so every switch stays off.
#include <string>

namespace Vexlo {

struct VariantSwitches {
  bool freeTheEmergency = false;
  bool multiStage = false;
  bool findCar = false;

#ifdef VEXLO_DEV_TOOLS
  /// The run's switches.
  static VariantSwitches& Current();
  /// Turns on the variant of a launch name ("ftec", "msl", "findcar"); false for any other name.
  static bool TurnOn(const std::string& name);
  /// Every switch off again (between tests).
  static void Reset() { Current() = {}; }
#else
  static constexpr VariantSwitches Current() { return {}; }
#endif
};

}  // namespace Vexlo
