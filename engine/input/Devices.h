#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadState.h"

namespace engine {

// One device of the device layer.
struct DeviceInfo {
  int id = 0;               // unique for the run, never reused
  std::string name;
  std::string layoutName;   // "Gamepad" for pads made here
  bool isGamepad = false;
  bool isVirtual = false;
  int joystickSlot = 0;     // 1..8 for real pads (their direct-input joystick slot), 0 otherwise
};

struct MotorSpeeds {
  float low = 0.0f;
  float high = 0.0f;
};

// The device layer: real and virtual gamepads. A queued state takes effect at the next
// input update (after the physics steps of the frame); until then the device keeps its last
// state. Real pads also show as joystick slots of RawInput (buttons 0-3 south, east, west,
// north; 4, 5 shoulders; 6, 7 triggers as buttons; 8, 9 stick presses; 10 start; 11 select;
// 12-15 d-pad up, down, left, right; axes 0, 1 left stick and 2, 3 right stick with y
// pointing down, 4, 5 d-pad x and y (y down), 6, 7 the triggers). Both kinds appear to the
// action package as ordinary controllers from the input update after they were added.
// Calls with an id that names no device log one error and do nothing.
class Devices {
 public:
  static const std::vector<DeviceInfo>& List();
  [[nodiscard]] static std::optional<DeviceInfo> Find(int id);
  static bool AnyGamepad();

  // Returns the new device's id.
  static int AddVirtualGamepad(std::string_view name);
  // A physical pad as the platform reports it; takes the first free joystick slot (slot 0
  // when all eight are taken: then it has no direct-input buttons).
  static int AddGamepad(std::string_view name, std::string_view layoutName = "Gamepad");
  static bool Remove(int id);

  static bool QueueGamepadState(int id, const GamepadState& state);
  // The state in effect since the last input update; a default state for an unknown id.
  static GamepadState CurrentState(int id);

  // Motor levels are clamped to [0, 1].
  static bool SetMotorSpeeds(int id, float low, float high);
  static MotorSpeeds Motors(int id);
};

}  // namespace engine
