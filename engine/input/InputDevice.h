#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/DeviceStyle.h"
#include "engine/input/InputControlType.h"
#include "engine/input/TwoAxisInputControl.h"

namespace engine {

// One control of a device as of the last input update. Values are in [0, 1]; a control is
// pressed above 0.5.
class InputControl final {
 public:
  static constexpr float PressThreshold = 0.5f;

  InputControlType Type() const { return type_; }
  float Value() const { return value_; }
  float LastValue() const { return last_; }
  bool IsPressed() const { return value_ > PressThreshold; }
  bool WasPressed() const { return IsPressed() && !(last_ > PressThreshold); }
  bool WasReleased() const { return !IsPressed() && last_ > PressThreshold; }
  bool HasChanged() const { return value_ != last_; }

 private:
  friend class InputDevice;
  InputControlType type_ = InputControlType::None;
  float value_ = 0.0f;
  float last_ = 0.0f;
};

struct VibrationCall {
  float left = 0.0f;
  float right = 0.0f;
};

// A controller of the action package. Devices are owned by the DeviceManager and live until
// the engine shuts down, so a pointer held after a detach stays valid (it reads detached,
// with every control released). Values set through the test calls take effect at the next
// input update.
class InputDevice final {
 public:
  InputDevice(std::string name, DeviceStyle style, bool unknown, int layerId);

  const std::string& Name() const { return name_; }
  DeviceStyle Style() const { return style_; }
  DeviceClass Class() const { return isNull_ ? DeviceClass::Unknown : DeviceClass::Controller; }
  bool IsAttached() const { return attached_; }
  // Not recognised by the package: the game ignores its notices.
  bool IsUnknown() const { return unknown_; }
  bool IsNull() const { return isNull_; }
  // Index in DeviceManager::Devices(); -1 once detached and for the null device.
  int Index() const;
  // The device-layer id behind this device; 0 for test devices and the null device.
  int LayerId() const { return layerId_; }

  // A released control of type None for a type this device lacks.
  const InputControl& GetControl(InputControlType type) const;
  bool AnyButtonIsPressed() const;
  bool AnyButtonWasPressed() const;
  const TwoAxisInputControl& LeftStick() const { return leftStick_; }
  const TwoAxisInputControl& RightStick() const { return rightStick_; }
  // The d-pad while any of its buttons is held, else the left stick.
  const TwoAxisInputControl& Direction() const { return direction_; }

  // Motor levels in [0, 1] (clamped); a device-layer pad gets them as its motor speeds.
  void Vibrate(float left, float right);
  void Vibrate(float intensity) { Vibrate(intensity, intensity); }
  void StopVibration() { Vibrate(0.0f, 0.0f); }
  VibrationCall LastVibration() const { return lastVibration_; }
  // The most recent calls (at most 64), oldest first.
  const std::vector<VibrationCall>& VibrationCalls() const { return vibrationCalls_; }

  // Test and device-layer scripting: values for the next update.
  void SetControl(InputControlType type, float value);
  void Press(InputControlType type) { SetControl(type, 1.0f); }
  void Release(InputControlType type) { SetControl(type, 0.0f); }
  void SetLeftStick(Vec2 value);
  void SetRightStick(Vec2 value);
  void ReleaseAll();

  static InputDevice& Null();

  // Internal to the package: moves the pending values in (called once per input update).
  void Update(float dt);
  void SetAttached(bool attached) { attached_ = attached; }
  std::uint64_t lastActiveTick = 0;

 private:
  static constexpr std::size_t ControlCount = 33;
  static int Slot(InputControlType type);

  std::string name_;
  DeviceStyle style_;
  bool unknown_;
  bool isNull_ = false;
  bool attached_ = false;
  int layerId_;
  std::array<InputControl, ControlCount> controls_{};
  std::array<float, ControlCount> pending_{};
  TwoAxisInputControl leftStick_;
  TwoAxisInputControl rightStick_;
  TwoAxisInputControl direction_;
  VibrationCall lastVibration_;
  std::vector<VibrationCall> vibrationCalls_;
};

}  // namespace engine
