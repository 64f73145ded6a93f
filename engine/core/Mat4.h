#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine {

// A 4x4 float matrix acting on column vectors (M * v), stored column-major: m[column * 4 + row].
// Default-constructed it is all zeros; use Identity() for the neutral transform.
struct Mat4 {
  float m[16] = {};

  static Mat4 Identity();
  static Mat4 Translate(Vec3 offset);
  static Mat4 Rotate(Quat rotation);
  static Mat4 Scale(Vec3 scale);
  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  Vec4 Column(int column) const;
  Vec4 Row(int row) const;
  void SetColumn(int column, Vec4 value);
  void SetRow(int row, Vec4 value);

  Mat4 Transposed() const;
  float Determinant() const;
  // Never NaN. An affine matrix whose 3x3 part is singular (a scale axis of 0) gets its
  // pseudo-inverse: the lost axis stays 0 instead of blowing up. A singular projective matrix
  // gives all zeros.
  Mat4 Inverse() const;
  bool IsAffine() const { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

  // Full projective transform of a point (divides by w; w of 0 leaves the division out).
  Vec3 MultiplyPoint(Vec3 point) const;
  // Affine transform of a point: ignores the bottom row.
  Vec3 MultiplyPoint3x4(Vec3 point) const;
  // Direction: rotation and scale only, no translation.
  Vec3 MultiplyVector(Vec3 vector) const;

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend Vec4 operator*(const Mat4& a, Vec4 v);
  friend bool operator==(const Mat4& a, const Mat4& b);
  friend bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }
};

}  // namespace engine
