/*
 * Builds one snapshot of keys, mouse, joysticks, touches and typed text per update, and answers
 * the input queries from it. UpdateRawInput merges the scripted input with the state of real pads
 * into the frame, keeps the previous key set for edge detection, and then advances the smoothed
 * key axes. The public queries read that frame, so their answers hold still between updates,
 * except that a scripted axis override is seen at once. Mouse and joystick buttons share the key
 * bitset, which lets one held/previous comparison serve them all.
 */
#include "engine/input/RawInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Devices.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputInternal.h"
#include "engine/input/RawInputState.h"

namespace engine {

namespace input_detail {

// Constructed on first use, so it is ready even for a caller that runs during static
// initialisation.
RawState& Raw() {
  static RawState state;
  return state;
}

namespace {

void SetKey(RawFrame& f, Key key) { f.held.set(static_cast<std::size_t>(key)); }

// A real pad's state seen as joystick buttons and axes of its slot (layout in Devices.h).
void AddPad(RawFrame& f, int slot, const GamepadState& s) {
  // The position in this array is the joystick button number: South is 0 and RightShoulder is 5.
  // Reordering it would change which key a pad button sets.
  static constexpr GamepadButton Order[] = {
      GamepadButton::South, GamepadButton::East, GamepadButton::West, GamepadButton::North,
      GamepadButton::LeftShoulder, GamepadButton::RightShoulder};
  for (int n = 0; n < 6; ++n) {
    if (s.IsDown(Order[n])) SetKey(f, JoystickButtonKey(slot, n));
  }
  // A trigger counts as a button only above half travel, so exactly 0.5 is not held; its analogue
  // value still goes to axis 6 or 7.
  if (s.leftTrigger > 0.5f) SetKey(f, JoystickButtonKey(slot, 6));
  if (s.rightTrigger > 0.5f) SetKey(f, JoystickButtonKey(slot, 7));
  if (s.IsDown(GamepadButton::LeftStickPress)) SetKey(f, JoystickButtonKey(slot, 8));
  if (s.IsDown(GamepadButton::RightStickPress)) SetKey(f, JoystickButtonKey(slot, 9));
  if (s.IsDown(GamepadButton::Start)) SetKey(f, JoystickButtonKey(slot, 10));
  if (s.IsDown(GamepadButton::Select)) SetKey(f, JoystickButtonKey(slot, 11));
  if (s.IsDown(GamepadButton::DpadUp)) SetKey(f, JoystickButtonKey(slot, 12));
  if (s.IsDown(GamepadButton::DpadDown)) SetKey(f, JoystickButtonKey(slot, 13));
  if (s.IsDown(GamepadButton::DpadLeft)) SetKey(f, JoystickButtonKey(slot, 14));
  if (s.IsDown(GamepadButton::DpadRight)) SetKey(f, JoystickButtonKey(slot, 15));
  auto& ax = f.joystickAxes[static_cast<std::size_t>(slot)];
  // Added to what the script put in this slot: a scripted 0.5 and a stick at 0.25 read 0.75. The
  // sum is not clamped.
  ax[0] += s.leftStick.x;
  // Y is negated, so a stick pushed towards positive y reads negative here; the D-pad axis 5
  // likewise reads down as +1.
  ax[1] += -s.leftStick.y;
  ax[2] += s.rightStick.x;
  ax[3] += -s.rightStick.y;
  ax[4] += (s.IsDown(GamepadButton::DpadRight) ? 1.0f : 0.0f) - (s.IsDown(GamepadButton::DpadLeft) ? 1.0f : 0.0f);
  ax[5] += (s.IsDown(GamepadButton::DpadDown) ? 1.0f : 0.0f) - (s.IsDown(GamepadButton::DpadUp) ? 1.0f : 0.0f);
  ax[6] += s.leftTrigger;
  ax[7] += s.rightTrigger;
}

// Gives -1, 0 or 1. Holding both the main and the alternative key counts once, and opposite
// directions cancel to 0.
float KeyValue(const AxisDef& d) {
  const RawFrame& f = Raw().frame;
  // None marks an unassigned key and must not be looked up as a held one.
  auto held = [&f](Key k) { return k != Key::None && f.held.test(static_cast<std::size_t>(k)); };
  float v = 0.0f;
  if (held(d.positive) || held(d.altPositive)) v += 1.0f;
  if (held(d.negative) || held(d.altNegative)) v -= 1.0f;
  return v;
}

// Raw reading of one entry, before smoothing.
float RawOf(const AxisDef& d) {
  const RawFrame& f = Raw().frame;
  float v = 0.0f;
  switch (d.kind) {
    case AxisKind::Keys:
      v = KeyValue(d);
      break;
    case AxisKind::MouseMovement:
      // Axis 1 selects y and every other number x. Sensitivity is applied here for the mouse, but
      // in Smooth for keys and in Reading for joysticks.
      v = (d.axis == 1 ? f.mouseDelta.y : f.mouseDelta.x) * d.sensitivity;
      break;
    case AxisKind::JoystickAxis:
      v = RawInput::JoystickAxis(d.joystick, d.axis);
      // A plain cut without rescaling: with dead at 0.2, a reading of 0.2 becomes 0 while 0.21
      // stays 0.21.
      if (std::fabs(v) <= d.dead) v = 0.0f;
      break;
  }
  return d.invert ? -v : v;
}

// Moves by at most step and stops at the target: from 0.9 towards 1 with step 0.3 gives 1, not
// 1.2.
float Toward(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

// Must run after the frame's keys are complete, since RawOf reads them. Only Keys entries are
// advanced; the slots of other kinds stay unused, so that smoothed and the axis table share one
// index.
void Smooth(float dt) {
  RawState& r = Raw();
  const auto& all = InputAxes::All();
  r.smoothed.resize(all.size(), 0.0f);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const AxisDef& d = all[i];
    if (d.kind != AxisKind::Keys) continue;
    float& value = r.smoothed[i];
    const float target = RawOf(d);
    // With snap, a reversal starts from the centre: at -0.6 with target 1 the value drops to 0
    // before this update's step is added.
    if (d.snap && target != 0.0f && value * target < 0.0f) value = 0.0f;
    // Sensitivity and gravity are speeds per second. With both at 3 and dt 0.1, a held key moves 0
    // to 0.3, and a released one moves 1 to 0.7.
    value = target != 0.0f ? Toward(value, target, d.sensitivity * dt) : Toward(value, 0.0f, d.gravity * dt);
  }
}

float Reading(std::string_view name, bool raw, bool& found) {
  RawState& r = Raw();
  // An override wins over the table and is returned unscaled, even for a name the table does not
  // define.
  if (auto it = r.script.axisOverrides.find(name); it != r.script.axisOverrides.end()) {
    found = true;
    return it->second;
  }
  float best = 0.0f;
  found = false;
  const auto& all = InputAxes::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const AxisDef& d = all[i];
    if (d.name != name) continue;
    found = true;
    float v = RawOf(d);
    if (d.kind == AxisKind::Keys && !raw) {
      // An entry added to the table since the last update has no smoothed value yet and reads 0.
      v = i < r.smoothed.size() ? r.smoothed[i] : 0.0f;
    } else if (d.kind == AxisKind::JoystickAxis && !raw) {
      v *= d.sensitivity;
    }
    // Several entries may share a name, and the largest deflection wins with its sign: 0.4 from
    // keys and -0.7 from a stick give -0.7. On a tie the earlier entry stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

}  // namespace

// Clears the script, the frame, the smoothing and the list of reported names, so an undefined axis
// is logged again afterwards.
void ResetRawInput() { Raw() = RawState{}; }

namespace {

// A display's touches from the fingers the script holds: new ones began, the others moved or
// stayed; those lifted since end once, where they were lifted.
void UpdateDisplayTouches(DisplayScript& script, std::vector<TouchInfo>& touches) {
  // Built apart from touches, because previous() still searches the old list and returns pointers
  // into it.
  std::vector<TouchInfo> next;
  next.reserve(script.down.size() + script.lifted.size());
  auto previous = [&](int id) -> const TouchInfo* {
    for (const TouchInfo& t : touches) {
      // An ended touch does not count as a predecessor, so a finger id used again in the next
      // update starts as Began.
      if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
  };
  for (const ScriptFinger& f : script.down) {
    TouchInfo t;
    t.fingerId = f.id;
    t.position = f.position;
    // A finger without a predecessor keeps the default phase, Began. One that went from (10, 10)
    // to (12, 10) gets delta (2, 0) and Moved.
    if (const TouchInfo* was = previous(f.id)) {
      t.deltaPosition = Vec2(f.position.x - was->position.x, f.position.y - was->position.y);
      t.phase = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    next.push_back(t);
  }
  for (const ScriptFinger& f : script.lifted) {
    const TouchInfo* was = previous(f.id);
    if (was == nullptr) continue;  // down and up between two updates: never seen
    TouchInfo t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = Vec2(f.position.x - was->position.x, f.position.y - was->position.y);
    t.phase = TouchPhase::Ended;
    next.push_back(t);
  }
  // Emptied so that Ended is reported in a single update; in the next one the finger is in neither
  // list.
  script.lifted.clear();
  touches = std::move(next);
}

}  // namespace

void UpdateRawInput() {
  RawState& r = Raw();
  RawFrame& f = r.frame;
  // Must come before held is overwritten: Pressed and Released compare these two sets.
  f.previous = f.held;
  f.held = r.script.keys;
  for (int b = 0; b < MouseButtons; ++b) {
    // Mouse buttons become consecutive keys from Mouse0, the same mapping the MouseButton queries
    // use.
    if (r.script.mouse[static_cast<std::size_t>(b)]) SetKey(f, static_cast<Key>(static_cast<int>(Key::Mouse0) + b));
  }
  f.joystickAxes = r.script.joystickAxes;
  for (const DeviceInfo& d : Devices::List()) {
    if (!d.isVirtual && d.joystickSlot > 0) AddPad(f, d.joystickSlot, Devices::CurrentState(d.id));
  }
  // A button of any slot is also "button n of any joystick".
  for (int s = 1; s <= JoystickSlots; ++s) {
    for (int n = 0; n < JoystickButtons; ++n) {
      // Runs after script keys and pads are merged, so slot 0 covers both sources.
      if (f.held.test(static_cast<std::size_t>(JoystickButtonKey(s, n)))) SetKey(f, JoystickButtonKey(0, n));
    }
  }
  const Vec2 position = r.script.mousePosition;
  // The first update has no earlier position to compare with, so it reports no movement instead of
  // a jump from the origin.
  f.mouseDelta = f.updated ? Vec2(position.x - f.mousePosition.x, position.y - f.mousePosition.y) : Vec2();
  f.mousePosition = position;
  f.touches = r.script.touches;
  for (std::size_t d = 0; d < r.script.displays.size(); ++d) {
    UpdateDisplayTouches(r.script.displays[d], f.displayTouches[d]);
  }
  f.typed = std::move(r.script.typed);
  // A moved-from string has unspecified content; clearing it makes sure no character is delivered
  // twice.
  r.script.typed.clear();
  f.updated = true;
  // Last, because it reads the finished frame. Unscaled time keeps smoothing independent of the
  // time scale.
  Smooth(Time::UnscaledDelta());
}

}  // namespace input_detail

using input_detail::Raw;

namespace {

bool Test(const std::bitset<KeyCount>& bits, Key key) {
  const int n = static_cast<int>(key);
  // The range check comes first because bitset::test throws for an index past the end.
  return n > 0 && n < KeyCount && bits.test(static_cast<std::size_t>(n));
}

std::optional<Key> Named(std::string_view name) {
  auto key = ParseKey(name);
  // Logged on each call with a bad name, unlike undefined axes, which are remembered.
  if (!key) Log::Error(Format("RawInput: \"{0}\" is not a key name", name));
  return key;
}

bool AnyIn(const std::bitset<KeyCount>& bits) { return bits.any(); }

}  // namespace

bool RawInput::Held(Key key) { return Test(Raw().frame.held, key); }
bool RawInput::Pressed(Key key) { return Held(key) && !Test(Raw().frame.previous, key); }
bool RawInput::Released(Key key) { return !Held(key) && Test(Raw().frame.previous, key); }

bool RawInput::Held(std::string_view keyName) {
  auto key = Named(keyName);
  return key && Held(*key);
}
bool RawInput::Pressed(std::string_view keyName) {
  auto key = Named(keyName);
  return key && Pressed(*key);
}
bool RawInput::Released(std::string_view keyName) {
  auto key = Named(keyName);
  return key && Released(*key);
}

bool RawInput::AnyHeld() { return AnyIn(Raw().frame.held); }
// True when at least one key is newly down, even while others stay held.
bool RawInput::AnyPressed() { return AnyIn(Raw().frame.held & ~Raw().frame.previous); }

float RawInput::Axis(std::string_view name) {
  bool found = false;
  const float v = input_detail::Reading(name, false, found);
  // insert reports true only for a new name. Axis and AxisRaw share the set, so a name logs once
  // across both.
  if (!found && Raw().reportedAxes.insert(std::string(name)).second) {
    Log::Error(Format("Input axis {0} is not set up", name));
  }
  return v;
}

float RawInput::AxisRaw(std::string_view name) {
  bool found = false;
  const float v = input_detail::Reading(name, true, found);
  if (!found && Raw().reportedAxes.insert(std::string(name)).second) {
    Log::Error(Format("Input axis {0} is not set up", name));
  }
  return v;
}

bool RawInput::TryAxis(std::string_view name, float& value) {
  bool found = false;
  // Takes the unsmoothed reading; value is set to 0 when the name is unknown.
  value = input_detail::Reading(name, true, found);
  return found;
}

float RawInput::JoystickAxis(int slot, int index) {
  if (slot < 0 || slot > JoystickSlots || index < 0 || index >= input_detail::JoystickAxes) return 0.0f;
  const auto& axes = Raw().frame.joystickAxes;
  const auto i = static_cast<std::size_t>(index);
  if (slot > 0) return axes[static_cast<std::size_t>(slot)][i];
  float best = 0.0f;
  for (int s = 1; s <= JoystickSlots; ++s) {
    const float v = axes[static_cast<std::size_t>(s)][i];
    // Strictly greater, so on equal deflection the lower slot wins: 0.5 in slot 1 beats -0.5 in
    // slot 3.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

std::vector<std::string> RawInput::JoystickNames() { return input_detail::JoystickSlotNames(); }

Vec3 RawInput::MousePosition() {
  const Vec2 p = Raw().frame.mousePosition;
  return Vec3(p.x, p.y, 0.0f);
}

Vec3 RawInput::MouseDelta() {
  const Vec2 d = Raw().frame.mouseDelta;
  return Vec3(d.x, d.y, 0.0f);
}

bool RawInput::MouseButton(int button) {
  // Without this check, an index out of range could land on a key that is no mouse button.
  if (button < 0 || button >= input_detail::MouseButtons) return false;
  return Held(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}
bool RawInput::MouseButtonDown(int button) {
  if (button < 0 || button >= input_detail::MouseButtons) return false;
  return Pressed(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}
bool RawInput::MouseButtonUp(int button) {
  if (button < 0 || button >= input_detail::MouseButtons) return false;
  return Released(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}

int RawInput::TouchCount() { return static_cast<int>(Raw().frame.touches.size()); }

int RawInput::DisplayTouchCount(int display) {
  if (display < 1 || display > input_detail::OtherDisplays) return 0;
  // Display numbers start at 1 here, so display 1 is element 0.
  return static_cast<int>(Raw().frame.displayTouches[static_cast<std::size_t>(display - 1)].size());
}

TouchInfo RawInput::DisplayTouch(int display, int index) {
  // Covers a bad display as well, since its count is 0 and no index passes.
  if (index < 0 || index >= DisplayTouchCount(display)) return TouchInfo{};
  return Raw().frame.displayTouches[static_cast<std::size_t>(display - 1)][static_cast<std::size_t>(index)];
}

TouchInfo RawInput::Touch(int index) {
  const auto& touches = Raw().frame.touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return TouchInfo{};
  return touches[static_cast<std::size_t>(index)];
}

// Refers to the frame's own string, which the next update replaces; copy it to keep the text.
const std::string& RawInput::TypedText() { return Raw().frame.typed; }

}  // namespace engine
