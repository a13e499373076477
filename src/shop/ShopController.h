#pragma once
// The shop's rules the level flow asks after a win.
namespace Vexlo {

class ShopController {
 public:
  /// The current classic level is one of the environment gift target levels.
  static bool CheckUnlockEnvi();
};

}  // namespace Vexlo
