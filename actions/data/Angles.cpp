/*
 * Shifts a negative Atan2 result by whole turns, so -90 becomes 270.
 */
#include "actions/data/Angles.h"

#include "engine/core/MathUtil.h"

namespace data {

float AngleDeg(float y, float x) {
  float angle = engine::Math::Atan2Deg(y, x);
  while (angle < 0.0f) angle += 360.0f;
  return angle;
}

}  // namespace data
