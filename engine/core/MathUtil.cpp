/*
 * Interpolates, wraps, rounds and damps floats and vectors. The angle functions rest on
 * DeltaAngle, which wraps through Repeat; conversions to int pass through SaturateToInt; both
 * vector overloads of DampTowards share DampVector.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::Math {

namespace {

// Converting an out-of-range float to int is undefined, so saturate explicitly.
int SaturateToInt(float value) {
  // NaN fails both range comparisons and would reach the cast, so it is handled first.
  if (std::isnan(value)) return 0;
  // 2^31 is exact as a float while INT_MAX is not, hence >= here. -2^31 itself fits in an int,
  // hence the strict < below.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value < -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Landing on target exactly avoids jitter around it. A negative maxDelta never passes this test,
  // so the step leads away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Outside the snap range the result continues from current and is not wrapped: from 350 towards
  // 10 with a step of 5 gives 355, and later steps can exceed 360 before the snap returns 10.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// floor rounds down for negatives too, so Repeat(-30, 360) is 330. The clamp catches rounding
// error at the ends. length must be positive.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the second half back: for t = 7 and length 5 this is 5 - |7 - 5| = 3.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }

int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }

int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

// nearbyint rounds in the current mode, which the engine never changes from to-nearest-even.
int RoundInt(float value) { return SaturateToInt(std::nearbyint(value)); }

float Round(float value) { return std::nearbyint(value); }

double Round(double value) { return std::nearbyint(value); }

bool NearlyEqual(float a, float b) {
  // The absolute floor lets two zeros compare equal, since the comparison below is strict.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  return std::fabs(b - a) < tolerance;
}

float DampTowards(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  // Must read the old velocity before the next line replaces it.
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // "Past the target" is judged from the side `current` started on, as the camera relies on.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

namespace {

// The same spring as the scalar version, with one decay factor for all components. A vector has no
// single "past" side, so overshoot is judged by a dot product, and stopping resets all components
// together.
template <typename V>
V DampVector(V current, V target, V& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = current - target;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  V result = target + (change + temp) * e;
  // Overshoot along the approach direction stops on the target.
  if (V::Dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = V();
  }
  return result;
}

}  // namespace

Vec2 DampTowards(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
  return DampVector(current, target, velocity, smoothTime, deltaTime);
}

Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  return DampVector(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace engine::Math
