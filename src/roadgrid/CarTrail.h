#pragma once
// The trail behind a car: the selected trail skin, built under the car's trail anchors and shown
// only while the car drives. Road-grid, swipe-board and bus-out cars share it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Quazzle {

/// The tag of a trail anchor among the car's direct children.
inline constexpr const char* kTrailPositionTag = "TrailPosition";

class TrailController : public engine::Component {
 public:
  /// The anchors: direct children tagged "TrailPosition", in child order.
  std::vector<engine::Ref<engine::Transform>> _trailPos;
  /// The effect of the trail instance in use.
  engine::Ref<engine::ParticleSystem> _particleTrail;
  /// The trail skin in use; -1 before the first build.
  int32_t TrailID = -1;

  /// Collects the anchors and listens to "TrailChange".
  void Awake() override;
  /// Stops listening.
  void OnDestroy() override;
  /// Rebuilds the trail for the wanted skin (0 in BusOut, else the shop's selection) when it changed.
  void ChangeTrail();
  /// Shows and plays the trail.
  void Play();
  /// Stops and hides the trail.
  void Stop();
  /// The trail skin a car should show now.
  static int32_t WantedTrailId();
};

}  // namespace Quazzle
