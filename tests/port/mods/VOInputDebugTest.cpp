/*
 * Checks a bridge component that reads joystick keys, axes, touches and the mouse, queues the
 * result as the state of a virtual gamepad, and passes the mixer's rumble on to real pads and the
 * phone's vibrator. The tests script input, advance simulated frames and then read the outcome
 * from the device list, the recorded vibrations, the GUI recorder or the log. Input takes two
 * frames to show: the bridge reads it in one and the queued state takes effect in the next.
 * Options such as SwapFace and TouchEnabled are statics, so a test sets them itself before the
 * frames that depend on them.
 */
#include "port/mods/VOInputDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/Framework.h"
#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/ui/GuiRecorder.h"
#include "foundation/CoreLoop.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/GamepadVibrationMixer.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/Platform.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::GamepadButton;
using engine::GamepadState;
using engine::InputScript;
using engine::Key;
using Vib = engine::android::Vibration;

// Slot 1's buttons start at key code 350, so Joy1(7) is 357. Slot 2 starts 20 codes higher, at
// 370.
Key Joy1(int n) { return static_cast<Key>(350 + n); }

// The bridge on simulated Android with the desktop platform's gamepad mixer, in "Room_A", on
// frames of 0.02 s. Vibration assets go to a data folder of the test's own.
class VOInputDebugTest : public androidtest::AndroidTest {
 protected:
  // The assets folder is created here because Rumble() writes into it with an ofstream, which does
  // not create directories.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = AndroidTest::Config();
    config.dataFolder = PersistentFolder() + "/data";
    std::filesystem::create_directories(config.dataFolder + "/assets");
    return config;
  }
  // The scene is active and one frame has passed before any bridge exists. A bridge booted later
  // starts with an empty scene name, so it takes "Room_A" for a scene change and begins under the
  // guard.
  void SetUp() override {
    AndroidTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
    Clock().Step(0.02);
  }
  void TearDown() override {
    // The bridge keeps its vibrator handles for the run; the run ends here.
    if (bridge != nullptr) engine::DestroyNow(bridge->Object());
    // Scripted input is shared through statics and some tests end with a key still held, so it is
    // let go here rather than reaching the next test.
    InputScript::ReleaseAll();
    AndroidTest::TearDown();
  }

  // Keeps the pointer in the fixture so that TearDown can destroy the bridge. No frame is run, so
  // a test can still add pads or rumble before the bridge's first one.
  VOInputDebug& Boot() {
    VOInputDebug::Boot();
    bridge = engine::World::FindFirst<VOInputDebug>();
    EXPECT_NE(bridge, nullptr);
    return *bridge;
  }
  // Boots and lets the first frames' scene guard run out.
  VOInputDebug& BootSettled() {
    Boot();
    // Ten frames outlast the guard, which lasts eight.
    Frames(10);
    return *bridge;
  }
  // The state in effect on the virtual pad after one more frame: the one the bridge queued in
  // the frame before it.
  GamepadState Step() {
    Frames(1);
    return engine::Devices::CurrentState(*bridge->virtualPad);
  }
  void ChangeScene(const char* name) { engine::World::SetActiveScene(engine::World::AddScene(name, 2)); }

  // A looping realtime rumble of the platform's mixer at constant levels.
  std::shared_ptr<VibrationEmission> Rumble(const std::string& name, float small, float large) {
    // Two keys with the same value hold the level flat from 0 to 10 s, longer than a rumble test
    // runs, so the moment at which the bridge samples it makes no difference.
    auto curve = [](float v) {
      return R"({"keys": [{"time": 0.0, "value": )" + std::to_string(v) + R"(}, {"time": 10.0, "value": )" +
             std::to_string(v) + "}]}";
    };
    const std::filesystem::path path =
        std::filesystem::path(engine::Engine::Config().dataFolder) / "assets" / (name + ".json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load() reads it by the same name.
    std::ofstream(path) << R"({"smallMotor": )" + curve(small) + R"(, "largeMotor": )" + curve(large) +
                               R"(, "playbackRate": 1})";
    VibrationData data;
    data.gamepadVibration = engine::Assets::Load<GamepadVibration>(name);
    auto* mixer = dynamic_cast<GamepadVibrationMixer*>(VibrationManager::GetMixer());
    EXPECT_NE(mixer, nullptr);
    return mixer->PlayEmission(data, VibrationTarget(VibrationMotors::All), true, "", true);
  }
  // Leaves out the cancel entries, which Cancels() counts, so that back() is the last real pulse.
  // The result is a copy and does not grow while later frames run.
  std::vector<Vib> Pulses() const {
    std::vector<Vib> out;
    for (const Vib& v : engine::android::Device().Vibrations()) {
      if (v.kind != Vib::Kind::Cancel) out.push_back(v);
    }
    return out;
  }
  int Cancels() const {
    const auto& all = engine::android::Device().Vibrations();
    return int(std::count_if(all.begin(), all.end(), [](const Vib& v) { return v.kind == Vib::Kind::Cancel; }));
  }

  // Null until Boot() or a test sets it. The component belongs to its scene object, and TearDown
  // destroys that object only when this is set.
  VOInputDebug* bridge = nullptr;
};

// The layout is plain exactly when the swap flag and "the name contains xbox, in any case" agree.
// With swap on, "Pad_xBoX" is plain while "X-Box Pad" is swapped, since the hyphen breaks the
// match. With swap off, both results turn round.
TEST_F(VOInputDebugTest, FaceButtonsFollowTheSwapRuleAndThePadsName) {
  struct Case {
    const char* name;
    bool swap;
    bool plain;  // button 0 is South
  };
  const std::vector<Case> cases = {
      {"Xbox Wireless Controller", true, true}, {"XBOX 360 Pad", true, true},   {"Pad_xBoX", true, true},
      {"Pad_1", true, false},                   {"X-Box Pad", true, false},     {"Pad_1", false, true},
      {"Xbox Wireless Controller", false, false},
  };
  BootSettled();
  // Both tables are indexed by joystick button number: button 0 is South in the plain layout and
  // East in the swapped one.
  const GamepadButton plain[4] = {GamepadButton::South, GamepadButton::East, GamepadButton::West,
                                  GamepadButton::North};
  const GamepadButton swapped[4] = {GamepadButton::East, GamepadButton::South, GamepadButton::North,
                                    GamepadButton::West};
  int pad = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.swap ? " swap" : " no swap"));
    VOInputDebug::SwapFace = c.swap;
    // The previous pad goes first so that the new one is again the first named joystick; the
    // assertions below insist on slot 1.
    if (pad != 0) engine::Devices::Remove(pad);
    pad = engine::Devices::AddGamepad(c.name);  // connected after start: the virtual pad stays
    Frames(1, 2.0);                             // the next joystick poll
    Clock().Step(0.02);
    ASSERT_EQ(bridge->joySlot, 1);
    ASSERT_EQ(VOInputDebug::joyBase, Joy1(0));
    for (int n = 0; n < 4; ++n) {
      InputScript::Press(Joy1(n));
      // In this frame the bridge reads the press and queues a state; the frame inside Step()
      // brings that state into effect.
      Frames(1);
      const GamepadState state = Step();
      const GamepadButton want = c.plain ? plain[n] : swapped[n];
      // buttons has one bit per button, so comparing the whole mask also proves that no other
      // button is down.
      EXPECT_EQ(state.buttons, 1u << int(want)) << "button " << n;
      InputScript::Release(Joy1(n));
      // One frame to read the release and one for it to take effect, or this button's bit would
      // spoil the next comparison.
      Frames(2);
    }
  }
}

// A scene change holds back the joystick's face buttons for a few frames, and a button held
// through the change stays up on the pad until it is released and pressed anew. Return and keypad
// Enter are exempt and arrive as South at once.
TEST_F(VOInputDebugTest, SceneChangeGuardsTheFaceButtonsButNotReturn) {
  VOInputDebug::SwapFace = true;  // the layout's default
  BootSettled();

  // A press made after the change waits out the guard: 8 frames in all.
  ChangeScene("Room_B");
  // The bridge notices the change in this frame, so the press below falls inside the guard.
  Frames(1);
  InputScript::Press(Joy1(1));  // South of a pad with no name (swapped)
  std::vector<bool> south;
  for (int i = 0; i < 9; ++i) south.push_back(Step().IsDown(GamepadButton::South));
  // The first reading is the change frame's, then the seven guard frames, then the press.
  EXPECT_EQ(south, (std::vector<bool>{false, false, false, false, false, false, false, false, true}));

  // Held across the next change: released until let go and pressed again.
  ChangeScene("Menu_Title");
  Frames(1);
  // Twenty frames are far more than the guard's eight, so what keeps the button up here is the
  // hold and not the count.
  for (int i = 0; i < 20; ++i) ASSERT_FALSE(Step().IsDown(GamepadButton::South)) << "frame " << i;
  InputScript::Release(Joy1(1));
  // The bridge has to see the button up before the next press counts as a new one.
  Frames(2);
  InputScript::Press(Joy1(1));
  Frames(1);
  EXPECT_TRUE(Step().IsDown(GamepadButton::South));
  InputScript::Release(Joy1(1));

  // Return and keypad Enter pass the guard.
  for (Key key : {Key::Return, Key::KeypadEnter}) {
    // Each key gets a scene change of its own, so a fresh guard starts in the very frame that
    // reads the key.
    ChangeScene(key == Key::Return ? "Room_C" : "Room_D");
    InputScript::Press(key);
    Frames(1);
    const GamepadState state = Step();
    EXPECT_TRUE(state.IsDown(GamepadButton::South)) << int(key);
    InputScript::Release(key);
    Frames(2);
  }
}

// Axis 5 is the d-pad's vertical with -1 as up, and axis 4 its horizontal. Axis 1 feeds the left
// stick's y with the sign turned, so 0.5 becomes -0.5, while axis 2 feeds the right stick's x
// unchanged.
TEST_F(VOInputDebugTest, SticksTriggersAndDpadComeFromTheSlotsAxes) {
  BootSettled();
  struct Case {
    int axis;
    float value;
    GamepadButton button;
  };
  for (const Case& c : {Case{5, -1.0f, GamepadButton::DpadUp}, Case{5, 1.0f, GamepadButton::DpadDown},
                        Case{4, -1.0f, GamepadButton::DpadLeft}, Case{4, 1.0f, GamepadButton::DpadRight}}) {
    SCOPED_TRACE(c.axis);
    InputScript::SetAxis("joystick 1 analog " + std::to_string(c.axis), c.value);
    Frames(1);
    EXPECT_EQ(Step().buttons, 1u << int(c.button));
    // Cleared before the next case, whose exact mask allows a single direction.
    InputScript::ClearAxis("joystick 1 analog " + std::to_string(c.axis));
  }
  InputScript::SetAxis("joystick 1 analog 1", 0.5f);
  InputScript::SetAxis("joystick 1 analog 2", -0.25f);
  InputScript::SetAxis("joystick 1 analog 6", -0.5f);  // negative triggers read 0
  InputScript::SetAxis("joystick 1 analog 9", 0.75f);  // the second right-trigger axis
  Frames(1);
  const GamepadState state = Step();
  EXPECT_EQ(state.leftStick, (engine::Vec2{0.0f, -0.5f})) << "y points up on the pad";
  EXPECT_EQ(state.rightStick, (engine::Vec2{-0.25f, 0.0f}));
  EXPECT_EQ(state.leftTrigger, 0.0f);
  EXPECT_EQ(state.rightTrigger, 0.75f);
  // Button 6 alone pulls the left trigger fully, although axis 6 still rests at -0.5.
  InputScript::Press(Joy1(6));
  Frames(1);
  EXPECT_EQ(Step().leftTrigger, 1.0f);
}

// With no named joystick the bridge keeps slot 1 and its key base, and logs no "active pad" line,
// because no pad was found.
TEST_F(VOInputDebugTest, NoJoystickNamesKeepSlotOne) {
  // Set before Boot(), since the start-up line reports the graphics type.
  engine::App::SetGraphicsDevice("Device_A", engine::GraphicsDeviceType::Vulkan);
  VOInputDebug& b = Boot();
  Frames(1);
  EXPECT_EQ(b.joySlot, 1);
  EXPECT_EQ(VOInputDebug::joyBase, Key::Joystick1Button0);
  EXPECT_FALSE(VOInputDebug::joyIsXbox);
  EXPECT_TRUE(log.Contains("VOINPUT joysticks: []"));
  // The virtual pad does not appear in this device line, although the bridge has created one.
  EXPECT_TRUE(log.Contains("VOINPUT isdevices: []"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "VOINPUT active pad -> joystick slot 1 (xboxMode=False)"));
  EXPECT_TRUE(log.Contains("VOINPUT bridge up, targetFrameRate=120, gfx=Vulkan"));
  EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
  EXPECT_EQ(engine::Time::VSyncCount(), 0);
  EXPECT_EQ(b.Object().name, "VOInputBridge");
  ASSERT_TRUE(b.virtualPad.has_value());
  EXPECT_EQ(engine::Devices::Find(*b.virtualPad)->name, "VOVirtualPad");
  EXPECT_TRUE(log.Contains("VOINPUT virtual gamepad created"));
}

TEST_F(VOInputDebugTest, ASecondSlotPadMovesTheButtonBase) {
  VOInputDebug& b = Boot();
  const int first = engine::Devices::AddGamepad("Pad_1");
  engine::Devices::AddGamepad("Xbox Pad");
  // Both pads were added before the bridge's first frame, so its joystick poll finds an empty slot
  // 1 and goes on to the first slot that has a name.
  engine::Devices::Remove(first);  // slot 1 reads empty, slot 2 is the first named
  Frames(1);
  EXPECT_EQ(b.joySlot, 2);
  EXPECT_EQ(VOInputDebug::joyBase, static_cast<Key>(370));
  EXPECT_TRUE(VOInputDebug::joyIsXbox);
  // The axis names carry the slot number too, so they must move together with the button base.
  EXPECT_EQ(b.joyAx[5], "joystick 2 analog 5");
  EXPECT_TRUE(log.Contains("VOINPUT active pad -> joystick slot 2 (xboxMode=True)"));
  EXPECT_TRUE(log.Contains("VOINPUT isdevices: [Xbox Pad (Gamepad) ]"));
}

// A pad connected before Boot() makes the bridge stand aside: no virtual pad, no touch buttons and
// no rumble forwarding, even with touch enabled and a rumble playing. The vibrator is still looked
// up, as the last log line shows.
TEST_F(VOInputDebugTest, ARealPadAtStartLeavesTheBridgeIdle) {
  const int pad = engine::Devices::AddGamepad("Pad_1");
  VOInputDebug::TouchEnabled = true;
  VOInputDebug& b = Boot();
  Rumble("Strong", 0.5f, 0.8f);
  // Twelve frames leave room for about four rumble polls, one every third frame, so the silence is
  // not just a poll that has yet to come.
  Frames(12);
  EXPECT_FALSE(b.virtualPad.has_value());
  EXPECT_TRUE(log.Contains("VOINPUT real gamepad present, bridge idle"));
  EXPECT_FALSE(log.Contains("VOINPUT virtual gamepad created"));
  EXPECT_EQ(engine::Devices::List().size(), 1u);
  EXPECT_TRUE(engine::GuiRecorder::LastRepaint().items.empty()) << "no touch pad";
  EXPECT_EQ(engine::Devices::Motors(pad).low, 0.0f);
  EXPECT_EQ(engine::Devices::Motors(pad).high, 0.0f);
  EXPECT_TRUE(engine::android::Device().Vibrations().empty());
  EXPECT_TRUE(log.Contains("VOINPUT rumble: vibrator=True ampCtrl=True"));
}

// The centres follow from the margins: 72 + 180 = 252 across and 1080 - 72 - 180 = 828 down,
// mirrored to 1920 - 252 = 1668 for the face buttons. Each button sits one unit from its centre,
// so the box of "^" starts at x = 252 - 60 = 192 and y = 828 - 120 - 60 = 648.
TEST_F(VOInputDebugTest, TouchPadLayoutOnA1080LineScreen) {
  engine::Screen::SetSize(1920, 1080);
  VOInputDebug::TouchEnabled = true;
  VOInputDebug::TouchAlpha = 0.4f;
  BootSettled();
  const std::vector<engine::GuiItem> boxes = engine::GuiRecorder::LastRepaint().items;
  ASSERT_EQ(boxes.size(), 14u);
  // u = 120, m = 72, d = 180: d-pad centre (252, 828), face centre (1668, 828).
  struct Want {
    const char* label;
    engine::Rect r;
  };
  const std::vector<Want> want = {
      {"^", {192, 648, 120, 120}},   {"v", {192, 888, 120, 120}},    {"<", {72, 768, 120, 120}},
      {">", {312, 768, 120, 120}},   {"A", {1608, 888, 120, 120}},   {"B", {1728, 768, 120, 120}},
      {"X", {1488, 768, 120, 120}},  {"Y", {1608, 648, 120, 120}},   {"LT", {72, 72, 180, 86.4f}},
      {"LB", {72, 168, 180, 86.4f}}, {"RT", {1668, 72, 180, 86.4f}}, {"RB", {1668, 168, 180, 86.4f}},
      {"SEL", {756, 921.6f, 168, 86.4f}}, {"STA", {996, 921.6f, 168, 86.4f}},
  };
  // Boxes are matched by position, so the drawing order is part of the check. Values such as 86.4
  // and 921.6 have no exact float form, hence the tolerance.
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].label);
    EXPECT_EQ(boxes[i].kind, engine::GuiItemKind::Box);
    EXPECT_EQ(boxes[i].text, want[i].label);
    EXPECT_NEAR(boxes[i].rect.x, want[i].r.x, 1e-3f);
    EXPECT_NEAR(boxes[i].rect.y, want[i].r.y, 1e-3f);
    EXPECT_NEAR(boxes[i].rect.width, want[i].r.width, 1e-3f);
    EXPECT_NEAR(boxes[i].rect.height, want[i].r.height, 1e-3f);
    EXPECT_EQ(boxes[i].style.fontSize, 49.0f);
    EXPECT_TRUE(boxes[i].style.bold);
    EXPECT_EQ(boxes[i].style.alignment, engine::TextAlignment::Middle);
    EXPECT_FLOAT_EQ(boxes[i].colour.a, 0.4f);
  }
}

TEST_F(VOInputDebugTest, TouchesAndTheMousePressThePadsButtons) {
  engine::Screen::SetSize(1920, 1080);
  VOInputDebug::TouchEnabled = true;
  VOInputDebug::TouchAlpha = 0.32f;
  VOInputDebug& b = BootSettled();
  // Positions from the bottom left: GUI y = 1080 - y.
  InputScript::SetTouches({{0, {1650, 1080 - 900}, {}, engine::TouchPhase::Began},   // "A"
                           {1, {250, 1080 - 700}, {}, engine::TouchPhase::Stationary},  // "^"
                           {2, {1500, 1080 - 800}, {}, engine::TouchPhase::Ended}});    // "X" let go
  Frames(1);
  // 1025 is 1024 + 1, one bit each for "A" and "^". The third touch lies on "X" but has ended, so
  // it adds nothing.
  EXPECT_EQ(b.touchMask, 1025);
  const GamepadState state = Step();
  EXPECT_EQ(state.buttons, (1u << int(GamepadButton::South)) | (1u << int(GamepadButton::DpadUp)));
  const std::vector<engine::GuiItem>& boxes = engine::GuiRecorder::LastRepaint().items;
  ASSERT_EQ(boxes.size(), 14u);
  // 0.736 is 2.3 times the idle alpha of 0.32.
  EXPECT_FLOAT_EQ(boxes[0].colour.a, 0.736f) << "the pressed \"^\" is brighter";
  EXPECT_FLOAT_EQ(boxes[1].colour.a, 0.32f);

  // "^" spans x 192..312: 312 is the next pixel column, outside.
  InputScript::SetTouches({{0, {312, 1080 - 700}, {}, engine::TouchPhase::Moved}});
  // The hit box includes its left edge and excludes its right one: 312 misses, while 311.5 below
  // still hits.
  Frames(1);
  EXPECT_EQ(b.touchMask & VOInputDebug::T_DU, 0);
  InputScript::SetTouches({{0, {311.5f, 1080 - 700}, {}, engine::TouchPhase::Moved}});
  Frames(1);
  EXPECT_EQ(b.touchMask, VOInputDebug::T_DU);
  // Otherwise the touch on "^" would stay in the mask and the exact comparison with T_E would
  // fail.
  InputScript::SetTouches({});

  // The mouse counts while its left button is held; touch presses pass the scene guard.
  InputScript::SetMousePosition({1750, 1080 - 800});  // "B"
  InputScript::SetMouseButton(0, true);
  ChangeScene("Room_B");
  Frames(1);
  EXPECT_EQ(b.touchMask, VOInputDebug::T_E);
  EXPECT_TRUE(Step().IsDown(GamepadButton::East));
  InputScript::SetMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(b.touchMask, 0);

  // Switched off: no mask and nothing drawn.
  VOInputDebug::TouchEnabled = false;
  // The mouse is held over "B" again, so the empty mask comes from the switch and not from a lack
  // of input.
  InputScript::SetMouseButton(0, true);
  Frames(1);
  EXPECT_EQ(b.touchMask, 0);
  EXPECT_TRUE(engine::GuiRecorder::LastRepaint().items.empty());
}

TEST_F(VOInputDebugTest, RumbleGoesToLaterPadsAndThePhone) {
  Boot();
  // Connected after Boot() has made the virtual pad, so the bridge stays active and drives this
  // pad as well.
  const int pad = engine::Devices::AddGamepad("Pad_1");
  auto emission = Rumble("Strong", 0.5f, 0.8f);
  // A poll comes every third frame, so four frames contain at least one wherever the count stands.
  Frames(4);
  // The large motor's level goes to low and the small motor's to high.
  EXPECT_FLOAT_EQ(engine::Devices::Motors(pad).low, 0.8f);
  EXPECT_FLOAT_EQ(engine::Devices::Motors(pad).high, 0.5f);
  ASSERT_FALSE(Pulses().empty());
  EXPECT_EQ(Pulses().back().kind, Vib::Kind::Effect);
  // 0.8 * 255 = 204, the large motor's level on the vibrator's scale.
  EXPECT_EQ(Pulses().back().amplitude, 204);
  EXPECT_EQ(Pulses().back().milliseconds, 180);
  EXPECT_EQ(engine::Devices::Motors(*bridge->virtualPad).low, 0.0f) << "the virtual pad is never driven";
  EXPECT_TRUE(log.Contains("VOINPUT rumble poll live, setting=On"));

  // The fall: the phone is cancelled and the pads stopped at the next poll.
  emission->Stop();
  const size_t pulses = Pulses().size();
  Frames(4);
  EXPECT_EQ(Cancels(), 1);
  EXPECT_EQ(Pulses().size(), pulses);
  EXPECT_EQ(engine::Devices::Motors(pad).low, 0.0f);
  EXPECT_EQ(engine::Devices::Motors(pad).high, 0.0f);
  // Later polls find the rumble still at zero and must not cancel again: only the fall from
  // rumbling to silent does.
  Frames(12);
  EXPECT_EQ(Cancels(), 1) << "cancelled once";
}

TEST_F(VOInputDebugTest, PulsesEvery014SecondsOnEveryThirdFrame) {
  Boot();
  Rumble("Steady", 0.6f, 0.6f);
  // These 30 frames hold ten polls. Pulses fall on polls 1, 4, 7 and 10, because the polls 0.06
  // and 0.12 s after a pulse come before the 0.14 s are over.
  Frames(30);  // 0.6 s: a poll every 0.06 s
  // A pulse at the first poll, then at the first poll at least 0.14 s later: 0.18 s apart.
  const std::vector<Vib> pulses = Pulses();
  ASSERT_EQ(pulses.size(), 4u);
  for (size_t i = 1; i < pulses.size(); ++i) EXPECT_NEAR(pulses[i].time - pulses[i - 1].time, 0.18, 1e-6) << i;
  // 0.6 * 255 = 153.
  for (const Vib& v : Pulses()) EXPECT_EQ(v.amplitude, 153);
}

TEST_F(VOInputDebugTest, WithoutAmplitudeControlEveryPulseIsFullStrength) {
  config.amplitudeControl = false;
  // Puts the changed config into effect before Boot(), where the bridge finds out whether the
  // vibrator takes an amplitude.
  Reinstall();
  Boot();
  Rumble("Weak", 0.1f, 0.2f);
  Frames(20);
  ASSERT_FALSE(Pulses().empty());
  for (const Vib& v : Pulses()) {
    // A plain pulse carries no strength, so even this weak rumble gives one, of the usual length.
    EXPECT_EQ(v.kind, Vib::Kind::Plain);
    EXPECT_EQ(v.milliseconds, 180);
  }
  EXPECT_TRUE(log.Contains("VOINPUT rumble: vibrator=True ampCtrl=False"));
}

// The file is empty; that it exists is enough. No frame runs after Boot(), so the buzz happens
// during boot itself, once through the app's own vibrate call and once as a vibrator effect.
TEST_F(VOInputDebugTest, TheRumbleTestFileBuzzesOnceAtStart) {
  { std::ofstream(Path("rumbletest")); }
  Boot();
  EXPECT_EQ(engine::App::HandheldVibrateCount(), 1);
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].kind, Vib::Kind::Effect);
  EXPECT_EQ(Pulses()[0].milliseconds, 220);
  EXPECT_EQ(Pulses()[0].amplitude, 255);
  EXPECT_TRUE(log.Contains("VOINPUT rumble self-test fired"));
}

TEST_F(VOInputDebugTest, OffAndroidOnlyThePadsAreDriven) {
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  VOInputDebug::Boot();
  EXPECT_EQ(engine::World::FindByName("VOInputBridge"), nullptr) << "the hook is the phone's";
  // Added by hand, the bridge still forwards to the pads.
  bridge = &engine::SceneObject::Create("VOInputBridge").AddComponent<VOInputDebug>();
  const int pad = engine::Devices::AddGamepad("Pad_1");
  Rumble("Strong", 0.5f, 0.8f);
  Frames(4);
  EXPECT_FLOAT_EQ(engine::Devices::Motors(pad).low, 0.8f);
  EXPECT_TRUE(engine::android::Device().Vibrations().empty());
  EXPECT_TRUE(log.Contains("VOINPUT rumble: vibrator=False ampCtrl=False"));
  // No Java handle was taken, in keeping with the log line that reports no vibrator.
  EXPECT_EQ(engine::JavaBridge::LiveHandles(), 0);
}

TEST_F(VOInputDebugTest, DebugModeLogsScenesProbesAndBindings) {
  VOInputDebug::VODualScreenDebug = true;
  Boot();
  Frames(1);
  EXPECT_TRUE(log.Contains("VOCTRL scene '' -> 'Room_A' toMenu=False fading=False"));
  ChangeScene("MENU_Title");
  // The active slot is 1, so the probe also watches the axes of other slots.
  InputScript::SetAxis("joystick 2 analog 3", -0.5f);
  // 335 belongs to the codes for any joystick, which start at 330, hence "AnyJoystickButton5" in
  // the log.
  InputScript::Press(static_cast<Key>(335));
  InputScript::Press(Joy1(7));
  Frames(2);
  EXPECT_TRUE(log.Contains("VOCTRL scene 'Room_A' -> 'MENU_Title' toMenu=True fading=False"));
  EXPECT_TRUE(log.Contains("VOINPUT axisprobe joystick 2 analog 3 = -0.50"));
  EXPECT_TRUE(log.Contains("VOINPUT first-press AnyJoystickButton5"));
  EXPECT_TRUE(log.Contains("VOINPUT first-press Joystick1Button7"));
  EXPECT_TRUE(log.Contains("VOINPUT RT edge -> queued rightTrigger=1.0"));
  const auto texts = log.Texts();
  // The key stays down for both frames, yet its first press is logged once.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "VOINPUT first-press Joystick1Button7"), 1);
}

}  // namespace
