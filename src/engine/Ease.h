#pragma once
// Easing: the standard curve set (Penner's formulas) and custom keyframe curves, mapping the
// normalised time of a tween (0 at its start, 1 at its end) to its normalised progress.
#include <memory>
#include <vector>

namespace engine {

enum class EaseType {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;
/// Amplitude of the Elastic curves (values below 1 act as 1).
inline constexpr float kElasticAmplitude = 1.0f;
/// Period of the Elastic curves as a fraction of the duration; InOutElastic stretches it by 1.5.
inline constexpr float kElasticPeriod = 0.3f;

/// Progress of `type` at normalised time t (0..1) with the default overshoot, amplitude and period.
float Ease(EaseType type, float t);
/// Progress with an explicit overshoot (Back) or amplitude (Elastic) and period (Elastic); others ignore them.
float Ease(EaseType type, float t, float overshootOrAmplitude, float period);

/// A point of a custom curve: value at time with the slopes arriving and leaving.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

/// A curve through keyframes, cubic Hermite between neighbours, held flat before the first and after the last.
class Curve {
 public:
  Curve() = default;
  /// Keys are sorted by time on construction.
  explicit Curve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Value at time; 0 for a curve without keys.
  float Evaluate(float time) const;
  /// Time of the last key (0 without keys).
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

/// How a tween eases: a standard type with its parameters, or a custom curve.
struct Easing {
  EaseType type = EaseType::OutQuad;
  float overshootOrAmplitude = kBackOvershoot;
  float period = kElasticPeriod;
  std::shared_ptr<const Curve> curve;

  /// The standard type with its default parameters (Back's overshoot, Elastic's amplitude).
  static Easing Of(EaseType type);
  /// A custom curve, read from time 0 to its last key's time as t goes from 0 to 1.
  static Easing Of(Curve curve);
  /// Progress at normalised time t (0..1).
  float Evaluate(float t) const;
};

}  // namespace engine
