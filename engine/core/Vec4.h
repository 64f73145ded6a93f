/*
 * Plain arithmetic on four floats, built up from a few primitives: Normalized and Distance rest on
 * Magnitude, which is the root of SqrMagnitude, and Lerp limits t before handing over to
 * LerpUnclamped. Operands are taken by value, and only the compound assignments change the object
 * they are called on. Widening from Vec2 or Vec3 is implicit, while narrowing must be written out
 * because it drops components.
 */
#pragma once

#include <cmath>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// A 4D vector of floats (shader parameters, homogeneous points). `==` is exact.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float xValue, float yValue, float zValue = 0.0f, float wValue = 0.0f)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  // w stays 0 unless given, also in an implicit conversion, so a homogeneous point has to be
  // written as Vec4(v, 1.0f).
  constexpr Vec4(Vec3 v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}  // NOLINT
  constexpr Vec4(Vec2 v) : x(v.x), y(v.y) {}                                           // NOLINT
  constexpr explicit operator Vec3() const { return {x, y, z}; }
  constexpr explicit operator Vec2() const { return {x, y}; }

  static constexpr Vec4 Zero() { return {}; }
  static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Zero when the length is 1e-5 or less.
  Vec4 Normalized() const {
    const float length = Magnitude();
    // (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0). A NaN length fails the comparison and
    // so gives the zero vector too.
    return length > 1e-5f ? Vec4(x / length, y / length, z / length, w / length) : Vec4();
  }

  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vec4 a, Vec4 b) { return (a - b).Magnitude(); }
  static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // t is clamped to [0, 1].
  static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) {
    // Between 2 and 10, t = 1.5 becomes 1 and yields 10, where LerpUnclamped would go on to 14. A
    // NaN t fails both tests and passes through.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }

  constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vec4 operator*(float s, Vec4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
  // No tolerance: results that differ by one rounding step are unequal, and a vector holding a NaN
  // is not even equal to itself.
  friend constexpr bool operator==(Vec4 a, Vec4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }
};

}  // namespace engine
