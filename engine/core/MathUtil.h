#pragma once

#include <cmath>
#include <limits>

#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine::Math {

// The smallest positive float (a denormal, about 1.4e-45). Not FLT_EPSILON: fade ends and
// "input is zero" checks compare against this exact value.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps towards target by at most maxDelta without passing it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards, along the shorter way round the circle, in degrees.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Hermite ease between from and to; t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
// t wrapped into [0, length].
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Lerp in degrees along the shorter way round; t clamped.
float LerpAngle(float a, float b, float t);
// atan2 in degrees.
float Atan2Deg(float y, float x);

// Rounding to int saturates at the int range; NaN gives 0.
int FloorToInt(float value);
int CeilToInt(float value);
// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
int RoundInt(float value);
float Round(float value);
double Round(double value);

// 1 for zero and positives, -1 for negatives.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
bool NearlyEqual(float a, float b);
inline bool Approximately(float a, float b) { return NearlyEqual(a, b); }

// Smooth damping of a critically damped spring with unlimited speed. `velocity` is kept by the
// caller between frames; smoothTime is raised to at least 0.0001 s. A result that would pass
// the target stops on it with velocity 0.
float DampTowards(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec2 DampTowards(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

// d - 2(n·d)n; `normal` is expected to be unit length.
constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) { return Vec2::Reflect(direction, normal); }
constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) { return Vec3::Reflect(direction, normal); }

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(double v) { return std::isfinite(v); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(Vec4 v) { return IsFinite(Vec3(v.x, v.y, v.z)) && std::isfinite(v.w); }
inline bool IsFinite(Quat q) { return IsFinite(Vec4(q.x, q.y, q.z, q.w)); }

}  // namespace engine::Math
