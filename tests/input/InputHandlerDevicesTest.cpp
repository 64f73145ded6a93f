/*
 * Checks how the handler reacts to pads coming and going, and to which device was used last. A
 * test attaches a pad through DeviceManager, which notifies the handler; the handler sorts the pad
 * into a family by style, then by name, and records type, state and pointer before binding the
 * family's buttons. Detaching undoes the record and may pause the game. The remaining tests look
 * at what follows from this state: the platform's answers, the cursor and the stick input. Frames
 * are run with Step1() wherever an effect is worked out per frame and not during the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/platform/App.h"
#include "persistence/Platform.h"
#include "tests/input/InputHandlerFixture.h"

namespace inputtest {
namespace {

using engine::DeviceManager;
using engine::DeviceStyle;
using engine::InputControlType;
using engine::LogLevel;
using GlobalEnums::GamepadState;
using GlobalEnums::GamepadType;
using GlobalEnums::GameState;

// ---- Gamepad families ----

struct FamilyCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits,
  // as GoogleTest requires.
  const char* label;
  // Rows that are classified by style use names without a family word, so a match cannot come from
  // the name by accident.
  const char* deviceName;
  DeviceStyle style;
  GamepadType expected;
  // Buttons that must be present. The test does not check that others are absent, so an extra
  // button would go unnoticed.
  std::vector<InputControlType> inventory;    // the family's fixed inventory buttons
  std::vector<InputControlType> extraPause;   // pause buttons besides Start
  // The test compares this with whether the warning was logged, so a false value also demands that
  // the warning is missing.
  bool byName;                                // classified by name, with the warning
};

// The table is a static inside the function, so it is built on the first call. That keeps it ready
// for the suite's registration, whatever order the globals are set up in.
const std::vector<FamilyCase>& FamilyCases() {
  using T = InputControlType;
  // The first seven rows have a known style. The last five are Unknown and mix upper and lower
  // case, as in "pS4", so matching by name must ignore case.
  static const std::vector<FamilyCase> cases = {
      {"Xbox360Style", "Pad_A", DeviceStyle::Xbox360, GamepadType::XBOX_360, {T::Back}, {}, false},
      {"XboxOneStyle", "Pad_B", DeviceStyle::XboxOne, GamepadType::XBOX_ONE, {T::View, T::Back}, {T::Menu}, false},
      {"XboxSeriesStyle", "Pad_C", DeviceStyle::XboxSeriesX, GamepadType::XBOX_SERIES_X, {T::View, T::Back},
       {T::Menu}, false},
      {"PlayStation3Style", "Pad_D", DeviceStyle::PlayStation3, GamepadType::PS3_WIN, {T::Select}, {}, false},
      {"PlayStation4Style", "Pad_E", DeviceStyle::PlayStation4, GamepadType::PS4, {T::TouchPadButton},
       {T::Options}, false},
      {"PlayStation5Style", "Pad_F", DeviceStyle::PlayStation5, GamepadType::PS5, {T::TouchPadButton},
       {T::Options}, false},
      {"SwitchStyle", "Pad_G", DeviceStyle::NintendoSwitch, GamepadType::SWITCH_PRO_CONTROLLER, {T::Minus},
       {T::Plus}, false},
      {"NameXboxOne", "Generic XBOX ONE Pad", DeviceStyle::Unknown, GamepadType::XBOX_ONE, {T::View, T::Back},
       {T::Menu}, true},
      {"NameXboxSeries", "my xbox series pad", DeviceStyle::Unknown, GamepadType::XBOX_SERIES_X,
       {T::View, T::Back}, {T::Menu}, true},
      {"NameSwitch", "Pro Switch Pad", DeviceStyle::Unknown, GamepadType::SWITCH_PRO_CONTROLLER, {T::Minus},
       {T::Plus}, true},
      {"NamePs4AnyCase", "Wireless pS4 Pad", DeviceStyle::Unknown, GamepadType::PS4, {T::TouchPadButton},
       {T::Options}, true},
      {"NamePs5", "Pad PS5", DeviceStyle::Unknown, GamepadType::PS5, {T::TouchPadButton}, {T::Options}, true},
  };
  return cases;
}

// Joins the shared fixture with GoogleTest's parameter, so each row of the table gets its own
// handler and log.
class GamepadFamilyTest : public InputHandlerTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(GamepadFamilyTest, AttachClassifiesAndBindsTheFamilysButtons) {
  const FamilyCase& c = GetParam();
  InputHandler& input = Start();
  // The handler is already running, so this goes through the attach notice. A pad that is present
  // before the start is a separate case, tested further down.
  engine::InputDevice& pad = DeviceManager::AttachTestDevice(c.deviceName, c.style);

  EXPECT_EQ(input.activeGamepadType, c.expected);
  EXPECT_EQ(input.gamepadState, GamepadState::ATTACHED);
  EXPECT_EQ(input.gameController, &pad);
  EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Game controller ") + c.deviceName + " attached"));
  EXPECT_EQ(log.Contains(LogLevel::Warning, std::string("Controller is Unknown type with name (") + c.deviceName +
                                                "), will attempt matching based on name."),
            c.byName);
  // The fallback for unmatched names logs an error and also ends in a valid type. Without this
  // line, the XBOX_360 row could pass through the fallback.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  const HeroActions& a = *input.inputActions;
  for (InputControlType control : c.inventory) EXPECT_TRUE(HasControl(a.openInventory, control));
  for (InputControlType control : c.extraPause) EXPECT_TRUE(HasControl(a.pause, control));
  EXPECT_TRUE(HasControl(a.pause, InputControlType::Start));
  // The default mapping is in place for every family.
  EXPECT_EQ(input.GetButtonBindingForAction(a.jump), InputControlType::Action1);
  EXPECT_EQ(input.GetButtonBindingForAction(a.quickCast), InputControlType::RightBumper);
}

// Without the naming function the tests would be numbered, and a failure would not tell which
// family it belongs to.
INSTANTIATE_TEST_SUITE_P(Families, GamepadFamilyTest, ::testing::ValuesIn(FamilyCases()),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return info.param.label; });

TEST_F(InputHandlerTest, UnmatchedNameFallsBackToXbox360WithAWarningAndAnError) {
  InputHandler& input = Start();
  // The style is Unknown and the name holds no family word, so both ways of sorting fail: the
  // warning comes first, then the error. The pad still gets a usable type, and Back as its
  // inventory button shows that the Xbox 360 set was bound.
  DeviceManager::AttachTestDevice("Arcade Stick", DeviceStyle::Unknown);
  EXPECT_EQ(input.activeGamepadType, GamepadType::XBOX_360);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Controller is Unknown type with name (Arcade Stick), will attempt matching based on name."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Unable to match controller of name (Arcade Stick), will attempt default mapping set.Unknown"));
  EXPECT_TRUE(HasControl(input.inputActions->openInventory, InputControlType::Back));
}

TEST_F(InputHandlerTest, OffTheDesktopEveryPadIsAnXbox360PadWithAnError) {
  // Set before Start() so that the handler runs on this platform from the beginning. The pad's
  // PlayStation style is then passed over: the type is XBOX_360 and an error is logged.
  engine::App::SetPlatform(engine::PlatformId::Android);
  InputHandler& input = Start();
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::PlayStation4);
  EXPECT_EQ(input.activeGamepadType, GamepadType::XBOX_360);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unsupported platform for InputHander Android"));
  // The platform belongs to App and not to this handler, so it is put back by hand. The checks
  // above do not end the test when they fail, so this line is still reached.
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
}

TEST_F(InputHandlerTest, XboxOnePadNamedAnXbox360PadByTheOtherInterfaceGetsTheAlias) {
  struct Row {
    const char* label;
    bool xInput;
    std::vector<std::string> otherNames;
    GamepadType alias;
  };
  // The alias needs three things together: XInput on, a list that is not empty, and a listed name
  // that says 360. Each of the last three rows takes one of them away.
  const std::vector<Row> rows = {
      {"listed as 360", true, {"Controller (XBOX 360 For Windows)"}, GamepadType::XBOX_360},
      {"other name", true, {"Controller (Pad_B)"}, GamepadType::NONE},
      {"xinput off", false, {"Controller (XBOX 360 For Windows)"}, GamepadType::NONE},
      // Nothing to index: the alias test is skipped instead of dividing by zero.
      {"empty list", true, {}, GamepadType::NONE},
  };
  InputHandler& input = Start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Both settings have to be in place before the attach, because the alias is worked out there
    // and is read right after it.
    DeviceManager::Options().xInput = row.xInput;
    DeviceManager::SetOtherApiDeviceNames(row.otherNames);
    engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_B", DeviceStyle::XboxOne);
    // The alias is kept beside the type and does not replace it: even in the first row the pad is
    // still an XBOX_ONE pad.
    EXPECT_EQ(input.activeGamepadType, GamepadType::XBOX_ONE);
    EXPECT_EQ(input.ActiveGamepadAlias, row.alias);
    // Detaching sets the alias back to NONE, so the first row's XBOX_360 cannot leak into the rows
    // after it.
    DeviceManager::Detach(pad);
  }
}

TEST_F(InputHandlerTest, DevicesThePackageDoesNotKnowAreIgnored) {
  InputHandler& input = Start();
  // The style alone would make this a PS4 pad. The unknown flag must win, leaving the handler as
  // if nothing had been attached.
  DeviceManager::AttachTestDevice("Pad_U", DeviceStyle::PlayStation4, /*unknown=*/true);
  EXPECT_EQ(input.activeGamepadType, GamepadType::NONE);
  EXPECT_EQ(input.gamepadState, GamepadState::DETACHED);
  // With no pad in use, gameController still points to a device, one that reports itself as null.
  // That is why it can be dereferenced here, and why callers ask IsNull() and do not compare with
  // nullptr.
  EXPECT_TRUE(input.gameController->IsNull());
}

TEST_F(InputHandlerTest, PadActiveAtStartIsTakenAsActivated) {
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);
  // Done before there is a handler, so no notice can reach it. It has to find the active device
  // itself while starting, and the state becomes ACTIVATED where a plain attach gives ATTACHED.
  DeviceManager::Activate(pad);
  InputHandler& input = Start();
  EXPECT_EQ(input.gamepadState, GamepadState::ACTIVATED);
  EXPECT_EQ(input.activeGamepadType, GamepadType::PS4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Game controller set to Pad_E."));
}

TEST_F(InputHandlerTest, DetachOfTheControllerInUseClearsIt) {
  InputHandler& input = Start();
  engine::InputDevice& other = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
  // The pad attached last becomes the one in use, so the first detach below concerns a pad the
  // handler no longer follows.
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);

  DeviceManager::Detach(other);
  EXPECT_EQ(input.activeGamepadType, GamepadType::PS4) << "another pad's detach changes nothing";
  EXPECT_EQ(input.gameController, &pad);

  DeviceManager::Detach(pad);
  EXPECT_EQ(input.activeGamepadType, GamepadType::NONE);
  // Type, alias, state and pointer are cleared together. A value left behind would describe a pad
  // that is gone.
  EXPECT_EQ(input.ActiveGamepadAlias, GamepadType::NONE);
  EXPECT_EQ(input.gamepadState, GamepadState::DETACHED);
  EXPECT_TRUE(input.gameController->IsNull());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Game controller Pad_E detached."));
}

TEST_F(InputHandlerTest, LosingTheControllerPausesOnlyInPlay) {
  struct Row {
    const char* label;
    GameState state;
    bool pausePrevented;
    bool disablePause;
    GameState after;
  };
  // The paused row guards against a plain toggle, which would resume the game when the pad is
  // lost. The last two rows block the pause in different places: once through the handler's
  // pauseAllowed, once through the player data's disablePause.
  const std::vector<Row> rows = {
      {"playing", GameState::PLAYING, false, false, GameState::PAUSED},
      {"paused", GameState::PAUSED, false, false, GameState::PAUSED},
      {"cutscene", GameState::CUTSCENE, false, false, GameState::CUTSCENE},
      {"pause prevented", GameState::PLAYING, true, false, GameState::PLAYING},
      {"pause disabled", GameState::PLAYING, false, true, GameState::PLAYING},
  };
  InputHandler& input = Start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A fresh pad for each row, because the loss of the pad is the event under test and the
    // previous row used its pad up.
    engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
    gm->gameState = row.state;
    // Kept in step with gameState, so the manager is not left believing it is paused from an
    // earlier row.
    gm->isPaused = row.state == GameState::PAUSED;
    input.acceptingInput = true;
    input.pauseAllowed = !row.pausePrevented;
    gm->playerData->disablePause = row.disablePause;
    DeviceManager::Detach(pad);
    // Read before any frame is run, so the state must already have changed inside the detach.
    EXPECT_EQ(gm->gameState, row.after);
    Step1(5);  // the toggle's real-time wait ends
  }
}

// ---- Active controller, platform answers, cursor, sticks ----

TEST_F(InputHandlerTest, PlatformReadsTheHandlersLastInput) {
  Platform& platform = *Platform::Current();
  EXPECT_FALSE(platform.IsControllerImplicit()) << "no handler yet";
  InputHandler& input = Start();
  int refreshes = 0;
  // Counts changes of the input source. The pad tap and the key tap should give one notice each,
  // two in all; the release that ends each tap must not add another.
  input.RefreshActiveControllerEvent.Add([&refreshes] { ++refreshes; });
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);
  Tap(pad, InputControlType::Action1);
  EXPECT_EQ(input.lastActiveController, engine::BindingSourceType::DeviceBindingSource);
  // The platform keeps no copy that the test sets: its answers turn with the handler's
  // lastActiveController, from pad to keyboard and back.
  EXPECT_TRUE(platform.IsControllerImplicit());
  EXPECT_FALSE(platform.WasLastInputKeyboard());
  Tap(engine::Key::Z);
  EXPECT_EQ(input.lastActiveController, engine::BindingSourceType::KeyBindingSource);
  EXPECT_FALSE(platform.IsControllerImplicit());
  EXPECT_TRUE(platform.WasLastInputKeyboard());
  EXPECT_EQ(refreshes, 2);
}

TEST_F(InputHandlerTest, CursorFollowsSceneKindControllerAndMouse) {
  InputHandler& input = Start();
  std::vector<bool> notices;
  input.OnCursorVisibilityChange.Add([&notices](bool visible) { notices.push_back(visible); });
  // The order is scene, then SceneInit(), then a frame: SceneInit() looks at the scene that is
  // active, and the cursor is checked after a frame has run.
  EnterScene("Title_Screens");
  input.SceneInit();
  Step1();
  EXPECT_FALSE(engine::Cursor::Visible()) << "never on the title screen";
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  // Ends the test if no notice came, since back() on an empty vector is undefined.
  ASSERT_FALSE(notices.empty());
  EXPECT_FALSE(notices.back());

  EnterScene("Menu_Title");
  input.SceneInit();
  Step1();
  EXPECT_TRUE(engine::Cursor::Visible());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);

  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
  // Uses a button and not a stick, in a scene where the cursor was just visible, so the change can
  // come only from the controller.
  Tap(pad, InputControlType::Action3);
  EXPECT_FALSE(engine::Cursor::Visible()) << "a controller button hides it";
  // The first move, 0.05, must be ignored as jitter. The second, -0.5, is larger and negative, so
  // the test on the move has to use its size and not its sign.
  engine::InputScript::SetAxis("mouse x", 0.05f);
  Step1();
  EXPECT_FALSE(engine::Cursor::Visible()) << "a small mouse move is not enough";
  engine::InputScript::SetAxis("mouse x", -0.5f);
  Step1(2);
  EXPECT_TRUE(engine::Cursor::Visible()) << "moving the mouse sideways brings it back";
  EXPECT_TRUE(notices.back());
}

TEST_F(InputHandlerTest, SticksGiveTheLongerOneAtMostLengthOne) {
  InputHandler& input = Start();
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
  // Makes the pad the active device before the sticks are set, so that the actions read their
  // values from it.
  DeviceManager::Activate(pad);
  struct Row {
    const char* label;
    engine::Vec2 left;
    engine::Vec2 right;
    bool isRight;
    bool unit;  // comes back with length 1
  };
  // Worked through: 0.6 against 0.6 is a tie and goes left; 0.3 against 0.8 goes right, although
  // the 0.8 is negative; (1, 1) has length of about 1.41 and must come back with length 1.
  const std::vector<Row> rows = {
      {"equal lengths take the left stick", {0.0f, 0.6f}, {0.6f, 0.0f}, false, false},
      {"longer right stick", {0.3f, 0.0f}, {0.0f, -0.8f}, true, false},
      {"diagonal", {1.0f, 1.0f}, {0.0f, 0.0f}, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    pad.SetLeftStick(row.left);
    pad.SetRightStick(row.right);
    Step1();
    // Starts as the opposite of what is expected, so the check fails if GetSticksInput leaves its
    // output argument untouched.
    bool isRight = !row.isRight;
    const engine::Vec2 v = input.GetSticksInput(isRight);
    EXPECT_EQ(isRight, row.isRight);
    // Taken from the actions and not from the row, because the value an action reports may differ
    // from the raw stick position.
    const engine::Vec2 expected = row.isRight ? input.inputActions->rightStick.Value() : input.inputActions->moveVector.Value();
    const float length = std::hypot(v.x, v.y);
    EXPECT_LE(length, 1.0f + 1e-5f);
    if (row.unit) {
      EXPECT_NEAR(length, 1.0f, 1e-4f);
    }
    // Components are compared only when the action's vector is no longer than 1. A longer one is
    // shortened by the handler, and its components then rightly differ from the action's.
    if (std::hypot(expected.x, expected.y) <= 1.0f) {
      EXPECT_FLOAT_EQ(v.x, expected.x);
      EXPECT_FLOAT_EQ(v.y, expected.y);
    }
  }
}

}  // namespace
}  // namespace inputtest
