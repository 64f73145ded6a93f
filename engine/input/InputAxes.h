#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

enum class AxisKind { Keys, MouseMovement, JoystickAxis };

// One entry of the project's axis table. Several entries may share a name: the reading with
// the largest magnitude wins.
struct AxisDef {
  std::string name;
  AxisKind kind = AxisKind::Keys;
  Key positive = Key::None;
  Key negative = Key::None;
  Key altPositive = Key::None;
  Key altNegative = Key::None;
  float gravity = 3.0f;      // units per second back to 0 when no key is held (Keys)
  float sensitivity = 3.0f;  // units per second toward the target (Keys); scale otherwise
  float dead = 0.001f;       // |raw| at or below this reads 0 (JoystickAxis)
  bool snap = false;         // a key of the other sign jumps to 0 first (Keys)
  bool invert = false;
  int axis = 0;              // MouseMovement: 0 x, 1 y; JoystickAxis: 0..9
  int joystick = 0;          // JoystickAxis: slot 1..8, 0 for any
};

// The named-axis table read by RawInput. Filled by code or from JSON text; reset with the
// engine.
class InputAxes {
 public:
  static void Add(AxisDef def);
  static void Clear();
  static const std::vector<AxisDef>& All();
  static bool IsDefined(std::string_view name);

  // {"axes": [{"name": "Horizontal", "kind": "keys", "positive": "RightArrow",
  //   "negative": "LeftArrow", "altPositive": "D", "altNegative": "A", "gravity": 3,
  //   "sensitivity": 3, "dead": 0.001, "snap": true, "invert": false, "axis": 0,
  //   "joystick": 0}]}; "kind" is "keys", "mouse" or "joystick". Entries are added to the
  // table. Malformed text adds nothing and logs one error; an entry without a name, with an
  // unknown kind or key name, or with a field of the wrong type or out of range is skipped with
  // one warning naming the reason. Returns the number added, or nullopt for malformed text.
  [[nodiscard]] static std::optional<int> LoadJson(std::string_view text);
};

}  // namespace engine
