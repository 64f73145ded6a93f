/*
 * Tests the PS5 pad layer from the static pad table up to the vibration lookup. An input source
 * fills a pad's currentFrame, and the press tests compare that with previousFrame, so most tests
 * write the two frames directly or run engine frames to let the manager act. The enable flag and
 * the time-out are static state shared by the four pads, which is why the order in which pads are
 * updated shows in the results. The vibration tests cover which clip is chosen and what comes back
 * when no haptic data exists.
 */
#include "services/GamePad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "services/PS5DeviceInput.h"
#include "services/PS5VibrationData.h"
#include "services/PS5VibrationManager.h"
#include "services/PSSampleInput.h"
#include "services/PlaystationGamePadManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using Tolvane::PS5::GamePad;
using Tolvane::PS5::PS5VibrationData;
using Tolvane::PS5::PS5VibrationManager;
using Tolvane::PS5::PSSampleInput;

using GamePadTest = testsupport::EngineTest;

TEST_F(GamePadTest, TheTableHoldsFourPadsByPlayerId) {
  // Valid ids run from 0 to 3; an id on either side gives null instead of being clamped. The two
  // intervals checked below fit 10 plus the player id: 10 for pad 0 and 13 for pad 3.
  EXPECT_EQ(GamePad::GetGamepad(4), nullptr);
  EXPECT_EQ(GamePad::GetGamepad(-1), nullptr);
  GamePad* fourth = GamePad::GetGamepad(3);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->playerId, 3);
  EXPECT_EQ(fourth->refreshInterval, 13);
  EXPECT_EQ(GamePad::activeGamePad, GamePad::GetGamepad(0));
  EXPECT_EQ(GamePad::GetGamepad(0)->refreshInterval, 10);
  EXPECT_FALSE(fourth->IsConnected());
}

TEST_F(GamePadTest, PressTestsAreRisingEdgesOfTheTwoFrames) {
  GamePad& pad = *GamePad::GetGamepad(1);
  // A press needs the button down in currentFrame and up in previousFrame. Cross and touchpad are
  // down only now, so they count; circle is down in both and R3 only in the previous one, so
  // neither does.
  pad.currentFrame.cross = true;
  pad.currentFrame.touchpad = true;
  pad.previousFrame.circle = true;
  pad.currentFrame.circle = true;
  pad.previousFrame.R3 = true;
  EXPECT_TRUE(pad.IsCrossPressed());
  EXPECT_TRUE(pad.IsTouchpadPressed());
  EXPECT_FALSE(pad.IsCirclePressed()) << "held in both frames";
  EXPECT_FALSE(pad.IsR3Pressed()) << "released this frame";
  EXPECT_TRUE(pad.AnyInput());

  // previousFrame still holds circle and R3 here, so this also shows that AnyInput does not count
  // buttons held only in the previous frame.
  pad.currentFrame = {};
  EXPECT_FALSE(pad.AnyInput());
  pad.currentFrame.thumbstick_right = {0.0f, -0.25f};
  EXPECT_TRUE(pad.AnyInput()) << "a moved stick counts";
  EXPECT_EQ(pad.GetThumbstickRight().y, -0.25f);
  pad.currentFrame = {};
  pad.currentFrame.touchNum = 1;
  EXPECT_TRUE(pad.AnyInput()) << "a touch counts";
}

TEST_F(GamePadTest, EnablingWhileEnabledStartsNoGracePeriod) {
  ASSERT_TRUE(GamePad::IsInputEnabled());
  // The time-out is set only on the change from disabled to enabled. Input is already on here, so
  // it stays 0; after the two disabling calls the same call sets it to 1.
  GamePad::EnableInput(true);
  EXPECT_EQ(GamePad::timeout, 0.0f);
  GamePad::EnableInput(false);
  GamePad::EnableInput(false);
  EXPECT_FALSE(GamePad::IsInputEnabled());
  EXPECT_EQ(GamePad::timeout, 0.0f) << "disabling starts nothing";
  GamePad::EnableInput(true);
  EXPECT_EQ(GamePad::timeout, 1.0f);
}

TEST_F(GamePadTest, InitializeAddsOneManagerToAPersistentObject) {
  GamePad::Initialize();
  GamePad::Initialize();
  int managers = 0;
  for (engine::SceneObject* object : engine::World::AllObjects(true)) {
    if (object->Get<Tolvane::PS5::PlaystationGamePadManager>() == nullptr) continue;
    ++managers;
    EXPECT_EQ(object->name, "Playstation Gamepads");
  }
  EXPECT_EQ(managers, 1);
  // Initialize only adds the manager. The pads get their input sources when it starts, so a frame
  // has to run before they are checked.
  Frames(1);
  for (int i = 0; i < GamePad::PadCount; ++i) {
    EXPECT_NE(GamePad::GetGamepad(i)->input, nullptr) << "pad " << i << " got a source when the manager started";
  }
}

TEST_F(GamePadTest, WithAPlatformTheManagerJoinsThePlatformsObject) {
  // The data folder is moved under the test's own folder before the core loop and platform start,
  // so that they see the test location from the beginning.
  engine::App::SetDataFolder(engine::Files::Combine(PersistentFolder(), "app-data"));
  CoreLoop::Init();
  Platform::Init();
  ASSERT_NE(Platform::Current(), nullptr);
  GamePad::Initialize();
  EXPECT_NE(Platform::Current()->Object().Get<Tolvane::PS5::PlaystationGamePadManager>(), nullptr);
  // Both places must be checked: a manager on the platform's object does not by itself show that
  // no separate pad object was made as well.
  for (engine::SceneObject* object : engine::World::AllObjects(true)) EXPECT_NE(object->name, "Playstation Gamepads");
}

// With input locked every frame is cleared; enabled again, the shared time-out of 1 is counted
// down by all four pads, so it runs out after a quarter of a second.
TEST_F(GamePadTest, LockedInputIsClearedUntilTheSharedGracePeriodRunsOut) {
  GamePad::Initialize();
  // Clearing previousFrame makes cross a fresh press each time. It has to be called again before
  // each frame, because a cleared pad would otherwise read as idle whether or not input is still
  // locked.
  auto holdCrossOnEveryPad = [] {
    for (GamePad& pad : GamePad::gamePads) {
      pad.previousFrame = {};
      pad.currentFrame = {};
      pad.currentFrame.cross = true;
    }
  };
  // 0.125 is exact in binary floating point, so eight steps down from 1 land on exactly 0 and the
  // last pad's result does not hang on rounding.
  Frames(1, 0.125);
  GamePad::EnableInput(false);
  // Several frames are run to show that the clearing goes on for as long as input is off, not just
  // once at the switch.
  for (int frame = 0; frame < 3; ++frame) {
    holdCrossOnEveryPad();
    Frames(1);
    for (GamePad& pad : GamePad::gamePads) {
      EXPECT_FALSE(pad.IsCrossPressed());
      EXPECT_FALSE(pad.AnyInput());
    }
  }

  GamePad::EnableInput(true);
  holdCrossOnEveryPad();
  Frames(1);  // 4 x 0.125: half the period is gone
  for (GamePad& pad : GamePad::gamePads) EXPECT_FALSE(pad.AnyInput()) << "pad " << pad.playerId;
  holdCrossOnEveryPad();
  // The frame starts with 0.5 left. Pads 0, 1 and 2 take it to 0.375, 0.25 and 0.125 and are still
  // cleared; pad 3 takes it to 0 and keeps its cross.
  Frames(1);  // pad 3 sees the time-out reach 0
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(GamePad::GetGamepad(i)->AnyInput()) << "pad " << i;
  EXPECT_TRUE(GamePad::GetGamepad(3)->IsCrossPressed()) << "the last pad to count is no longer cleared";
  holdCrossOnEveryPad();
  Frames(1);
  for (GamePad& pad : GamePad::gamePads) EXPECT_TRUE(pad.IsCrossPressed()) << "pad " << pad.playerId;
}

// One finger path from start to last position, with the swipe expected at the lift. Y grows
// downwards: the "up" case goes from 400 to 100.
struct SwipeCase {
  const char* name;
  int startX, startY, lastX, lastY;
  bool up, right, down, left;
};

TEST_F(GamePadTest, ASwipeCountsOnlyInTheFrameTheFingerLifts) {
  // A swipe needs 300 along an axis, that value included. "right" moves 300 by 50; "too short"
  // moves 200 by 200 and gives nothing; "diagonal" moves 300 by 300, where both axes qualify and
  // the vertical one wins, so it reads as down.
  const std::vector<SwipeCase> cases = {
      {"right", 100, 100, 400, 150, false, true, false, false},
      {"too short", 100, 100, 300, 300, false, false, false, false},
      {"diagonal counts vertical", 100, 100, 400, 400, false, false, true, false},
      {"left", 400, 100, 100, 150, false, false, false, true},
      {"up", 100, 400, 150, 100, true, false, false, false},
      {"exactly the threshold", 0, 0, 300, 0, false, true, false, false},
  };
  GamePad& pad = *GamePad::GetGamepad(2);
  // One frame of the touch pad as a using build reads it: the last frame kept, then the new one.
  auto frame = [&pad](int touches, int x, int y) {
    // The copy must come before the new values are written, since a lift is visible only as a
    // touch in the previous frame and none in the current one.
    pad.previousFrame = pad.currentFrame;
    pad.currentFrame.touchNum = touches;
    pad.currentFrame.touch0X = x;
    pad.currentFrame.touch0Y = y;
    pad.TouchPad();
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    frame(1, c.startX, c.startY);
    EXPECT_TRUE(pad.currentFrame.isTouching);
    frame(1, (c.startX + c.lastX) / 2, (c.startY + c.lastY) / 2);
    frame(1, c.lastX, c.lastY);
    EXPECT_FALSE(pad.Swipes.Up() || pad.Swipes.Right() || pad.Swipes.Down() || pad.Swipes.Left()) << "still touching";
    // The lift frame reports position 0, 0, so the swipe must be measured to the last touched
    // position. For "right" that is 400, 150 against a start of 100, 100; using the lift frame's
    // own position would give -100 on both axes and no swipe.
    frame(0, 0, 0);
    EXPECT_EQ(pad.Swipes.Up(), c.up);
    EXPECT_EQ(pad.Swipes.Right(), c.right);
    EXPECT_EQ(pad.Swipes.Down(), c.down);
    EXPECT_EQ(pad.Swipes.Left(), c.left);
    EXPECT_FALSE(pad.currentFrame.isTouching);
    frame(0, 0, 0);
    EXPECT_FALSE(pad.Swipes.Up() || pad.Swipes.Right() || pad.Swipes.Down() || pad.Swipes.Left()) << "only the lift frame";
  }
}

TEST_F(GamePadTest, TheSampleSourceNamesJoystickOneForPadZero) {
  PSSampleInput sample;
  GamePad& pad = *GamePad::GetGamepad(0);
  sample.Init(pad);
  EXPECT_EQ(static_cast<int>(sample.optionsBtnKeyCode), 357);
  EXPECT_EQ(static_cast<int>(sample.CrossBtnKeyCode), 350);
  EXPECT_EQ(static_cast<int>(sample.CircleBtnKeyCode), 351);
  EXPECT_EQ(static_cast<int>(sample.SquareBtnKeyCode), 352);
  EXPECT_EQ(static_cast<int>(sample.TriangleBtnKeyCode), 353);
  EXPECT_EQ(static_cast<int>(sample.L1BtnKeyCode), 354);
  EXPECT_EQ(static_cast<int>(sample.R1BtnKeyCode), 355);
  EXPECT_EQ(static_cast<int>(sample.L3BtnKeyCode), 358);
  EXPECT_EQ(static_cast<int>(sample.R3BtnKeyCode), 359);
  EXPECT_EQ(sample.leftStickHorizontalAxis, "leftstick1horizontal");
  EXPECT_EQ(sample.leftStickVerticalAxis, "leftstick1vertical");
  EXPECT_EQ(sample.rightStickHorizontalAxis, "rightstick1horizontal");
  EXPECT_EQ(sample.rightStickVerticalAxis, "rightstick1vertical");
  // Opposite D-pad directions share one axis and are told apart by its sign, so left and right
  // carry the same name, as do up and down.
  EXPECT_EQ(sample.DPadRightAxis, "dpad1_horizontal");
  EXPECT_EQ(sample.DPadLeftAxis, "dpad1_horizontal");
  EXPECT_EQ(sample.DPadUpAxis, "dpad1_vertical");
  EXPECT_EQ(sample.DPadDownAxis, "dpad1_vertical");
  EXPECT_EQ(sample.L2Axis, "joystick1_left_trigger");
  EXPECT_EQ(sample.R2Axis, "joystick1_right_trigger");

  // Key 350 is the cross code checked above. An axis at -1 reads as D-pad left and not right, the
  // untouched vertical axis reads as no direction, and a trigger at 0.2 already counts as pressed.
  engine::InputScript::Press(engine::Key(350));
  engine::InputScript::SetAxis("dpad1_horizontal", -1.0f);
  engine::InputScript::SetAxis("leftstick1vertical", 0.5f);
  engine::InputScript::SetAxis("joystick1_left_trigger", 0.2f);
  Frames(1);
  EXPECT_TRUE(sample.GetCross());
  EXPECT_FALSE(sample.GetCircle());
  EXPECT_TRUE(sample.GetDpadLeft());
  EXPECT_FALSE(sample.GetDpadRight());
  EXPECT_FALSE(sample.GetDpadUp());
  EXPECT_EQ(sample.GetThumbStickLeft().y, 0.5f);
  EXPECT_TRUE(sample.GetL2());
  EXPECT_FALSE(sample.GetR2());
  EXPECT_FALSE(sample.TouchPadButton());
}

TEST_F(GamePadTest, TheDeviceSourceReadsTheActiveDeviceIntoTheFrame) {
  // The device must be attached, active and advanced by a frame before the pad reads it.
  // InitGamepad then creates the source, and each reader called below fills its own part of
  // currentFrame. previousFrame is still empty, so a held button reads as a press.
  engine::InputDevice& device = engine::DeviceManager::AttachTestDevice("Pad_1", engine::DeviceStyle::Unknown);
  engine::DeviceManager::Activate(device);
  device.Press(engine::InputControlType::Action2);
  device.Press(engine::InputControlType::TouchPadButton);
  device.Press(engine::InputControlType::RightTrigger);
  device.Press(engine::InputControlType::DPadUp);
  device.SetLeftStick({1.0f, 0.0f});
  Frames(1);
  GamePad& pad = *GamePad::GetGamepad(0);
  pad.InitGamepad();
  ASSERT_NE(dynamic_cast<Tolvane::PS5::PS5DeviceInput*>(pad.input.get()), nullptr);
  pad.Thumbsticks();
  pad.InputButtons();
  pad.DPadButtons();
  pad.TriggerShoulderButtons();
  pad.TouchPad();
  EXPECT_TRUE(pad.IsCirclePressed());
  EXPECT_FALSE(pad.IsCrossPressed());
  EXPECT_TRUE(pad.IsDpadUpPressed());
  EXPECT_TRUE(pad.currentFrame.R2);
  EXPECT_FALSE(pad.currentFrame.L2);
  EXPECT_TRUE(pad.IsTouchpadPressed());
  EXPECT_TRUE(pad.currentFrame.isTouching) << "the pressed touch pad counts as a touch";
  EXPECT_GT(pad.GetThumbstickLeft().x, 0.0f);
}

using PS5VibrationTest = testsupport::EngineTest;

TEST_F(PS5VibrationTest, TheDataConvertsToItsHapticClipElseItsSource) {
  engine::SoundClip haptic("Haptic_1", 100, 48000);
  engine::SoundClip source("Sound_1", 100, 48000);
  PS5VibrationData data;
  // The haptic clip is preferred and the source is the fallback, so the conversion gives null only
  // when neither is usable.
  EXPECT_EQ(static_cast<engine::SoundClip*>(data), nullptr) << "neither clip";
  data.audioClipSource = &source;
  EXPECT_EQ(static_cast<engine::SoundClip*>(data), &source);
  EXPECT_EQ(data.ClipSource(), &source);
  data.vibrationClip = engine::Ref<engine::SoundClip>(&haptic);
  EXPECT_EQ(static_cast<engine::SoundClip*>(data), &haptic);
  {
    // The clip dies at the end of this block while data still refers to it. The Ref notices that,
    // so the conversion must test it each time instead of keeping an earlier result.
    engine::SoundClip gone("Haptic_2", 100, 48000);
    data.vibrationClip = engine::Ref<engine::SoundClip>(&gone);
  }
  EXPECT_EQ(static_cast<engine::SoundClip*>(data), &source) << "a destroyed haptic clip falls back to the source";
}

TEST_F(PS5VibrationTest, AClipWithoutDataComesBackWithAnError) {
  engine::SoundClip clip("Sound_1", 100, 48000);
  // With no vibration data the caller gets its own clip back rather than null, plus a logged
  // error. The failed lookup adds no entry to Vibrations().
  EXPECT_EQ(PS5VibrationManager::GetVibrationClip(&clip), &clip);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Initialising Vibration Manager"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to find vibration data for Sound_1"));
  EXPECT_TRUE(PS5VibrationManager::Vibrations().empty());
  // Cleared so that the check below sees only the second call's messages; the first call's start
  // message would otherwise still be in the log.
  log.Clear();
  EXPECT_EQ(PS5VibrationManager::GetVibrationClip(&clip), &clip);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Initialising Vibration Manager")) << "started once per engine";
}

}  // namespace
