#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/input/TwoAxisInputControl.h"

namespace engine {

class InputAction;

// A vector made of four actions of one set: x = positive x − negative x and y = positive y −
// negative y (raw values), through a circular dead zone (see TwoAxisInputControl). Owned by
// the set, like its actions.
class TwoAxisAction final : public std::enable_shared_from_this<TwoAxisAction> {
 public:
  TwoAxisAction(InputAction& negativeX, InputAction& positiveX, InputAction& negativeY, InputAction& positiveY);

  float LowerDeadZone() const { return control_.lowerDeadZone; }
  float UpperDeadZone() const { return control_.upperDeadZone; }
  void SetStateThreshold(float threshold) { control_.stateThreshold = threshold; }
  void SetDeadZones(float lower, float upper) {
    control_.lowerDeadZone = lower;
    control_.upperDeadZone = upper;
  }

  Vec2 Value() const { return control_.Value(); }
  Vec2 RawValue() const { return control_.RawValue(); }
  float X() const { return control_.X(); }
  float Y() const { return control_.Y(); }
  bool IsPressed() const { return control_.IsPressed(); }
  bool WasPressed() const { return control_.WasPressed(); }
  bool WasReleased() const { return control_.WasReleased(); }
  const TwoAxisInputControl& Control() const { return control_; }

  void Update(float dt);

 private:
  InputAction* negativeX_;
  InputAction* positiveX_;
  InputAction* negativeY_;
  InputAction* positiveY_;
  TwoAxisInputControl control_;
};

}  // namespace engine
