/*
 * Lays children out on a circle, but only when something has changed. OnFrame polls
 * HasValueChanged, which compares the settings with the copies kept from the last change, and
 * calls UpdateUI on a difference. With the default settings the first frame already lays out,
 * because the saved scale and radius start at 0 and not 1.
 */
#include "bossrush/RadialLayoutUI.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RadialLayoutUI, engine::Component) {
  REFLECT_FIELD(scale);
  REFLECT_FIELD(radius);
  REFLECT_FIELD(elementOffset);
  REFLECT_FIELD(splitX);
  REFLECT_FIELD(splitY);
  REFLECT_FIELD(counterClockwise);
  REFLECT_METHOD(UpdateUI);
}

namespace {

constexpr float DegToRad = 0.017453292f;

// Outwards from the centre line: a child on the line itself goes to the negative side.
float PushOut(float value, float amount) { return value > 0.0f ? value + amount : value - amount; }

}  // namespace

void RadialLayoutUI::OnFrame() {
  if (HasValueChanged()) UpdateUI();
}

void RadialLayoutUI::OnChildrenChanged() { hasValueChanged = true; }

bool RadialLayoutUI::HasValueChanged() {
  // The query uses the flag up. It returns before the settings are compared, so a setting changed
  // in the same frame causes one more layout on the next.
  if (hasValueChanged) {
    hasValueChanged = false;
    return true;
  }
  if (scale == oldScale && radius == oldRadius && elementOffset == oldElementOffset && splitX == oldSplitX &&
      splitY == oldSplitY && counterClockwise == oldCounterClockwise) {
    return false;
  }
  oldScale = scale;
  oldRadius = radius;
  oldElementOffset = elementOffset;
  oldSplitX = splitX;
  oldSplitY = splitY;
  oldCounterClockwise = counterClockwise;
  return true;
}

void RadialLayoutUI::UpdateUI() {
  engine::Transform& self = Transform();
  const int count = self.ChildCount();
  if (count == 0) return;
  const float n = static_cast<float>(count);
  // With 4 children the step is 90 degrees and half is 45, giving angles 45, 135, 225 and 315;
  // without the offset they are 90, 180, 270 and 360, which puts the last child at the top.
  const float half = elementOffset ? (360.0f / n) / 2.0f : 0.0f;
  const float r = radius * scale;
  for (int i = 1; i <= count; ++i) {
    float angle = (static_cast<float>(i) / n) * 360.0f - half;
    if (counterClockwise) angle = 360.0f - angle;
    // Sine for x and cosine for y make angle 0 point up and growing angles run clockwise. With
    // scale 2 and splitX 10, an x of 50 moves to 70 and -50 to -70.
    const float x = PushOut(r * std::sin(angle * DegToRad), scale * splitX);
    const float y = PushOut(r * std::cos(angle * DegToRad), scale * splitY);
    self.Child(i - 1)->SetLocalPosition(engine::Vec3(x, y, 0.0f));
  }
}
