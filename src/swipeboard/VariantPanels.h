#pragma once
// The HUD panels of the switched-off variants: free-the-emergency (level, time and moves of the
// emergency run), multi-stage (level and stage time) and find-car (level, moves and the goal bar).
#include "engine/GameObject.h"
#include "ui/GameplayUI.h"

namespace Vexlo {

/// The free-the-emergency panel.
class FreeTheBusUI : public GameplayUI {
 public:
  /// Main cars still on the board over the level's main cars.
  engine::Ref<engine::Text> _textCurrentAmountMainCar;
  /// "<main cars left>/<main cars>" from the variant's controller.
  void UpdateTextMainCarCountDown();
};

/// The multi-stage panel.
class MslUI : public GameplayUI {};

/// The find-car panel with its goal bar.
class FindCarUI : public GameplayUI {
 public:
  engine::Ref<engine::GameObject> goalBar;
};

}  // namespace Vexlo
