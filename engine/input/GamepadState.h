#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

// The 14 buttons of a device-layer gamepad, as bits of GamepadState::buttons.
enum class GamepadButton : int {
  South = 0,  // bottom face button
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Select,
  Start,
  LeftStickPress,
  RightStickPress,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

constexpr int GamepadButtonCount = 14;

// One full state of a gamepad: sticks in [-1, 1] with y up, triggers in [0, 1].
struct GamepadState {
  std::uint32_t buttons = 0;
  Vec2 leftStick;
  Vec2 rightStick;
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;

  bool IsDown(GamepadButton b) const { return (buttons >> static_cast<int>(b)) & 1u; }
  GamepadState& Set(GamepadButton b, bool down) {
    const std::uint32_t bit = 1u << static_cast<int>(b);
    buttons = down ? (buttons | bit) : (buttons & ~bit);
    return *this;
  }
  bool operator==(const GamepadState&) const = default;
};

}  // namespace engine
