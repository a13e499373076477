/*
 * Keeps the run's switches in one function-local static, built on first use, which launch names
 * set one at a time in developer builds.
 */
#include "core/VariantSwitches.h"

#ifdef VEXLO_DEV_TOOLS
namespace Vexlo {

VariantSwitches& VariantSwitches::Current() {
  static VariantSwitches switches;
  return switches;
}

bool VariantSwitches::TurnOn(const std::string& name) {
  VariantSwitches& s = Current();
  if (name == "ftec") s.freeTheEmergency = true;
  else if (name == "msl") s.multiStage = true;
  else if (name == "findcar") s.findCar = true;
  else return false;
  return true;
}

}  // namespace Vexlo
#endif
