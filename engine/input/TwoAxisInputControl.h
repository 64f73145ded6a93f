#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A two-axis control (a stick, a device's direction, a menu's filtered direction). Each
// update takes raw x and y in [-1, 1] (y up) and applies a circular dead zone: a length at
// or below lowerDeadZone reads 0, the span up to upperDeadZone is stretched to [0, 1], and
// the direction is kept. Pressed while the length of the value exceeds stateThreshold.
class TwoAxisInputControl final {
 public:
  float stateThreshold = 0.0f;
  float lowerDeadZone = 0.0f;
  float upperDeadZone = 1.0f;

  // `dt` is the time the sample covers, in seconds; the value follows the sample at once.
  void UpdateWithAxes(float x, float y, float dt);
  // The package's filter: this control takes `source`'s raw value through its own dead zones
  // and threshold (a menu keeps a stricter threshold than the device's own control).
  void Filter(const TwoAxisInputControl& source, float dt);

  Vec2 Value() const { return value_; }
  Vec2 RawValue() const { return raw_; }
  float X() const { return value_.x; }
  float Y() const { return value_.y; }
  bool IsPressed() const { return pressed_; }
  bool WasPressed() const { return pressed_ && !wasPressedBefore_; }
  bool WasReleased() const { return !pressed_ && wasPressedBefore_; }
  bool HasChanged() const { return changed_; }
  float LastDelta() const { return lastDt_; }

  // The circular dead zone on its own.
  static Vec2 ApplyDeadZones(Vec2 raw, float lower, float upper);

 private:
  Vec2 value_;
  Vec2 raw_;
  bool pressed_ = false;
  bool wasPressedBefore_ = false;
  bool changed_ = false;
  float lastDt_ = 0.0f;
};

}  // namespace engine
