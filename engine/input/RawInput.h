#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/input/Key.h"
#include "engine/input/TouchInfo.h"

namespace engine {

// Direct input as of the last input update. The update runs once per frame after the
// physics steps, so every step of a frame sees the edges of the previous update; Pressed and
// Released are true for exactly one update. Reads before the first update see nothing held.
class RawInput {
 public:
  static bool Held(Key key);
  static bool Pressed(Key key);
  static bool Released(Key key);
  // A name of Key (any letter case); an unknown name logs one error and reads false.
  static bool Held(std::string_view keyName);
  static bool Pressed(std::string_view keyName);
  static bool Released(std::string_view keyName);
  // Any key, mouse button or joystick button.
  static bool AnyHeld();
  static bool AnyPressed();

  // Named axes of the InputAxes table. Axis is smoothed for key axes, AxisRaw is not. An
  // undefined axis reads 0 and logs one error per name; TryAxis answers false for it instead.
  static float Axis(std::string_view name);
  static float AxisRaw(std::string_view name);
  [[nodiscard]] static bool TryAxis(std::string_view name, float& value);
  // Raw value of axis `index` (0..9) of joystick slot 1..8; slot 0 takes the largest
  // deflection over all slots.
  static float JoystickAxis(int slot, int index);
  // Index 0 is slot 1; a slot whose pad was removed reads empty.
  static std::vector<std::string> JoystickNames();

  // Pixels from the bottom left; z is always 0.
  static Vec3 MousePosition();
  // Movement since the previous update, in pixels.
  static Vec3 MouseDelta();
  // Buttons 0 (left), 1 (right), 2 (middle) and the extra buttons up to 6; others read false.
  static bool MouseButton(int button);
  static bool MouseButtonDown(int button);
  static bool MouseButtonUp(int button);

  static int TouchCount();
  // A default touch for an index out of range.
  static TouchInfo Touch(int index);
  // Touches of another display than the main one (1 is the second), positions in its pixels
  // from its bottom left; none for display 0 (see Touch) or a display without touches.
  static int DisplayTouchCount(int display);
  static TouchInfo DisplayTouch(int display, int index);

  // Characters typed since the previous update; backspace is 8, line feed 10, return 13.
  static const std::string& TypedText();
};

}  // namespace engine
