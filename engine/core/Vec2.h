/*
 * Provides the 2D vector value type, with arithmetic that works component by component and returns
 * new values. Lengths, distances and normalizing all go through SqrMagnitude and Magnitude.
 * Functions that need the square root are not constexpr; the rest can be used in constant
 * expressions.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector of floats. `==` is exact; use Math::NearlyEqual for tolerance.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 One() { return {1.0f, 1.0f}; }
  static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

  // Enough for comparing lengths without a square root, provided the other side is squared too:
  // within 5 means at most 25.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Zero when the length is 1e-5 or less, so a tiny input never blows up.
  Vec2 Normalized() const {
    const float length = Magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8).
    return length > 1e-5f ? Vec2(x / length, y / length) : Vec2();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return Vec2(a.x - b.x, a.y - b.y).Magnitude(); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // Chosen per axis, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // t is clamped to [0, 1].
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    // A NaN t fails both comparisons and passes through into the result.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  // t outside [0, 1] extrapolates: from 0 to 10, t 1.5 gives 15.
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves `current` towards `target` by at most `maxDelta`, never past it.
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 delta(target.x - current.x, target.y - current.y);
    const float length = delta.Magnitude();
    // Returning the target itself makes arrival exact, so callers can test it with ==. The zero
    // test keeps a negative maxDelta from dividing by zero when both points coincide.
    if (length <= maxDelta || length == 0.0f) return target;
    return {current.x + delta.x / length * maxDelta, current.y + delta.y / length * maxDelta};
  }
  // d - 2(n·d)n; `normal` is expected to be unit length.
  static constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) {
    // Direction (1, -1) on normal (0, 1) gives k = -2 and the result (1, 1).
    const float k = 2.0f * Dot(normal, direction);
    return {direction.x - k * normal.x, direction.y - k * normal.y};
  }

  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // The divisor is used as given; 0 makes the components infinite or NaN.
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  // Component-wise product.
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }
};

}  // namespace engine
