/*
 * Reads the world position once, clamps x and y in that copy and writes the transform at most
 * once, so z passes through unchanged.
 */
#include "combat/ConstrainPosition.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ConstrainPosition, engine::Component) {
  REFLECT_FIELD(constrainX);
  REFLECT_FIELD(xMin);
  REFLECT_FIELD(xMax);
  REFLECT_FIELD(constrainY);
  REFLECT_FIELD(yMin);
  REFLECT_FIELD(yMax);
}

namespace {

// Below the range gives its minimum, else above it its maximum.
bool Clamp(float& value, float min, float max) {
  if (value < min) {
    value = min;
    return true;
  }
  if (value > max) {
    value = max;
    return true;
  }
  return false;
}

}  // namespace

void ConstrainPosition::OnFrame() {
  engine::Vec3 position = Transform().Position();
  bool changed = false;
  // The switch is tested first, so an axis that is off is not pulled into its default range of 0
  // to 0.
  if (constrainX && Clamp(position.x, xMin, xMax)) changed = true;
  if (constrainY && Clamp(position.y, yMin, yMax)) changed = true;
  if (changed) Transform().SetPosition(position);
}
