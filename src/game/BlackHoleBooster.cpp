#include "game/BlackHoleBooster.h"

namespace Vexlo {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string HoleBooster::LogString() const {
  return std::string("IsEnabled = ") + BoolText(IsEnabled) + "\nLevelToShowTutorial = " +
         std::to_string(LevelToShowTutorial) + "\nBoosterCost = " + std::to_string(BoosterCost) +
         "\nBoosterQuantity = " + std::to_string(BoosterQuantity);
}

}  // namespace Vexlo
