/*
 * Stores scripted keys, mouse, axes, touches and text in the script part of the shared raw input
 * state, where the input update picks them up. Keys, buttons and axes out of range are logged and
 * leave the state as it was, while a finger on an unreachable display is ignored in silence.
 * Fingers on other displays live in two lists, down and lifted, and the touch calls move a finger
 * id from one to the other.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/RawInputState.h"
#include "engine/platform/Displays.h"

namespace engine {

using input_detail::Raw;

void InputScript::SetKey(Key key, bool held) {
  const int number = static_cast<int>(key);
  if (!IsValidKey(number) || key == Key::None) {
    Log::Error(Format("InputScript.SetKey: {0} is not a key", number));
    return;
  }
  Raw().script.keys.set(static_cast<std::size_t>(number), held);
}

// Lets go of keys and mouse buttons only; axis overrides, joystick axes, touches and the mouse
// position stay as set.
void InputScript::ReleaseAll() {
  Raw().script.keys.reset();
  Raw().script.mouse.fill(false);
}

void InputScript::SetMouseButton(int button, bool held) {
  if (button < 0 || button >= input_detail::MouseButtons) {
    Log::Error(Format("InputScript.SetMouseButton: no mouse button {0}", button));
    return;
  }
  Raw().script.mouse[static_cast<std::size_t>(button)] = held;
}

void InputScript::SetMousePosition(Vec2 pixelsFromBottomLeft) {
  if (!std::isfinite(pixelsFromBottomLeft.x) || !std::isfinite(pixelsFromBottomLeft.y)) {
    Log::Error("InputScript.SetMousePosition: position is not finite");
    return;
  }
  Raw().script.mousePosition = pixelsFromBottomLeft;
}

void InputScript::SetAxis(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::Error(Format("InputScript.SetAxis: value of {0} is not finite", name));
    return;
  }
  Raw().script.axisOverrides[std::string(name)] = value;
}

void InputScript::ClearAxis(std::string_view name) {
  auto& overrides = Raw().script.axisOverrides;
  if (auto it = overrides.find(name); it != overrides.end()) overrides.erase(it);
}

void InputScript::SetJoystickAxis(int slot, int index, float value) {
  if (slot < 1 || slot > JoystickSlots || index < 0 || index >= input_detail::JoystickAxes ||
      !std::isfinite(value)) {
    Log::Error(Format("InputScript.SetJoystickAxis: no axis {1} on joystick {0}", slot, index));
    return;
  }
  // Slots count from 1 and index the array directly, unlike the displays below, which are shifted
  // by one.
  Raw().script.joystickAxes[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)] = value;
}

void InputScript::SetTouches(std::vector<TouchInfo> touches) { Raw().script.touches = std::move(touches); }

namespace {

// The script's fingers on `display`, or null (with no error: a run may name a display the
// machine lacks) when it is the main one or not connected.
input_detail::DisplayScript* OtherDisplay(int display) {
  // Display 0 is the main one. OtherDisplays bounds the array and Displays::Count() what is
  // connected; display 1 uses displays[0].
  if (display < 1 || display > input_detail::OtherDisplays || display >= Displays::Count()) return nullptr;
  return &Raw().script.displays[static_cast<std::size_t>(display - 1)];
}

bool OnDisplay(int display, Vec2 p) {
  // The far edges are outside: on a display 1920 wide, x = 1919.5 passes and 1920 does not.
  const DisplayInfo info = Displays::Get(display);
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f && p.x < float(info.systemWidth) &&
         p.y < float(info.systemHeight);
}

}  // namespace

void InputScript::TouchDown(int display, int finger, Vec2 pixelsFromBottomLeft) {
  input_detail::DisplayScript* script = OtherDisplay(display);
  if (script == nullptr || !OnDisplay(display, pixelsFromBottomLeft)) return;
  // A finger put down again before its lift was delivered leaves the lifted list, so one id is not
  // in both lists.
  std::erase_if(script->lifted, [&](const input_detail::ScriptFinger& f) { return f.id == finger; });
  // A finger already down is only moved, which keeps each id at most once in the list.
  for (input_detail::ScriptFinger& f : script->down) {
    if (f.id != finger) continue;
    f.position = pixelsFromBottomLeft;
    return;
  }
  script->down.push_back({finger, pixelsFromBottomLeft});
}

void InputScript::TouchUp(int display, int finger, Vec2 pixelsFromBottomLeft) {
  input_detail::DisplayScript* script = OtherDisplay(display);
  if (script == nullptr) return;
  const auto it = std::find_if(script->down.begin(), script->down.end(),
                               [&](const input_detail::ScriptFinger& f) { return f.id == finger; });
  // Lifting a finger that is not down does nothing, so a second TouchUp adds no second lift.
  if (it == script->down.end()) return;
  input_detail::ScriptFinger lifted = *it;
  if (OnDisplay(display, pixelsFromBottomLeft)) lifted.position = pixelsFromBottomLeft;
  script->down.erase(it);
  script->lifted.push_back(lifted);
}

// Appends, so several calls before one input update add up in call order.
void InputScript::TypeText(std::string_view text) { Raw().script.typed += text; }

}  // namespace engine
