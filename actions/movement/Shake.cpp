/*
 * Supplies the fading strength and the random offset of a shake.
 */
#include "actions/movement/Shake.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace movement {

float ShakeFade(float timer, float duration) {
  // The negated test also catches a NaN duration.
  if (!(duration > 0.0f)) return 0.0f;
  // A quarter of the way through, strength is 0.75; clamping holds it at 0 afterwards.
  return 1.0f - engine::Math::Clamp01(timer / duration);
}

engine::Vec3 ShakeOffset(engine::Vec3 extents, float k) {
  const float rx = engine::Random::Float(-1.0f, 1.0f);
  const float ry = engine::Random::Float(-1.0f, 1.0f);
  const float rz = engine::Random::Float(-1.0f, 1.0f);
  return engine::Vec3(extents.x * rx, extents.y * ry, extents.z * rz) * k;
}

}  // namespace movement
