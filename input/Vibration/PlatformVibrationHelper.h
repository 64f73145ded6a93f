#pragma once

#include "input/Vibration/GamepadVibrationMixer.h"

namespace engine {
class InputDevice;
}

// The platform's gamepad mixer and its output: once a frame the mixer runs on the unscaled
// clock and its two levels go to the input package's active controller (small motor as the
// left speed, large as the right). A device gets the levels every frame while anything
// vibrates, one zero pair when the vibration ends, and nothing after that until the next
// non-zero frame. Switching controllers stops the old one and sends the current levels to the
// new one in the same frame, even when they are zero.
class PlatformVibrationHelper final {
 public:
  PlatformVibrationHelper() = default;

  GamepadVibrationMixer* GetMixer() { return &vibrationMixer; }
  void UpdateVibration();
  // Stops the vibration of the device last driven and forgets it.
  void Destroy();

  engine::InputDevice* LastVibratingInputDevice() const { return lastVibratingInputDevice; }

 private:
  GamepadVibrationMixer vibrationMixer{GamepadVibrationMixer::PlatformAdjustments::None};
  // Devices live until the engine shuts down, so the pointer stays valid (a detached one
  // ignores the calls).
  engine::InputDevice* lastVibratingInputDevice = nullptr;
  bool lastVibrationWasEmpty = false;
};
