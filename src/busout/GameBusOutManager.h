#pragma once
// The manager of the bus-out scene, as far as the game flow replays its levels. (Its level build,
// station, queue, win and loss join it with the bus-out mode.)
#include "core/Singleton.h"

namespace Vexlo {

class GameBusOutManager : public SingletonMono<GameBusOutManager> {
 public:
  /// The current level is being played again.
  bool isReplaying = false;

  /// Registers the scene root as the switcher's bus-out scene (never cleared).
  void OnEnable() override;
  /// Switches taps off, marks replaying and plays the current level again.
  void ReplayGame();
};

}  // namespace Vexlo
