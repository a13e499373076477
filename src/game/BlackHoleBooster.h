#pragma once
// The black-hole booster of the road-grid HUD and its remote rule record "HoleBooster".
// (The booster's button, target choice and hole join it with the boosters.)
#include <cstdint>
#include <string>

#include "engine/Component.h"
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

class BlackHoleBooster : public engine::Component {
 public:
  /// The rule record last read by the game rules.
  static inline HoleBooster ConfigHoleBooster;
  /// Boosters used since the last reset.
  static inline int32_t usesCounter = 0;
  /// A refill was bought with coins since the last reset.
  static inline bool boughtBlackHole = false;
  /// Clears the per-level counters.
  static void ResetParams() {
    usesCounter = 0;
    boughtBlackHole = false;
  }
};

}  // namespace Vexlo
