/*
 * Reads a pad through raw joystick keys and named axes. Init must run first: it builds the key
 * codes and axis names from the pad's player index, and the getters only look up what it stored.
 * Buttons are read as held keys, while sticks, D-pad and triggers are read as axes.
 */
#include "services/PSSampleInput.h"

#include <optional>

#include "engine/input/RawInput.h"
#include "services/GamePad.h"

namespace Tolvane::PS5 {

namespace {

// "Joystick<n>Button<k>" parsed as the engine parses key names (any case); None when it names
// no key.
engine::Key ButtonKey(const std::string& n, int button) {
  // For n "1" and button 7 the parsed name is "Joystick1Button7". A name that the parser rejects
  // becomes Key::None instead of an error.
  const std::optional<engine::Key> key = engine::ParseKey("Joystick" + n + "Button" + std::to_string(button));
  return key.value_or(engine::Key::None);
}

}  // namespace

void PSSampleInput::Init(GamePad& pad) {
  // Joystick slots count from 1, so player 0 uses "1". Widening before the addition keeps it from
  // overflowing an int.
  const std::string n = std::to_string(static_cast<long long>(pad.playerId) + 1);
  optionsBtnKeyCode = ButtonKey(n, 7);
  CrossBtnKeyCode = ButtonKey(n, 0);
  CircleBtnKeyCode = ButtonKey(n, 1);
  SquareBtnKeyCode = ButtonKey(n, 2);
  TriangleBtnKeyCode = ButtonKey(n, 3);
  L1BtnKeyCode = ButtonKey(n, 4);
  R1BtnKeyCode = ButtonKey(n, 5);
  L3BtnKeyCode = ButtonKey(n, 8);
  R3BtnKeyCode = ButtonKey(n, 9);
  // Axis names must match the project's input settings exactly. The sticks have no underscore, as
  // in "leftstick1horizontal", but the D-pad and triggers do, as in "dpad1_horizontal".
  leftStickHorizontalAxis = "leftstick" + n + "horizontal";
  leftStickVerticalAxis = "leftstick" + n + "vertical";
  rightStickHorizontalAxis = "rightstick" + n + "horizontal";
  rightStickVerticalAxis = "rightstick" + n + "vertical";
  DPadRightAxis = "dpad" + n + "_horizontal";
  // Left and right share one axis, as do up and down; the getters tell them apart by sign.
  DPadLeftAxis = DPadRightAxis;
  DPadUpAxis = "dpad" + n + "_vertical";
  DPadDownAxis = DPadUpAxis;
  L2Axis = "joystick" + n + "_left_trigger";
  R2Axis = "joystick" + n + "_right_trigger";
}

engine::Vec2 PSSampleInput::GetThumbStickLeft() {
  return {engine::RawInput::Axis(leftStickHorizontalAxis), engine::RawInput::Axis(leftStickVerticalAxis)};
}
engine::Vec2 PSSampleInput::GetThumbStickRight() {
  return {engine::RawInput::Axis(rightStickHorizontalAxis), engine::RawInput::Axis(rightStickVerticalAxis)};
}
bool PSSampleInput::GetL3() { return engine::RawInput::Held(L3BtnKeyCode); }
bool PSSampleInput::GetR3() { return engine::RawInput::Held(R3BtnKeyCode); }
bool PSSampleInput::GetOptions() { return engine::RawInput::Held(optionsBtnKeyCode); }
bool PSSampleInput::GetCross() { return engine::RawInput::Held(CrossBtnKeyCode); }
bool PSSampleInput::GetCircle() { return engine::RawInput::Held(CircleBtnKeyCode); }
bool PSSampleInput::GetSquare() { return engine::RawInput::Held(SquareBtnKeyCode); }
bool PSSampleInput::GetTriangle() { return engine::RawInput::Held(TriangleBtnKeyCode); }
// An axis at exactly 0 counts as neither direction, and opposite directions can't both be true for
// one reading.
bool PSSampleInput::GetDpadRight() { return engine::RawInput::Axis(DPadRightAxis) > 0.0f; }
bool PSSampleInput::GetDpadLeft() { return engine::RawInput::Axis(DPadLeftAxis) < 0.0f; }
bool PSSampleInput::GetDpadUp() { return engine::RawInput::Axis(DPadUpAxis) > 0.0f; }
bool PSSampleInput::GetDpadDown() { return engine::RawInput::Axis(DPadDownAxis) < 0.0f; }
bool PSSampleInput::GetR1() { return engine::RawInput::Held(R1BtnKeyCode); }
// Any non-zero reading counts as pressed, so 0.05 is already a press; there is no dead zone at
// this level.
bool PSSampleInput::GetR2() { return engine::RawInput::Axis(R2Axis) != 0.0f; }
bool PSSampleInput::GetL1() { return engine::RawInput::Held(L1BtnKeyCode); }
bool PSSampleInput::GetL2() { return engine::RawInput::Axis(L2Axis) != 0.0f; }

}  // namespace Tolvane::PS5
