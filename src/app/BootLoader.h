#pragma once
// The component of the boot scene "1.BootLoader" that starts the game.
// (The loading screen and the hand-over join it with the boot.)
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vexlo {

class BootLoader : public engine::Component {
 public:
  /// Preference key: 1 once "first_open" has been sent on this installation.
  static constexpr const char* kFirstOpenKey = "FirstOpen";

  /// When created: sets the game clock from the wall clock.
  void Awake() override;
  /// First frame: loads the player profile (which brings up the save store), starts the remote
  /// configuration, installs customer support, starts the second analytics service and, once it is ready, sends "first_open".
  void Start() override;
  /// The first run of an installation ("FirstOpen" 0) sends the second service's "first_open" and sets "FirstOpen" 1.
  static void SendFirstOpen();

 private:
  engine::Routine FirstOpenWhenReady();
};

}  // namespace Vexlo
