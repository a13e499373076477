#pragma once
// The component of the boot scene "1.BootLoader" that starts the game.
// (The loading screen and the hand-over join it with the boot.)
#include "engine/Component.h"

namespace Vexlo {

class BootLoader : public engine::Component {
 public:
  /// When created: sets the game clock from the wall clock.
  void Awake() override;
  /// First frame: loads the player profile (which brings up the save store) and starts the remote configuration.
  void Start() override;
};

}  // namespace Vexlo
