#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Controls of a controller. The numbers are stored interface (controller mappings store them).
// Action1 is the bottom face button, Action2 the right, Action3 the left, Action4 the top.
enum class InputControlType : int {
  None = 0,
  LeftStickUp = 1,
  LeftStickDown = 2,
  LeftStickLeft = 3,
  LeftStickRight = 4,
  LeftStickButton = 5,
  RightStickUp = 6,
  RightStickDown = 7,
  RightStickLeft = 8,
  RightStickRight = 9,
  RightStickButton = 10,
  DPadUp = 11,
  DPadDown = 12,
  DPadLeft = 13,
  DPadRight = 14,
  LeftTrigger = 15,
  RightTrigger = 16,
  LeftBumper = 17,
  RightBumper = 18,
  Action1 = 19,
  Action2 = 20,
  Action3 = 21,
  Action4 = 22,
  Back = 100,
  Start = 101,
  Select = 102,
  Options = 104,
  Menu = 106,
  Share = 107,
  View = 109,
  Plus = 113,
  Minus = 114,
  TouchPadButton = 258,
  Command = 300,
};

// Every control type above except None, in number order.
std::span<const InputControlType> AllControlTypes();
// "Action1", "TouchPadButton"; the number as text for a value that names no control.
std::string ControlTypeName(InputControlType type);
// Exact or any letter case, or a decimal number of a known control.
[[nodiscard]] std::optional<InputControlType> ParseControlType(std::string_view text);
// Stick directions are analog; everything else counts as a button.
bool IsButtonControl(InputControlType type);

}  // namespace engine
