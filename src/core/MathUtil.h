#pragma once
// Scalar operations and tolerances the vector toolkit builds on. Single precision throughout, so
// results match the float comparisons of their callers.
namespace Vexlo {

struct MathUtil {
  /// Half a turn in radians.
  static constexpr float PI = 3.1415927f;
  /// Degrees to radians.
  static constexpr float DEG_TO_RAD = 0.017453292f;
  /// Radians to degrees.
  static constexpr float RAD_TO_DEG = 57.29578f;
  /// General tolerance; the smallest squared axis length AngleOff accepts.
  static constexpr float EPSILON = 0.0001f;
  /// Default bound of the squared-distance comparisons.
  static constexpr float EPSILON_SQR = 1e-7f;
  /// Smallest length product the 3D AngleBetween divides by (named apart from the C library's DBL_EPSILON macro).
  static constexpr double DOUBLE_EPSILON = 9.99999943962493e-11;
  /// Tolerance for ratios.
  static constexpr float PERC_EPSILON = 0.001f;
  /// Coarse tolerance.
  static constexpr float SHORT_EPSILON = 0.1f;

  /// The larger of min and (the smaller of max and input): min wins when min > max.
  static float Clamp(float input, float max, float min);
  /// |a - b| < epsilon (strict).
  static bool FuzzyEqual(float a, float b, float epsilon);
  /// value wrapped into [min, max); min when the range is empty.
  static float Wrap(float value, float max, float min);
  /// value wrapped into [0, max).
  static float Wrap(float value, float max) { return Wrap(value, max, 0.0f); }
  /// The angle in [-half turn, half turn): degrees, or radians with useRadians.
  static float NormalizeAngle(float angle, bool useRadians);
  /// The signed shortest turn from a1 to a2, in (-half turn, half turn].
  static float NearestAngleBetween(float a1, float a2, bool useRadians);
  /// dep expressed within half a turn of ind.
  static float ShortenAngleToAnother(float dep, float ind, bool useRadians);
};

/// A plain pair of doubles.
struct DoubleVector2 {
  double x = 0.0;
  double y = 0.0;
  DoubleVector2(double x_, double y_) : x(x_), y(y_) {}
};

}  // namespace Vexlo
