/*
 * Feeds scripted keys, mouse, touches, text and queued gamepad states into the engine and checks
 * what RawInput reports. Key, button and pad changes are set first and read after Frames has run
 * an update, so the number of frames between the two is part of what is tested. Axes come from
 * definitions made in code or loaded from JSON, or are set directly by script. The captured log
 * shows how unknown names and bad records are reported, and cursor and screen keyboard state is
 * checked without running frames.
 */
#include "engine/input/RawInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Devices.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScreenKeyboard.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::InputScript;
using engine::Key;
using engine::RawInput;

// Records what each phase reads, to show where the input update sits in the frame.
struct EdgeProbe : engine::Component {
  // Physics steps and frames append to the same list, so it shows their order as well as what each
  // of them read.
  std::vector<std::string> seen;
  void OnPhysicsStep() override { seen.push_back(Read("step")); }
  void OnFrame() override { seen.push_back(Read("frame")); }
  // The words come in a fixed order, pressed, held, released, because the test compares whole
  // strings.
  static std::string Read(const char* where) {
    std::string s = where;
    if (RawInput::Pressed(Key::Space)) s += " pressed";
    if (RawInput::Held(Key::Space)) s += " held";
    if (RawInput::Released(Key::Space)) s += " released";
    return s;
  }
};

class RawInputTest : public testsupport::EngineTest {};

TEST_F(RawInputTest, EdgesLastOneUpdateAndStepsSeeThePreviousUpdate) {
  auto& probe = engine::SceneObject::Create("probe").AddComponent<EdgeProbe>();
  Frames(1);  // probe starts
  // Drops whatever was recorded while the probe was starting, so the list begins with the first
  // measured frame.
  probe.seen.clear();
  // Two steps per frame show that reading an edge does not use it up: both steps must see the same
  // state.
  Clock().ForcePhysicsSteps(2);
  InputScript::Press(Key::Space);
  Frames(1);  // steps run before the update: nothing yet; the frame sees the press
  Frames(1);  // steps see the press of the previous update; the frame only the hold
  InputScript::Release(Key::Space);
  Frames(1);
  Frames(1);
  // Each row is one frame: two steps, then the frame callback. In the third row the key is already
  // released for the frame, while the steps before it still read it as held.
  const std::vector<std::string> expected = {
      "step", "step", "frame pressed held",
      "step pressed held", "step pressed held", "frame held",
      "step held", "step held", "frame released",
      "step released", "step released", "frame",
  };
  EXPECT_EQ(probe.seen, expected);
}

TEST_F(RawInputTest, AnyHeldAndAnyPressedCoverKeysMouseAndJoysticks) {
  struct Row {
    const char* name;
    void (*press)();
  };
  const Row rows[] = {
      {"key", [] { InputScript::Press(Key::Z); }},
      {"mouse", [] { InputScript::SetMouseButton(1, true); }},
      {"joystick", [] { InputScript::Press(engine::JoystickButtonKey(2, 3)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Lets go of the previous row's input and runs a frame, so that AnyHeld starts out false for
    // this row.
    InputScript::ReleaseAll();
    Frames(1);
    EXPECT_FALSE(RawInput::AnyHeld());
    row.press();
    Frames(1);
    EXPECT_TRUE(RawInput::AnyHeld());
    EXPECT_TRUE(RawInput::AnyPressed());
    // With nothing new pressed, this second frame ends the pressed edge while the input itself
    // stays held.
    Frames(1);
    EXPECT_TRUE(RawInput::AnyHeld());
    EXPECT_FALSE(RawInput::AnyPressed());
  }
}

TEST_F(RawInputTest, JoystickButtonOfASlotAlsoCountsForAnyJoystick) {
  InputScript::Press(engine::JoystickButtonKey(2, 5));
  Frames(1);
  // Slot 2, button 5 is 330 + 40 + 5 = 375. The same button without a slot is 335 and is set as
  // well, while 355, the same button on slot 1, stays up.
  EXPECT_TRUE(RawInput::Held(static_cast<Key>(375)));
  EXPECT_TRUE(RawInput::Pressed(static_cast<Key>(335)));
  EXPECT_FALSE(RawInput::Held(static_cast<Key>(355)));
  EXPECT_TRUE(RawInput::Held("joystick2button5"));
}

TEST_F(RawInputTest, UnknownKeyNameReadsFalseWithOneError) {
  Frames(1);
  EXPECT_FALSE(RawInput::Held("Jump"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RawInput: \"Jump\" is not a key name"));
}

TEST_F(RawInputTest, KeyAxisMovesAtSensitivityAndFallsAtGravity) {
  engine::AxisDef def;
  def.name = "Horizontal";
  def.positive = Key::RightArrow;
  def.negative = Key::LeftArrow;
  // Both rates are in units per second: at 0.02 s a frame, 3 gives 0.06 and 5 gives 0.1.
  def.sensitivity = 3.0f;
  def.gravity = 5.0f;
  def.snap = true;
  engine::InputAxes::Add(def);
  InputScript::Press(Key::RightArrow);
  // Frames of 0.02 s: +0.06 per frame while held, -0.1 per frame back toward 0.
  Frames(5);
  // Five frames of 0.06 make 0.30. The raw value below ignores the ramp and is at full deflection
  // as long as the key is held.
  EXPECT_NEAR(RawInput::Axis("Horizontal"), 0.30f, 1e-5f);
  EXPECT_EQ(RawInput::AxisRaw("Horizontal"), 1.0f);
  InputScript::Release(Key::RightArrow);
  Frames(2);
  // Two frames of gravity take off 0.2, leaving 0.10, although the raw value is already 0.
  EXPECT_NEAR(RawInput::Axis("Horizontal"), 0.10f, 1e-5f);
  EXPECT_EQ(RawInput::AxisRaw("Horizontal"), 0.0f);
  // Snap: the opposite key starts from 0, not from 0.1.
  InputScript::Press(Key::LeftArrow);
  Frames(1);
  // Carrying on from 0.10 would have given 0.04, so the negative value proves the restart from
  // zero.
  EXPECT_NEAR(RawInput::Axis("Horizontal"), -0.06f, 1e-5f);
}

TEST_F(RawInputTest, UndefinedAxisReadsZeroAndTryAxisReportsIt) {
  Frames(1);
  // Starts away from zero so that the check below can tell that a failed TryAxis overwrites it
  // with 0.
  float value = 5.0f;
  EXPECT_FALSE(RawInput::TryAxis("joystick 1 analog 0", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(RawInput::Axis("joystick 1 analog 0"), 0.0f);
  EXPECT_EQ(RawInput::AxisRaw("joystick 1 analog 0"), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once per name
  // Setting an axis by script is enough to make it readable, with no definition and no frame in
  // between.
  InputScript::SetAxis("joystick 1 analog 0", 0.75f);
  EXPECT_TRUE(RawInput::TryAxis("joystick 1 analog 0", value));
  EXPECT_EQ(value, 0.75f);
}

TEST_F(RawInputTest, JoystickAndMouseAxesFromJson) {
  const auto added = engine::InputAxes::LoadJson(R"({"axes": [
      {"name": "joystick 1 analog 1", "kind": "joystick", "joystick": 1, "axis": 1, "sensitivity": 1, "dead": 0.1},
      {"name": "mouse x", "kind": "mouse", "axis": 0, "sensitivity": 0.1},
      {"name": "bad", "kind": "keys", "positive": "NoSuchKey"},
      {"kind": "keys"}]})");
  // Two of the four entries are refused, one for its unknown key name and one for having no name,
  // and each leaves one warning.
  ASSERT_EQ(added, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  const int pad = engine::Devices::AddGamepad("Pad");
  engine::GamepadState state;
  state.leftStick = {0.0f, 0.5f};  // up on the stick is negative on joystick axis 1
  ASSERT_TRUE(engine::Devices::QueueGamepadState(pad, state));
  // Gives the mouse a known starting point; the move to 130, 40 in the next frame is then 30
  // across and -10 down the y axis.
  InputScript::SetMousePosition({100, 50});
  Frames(1);
  InputScript::SetMousePosition({130, 40});
  Frames(1);
  // The stick value passes the dead zone of 0.1 unscaled: 0.5 becomes -0.5 and is not stretched
  // over the remaining range.
  EXPECT_FLOAT_EQ(RawInput::AxisRaw("joystick 1 analog 1"), -0.5f);
  EXPECT_FLOAT_EQ(RawInput::AxisRaw("mouse x"), 3.0f);  // 30 pixels × 0.1
  EXPECT_EQ(RawInput::MousePosition().x, 130.0f);
  // MouseDelta is the plain difference 40 - 50; the sensitivity of 0.1 applies to the axis only.
  EXPECT_EQ(RawInput::MouseDelta().y, -10.0f);
  state.leftStick = {0.0f, 0.05f};  // inside the dead zone
  ASSERT_TRUE(engine::Devices::QueueGamepadState(pad, state));
  Frames(1);
  EXPECT_EQ(RawInput::AxisRaw("joystick 1 analog 1"), 0.0f);
  // Text that is not JSON gives an empty optional, whereas bad entries in valid JSON only lower
  // the count.
  EXPECT_FALSE(engine::InputAxes::LoadJson("not json").has_value());
}

TEST_F(RawInputTest, AxisEntriesWithAFieldOfTheWrongTypeAreSkippedWithTheReason) {
  struct Row {
    const char* entry;
    const char* warning;
  };
  // Rows without a "kind" still reach the check of their own field, so leaving it out is not what
  // gets them refused. The value 1e300 fits a double but is far beyond float range, and it is
  // refused as not finite. For "axis", the same message covers a value too large, 1e20, and a
  // fraction, 1.5.
  const Row rows[] = {
      {R"({"name": "A", "kind": 3})", "Input axes: skipped A: \"kind\" is not a text"},
      {R"({"name": "A", "kind": ["keys"]})", "Input axes: skipped A: \"kind\" is not a text"},
      {R"({"name": "A", "kind": "wheel"})", "Input axes: skipped A: unknown kind \"wheel\""},
      {R"({"name": "A", "positive": 12})", "Input axes: skipped A: \"positive\" is not a key name"},
      {R"({"name": "A", "negative": "Nope"})", "Input axes: skipped A: unknown key name \"Nope\""},
      {R"({"name": "A", "gravity": "3"})", "Input axes: skipped A: \"gravity\" is not a finite number"},
      {R"({"name": "A", "dead": 1e300})", "Input axes: skipped A: \"dead\" is not a finite number"},
      {R"({"name": "A", "snap": 1})", "Input axes: skipped A: \"snap\" is not true or false"},
      {R"({"name": "A", "kind": "joystick", "axis": 1e20})",
       "Input axes: skipped A: \"axis\" is not a whole number from 0 to 9"},
      {R"({"name": "A", "kind": "joystick", "axis": 1.5})",
       "Input axes: skipped A: \"axis\" is not a whole number from 0 to 9"},
      {R"({"name": "A", "kind": "joystick", "joystick": -1})",
       "Input axes: skipped A: \"joystick\" is not a whole number from 0 to 8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    log.Clear();
    // Without this, B from the previous row would still be defined and the check for it would
    // prove nothing.
    engine::InputAxes::Clear();
    // The good entry after it still counts: one bad record refuses only itself.
    const auto added = engine::InputAxes::LoadJson(std::string(R"({"axes": [)") + row.entry +
                                                   R"(, {"name": "B", "kind": "mouse", "axis": 1}]})");
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, row.warning)) << testing::PrintToString(log.Texts());
    EXPECT_FALSE(engine::InputAxes::IsDefined("A"));
    EXPECT_TRUE(engine::InputAxes::IsDefined("B"));
  }
  log.Clear();
  // 1e400 does not fit even a double, so the whole text is refused with one error. That differs
  // from 1e300 above, which costs only its own entry.
  EXPECT_FALSE(engine::InputAxes::LoadJson(R"({"axes": [{"name": "A", "gravity": 1e400}]})").has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "a number beyond double range refuses the text";
}

TEST_F(RawInputTest, RealPadsFillJoystickSlotsAndNames) {
  // Pads take joystick slots in the order they are added: this one gets slot 1 and the next slot
  // 2.
  const int a = engine::Devices::AddGamepad("Pad One");
  const int b = engine::Devices::AddGamepad("Other Pad");
  engine::GamepadState state;
  state.Set(engine::GamepadButton::South, true).Set(engine::GamepadButton::Start, true);
  ASSERT_TRUE(engine::Devices::QueueGamepadState(b, state));
  Frames(1);
  EXPECT_EQ(RawInput::JoystickNames(), (std::vector<std::string>{"Pad One", "Other Pad"}));
  EXPECT_TRUE(RawInput::Held(static_cast<Key>(370)));       // Joystick2Button0
  EXPECT_TRUE(RawInput::Held(static_cast<Key>(380)));       // Joystick2Button10: start
  // Button 0 of slot 1 stays up, since the state was queued for the second pad only.
  EXPECT_FALSE(RawInput::Held(static_cast<Key>(350)));
  ASSERT_TRUE(engine::Devices::Remove(a));
  // Removing the first pad leaves an empty name in its place, so the other pad keeps slot 2 and
  // its key numbers do not shift.
  EXPECT_EQ(RawInput::JoystickNames(), (std::vector<std::string>{"", "Other Pad"}));
  // The id is no longer known after the first removal, so a repeat returns false and logs an
  // error.
  EXPECT_FALSE(engine::Devices::Remove(a));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Devices.Remove: no device with id 1"));
}

TEST_F(RawInputTest, MouseButtonsTouchesAndTypedTextPerUpdate) {
  InputScript::SetMouseButton(0, true);
  InputScript::TypeText(std::string("a\b\n\r"));
  engine::TouchInfo touch;
  touch.fingerId = 4;
  touch.position = {10, 20};
  touch.phase = engine::TouchPhase::Moved;
  InputScript::SetTouches({touch});
  Frames(1);
  EXPECT_TRUE(RawInput::MouseButtonDown(0));
  EXPECT_TRUE(RawInput::MouseButton(0));
  // Backspace, line feed and carriage return arrive as typed, in order, with none filtered out or
  // merged.
  EXPECT_EQ(RawInput::TypedText(), std::string("a\x08\x0a\x0d"));
  ASSERT_EQ(RawInput::TouchCount(), 1);
  EXPECT_EQ(RawInput::Touch(0).fingerId, 4);
  EXPECT_EQ(RawInput::Touch(0).phase, engine::TouchPhase::Moved);
  // An index past the only touch gives a touch with finger id 0 instead of failing.
  EXPECT_EQ(RawInput::Touch(3).fingerId, 0);
  InputScript::SetMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(RawInput::MouseButtonUp(0));
  EXPECT_EQ(RawInput::TypedText(), "");
  // Typed text lasts for one update, but the touch list stays as it was set until SetTouches is
  // called again.
  EXPECT_EQ(RawInput::TouchCount(), 1);
}

TEST_F(RawInputTest, CursorAndScreenKeyboardState) {
  EXPECT_TRUE(engine::Cursor::Visible());
  engine::Cursor::SetVisible(false);
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  // Open returns null while the platform has no screen keyboard, so callers have to check the
  // result before using it.
  EXPECT_EQ(engine::ScreenKeyboard::Open("x"), nullptr);  // desktop: unsupported
  engine::ScreenKeyboard::SetSupported(true);
  auto keyboard = engine::ScreenKeyboard::Open("name", engine::ScreenKeyboardLayout::Default, false, false, true);
  ASSERT_NE(keyboard, nullptr);
  EXPECT_TRUE(keyboard->Secure());
  EXPECT_EQ(engine::ScreenKeyboard::Current(), keyboard);
  // Finishing stores the status and text on the keyboard and clears Current. The pointer held here
  // can still be read afterwards, which is how the result is picked up.
  keyboard->Finish(engine::ScreenKeyboardStatus::Done, "Traveller");
  EXPECT_EQ(keyboard->Status(), engine::ScreenKeyboardStatus::Done);
  EXPECT_EQ(keyboard->text, "Traveller");
  EXPECT_EQ(engine::ScreenKeyboard::Current(), nullptr);
}

}  // namespace
