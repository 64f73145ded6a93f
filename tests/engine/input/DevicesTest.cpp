/*
 * Follows gamepads from the raw Devices layer to the InputDevice objects that DeviceManager hands
 * out. Raw pads are added, fed and removed by id, and the manager takes in each of these changes
 * at the next update. Test devices skip the raw layer: they attach and detach at once. The fixture
 * logs the manager's events, so tests can check which notices came and in what order.
 */
#include "engine/input/Devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionSet.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::DeviceManager;
using engine::Devices;
using engine::GamepadButton;
using engine::GamepadState;
using engine::InputControlType;
using engine::InputDevice;

class DevicesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceManager::DeviceAttached().Add([this](InputDevice& d) { notices.push_back("attached " + d.Name()); });
    DeviceManager::DeviceDetached().Add([this](InputDevice& d) { notices.push_back("detached " + d.Name()); });
    DeviceManager::ActiveDeviceChanged().Add([this](InputDevice& d) { notices.push_back("active " + d.Name()); });
  }
  // The three handlers append to one list, which keeps attach, detach and active changes in their
  // relative order.
  std::vector<std::string> notices;
};

TEST_F(DevicesTest, VirtualPadFedByQueuedStateIsAnOrdinaryControllerNextUpdate) {
  EXPECT_FALSE(Devices::AnyGamepad());
  const int id = Devices::AddVirtualGamepad("VOVirtualPad");
  EXPECT_TRUE(Devices::AnyGamepad());
  // The raw layer already reports a gamepad at this point, while the manager's list is still
  // empty.
  EXPECT_TRUE(DeviceManager::Devices().empty());  // the package sees it at the next update
  engine::ActionSet set;
  engine::InputAction& jump = set.CreateAction("Jump");
  jump.AddBinding(InputControlType::Action1);
  engine::InputAction& dash = set.CreateAction("Dash");
  dash.AddBinding(InputControlType::RightTrigger);
  Frames(1);
  ASSERT_EQ(DeviceManager::Devices().size(), 1u);
  InputDevice& pad = *DeviceManager::Devices()[0];
  EXPECT_EQ(pad.Name(), "VOVirtualPad");
  EXPECT_FALSE(pad.IsUnknown());
  EXPECT_EQ(pad.Index(), 0);
  // There is no "active" notice yet: attaching alone does not make a pad the active device, its
  // first input does.
  EXPECT_EQ(notices, (std::vector<std::string>{"attached VOVirtualPad"}));

  GamepadState state;
  state.Set(GamepadButton::South, true);
  state.rightTrigger = 1.0f;
  // Down is negative y on the stick; the LeftStickDown control reports it as a positive 1.
  state.leftStick = {0.0f, -1.0f};
  ASSERT_TRUE(Devices::QueueGamepadState(id, state));
  EXPECT_FALSE(jump.IsPressed());  // not before the next update
  Frames(1);
  EXPECT_TRUE(jump.WasPressed());
  EXPECT_TRUE(dash.IsPressed());
  EXPECT_EQ(pad.GetControl(InputControlType::LeftStickDown).Value(), 1.0f);
  EXPECT_EQ(&DeviceManager::ActiveDevice(), &pad);
  EXPECT_EQ(notices.back(), "active VOVirtualPad");
  Frames(1);  // the state stays until the next queued one
  EXPECT_TRUE(jump.IsPressed());
  EXPECT_FALSE(jump.WasPressed());
  EXPECT_TRUE(pad.AnyButtonIsPressed());
  EXPECT_FALSE(pad.AnyButtonWasPressed());
}

TEST_F(DevicesTest, CenterButtonsAnswerToEveryFamilyName) {
  const int id = Devices::AddVirtualGamepad("Pad");
  GamepadState state;
  // Two raw buttons have to answer for all eight names in the loop below, whatever the family that
  // uses the name.
  state.Set(GamepadButton::Select, true).Set(GamepadButton::Start, true);
  ASSERT_TRUE(Devices::QueueGamepadState(id, state));
  Frames(1);
  InputDevice& pad = *DeviceManager::Devices()[0];
  for (InputControlType t : {InputControlType::Back, InputControlType::Select, InputControlType::View,
                             InputControlType::Minus, InputControlType::Start, InputControlType::Menu,
                             InputControlType::Options, InputControlType::Plus}) {
    SCOPED_TRACE(engine::ControlTypeName(t));
    EXPECT_TRUE(pad.GetControl(t).IsPressed());
  }
  EXPECT_FALSE(pad.GetControl(InputControlType::TouchPadButton).IsPressed());
}

TEST_F(DevicesTest, RemovedPadDetachesAndActiveFallsBack) {
  auto& first = DeviceManager::AttachTestDevice("First");
  // The raw pad waits for the update below, whereas the test device above is attached already;
  // hence First is at index 0 and Second at index 1.
  const int id = Devices::AddGamepad("Second");
  Frames(1);
  first.Press(InputControlType::Action1);
  Frames(1);
  GamepadState state;
  state.Set(GamepadButton::East, true);
  ASSERT_TRUE(Devices::QueueGamepadState(id, state));
  Frames(1);
  EXPECT_EQ(DeviceManager::ActiveDevice().Name(), "Second");
  // The pointer is read after the removal, so a detached InputDevice has to stay valid at least
  // that long.
  InputDevice* second = DeviceManager::Devices()[1];
  ASSERT_TRUE(Devices::Remove(id));
  Frames(1);
  EXPECT_FALSE(second->IsAttached());
  EXPECT_EQ(second->Index(), -1);
  // East was still down when the pad was removed; detaching must let go of it, or Action2 would
  // stay pressed for good.
  EXPECT_FALSE(second->GetControl(InputControlType::Action2).IsPressed());
  EXPECT_EQ(DeviceManager::ActiveDevice().Name(), "First");
  // The closing "active First" comes from the fallback, not from a new press. First is detached
  // only after this check, so its own notice is not in the list.
  EXPECT_EQ(notices, (std::vector<std::string>{"attached First", "attached Second", "active First",
                                               "active Second", "detached Second", "active First"}));
  DeviceManager::Detach(first);
  // Without devices the manager returns a null object that can still be called, so callers need no
  // pointer check.
  EXPECT_TRUE(DeviceManager::ActiveDevice().IsNull());
  EXPECT_FALSE(Devices::QueueGamepadState(id, state));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Devices.QueueGamepadState: no device with id 1"));
}

TEST_F(DevicesTest, VibrationReachesTheMotorsAndIsRecorded) {
  const int id = Devices::AddVirtualGamepad("Pad");
  Frames(1);
  InputDevice& pad = *DeviceManager::Devices()[0];
  // The second strength lies outside the range and is cut to 1, both at the motor and in the
  // recorded call. Left drives the low motor and right the high one.
  pad.Vibrate(0.25f, 2.0f);
  EXPECT_EQ(Devices::Motors(id).low, 0.25f);
  EXPECT_EQ(Devices::Motors(id).high, 1.0f);
  pad.StopVibration();
  EXPECT_EQ(Devices::Motors(id).low, 0.0f);
  ASSERT_EQ(pad.VibrationCalls().size(), 2u);
  EXPECT_EQ(pad.VibrationCalls()[0].right, 1.0f);
  auto& test = DeviceManager::AttachTestDevice("Test");
  test.Vibrate(0.5f);
  EXPECT_EQ(test.LastVibration().left, 0.5f);
  // The null device accepts the call and records nothing.
  InputDevice::Null().Vibrate(1.0f);
  EXPECT_TRUE(InputDevice::Null().VibrationCalls().empty());
}

TEST_F(DevicesTest, DirectionFilterUsesTheStickOrDpadAndItsOwnThreshold) {
  auto& pad = DeviceManager::AttachTestDevice("Pad");
  engine::TwoAxisInputControl menu;
  menu.stateThreshold = 0.5f;
  struct Row {
    engine::Vec2 stick;
    bool dpadLeft;
    float x;
    bool pressed;
  };
  // The third row shows that the d-pad replaces the stick: 0.3 to the right with d-pad left gives
  // -1, not the sum -0.7. Its size counts against the threshold, so it is pressed.
  const Row rows[] = {{{0.5f, 0.0f}, false, 0.5f, false},
                      {{0.51f, 0.0f}, false, 0.51f, true},
                      {{0.3f, 0.0f}, true, -1.0f, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stick.x);
    pad.SetLeftStick(row.stick);
    // Written on every row, so a d-pad press does not carry over into the next one.
    pad.SetControl(InputControlType::DPadLeft, row.dpadLeft ? 1.0f : 0.0f);
    Frames(1);
    // Filter takes over the pad's direction but judges it by the threshold of menu, so 0.5 is not
    // pressed here.
    menu.Filter(pad.Direction(), 0.02f);
    EXPECT_FLOAT_EQ(menu.X(), row.x);
    EXPECT_EQ(menu.IsPressed(), row.pressed);
  }
  EXPECT_TRUE(DeviceManager::IsSetUp());
}

}  // namespace
