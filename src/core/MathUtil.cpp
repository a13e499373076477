/*
 * Scalar helpers in which the angle functions all build on Wrap with a range of one full turn.
 */
#include "core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Vexlo {
namespace {
float HalfTurn(bool useRadians) { return useRadians ? MathUtil::PI : 180.0f; }
}  // namespace

float MathUtil::Clamp(float input, float max, float min) { return std::max(min, std::min(max, input)); }

bool MathUtil::FuzzyEqual(float a, float b, float epsilon) { return std::fabs(a - b) < epsilon; }

float MathUtil::Wrap(float value, float max, float min) {
  const float range = max - min;
  if (range == 0.0f) return min;
  // floor, unlike truncation, also handles values below min: for the range 0 to 360, 370 gives 10
  // and -30 gives 330.
  return value - range * std::floor((value - min) / range);
}

float MathUtil::NormalizeAngle(float angle, bool useRadians) {
  const float h = HalfTurn(useRadians);
  return Wrap(angle, h, -h);
}

float MathUtil::NearestAngleBetween(float a1, float a2, bool useRadians) {
  const float h = HalfTurn(useRadians);
  const float r = Wrap(a2 - a1, 2.0f * h);
  // From 10 to 350 degrees r is 340, beyond the half turn, so the result is -20.
  return r > h ? r - 2.0f * h : r;
}

float MathUtil::ShortenAngleToAnother(float dep, float ind, bool useRadians) {
  return ind + NearestAngleBetween(ind, dep, useRadians);
}

}  // namespace Vexlo
