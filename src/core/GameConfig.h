#pragma once
// The reader of the remote-configurable game rules. (The remote rules join it with the rules
// reader; the answers here are fixed.)
#include "core/Singleton.h"

namespace Vexlo {

class GameConfig : public SingletonPersistentAutoCreate<GameConfig> {
 public:
  /// The multi-stage classic variant is switched off.
  static bool IsMultipleStageLevel() { return false; }
  /// The free-the-emergency classic variant is switched off.
  static bool IsFreeTheEmergencyMode() { return false; }
};

}  // namespace Vexlo
