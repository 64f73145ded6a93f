/*
 * Drives the input handler through its stored settings and checks which keys and pad buttons its
 * actions end up with. Data runs in a circle: texts in Prefs become bindings on inputActions, the
 * Send calls copy the bindings into gs, and the Save calls write gs back to Prefs. Key texts are
 * therefore stored before Start(), while a pad's mapping can be stored up to the moment the pad is
 * attached or MapControllerButtons runs. Resets and the first run's upgrade write to the same
 * Prefs entries, so tests read those back as well as the live bindings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "persistence/PlayerData.h"
#include "tests/input/InputHandlerFixture.h"

namespace inputtest {
namespace {

using engine::DeviceManager;
using engine::DeviceStyle;
using engine::InputControlType;
using engine::InputKey;
using engine::InputMouse;
using engine::LogLevel;
using engine::Prefs;
using GlobalEnums::GamepadType;
using GlobalEnums::HeroActionButton;

// Compared as one whole string after a reset, so the order of the fields counts as much as the
// numbers. Jump's 19 is the control that reads back as Action1.
constexpr const char* DefaultPs4 =
    R"({"gamepadType":4,"jump":19,"attack":21,"dash":16,"cast":20,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":18})";

// ---- Fixed bindings ----

TEST_F(InputHandlerTest, StartGivesTheFixedBindingsAndTheStoredKeys) {
  // Stored before Start(), since the handler takes its key texts while it starts. Jump should come
  // up on Space; attack gets no text in this test and should show its default, X.
  Prefs::SetString("KeyJump_V2", "Space");
  InputHandler& input = Start();
  const HeroActions& a = *input.inputActions;
  EXPECT_TRUE(HasKey(a.menuSubmit, InputKey::Return));
  EXPECT_TRUE(HasKey(a.menuCancel, InputKey::Escape));
  EXPECT_TRUE(HasKey(a.pause, InputKey::Escape));
  EXPECT_TRUE(HasControl(a.pause, InputControlType::Start));
  EXPECT_TRUE(HasKey(a.skipCutscene, InputKey::Space));
  EXPECT_TRUE(HasControl(a.skipCutscene, InputControlType::Action2));
  EXPECT_TRUE(HasControl(a.paneLeft, InputControlType::LeftBumper));
  EXPECT_TRUE(HasControl(a.rs_left, InputControlType::RightStickLeft));
  EXPECT_TRUE(HasKey(a.jump, InputKey::Space));
  EXPECT_TRUE(HasKey(a.attack, InputKey::X));
  // These two actions exist without any binding, so code that takes the first binding of an action
  // has to cope with an empty list.
  EXPECT_TRUE(a.evade.Bindings().empty());
  EXPECT_TRUE(a.focus.Bindings().empty());
  // Fixed bindings come first, so the direction actions answer their d-pad button.
  EXPECT_EQ(input.GetButtonBindingForAction(a.up), InputControlType::DPadUp);
  // An action can hold both a key and a button. The two getters each pick out their own kind, so
  // up answers DPadUp here and UpArrow on the next line.
  EXPECT_EQ(input.GetButtonBindingForAction(a.left), InputControlType::DPadLeft);
  EXPECT_EQ(input.GetKeyBindingForAction(a.up).ToString(), "UpArrow");
}

TEST_F(InputHandlerTest, MenuAcceptButtonsFollowEveryPadChange) {
  InputHandler& input = Start();
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
  EXPECT_FALSE(HasControl(input.inputActions->menuSubmit, InputControlType::Action1)) << "added at the end of frame";
  // Attaching does not add the accept and cancel buttons at once; they wait for the end of the
  // frame. Without this step the next two checks would still see the keyboard bindings alone.
  Step1();
  EXPECT_TRUE(HasControl(input.inputActions->menuSubmit, InputControlType::Action1));
  EXPECT_TRUE(HasControl(input.inputActions->menuCancel, InputControlType::Action2));

  input.RemoveGamepadUIInputActions();
  EXPECT_FALSE(HasControl(input.inputActions->menuSubmit, InputControlType::Action1));
  EXPECT_FALSE(HasControl(input.inputActions->menuCancel, InputControlType::Action2));
  // Unlike after an attach, no frame is run before the check: the remap has to put the button back
  // within the call.
  input.RemapUIButtons();
  EXPECT_TRUE(HasControl(input.inputActions->menuSubmit, InputControlType::Action1)) << "a default binding again";
}

TEST_F(InputHandlerTest, PauseButtonsOfEarlierPadsStay) {
  InputHandler& input = Start();
  // Neither pad is detached and no frame is run, so the pause and inventory buttons must be bound
  // during the attach itself. The first pad brings Menu and View, the second Options and
  // TouchPadButton; Menu survives the second attach but View does not.
  DeviceManager::AttachTestDevice("Pad_B", DeviceStyle::XboxOne);
  DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);
  const HeroActions& a = *input.inputActions;
  EXPECT_TRUE(HasControl(a.pause, InputControlType::Menu));
  EXPECT_TRUE(HasControl(a.pause, InputControlType::Options));
  EXPECT_TRUE(HasControl(a.openInventory, InputControlType::TouchPadButton));
  EXPECT_FALSE(HasControl(a.openInventory, InputControlType::View)) << "the inventory buttons are rebuilt";
}

TEST_F(InputHandlerTest, FamiliesWithoutAnInventoryButton) {
  InputHandler& input = Start();
  for (GamepadType type : {GamepadType::STEAM_DECK, GamepadType::WII_U_GAMEPAD, GamepadType::WII_U_PRO_CONTROLLER,
                           GamepadType::PS_VITA, GamepadType::NONE}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Called directly, with no pad attached, because the mapping depends on the type handed in.
    // All five types run on one handler, so each round also starts from the bindings the round
    // before left behind.
    input.MapControllerButtons(type);
    EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->openInventory), InputControlType::None);
    EXPECT_EQ(input.GetKeyBindingForAction(input.inputActions->openInventory).ToString(), "I");
    EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::Action1);
  }
}

TEST_F(InputHandlerTest, InTheTitlesOrderTheFirstRunsUpgradeWritesThroughTheManagersSettings) {
  // SetUp stores this version so that other tests skip the upgrade. Deleting it makes this start
  // count as a first run.
  Prefs::DeleteKey("lastSystemVersion_InputHandler");
  // A value that differs from the default, so that the upgrade's overwriting can be seen: Q goes
  // in and Z must come out in Prefs, in the binding and in the settings.
  Prefs::SetString("KeyJump_V2", "Q");
  InputHandler& input = StartInTitleOrder();
  // Compares pointers: the handler must work on the manager's own settings object. With a separate
  // copy, the jumpKey check below could fail although Prefs had been written.
  EXPECT_EQ(input.gs, gm->gameSettings);
  EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), "1.5.12620");
  EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Z") << "the upgrade stored the default keys";
  EXPECT_TRUE(HasKey(input.inputActions->jump, InputKey::Z));
  EXPECT_EQ(gm->gameSettings->jumpKey, "Z");
}

// The manager before the handler on an object switched on whole: the manager's creation hands
// its settings over before the handler's own creation has made its actions, and the upgrade
// waits for that.
TEST_F(InputHandlerTest, WithTheManagerFirstTheFirstRunsUpgradeWaitsForTheHandlersCreation) {
  Prefs::DeleteKey("lastSystemVersion_InputHandler");
  // True puts the manager on the object before the handler. If the upgrade ran as soon as the
  // settings were handed over, it would reach for actions that do not exist yet.
  StartSwitchedOnWhole(true);
  EXPECT_EQ(handler->gs, gm->gameSettings);
  EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), "1.5.12620");
  EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Z") << "the upgrade stored the default keys";
  EXPECT_TRUE(HasKey(handler->inputActions->jump, InputKey::Z));
}

// ---- Stored mappings ----

TEST_F(InputHandlerTest, StoredMappingComesBackByteForByte) {
  // In the first text each of the eight buttons differs from the default mapping (jump 22 instead
  // of 19, attack 19 instead of 21, and so on), so a field that silently fell back to its default
  // would change the text that is saved.
  const std::vector<std::string> stored = {
      R"({"gamepadType":4,"jump":22,"attack":19,"dash":18,"cast":21,"superDash":17,"dreamNail":20,"quickMap":15,"quickCast":16})",
      // None leaves the action without a button and is stored as 0.
      R"({"gamepadType":4,"jump":0,"attack":21,"dash":16,"cast":20,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":5})",
  };
  InputHandler& input = Start();
  for (const std::string& text : stored) {
    SCOPED_TRACE(text);
    // Stored after Start() but before the attach, which is when the mapping for the pad's type is
    // read.
    Prefs::SetString("ControllerPS4", text);
    engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);
    const HeroActions& a = *input.inputActions;
    input.gs->controllerMapping.reset();  // what the menu writes must come from the bindings alone
    // The order matters: this copies the live bindings into gs, and the save on the next line
    // turns gs into the text. Saving first would find the mapping that was just reset.
    input.SendButtonBindingsToGameSettings();
    input.gs->SaveGamepadSettings(GamepadType::PS4);
    EXPECT_EQ(Prefs::GetString("ControllerPS4"), text);
    // Action1 is stored as 19. The first text gives 19 to attack, so the lookup returns that
    // action's address; the second text uses 19 nowhere, so the lookup returns null.
    EXPECT_EQ(input.GetActionForMappableControllerButton(InputControlType::Action1),
              text == stored[0] ? &a.attack : nullptr);
    // Takes the pad away so that the next round's attach maps again from the new text.
    DeviceManager::Detach(pad);
  }
  // The bindings of the last round outlive the detach: its jump was 0, which still reads back as
  // no button.
  EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::None);
}

TEST_F(InputHandlerTest, SwitchFamilySharesOneStoredMapping) {
  const std::string text =
      R"({"gamepadType":9,"jump":20,"attack":21,"dash":16,"cast":19,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":18})";
  // Stored under the joy-con name although the pad attached below is a pro controller. Jump is 20
  // here, which reads back as Action2, while the default would be Action1, so the check shows that
  // this text was used.
  Prefs::SetString("ControllerSWITCH_JOYCON_DUAL", text);
  InputHandler& input = Start();
  DeviceManager::AttachTestDevice("Pad_G", DeviceStyle::NintendoSwitch);
  ASSERT_EQ(input.activeGamepadType, GamepadType::SWITCH_PRO_CONTROLLER);
  EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::Action2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Remapped GamepadType from SWITCH_PRO_CONTROLLER to SWITCH_JOYCON_DUAL"));

  input.SendButtonBindingsToGameSettings();
  // The active type is still SWITCH_PRO_CONTROLLER, so saving has to make the same change of name
  // as loading did. Otherwise a second entry would appear and the family would no longer share one
  // mapping.
  input.gs->SaveGamepadSettings(input.activeGamepadType);
  EXPECT_EQ(Prefs::GetString("ControllerSWITCH_JOYCON_DUAL"), text);
  EXPECT_FALSE(Prefs::HasKey("ControllerSWITCH_PRO_CONTROLLER"));
  // A third member of the family, mapped without a pad of its own. It must reach the same entry,
  // so jump is Action2 again.
  input.MapControllerButtons(GamepadType::SWITCH2_JOYCON_DUAL);
  EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::Action2);
}

TEST_F(InputHandlerTest, CorruptStoredMappingGivesTheDefaults) {
  // The texts fail at different stages: the first does not parse, the second is valid JSON but an
  // array, and the third is an object whose jump is a word where a number belongs.
  const std::vector<std::string> texts = {"{not json", "[]", R"({"jump":"Action1"})", ""};
  InputHandler& input = Start();
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Prefs::SetString("ControllerXBOX_360", text);
    // Must neither throw nor leave actions without buttons. The four actions checked below are
    // expected on their default controls after each text.
    input.MapControllerButtons(GamepadType::XBOX_360);
    const HeroActions& a = *input.inputActions;
    EXPECT_EQ(input.GetButtonBindingForAction(a.jump), InputControlType::Action1);
    EXPECT_EQ(input.GetButtonBindingForAction(a.attack), InputControlType::Action3);
    EXPECT_EQ(input.GetButtonBindingForAction(a.dash), InputControlType::RightTrigger);
    EXPECT_EQ(input.GetButtonBindingForAction(a.quickCast), InputControlType::RightBumper);
    EXPECT_EQ(Prefs::GetString("ControllerXBOX_360"), text) << "nothing is saved by mapping";
  }
}

// ---- Resets ----

TEST_F(InputHandlerTest, KeyboardDefaultsAreStoredAndTheAttachedPadIsMappedAgain) {
  Prefs::SetString("KeyJump_V2", "Q");
  Prefs::SetString("KeyQuickMap_V2", "M");
  InputHandler& input = Start();
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::Xbox360);
  // Stops the test early if the stored key was not taken. Without that starting point, the later
  // check that Q is gone would prove nothing.
  ASSERT_TRUE(HasKey(input.inputActions->jump, InputKey::Q));

  // Clearing an action removes its pad buttons together with its keys, so the reset has to map the
  // attached pad again afterwards.
  input.ResetDefaultKeyBindings();
  const HeroActions& a = *input.inputActions;
  EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Z");
  EXPECT_EQ(Prefs::GetString("KeyQuickMap_V2"), "Tab");
  // This test stored no text for right, so finding one shows that the reset writes defaults for
  // keys that were not changed too.
  EXPECT_EQ(Prefs::GetString("KeyRight_V2"), "RightArrow");
  EXPECT_TRUE(HasKey(a.jump, InputKey::Z));
  EXPECT_FALSE(HasKey(a.jump, InputKey::Q));
  EXPECT_TRUE(HasControl(a.jump, InputControlType::Action1)) << "the clear took it; the pad's mapping put it back";
  // The inventory button is not part of the stored mapping fields, so it must come back through
  // the family's fixed buttons.
  EXPECT_TRUE(HasControl(a.openInventory, InputControlType::Back));
}

TEST_F(InputHandlerTest, ControllerDefaultsAreStoredForTheActiveType) {
  Prefs::SetString("ControllerPS4",
                   R"({"gamepadType":4,"jump":22,"attack":19,"dash":18,"cast":21,"superDash":17,"dreamNail":20,"quickMap":15,"quickCast":16})");
  // A changed key beside the changed buttons, to show that the controller reset puts the stored
  // keys back and not the default ones.
  Prefs::SetString("KeyDash_V2", "V");
  InputHandler& input = Start();
  DeviceManager::AttachTestDevice("Pad_E", DeviceStyle::PlayStation4);
  // Jump is stored as 22, which reads as Action4. This confirms that the custom mapping is in
  // force before the reset returns it to Action1.
  ASSERT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::Action4);

  // Takes no type: it stores under the entry of the active pad, here ControllerPS4, and so needs a
  // pad attached first.
  input.ResetDefaultControllerButtonBindings();
  EXPECT_EQ(Prefs::GetString("ControllerPS4"), DefaultPs4);
  EXPECT_EQ(input.GetButtonBindingForAction(input.inputActions->jump), InputControlType::Action1);
  EXPECT_TRUE(HasKey(input.inputActions->dash, InputKey::V)) << "the keys stay as stored";
}

// ---- Keys ----

TEST_F(InputHandlerTest, StoredKeyTextsReadBackAsTheySay) {
  // Four kinds of text at once: a word that names nothing, a mouse button, the word None, and a
  // number. Each takes a different way through the reading of the keys.
  Prefs::SetString("KeyJump_V2", "Bogus");
  Prefs::SetString("KeyAttack_V2", "LeftButton");
  Prefs::SetString("KeyDash_V2", "None");
  Prefs::SetString("KeyCast_V2", "40");  // a key number
  InputHandler& input = Start();
  const HeroActions& a = *input.inputActions;

  EXPECT_TRUE(a.jump.Bindings().empty()) << "a text that names nothing adds nothing";
  EXPECT_TRUE(input.GetKeyBindingForAction(a.jump).IsNone());
  const InputHandler::KeyOrMouseBinding attack = input.GetKeyBindingForAction(a.attack);
  // Keys and mouse buttons share one stored text, so the result has a Key part and a Mouse part.
  // ToString gives back the word that was stored.
  EXPECT_EQ(attack.Mouse, InputMouse::LeftButton);
  EXPECT_EQ(attack.ToString(), "LeftButton");
  // None and Bogus both read as none but differ underneath: Bogus leaves the action without a
  // binding, while None registers a binding that has no key, and that is what the error reports.
  EXPECT_TRUE(input.GetKeyBindingForAction(a.dash).IsNone());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "This action has no key mapped but registered a key binding. (Dash)"));
  EXPECT_EQ(input.GetKeyBindingForAction(a.cast).Key, static_cast<InputKey>(40));

  // Cleared first so that the two-key binding is the one the lookup finds, and not the default
  // key.
  input.inputActions->quickCast.ClearBindings();
  input.inputActions->quickCast.AddBinding(engine::KeyBindingSource::Make({InputKey::LeftShift, InputKey::F}));
  EXPECT_TRUE(input.GetKeyBindingForAction(a.quickCast).IsNone()) << "two keys read as none";

  // Bindings that cannot be written as a single key or mouse button become "None": jump with its
  // empty list and quickCast with LeftShift and F. Right was not touched and gives its default
  // name.
  input.SendKeyBindingsToGameSettings();
  EXPECT_EQ(input.gs->jumpKey, "None");
  EXPECT_EQ(input.gs->attackKey, "LeftButton");
  EXPECT_EQ(input.gs->quickCastKey, "None");
  EXPECT_EQ(input.gs->rightKey, "RightArrow");
  // Writes what the call above put into gs. Up to here Prefs still holds the texts from the top of
  // the test.
  input.gs->SaveKeyboardSettings();
  EXPECT_EQ(Prefs::GetString("KeyAttack_V2"), "LeftButton");
}

TEST_F(InputHandlerTest, KeyMovedWithTheSetFormLeavesOtherActions) {
  InputHandler& input = Start();
  HeroActions& a = *input.inputActions;
  // Passing the action set makes this a move: Z is taken from the other actions before dash
  // receives it. Z is the default key of jump, so jump would otherwise answer to the same key as
  // dash.
  input.AddKeyBinding(a.dash, "Z", a);
  EXPECT_TRUE(HasKey(a.dash, InputKey::Z));
  EXPECT_FALSE(HasKey(a.jump, InputKey::Z));
  EXPECT_FALSE(HasKey(a.textSpeedup, InputKey::Z));
}

// ---- Names ----

TEST_F(InputHandlerTest, ActionButtonsAndLabelKeys) {
  InputHandler& input = Start();
  struct Row {
    HeroActionButton button;
    const char* action;
    const char* labelKey;
  };
  // The action's name and its label key are separate texts and need not resemble each other:
  // "Quick Map" has BUTTON_MAP. The last two rows are actions without a label, which answer
  // "unknownkey" instead of failing.
  const std::vector<Row> rows = {
      {HeroActionButton::JUMP, "Jump", "BUTTON_JUMP"},
      {HeroActionButton::SUPER_DASH, "Super Dash", "BUTTON_SUPER_DASH"},
      {HeroActionButton::QUICK_MAP, "Quick Map", "BUTTON_MAP"},
      {HeroActionButton::QUICK_CAST, "Quick Cast", "BUTTON_QCAST"},
      {HeroActionButton::DREAM_NAIL, "Dream Nail", "BUTTON_DREAM_NAIL"},
      {HeroActionButton::INVENTORY, "openInventory", "unknownkey"},
      {HeroActionButton::MENU_PANE_RIGHT, "Pane Right", "unknownkey"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    const engine::InputAction* action = input.ActionButtonToPlayerAction(row.button);
    // An assertion that ends the test, since the next lines dereference the pointer.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), row.action);
    EXPECT_EQ(input.ActionButtonLocalizedKey(*action), row.labelKey);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "IH Unknown Key for action: openInventory"));
  // The form that takes a name needs no action object and must agree with the one used in the
  // loop.
  EXPECT_EQ(input.ActionButtonLocalizedKey("Pause"), "BUTTON_PAUSE");
  // A number that matches no action gives null and a log line, so callers have to check the
  // result.
  EXPECT_EQ(input.ActionButtonToPlayerAction(static_cast<HeroActionButton>(40)), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No PlayerAction could be matched to HeroActionButton: 40"));

  // Logs one line per binding, with the binding's own type at the end. Pause has both a key and a
  // pad button, so both kinds appear; a name that is not found logs a single message instead.
  input.PrintMappings("Pause");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pause : Escape of type KeyBindingSource"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pause : Start of type DeviceBindingSource"));
  input.PrintMappings("Nothing");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Action Not Found"));
}

}  // namespace
}  // namespace inputtest
