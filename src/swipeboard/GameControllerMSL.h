#pragma once
// The multi-stage variant's stage counter: one level is a series of boards played against one
// clock. It lives on the main scene's root with the other swipe-board variants' controllers; the
// variant itself is switched off and brings no stages yet.
#include <cstdint>

#include "core/Singleton.h"

namespace Vexlo {

class GameControllerMSL : public SingletonScene<GameControllerMSL> {
 public:
  /// The stage in play, counted from 1.
  static inline int32_t StageCurrent = 1;
  /// Back to the first stage.
  static void Reset() { StageCurrent = 1; }
};

}  // namespace Vexlo
