#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"
#include "engine/input/TouchInfo.h"

namespace engine {

// Scripted direct input, for tests and the app's input script. Everything set here takes
// effect at the next input update and stays until changed, except typed text, which is
// delivered once. Held keys include joystick button keys (350 for Joystick1Button0 and so on).
class InputScript {
 public:
  static void SetKey(Key key, bool held);
  static void Press(Key key) { SetKey(key, true); }
  static void Release(Key key) { SetKey(key, false); }
  static void ReleaseAll();

  static void SetMouseButton(int button, bool held);
  static void SetMousePosition(Vec2 pixelsFromBottomLeft);

  // Replaces the table's reading of a named axis (Axis and AxisRaw both read `value`, and
  // TryAxis counts the axis as defined) until ClearAxis.
  static void SetAxis(std::string_view name, float value);
  static void ClearAxis(std::string_view name);
  // Axis `index` (0..9) of joystick slot 1..8, added to what a real pad in the slot reports.
  static void SetJoystickAxis(int slot, int index, float value);

  static void SetTouches(std::vector<TouchInfo> touches);
  // A finger on another display than the main one (1 is the second), at a position in that
  // display's pixels from its bottom left: held there from the next input update on, which
  // reports it as began, then moved or stationary, until it is lifted, reported once as
  // ended where it was lifted. A position outside the display is ignored (a finger cannot touch
  // there; lifting outside lifts it where it last was), and so is a display not connected.
  static void TouchDown(int display, int finger, Vec2 pixelsFromBottomLeft);
  static void TouchUp(int display, int finger, Vec2 pixelsFromBottomLeft);
  static void TypeText(std::string_view text);
};

}  // namespace engine
