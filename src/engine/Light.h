#pragma once
// Lights and the scene-wide render settings. A light shines along its object's forward axis,
// so its rotation is the transform's.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  /// Brightness multiplier, 0 for off.
  float intensity = 1.0f;
};

/// Scene-wide lighting and pipeline values; back to their defaults on Engine::Reset.
class RenderSettings {
 public:
  /// Colour of the light from the sky in ambient lighting; white by default.
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(Color c);
  /// World distance up to which shadows are drawn; 50 by default.
  static float shadowDistance();
  static void SetShadowDistance(float d);
  /// Whether the pipeline renders in high dynamic range; on by default.
  static bool hdr();
  static void SetHdr(bool on);
};

}  // namespace engine
