#pragma once
// A colour gradient over [0, 1]: colour keys give red, green and blue, alpha keys give alpha,
// each evaluated on its own.
#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
  /// Only red, green and blue are used.
  Color color;
  /// Position in [0, 1].
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode {
  /// Linear blend between neighbouring keys.
  Blend,
  /// Each key's value holds from the previous key up to and including its own time.
  Fixed,
};

class Gradient {
 public:
  GradientMode mode = GradientMode::Blend;
  /// Replaces the keys; each list is sorted by time and times are clamped to [0, 1].
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  /// Colour at t (clamped to [0, 1]); before the first key its value, after the last key its value.
  /// No colour keys give white, no alpha keys give alpha 1.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
