#pragma once
// A 4x4 float matrix acting on column vectors (p' = M p). Entries are stored column by
// column, so index i is row i % 4 of column i / 4. Projections follow the usual clip-space
// convention: camera space looks down -z and clip-space depth runs from -1 (near) to 1 (far).
#include "engine/Math.h"

namespace engine {

struct Matrix4x4 {
  /// Column-major entries; zero for a default-made matrix.
  float m[16] = {};

  constexpr Matrix4x4() = default;
  /// Exact entry-wise equality.
  constexpr bool operator==(const Matrix4x4&) const = default;
  /// Entry at row r, column c (both 0..3).
  constexpr float& operator()(int r, int c) { return m[c * 4 + r]; }
  constexpr float operator()(int r, int c) const { return m[c * 4 + r]; }
  /// Entry by column-major index 0..15, for entry-wise work such as blends.
  constexpr float& operator[](int i) { return m[i]; }
  constexpr float operator[](int i) const { return m[i]; }

  /// Every entry 0.
  static constexpr Matrix4x4 zero() { return {}; }
  /// Ones on the diagonal.
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  /// Moves points by t.
  static Matrix4x4 Translate(Vector3 t);
  /// Rotates by a unit quaternion.
  static Matrix4x4 Rotate(Quaternion q);
  /// Scales each axis.
  static Matrix4x4 Scale(Vector3 s);
  /// Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
  /// Perspective projection; fovDegrees is the vertical field of view, aspect is width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  /// Orthographic projection of the camera-space box [left, right] x [bottom, top] x [-zFar, -zNear].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  /// Product: applies o first, then this.
  Matrix4x4 operator*(const Matrix4x4& o) const;
  /// The matrix applied to a 4-vector.
  Vector4 operator*(Vector4 v) const;
  /// Full transform of a point, divided by the resulting w (projections included); w == 0 gives non-finite values.
  Vector3 MultiplyPoint(Vector3 p) const;
  /// Transform of a point by the upper 3x4 part only (affine matrices: faster, no divide).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  /// Transform of a direction by the upper-left 3x3 part (no translation).
  Vector3 MultiplyVector(Vector3 v) const;

  /// Determinant of the whole 4x4 matrix.
  float determinant() const;
  /// The inverse; the zero matrix when the determinant is 0 (or not finite).
  Matrix4x4 inverse() const;
  /// Rows swapped with columns.
  Matrix4x4 transpose() const;
};

}  // namespace engine
