#pragma once
// The city's answer to a coin change: while the city scene is loaded and no city panel is open,
// the houses the player can now buy show their hints ("ShowAllHintBuyHouse"). Lives with the home
// scene, created after the red-dot hub so that the hub hears a change first.
#include "engine/Component.h"

namespace Vexlo {

/// A city scene is loaded (the city manager exists).
bool IsCitySceneLoaded();

class CityCoinHints : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace Vexlo
