#pragma once

#include <cmath>

#include "engine/core/Vec3.h"

namespace engine {

// A rotation quaternion (x, y, z vector part, w scalar part). Angles are in degrees.
// Euler angles use one fixed order: rotate about Z first, then X, then Y (q = qy * qx * qz).
// `==` is exact, like the vectors.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by Euler angles in degrees (Z, then X, then Y).
  static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation of `degrees` about `axis` (any length); identity for a zero axis.
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Shortest rotation taking the direction `from` to the direction `to`; identity if either is zero.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Angle in degrees between two rotations, in [0, 180].
  static float Angle(Quat a, Quat b);
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Undoes `q`; identity for a zero quaternion.
  static Quat Inverse(Quat q);

  // Euler angles in degrees, each in [0, 360), matching the order of Euler().
  Vec3 EulerAngles() const;
  // Unit length; identity when the length is too small to divide by.
  Quat Normalized() const;

  friend constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates `v` (expects a unit quaternion).
  friend constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u(q.x, q.y, q.z);
    const Vec3 t = 2.0f * Vec3::Cross(u, v);
    return v + q.w * t + Vec3::Cross(u, t);
  }
  friend constexpr bool operator==(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }
};

}  // namespace engine
