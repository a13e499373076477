#pragma once
// The black-hole booster's remote rule record "HoleBooster".
#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace Vexlo {

/// "HoleBooster": whether the booster exists, the classic level (from 1) it is taught at, and the
/// coins and quantity of one refill.
struct HoleBooster {
  /// The most boosters one refill may add.
  static constexpr int32_t kMaxQuantity = 100;
  bool IsEnabled = true;
  int32_t LevelToShowTutorial = 12;
  int32_t BoosterCost = 100;
  int32_t BoosterQuantity = 2;
  /// "IsEnabled = {0}\nLevelToShowTutorial = {1}\nBoosterCost = {2}\nBoosterQuantity = {3}".
  std::string LogString() const;
  /// The refill adds a count the inventory can take: 1 to kMaxQuantity.
  bool IsInRange() const { return BoosterQuantity >= 1 && BoosterQuantity <= kMaxQuantity; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HoleBooster, IsEnabled, LevelToShowTutorial, BoosterCost,
                                              BoosterQuantity)
};

}  // namespace Vexlo
