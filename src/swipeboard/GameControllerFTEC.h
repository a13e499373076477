#pragma once
// The switched-off free-the-emergency variant, as far as the HUD reaches it: its controller's
// drivers' bubble and the tutorial text's typed-in flag.
#include "engine/Component.h"
#include "swipeboard/CollisionPair.h"
#include "engine/GameObject.h"
#include <vector>

namespace Vexlo {

class GameControllerFTEC : public engine::Component {
 public:
  /// The speech bubble over the emergency car's driver.
  engine::Ref<engine::GameObject> _bubble;

  /// The scene's controller, or nullptr.
  static GameControllerFTEC* Ins() { return ins_.Get(); }
  void Awake() override { ins_ = this; }
  /// The drivers standing by the emergency car.
  std::vector<engine::Ref<engine::GameObject>> _drivers;
  /// The test level set is played in place of the shipped one (developer panel).
  static inline bool IsUsingLevelTest = false;
  /// The pedestrian hits of the level, each car with the pedestrian it hit.
  static inline CollisionPair CollisionPairs;

  /// Shows or hides the drivers' bubble.
  void ShowBubble(bool status);
  /// Shows or hides the drivers (hidden on the way to the city).
  void DriversAppear(bool status);

  // ---- revive and reset of the fail dialog ----
  /// The main car released last; nullptr when none.
  engine::Ref<engine::GameObject> lastMainCarReleased;
  /// A car hit a pedestrian in this run.
  bool isHitGranny = false;
  /// The revive after a pedestrian hit: the hit pedestrians and cars are back and the hit flag cleared.
  void OnRevive_HitGranny();
  /// Forgets the last released main car and the pedestrian hit.
  void ResetVariables();
  /// The emergency HUD's moves follow the game controller's moves left.
  void UpdateMainCarCountdown();

 private:
  static inline engine::Ref<GameControllerFTEC> ins_;
};

class TutorialUiFETC {
 public:
  /// The free-the-emergency tutorial text has been typed completely.
  static inline bool HasTextShowedCompletely = false;
};

}  // namespace Vexlo
