/*
 * Builds a random offset from three independent draws.
 */
#include "actions/movement/Jitter.h"

#include "engine/core/Random.h"

namespace movement {

engine::Vec3 JitterOffset(float rangeX, float rangeY, float rangeZ) {
  // Separate locals fix the draw order; constructor arguments could be evaluated in any order.
  const float rx = engine::Random::Float(-rangeX, rangeX);
  const float ry = engine::Random::Float(-rangeY, rangeY);
  const float rz = engine::Random::Float(-rangeZ, rangeZ);
  return engine::Vec3(rx, ry, rz);
}

}  // namespace movement
