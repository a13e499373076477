#pragma once
// The gameplay settings of the swipe board: car speed, the number of designed challenge levels and
// the wobble steps played when a car tilts or hits something.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Json.h"

#include "engine/Ease.h"
#include "core/GameMode.h"

namespace Vexlo {

/// One wobble step: its easing, length in seconds and tilt factor.
struct CollisionData {
  engine::EaseType easeFunction = engine::EaseType::OutQuad;
  float duration = 0;
  float offset = 0;
  engine::EaseType EaseFunction() const { return easeFunction; }
  float Duration() const { return duration; }
  float Offset() const { return offset; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CollisionData, easeFunction, duration, offset)
};

struct GameConfigurations {
  /// Top speed of a swipe car, in cells per second.
  float maxSpeed = 0;
  /// Speed gained per second, in cells per second squared.
  float acceleration = 0;
  /// How many challenge levels are designed.
  int32_t escapseDesignedLevel = 0;
  std::vector<Vexlo::CollisionData> collisionData;

  float MaxSpeed() const { return maxSpeed; }
  float Acceleration() const { return acceleration; }
  const std::vector<Vexlo::CollisionData>& CollisionData() const { return collisionData; }
  /// Classic 5; Escapse escapseDesignedLevel; Boss every level; other modes 0.
  int32_t NumberOfDesignedLevel(EGameMode mode) const {
    switch (mode) {
      case EGameMode::Classic: return 5;
      case EGameMode::Escapse: return escapseDesignedLevel;
      case EGameMode::Boss: return std::numeric_limits<int32_t>::max();
      default: return 0;
    }
  }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameConfigurations, maxSpeed, acceleration, escapseDesignedLevel,
                                              collisionData)
};

}  // namespace Vexlo
