/*
 * Provides the 3D counterpart of Vec2, with the same component-wise arithmetic and the same length
 * threshold for normalizing. The implicit conversions let either type be passed where the other is
 * expected, so the function that is called decides whether z takes part. Functions built on
 * Magnitude are not constexpr, because of the square root.
 */
#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 3D vector of floats. `==` is exact; use Math::NearlyEqual for tolerance.
// Converts to and from Vec2 implicitly (z dropped, or 0), as 2D game code mixes both freely.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
  // Having no explicit keyword is what allows a Vec2 argument in calls that take a Vec3.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
  // Loses z without notice, so a trip through Vec2 and back returns z as 0.
  constexpr operator Vec2() const { return {x, y}; }   // NOLINT(google-explicit-constructor)

  static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Zero when the length is 1e-5 or less.
  Vec3 Normalized() const {
    const float length = Magnitude();
    return length > 1e-5f ? Vec3(x / length, y / length, z / length) : Vec3();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments flips the sign: Cross(Right(), Up()) is Forward(),
  // and Cross(Up(), Right()) is Back().
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Counts z even when one argument was a Vec2: (0, 0, 3) and the Vec2 (0, 0) are 3 apart here,
  // but 0 apart with Vec2::Distance.
  static float Distance(Vec3 a, Vec3 b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
  // A Vec2 factor arrives with z 0 and so flattens the result; pass a Vec3 with z 1 to keep the
  // depth.
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // t is clamped to [0, 1].
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Moves `current` towards `target` by at most `maxDelta`, never past it.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
    const float length = delta.Magnitude();
    // Within reach, the exact target is returned rather than a rounded step. The zero test
    // protects the division below when maxDelta is negative.
    if (length <= maxDelta || length == 0.0f) return target;
    // The share of the way to go: a distance of 10 with maxDelta 4 gives 0.4 of the delta.
    const float k = maxDelta / length;
    return {current.x + delta.x * k, current.y + delta.y * k, current.z + delta.z * k};
  }
  // d - 2(n·d)n; `normal` is expected to be unit length.
  static constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) {
    // The factor 2 is right only for a unit normal: with direction (0, -1, 0), normal (0, 1, 0)
    // gives (0, 1, 0), but normal (0, 2, 0) would give (0, 7, 0).
    const float k = 2.0f * Dot(normal, direction);
    return {direction.x - k * normal.x, direction.y - k * normal.y, direction.z - k * normal.z};
  }

  // Adding a Vec2 leaves z as it was, since it converts with z 0.
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
  // Component-wise product.
  friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  // A Vec2 operand of a Vec3 member operator converts silently, but here, as with the other
  // two-vector operators, comparing a Vec2 with a Vec3 is ambiguous, because either side could
  // convert. Convert one explicitly to say whether z counts.
  friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  friend constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }
};

}  // namespace engine
