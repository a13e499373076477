/*
 * Checks the engine's easing functions against formulas written out here in double precision, so
 * the expected values do not come from the code under test. Families() pairs an EaseType with a
 * name for failure messages and a reference function, and the first test compares the two sides at
 * five times. The other tests cover what that table cannot: the defaults and parameters of an
 * easing record, and curves built from keys, read directly or used as an ease. The tests share
 * only constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ease.h"

namespace {
using engine::EaseType;

constexpr double kPi = 3.14159265358979323846;

// Penner's reference formulas (start 0, change 1, duration 1), in double precision.
double OutBounce(double t) {
  // Four arcs of one parabola, with 7.5625 = 2.75 squared, so the first reaches exactly 1 at t = 1
  // / 2.75. Each later arc is shifted to its lowest point and raised so that it meets its
  // neighbour at 1. At t = 0.5 the second arc applies: 0.5 - 1.5 / 2.75 is about -0.04545, and the
  // result is 0.015625 + 0.75 = 0.765625.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

struct Family {
  EaseType type;
  const char* name;
  std::function<double(double)> reference;
};

const double s = 1.70158;            // Back overshoot
// These constants sit at namespace scope, so the lambdas below can use them without a capture.
const double p = 0.3, pio = 0.45;    // Elastic period (InOut: 0.3 * 1.5), amplitude 1

std::vector<Family> Families() {
  return {
      {EaseType::Linear, "Linear", [](double t) { return t; }},
      {EaseType::InSine, "InSine", [](double t) { return -std::cos(t * kPi / 2) + 1; }},
      {EaseType::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
      {EaseType::InOutSine, "InOutSine", [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
      {EaseType::InQuad, "InQuad", [](double t) { return t * t; }},
      {EaseType::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
      {EaseType::InOutQuad, "InOutQuad",
       [](double t) { t *= 2; return t < 1 ? 0.5 * t * t : -0.5 * ((t - 1) * (t - 3) - 1); }},
      {EaseType::InCubic, "InCubic", [](double t) { return t * t * t; }},
      {EaseType::OutCubic, "OutCubic", [](double t) { t -= 1; return t * t * t + 1; }},
      {EaseType::InOutCubic, "InOutCubic",
       [](double t) { t *= 2; if (t < 1) return 0.5 * t * t * t; t -= 2; return 0.5 * (t * t * t + 2); }},
      {EaseType::InQuart, "InQuart", [](double t) { return t * t * t * t; }},
      {EaseType::OutQuart, "OutQuart", [](double t) { t -= 1; return -(t * t * t * t - 1); }},
      {EaseType::InOutQuart, "InOutQuart",
       [](double t) { t *= 2; if (t < 1) return 0.5 * t * t * t * t; t -= 2; return -0.5 * (t * t * t * t - 2); }},
      {EaseType::InQuint, "InQuint", [](double t) { return t * t * t * t * t; }},
      {EaseType::OutQuint, "OutQuint", [](double t) { t -= 1; return t * t * t * t * t + 1; }},
      {EaseType::InOutQuint, "InOutQuint",
       [](double t) { t *= 2; if (t < 1) return 0.5 * t * t * t * t * t; t -= 2; return 0.5 * (t * t * t * t * t + 2); }},
      {EaseType::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
      {EaseType::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
      {EaseType::InOutExpo, "InOutExpo",
       [](double t) {
         // The ends are set by hand because the powers never reach them: at t = 0 the formula
         // would give 0.5 * 2^-10, about 0.0005, far more than the tolerance of the test.
         if (t == 0 || t == 1) return t;
         t *= 2;
         return t < 1 ? 0.5 * std::pow(2, 10 * (t - 1)) : 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
       }},
      {EaseType::InCirc, "InCirc", [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
      {EaseType::OutCirc, "OutCirc", [](double t) { t -= 1; return std::sqrt(1 - t * t); }},
      {EaseType::InOutCirc, "InOutCirc",
       [](double t) {
         t *= 2;
         if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
         // The second half runs from -1 to 0 after this shift: t = 0.75 doubles to 1.5, becomes
         // -0.5 and gives about 0.933.
         t -= 2;
         return 0.5 * (std::sqrt(1 - t * t) + 1);
       }},
      {EaseType::InBack, "InBack", [](double t) { return t * t * ((s + 1) * t - s); }},
      {EaseType::OutBack, "OutBack", [](double t) { t -= 1; return t * t * ((s + 1) * t + s) + 1; }},
      {EaseType::InOutBack, "InOutBack",
       [](double t) {
         // Each half uses a larger overshoot, 1.70158 * 1.525, about 2.595. At t = 0.25 the curve
         // dips to about -0.1 before it rises.
         double k = s * 1.525;
         t *= 2;
         if (t < 1) return 0.5 * (t * t * ((k + 1) * t - k));
         t -= 2;
         return 0.5 * (t * t * ((k + 1) * t + k) + 2);
       }},
      {EaseType::InElastic, "InElastic",
       [](double t) {
         if (t == 0 || t == 1) return t;
         t -= 1;
         // The shift by a quarter period puts the wave at -1 when the shifted t is 0, so the curve
         // arrives at exactly 1.
         return -(std::pow(2, 10 * t) * std::sin((t - p / 4) * 2 * kPi / p));
       }},
      {EaseType::OutElastic, "OutElastic",
       [](double t) {
         // Without this, the wave left over at t = 1 would give about 1.0005.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
       }},
      {EaseType::InOutElastic, "InOutElastic",
       [](double t) {
         if (t == 0 || t == 1) return t;
         // Maps the time to -1 to 1, with the middle at 0. The wave is -1 there, so the growing
         // and the fading half both give 0.5 and join without a jump.
         t = t * 2 - 1;
         double wave = std::sin((t - pio / 4) * 2 * kPi / pio);
         return t < 0 ? -0.5 * std::pow(2, 10 * t) * wave : 0.5 * std::pow(2, -10 * t) * wave + 1;
       }},
      {EaseType::InBounce, "InBounce", [](double t) { return 1 - OutBounce(1 - t); }},
      {EaseType::OutBounce, "OutBounce", [](double t) { return OutBounce(t); }},
      {EaseType::InOutBounce, "InOutBounce",
       [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) * 0.5 : OutBounce(2 * t - 1) * 0.5 + 0.5; }},
  };
}

TEST(EaseTest, EveryFamilyMatchesTheStandardFormulas) {
  // Multiples of a quarter are exact as floats, so the cast below adds no error and the tolerance
  // is left to the engine's own float arithmetic.
  const double times[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (const Family& f : Families()) {
    for (double t : times) {
      EXPECT_NEAR(engine::Ease(f.type, static_cast<float>(t)), f.reference(t), 2e-6) << f.name << " at t=" << t;
    }
  }
}

TEST(EaseTest, EasingRecordDefaultsAndParameters) {
  engine::Easing byDefault;
  EXPECT_EQ(byDefault.type, EaseType::OutQuad);
  // OutQuad is -t * (t - 2), so 0.5 gives 0.5 * 1.5 = 0.75.
  EXPECT_FLOAT_EQ(byDefault.Evaluate(0.5f), 0.75f);
  // Back keeps its overshoot, Elastic its amplitude of 1.
  EXPECT_FLOAT_EQ(engine::Easing::Of(EaseType::OutBack).overshootOrAmplitude, 1.70158f);
  EXPECT_FLOAT_EQ(engine::Easing::Of(EaseType::OutElastic).overshootOrAmplitude, 1.0f);
  // A larger overshoot goes further past the end.
  EXPECT_GT(engine::Ease(EaseType::OutBack, 0.7f, 3.0f, 0.3f), engine::Ease(EaseType::OutBack, 0.7f));
  // A longer period gives a slower wave: fewer crossings of the end value.
  EXPECT_NE(engine::Ease(EaseType::OutElastic, 0.3f, 1.0f, 0.6f), engine::Ease(EaseType::OutElastic, 0.3f));
}

TEST(EaseTest, CustomCurveIsHermiteBetweenKeysAndFlatOutside) {
  // Flat tangents at both ends: the smoothstep 3t^2 - 2t^3.
  engine::Curve smooth({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625. The key at time 1 was handed over first, so this also
  // needs the keys put in order of time.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 1.0f);
  // A curve without keys reads 0 instead of failing.
  EXPECT_FLOAT_EQ(engine::Curve().Evaluate(0.5f), 0.0f);

  engine::Curve line = engine::Curve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  // As an ease, a curve is read from time 0 to its last key as t goes from 0 to 1.
  engine::Easing eased = engine::Easing::Of(line);
  // The last key is at time 2, so t = 0.5 reads the line at time 1, where it is 2. Values are not
  // scaled to end at 1, which is why the ease finishes at 4.
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(eased.Evaluate(1.0f), 4.0f);
}

}  // namespace
