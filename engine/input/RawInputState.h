#pragma once

// Module-only: the state behind RawInput and InputScript.

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"
#include "engine/input/TouchInfo.h"

namespace engine::input_detail {

constexpr int MouseButtons = 7;
constexpr int JoystickAxes = 10;
// Displays besides the main one whose touches are kept (display 1 is the second).
constexpr int OtherDisplays = 7;

// A finger a script holds on another display, and one it lifted since the last update.
struct ScriptFinger {
  int id = 0;
  Vec2 position;
};
struct DisplayScript {
  std::vector<ScriptFinger> down;  // in the order they went down
  std::vector<ScriptFinger> lifted;
};

struct RawScript {
  std::bitset<KeyCount> keys;
  std::array<bool, MouseButtons> mouse{};
  Vec2 mousePosition;
  std::map<std::string, float, std::less<>> axisOverrides;
  std::array<std::array<float, JoystickAxes>, JoystickSlots + 1> joystickAxes{};
  std::vector<TouchInfo> touches;
  std::array<DisplayScript, OtherDisplays> displays;
  std::string typed;
};

struct RawFrame {
  std::bitset<KeyCount> held;
  std::bitset<KeyCount> previous;
  Vec2 mousePosition;
  Vec2 mouseDelta;
  std::array<std::array<float, JoystickAxes>, JoystickSlots + 1> joystickAxes{};
  std::vector<TouchInfo> touches;
  std::array<std::vector<TouchInfo>, OtherDisplays> displayTouches;
  std::string typed;
  bool updated = false;
};

struct RawState {
  RawScript script;
  RawFrame frame;
  std::vector<float> smoothed;  // Keys axes, by index in the table
  std::set<std::string, std::less<>> reportedAxes;     // undefined names already logged
};

RawState& Raw();

}  // namespace engine::input_detail
