/*
 * Maps progress t, normally 0 to 1, to eased progress, either by a formula per EaseType or by a
 * keyframed Curve. Easing::Evaluate uses its curve when it has one and otherwise calls Ease with
 * its stored parameters. In, Out and InOut forms are mostly mirrors of one another: the power
 * helpers flip t and the result, and the bounces all derive from OutBounce. Back and elastic types
 * can leave the 0 to 1 range on the way, so callers must not assume a bounded result.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. At t = 1/d the
// first gives n/d² = 1; the second dips to 0.75 at 1.5/d and is back at 1 at 2/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift that makes the sine start at the curve's end value.
float ElasticShift(float& amplitude, float period) {
  // asin(1 / amplitude) has no value below 1, so the amplitude is raised to 1, through the
  // reference so that the caller's wave uses it too. A quarter period is what the formula gives
  // for 1.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // Amplitude 2 gives asin(0.5), a twelfth of a turn, so a period of 0.3 shifts by 0.025.
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
  // The decaying term is still 2^-10 at t = 0, not zero, so both ends are returned exactly.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float s = ElasticShift(a, p);
  // At t = 0 the shifted sine is -1/a, so the sum starts at -1 + 1 = 0.
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  p *= 1.5f;
  float s = ElasticShift(a, p);
  // Remaps t to -1..1 so the swing grows up to the middle and dies away after it. At 0 the wave is
  // -1 and both branches give 0.5, which joins them without a jump.
  t = t * 2.0f - 1.0f;
  float wave = a * std::sin((t - s) * kTwoPi / p);
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
  return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// The second half is the first turned about (0.5, 0.5): with n = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2.0f * t, n) / 2.0f : 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}
}  // namespace

float Ease(EaseType type, float t) {
  // One parameter slot serves two families, amplitude for elastic and overshoot for back; the
  // other types ignore it.
  float param = (type == EaseType::InElastic || type == EaseType::OutElastic || type == EaseType::InOutElastic)
                    ? kElasticAmplitude
                    : kBackOvershoot;
  return Ease(type, t, param, kElasticPeriod);
}

float Ease(EaseType type, float t, float k, float period) {
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InSine: return 1.0f - std::cos(t * kHalfPi);
    case EaseType::OutSine: return std::sin(t * kHalfPi);
    case EaseType::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseType::InQuad: return InPower(t, 2);
    case EaseType::OutQuad: return OutPower(t, 2);
    case EaseType::InOutQuad: return InOutPower(t, 2);
    case EaseType::InCubic: return InPower(t, 3);
    case EaseType::OutCubic: return OutPower(t, 3);
    case EaseType::InOutCubic: return InOutPower(t, 3);
    case EaseType::InQuart: return InPower(t, 4);
    case EaseType::OutQuart: return OutPower(t, 4);
    case EaseType::InOutQuart: return InOutPower(t, 4);
    case EaseType::InQuint: return InPower(t, 5);
    case EaseType::OutQuint: return OutPower(t, 5);
    case EaseType::InOutQuint: return InOutPower(t, 5);
    // The power alone would give 1/1024 at t = 0; OutExpo has the same gap at t = 1.
    case EaseType::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // The clamp keeps the root from turning into NaN when t strays outside 0 to 1.
    case EaseType::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case EaseType::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case EaseType::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
      return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
    // Negative while t < k / (k + 1): with k = 1, t = 0.25 gives 0.0625 * -0.5 = -0.03125. OutBack
    // passes 1 by the same amount at t = 0.75.
    case EaseType::InBack: return t * t * ((k + 1.0f) * t - k);
    case EaseType::OutBack: {
      float u = t - 1.0f;
      return u * u * ((k + 1.0f) * u + k) + 1.0f;
    }
    case EaseType::InOutBack: {
      float s = k * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case EaseType::InElastic: return InElastic(t, k, period);
    case EaseType::OutElastic: return OutElastic(t, k, period);
    case EaseType::InOutElastic: return InOutElastic(t, k, period);
    case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
  }
  // Reached only by a value that names no case; it acts as Linear.
  return t;
}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Evaluate searches by time, so order is an invariant. Keys sharing a time keep their given
  // order, which makes a step inside the curve: at that time the last one's value holds.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times get slope 0 instead of a division by zero.
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave time strictly between the first and last keys, so next is neither
  // begin nor end and both neighbours exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float u = (time - a.time) / span;
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  float h10 = u3 - 2.0f * u2 + u;
  float h01 = -2.0f * u3 + 3.0f * u2;
  float h11 = u3 - u2;
  // Tangents are value per unit of time, so span converts them to the 0..1 segment. Keys (0, 0)
  // and (2, 4) with slope 2 give 0.5 + 2 - 0.5 = 2 at time 1, on the straight line.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Easing Easing::Of(EaseType type) {
  Easing e;
  e.type = type;
  bool elastic = type == EaseType::InElastic || type == EaseType::OutElastic || type == EaseType::InOutElastic;
  e.overshootOrAmplitude = elastic ? kElasticAmplitude : kBackOvershoot;
  return e;
}

Easing Easing::Of(Curve curve) {
  Easing e;
  // Copies of the Easing share this one curve, which is const and so cannot change under them.
  e.curve = std::make_shared<const Curve>(std::move(curve));
  return e;
}

float Easing::Evaluate(float t) const {
  // Stretches t over the curve's own length: with an end time of 2, t = 0.5 reads the curve at 1.
  if (curve) return curve->Evaluate(t * curve->EndTime());
  return Ease(type, t, overshootOrAmplitude, period);
}

}  // namespace engine
