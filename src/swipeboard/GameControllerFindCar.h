#pragma once
// The find-car variant's controller, as far as the developer panel switches its level set.

namespace Vexlo {

class GameControllerFindCar {
 public:
  /// The test level set is played in place of the shipped one (developer panel).
  static inline bool IsUsingLevelTest = false;
};

}  // namespace Vexlo
