/*
 * Keeps the state of one controller. Setters stage values in pending_, and Update moves them into
 * the controls once per input update, keeping the former value so that press and release edges can
 * be told. The sticks and the combined direction are then computed from the values just moved, so
 * a set value cannot be read back before the next Update. Vibration runs the other way, straight
 * out to the device layer.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/input/DeviceManager.h"
#include "engine/input/Devices.h"

namespace engine {

namespace {

constexpr std::size_t MaxVibrationRecord = 64;

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN reads 0

}  // namespace

// The position of a type in AllControlTypes is its index in both controls_ and pending_, and
// Slot() searches the same list. ControlCount must equal that list's length: types 1 to 22 plus
// the eleven from Back on make 33.
InputDevice::InputDevice(std::string name, DeviceStyle style, bool unknown, int layerId)
    : name_(std::move(name)), style_(style), unknown_(unknown), layerId_(layerId) {
  const auto types = AllControlTypes();
  for (std::size_t i = 0; i < ControlCount && i < types.size(); ++i) controls_[i].type_ = types[i];
}

InputDevice& InputDevice::Null() {
  // One shared instance; SetControl and Vibrate return early on it, so callers cannot change it
  // through them.
  static InputDevice null = [] {
    InputDevice d("None", DeviceStyle::Unknown, false, 0);
    d.isNull_ = true;
    return d;
  }();
  return null;
}

int InputDevice::Slot(InputControlType type) {
  const auto types = AllControlTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i] == type) return static_cast<int>(i);
  }
  return -1;
}

int InputDevice::Index() const {
  if (!attached_ || isNull_) return -1;
  // Searched on each call rather than stored, so the result follows the manager's current list.
  const auto devices = DeviceManager::Devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (devices[i] == this) return static_cast<int>(i);
  }
  return -1;
}

const InputControl& InputDevice::GetControl(InputControlType type) const {
  static const InputControl none;
  const int slot = Slot(type);
  return slot >= 0 ? controls_[static_cast<std::size_t>(slot)] : none;
}

bool InputDevice::AnyButtonIsPressed() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](const InputControl& c) { return IsButtonControl(c.Type()) && c.IsPressed(); });
}

bool InputDevice::AnyButtonWasPressed() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](const InputControl& c) { return IsButtonControl(c.Type()) && c.WasPressed(); });
}

void InputDevice::Vibrate(float left, float right) {
  if (isNull_) return;
  lastVibration_ = VibrationCall{Clamp01(left), Clamp01(right)};
  // At 64 records the oldest goes first, so the 65th call leaves calls 2 to 65.
  if (vibrationCalls_.size() == MaxVibrationRecord) vibrationCalls_.erase(vibrationCalls_.begin());
  vibrationCalls_.push_back(lastVibration_);
  // Calls on a test device or a detached one are recorded but reach no motor.
  if (layerId_ != 0 && attached_) Devices::SetMotorSpeeds(layerId_, lastVibration_.left, lastVibration_.right);
}

void InputDevice::SetControl(InputControlType type, float value) {
  if (isNull_) return;
  const int slot = Slot(type);
  if (slot >= 0) pending_[static_cast<std::size_t>(slot)] = Clamp01(value);
}

// Each axis is two one-way controls, and the clamp in SetControl zeroes the half facing away: x =
// -0.3 stores Right 0 and Left 0.3. Writing both halves clears the direction held before.
void InputDevice::SetLeftStick(Vec2 value) {
  SetControl(InputControlType::LeftStickRight, value.x);
  SetControl(InputControlType::LeftStickLeft, -value.x);
  SetControl(InputControlType::LeftStickUp, value.y);
  SetControl(InputControlType::LeftStickDown, -value.y);
}

void InputDevice::SetRightStick(Vec2 value) {
  SetControl(InputControlType::RightStickRight, value.x);
  SetControl(InputControlType::RightStickLeft, -value.x);
  SetControl(InputControlType::RightStickUp, value.y);
  SetControl(InputControlType::RightStickDown, -value.y);
}

void InputDevice::ReleaseAll() { pending_.fill(0.0f); }

void InputDevice::Update(float dt) {
  for (std::size_t i = 0; i < ControlCount; ++i) {
    controls_[i].last_ = controls_[i].value_;
    // Detached devices read 0 while pending_ is kept, so values still staged return if the device
    // is attached again.
    controls_[i].value_ = attached_ ? pending_[i] : 0.0f;
  }
  auto v = [this](InputControlType t) { return GetControl(t).Value(); };
  leftStick_.UpdateWithAxes(v(InputControlType::LeftStickRight) - v(InputControlType::LeftStickLeft),
                            v(InputControlType::LeftStickUp) - v(InputControlType::LeftStickDown), dt);
  rightStick_.UpdateWithAxes(v(InputControlType::RightStickRight) - v(InputControlType::RightStickLeft),
                             v(InputControlType::RightStickUp) - v(InputControlType::RightStickDown), dt);
  const float dx = v(InputControlType::DPadRight) - v(InputControlType::DPadLeft);
  const float dy = v(InputControlType::DPadUp) - v(InputControlType::DPadDown);
  // Tests the buttons, not dx and dy: Left and Right held together cancel to 0 yet must still keep
  // the left stick out.
  const bool dpad = v(InputControlType::DPadRight) > 0 || v(InputControlType::DPadLeft) > 0 ||
                    v(InputControlType::DPadUp) > 0 || v(InputControlType::DPadDown) > 0;
  if (dpad) {
    direction_.UpdateWithAxes(dx, dy, dt);
  } else {
    direction_.UpdateWithAxes(leftStick_.RawValue().x, leftStick_.RawValue().y, dt);
  }
}

}  // namespace engine
