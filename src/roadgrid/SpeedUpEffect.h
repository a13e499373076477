#pragma once
// The flames a sped-up car shows for a moment as it sets off.
#include <vector>

#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace Quazzle {

class SpeedUpEffect : public engine::Component {
 public:
  /// Seconds the flames show at each start.
  static constexpr float kShowSeconds = 0.3f;
  /// The flames.
  engine::Ref<engine::ParticleSystem> _particleSystem;
  /// Decorations shown with the flames.
  std::vector<engine::Ref<engine::GameObject>> _rocketDecords;

  /// Starts with the flames stopped and the decorations hidden.
  void Awake() override;
  /// Plays the flames with their decorations; 0.3 s later both go again.
  void PlayEffect();
  /// Stops the flames only (a car-on-car hit).
  void StopEffect();
  /// Shows or hides every decoration.
  void SetRocketKetDecorVisibility(bool status);
  /// The flames are playing.
  bool IsPlaying() const { return _particleSystem && _particleSystem->isPlaying(); }

 private:
  engine::Handle _hideCall;
};

}  // namespace Quazzle
