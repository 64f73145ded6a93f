/*
 * Turns raw axis pairs into a dead-zoned vector and tracks changes and press edges between
 * updates.
 */
#include "engine/input/TwoAxisInputControl.h"

#include <cmath>

namespace engine {

namespace {

// One NaN would otherwise spread through the length into both axes.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

Vec2 TwoAxisInputControl::ApplyDeadZones(Vec2 raw, float lower, float upper) {
  const float length = raw.Magnitude();
  // The second test prevents dividing by zero when lower is negative.
  if (!(length > lower) || length <= 0.0f) return Vec2();
  const float span = upper - lower;
  // With zones 0.2 and 0.8, length 0.5 becomes 0.5. An empty span gives full deflection.
  float scaled = span > 0.0f ? (length - lower) / span : 1.0f;
  if (scaled > 1.0f) scaled = 1.0f;
  return Vec2(raw.x / length * scaled, raw.y / length * scaled);
}

void TwoAxisInputControl::UpdateWithAxes(float x, float y, float dt) {
  raw_ = Vec2(Finite(x), Finite(y));
  const Vec2 next = ApplyDeadZones(raw_, lowerDeadZone, upperDeadZone);
  changed_ = !(next == value_);
  value_ = next;
  // Saved before pressed_ changes, so the edges compare two consecutive updates.
  wasPressedBefore_ = pressed_;
  pressed_ = value_.Magnitude() > stateThreshold;
  lastDt_ = dt;
}

void TwoAxisInputControl::Filter(const TwoAxisInputControl& source, float dt) {
  UpdateWithAxes(source.RawValue().x, source.RawValue().y, dt);
}

}  // namespace engine
