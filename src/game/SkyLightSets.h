#pragma once
// The two fixed light settings of the main scene: the plain one (cycle off, challenge play) and the
// one the running day and night cycle starts from.
#include <optional>

#include "engine/Math.h"

namespace Vexlo {

/// A fixed setting of the main and secondary lights; Euler angles in degrees.
struct SkyLightSet {
  /// The main light's rotation; nothing leaves it as it is.
  std::optional<engine::Vector3> mainRotation;
  engine::Vector3 secondaryRotation;
  engine::Color mainColor;
  engine::Color secondaryColor;
  float secondaryIntensity = 1.0f;
};

/// The plain lights: cycle off, or frozen during challenge play.
inline const SkyLightSet kSkyDefaultLights{engine::Vector3{65.0f, -138.3f, -25.0f},
                                           {140.0f, -220.0f, -90.0f},
                                           {0.8588236f, 0.8588236f, 0.7843138f, 1.0f},
                                           {1.0f, 1.0f, 1.0f, 1.0f},
                                           0.5f};
/// Where the running cycle starts; the main light keeps its rotation.
inline const SkyLightSet kSkyCycleStartLights{std::nullopt,
                                              {145.9f, -284.074f, -126.13f},
                                              {0.9058824f, 0.8862745f, 0.7921569f, 1.0f},
                                              {0.9245283f, 0.8617865f, 0.7195621f, 1.0f},
                                              0.2f};

}  // namespace Vexlo
