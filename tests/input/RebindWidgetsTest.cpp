/*
 * Tests the widgets with which a player gives an action a new key or controller button. A submit
 * puts a widget into listening, the next input is bound or refused, and the tests then check the
 * action's bindings, the widget's text and picture, and what reaches the shared store. Most tests
 * call the widgets directly; a second fixture sends input through the menus' event system, and a
 * third builds the title's object order and restarts over the same store to see that changes come
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include "input/InputModuleActionAdaptor.h"
#include "input/MappableControllerButton.h"
#include "input/MappableKey.h"
#include "input/VantryOstrelInputModule.h"
#include "persistence/Platform.h"
#include "persistence/Stores/ISharedData.h"
#include "ui/menus/UIManager.h"
#include "tests/input/GlyphTestKit.h"
#include "ui/localisation/Localization/Language.h"

namespace inputtest {
namespace {

using engine::DeviceManager;
using engine::DeviceStyle;
using engine::InputControlType;
using engine::InputKey;
using engine::Key;
using engine::LogLevel;
using GlobalEnums::HeroActionButton;

// Expected texts are looked up under the same keys as the menu's, so the tests don't depend on the
// wording.
std::string MainMenuText(const char* key) { return Tolvane::Localization::Language::Get(key, "MainMenu"); }

// The handler with an attached pad (so the actions have their buttons), the glyph skins, and
// the containers of both kinds of rebinding widget.
class RebindTest : public GlyphTest {
 protected:
  // The containers are handed to the skins before any widget exists, and the pad comes last. The
  // closing frame lets the handler take in the pad, without which the actions would have no
  // controller buttons to check.
  void SetUp() override {
    GlyphTest::SetUp();
    StartSkins(titleOrder);
    keys = &engine::SceneObject::Create("KeyButtons");
    skins->mappableKeyboardButtons = engine::Ref<engine::SceneObject>(keys);
    buttons = &engine::SceneObject::Create("RemapButtons");
    skins->mappableControllerButtons = engine::Ref<engine::SceneObject>(buttons);
    pad = &DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
    Step1();
  }

  MappableKey& AddKey(HeroActionButton action) {
    engine::SceneObject& object = engine::SceneObject::Create("Key_" + std::to_string(static_cast<int>(action)));
    // Hangs the widget under the container given to the skins, so that a refresh of the key
    // mappings can reach it. The AddButton helper does the same with the other container.
    object.Transform().SetParent(&keys->Transform());
    MappableKey& widget = object.AddComponent<MappableKey>();
    widget.actionButtonType = action;
    widget.keymapSprite = engine::Ref<engine::UiImage>(&object.AddComponent<engine::UiImage>());
    engine::SceneObject& label = engine::SceneObject::Create("Label");
    label.Transform().SetParent(&object.Transform());
    label.AddComponent<engine::UiRect>();
    widget.keymapText = engine::Ref<engine::UiText>(&label.AddComponent<engine::UiText>());
    return widget;
  }

  MappableControllerButton& AddButton(HeroActionButton action) {
    engine::SceneObject& object = engine::SceneObject::Create("Button_" + std::to_string(static_cast<int>(action)));
    object.Transform().SetParent(&buttons->Transform());
    MappableControllerButton& widget = object.AddComponent<MappableControllerButton>();
    widget.actionButtonType = action;
    widget.buttonmapSprite = engine::Ref<engine::UiImage>(&object.AddComponent<engine::UiImage>());
    widget.buttonmapText = engine::Ref<engine::UiText>(&object.AddComponent<engine::UiText>());
    engine::SceneObject& throbber = engine::SceneObject::Create("Throbber");
    throbber.Transform().SetParent(&object.Transform());
    // Off from the start, so a test can tell that listening is what turns it on.
    throbber.SetActive(false);
    widget.listeningThrobber = engine::Ref<engine::SceneObject>(&throbber);
    return widget;
  }

  // Calls the widget's own handler with fresh event data, so no event system is needed and no key
  // or button is pressed that the widget could take as its new binding.
  template <class Widget>
  static void Submit(Widget& widget) {
    engine::UiEventData data;
    widget.OnSubmit(data);
  }
  template <class Widget>
  static void Cancel(Widget& widget) {
    engine::UiEventData data;
    widget.OnCancel(data);
  }

  // Goes through the handler on each call, so it gives the set the handler holds at that moment.
  HeroActions& Actions() const { return *handler->inputActions; }
  InputHandler::KeyOrMouseBinding KeyOf(const engine::InputAction& action) const {
    return handler->GetKeyBindingForAction(action);
  }
  InputControlType ButtonOf(const engine::InputAction& action) const {
    return handler->GetButtonBindingForAction(action);
  }

  // Set by a derived fixture's constructor: the handler comes before the manager.
  bool titleOrder = false;
  engine::SceneObject* keys = nullptr;
  engine::SceneObject* buttons = nullptr;
  engine::InputDevice* pad = nullptr;
};

// ---- Key widgets ----

TEST_F(RebindTest, AKeyRebindReplacesTheKeyAndKeepsTheControllerButton) {
  // Listening removes the controller button along with the key, so the rebind has to put the
  // button back as well as add V. That is why both kinds of binding are checked before and after.
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  Step1();
  skins->RefreshKeyMappings();
  ASSERT_EQ(jump.keymapText->text, "Z");
  ASSERT_EQ(ButtonOf(Actions().jump), InputControlType::Action1);

  Submit(jump);
  EXPECT_TRUE(jump.isListening);
  EXPECT_FALSE(jump.interactable);
  EXPECT_EQ(jump.keymapText->text, MainMenuText("KEYBOARD_PRESSKEY"));
  EXPECT_EQ(NameOf(jump.keymapSprite->sprite), "blankKey");
  EXPECT_TRUE(Actions().jump.Bindings().empty()) << "every binding is off while listening";

  Tap(Key::V);
  EXPECT_FALSE(jump.isListening);
  EXPECT_TRUE(jump.interactable);
  EXPECT_EQ(KeyOf(Actions().jump).Key, InputKey::V);
  EXPECT_FALSE(HasKey(Actions().jump, InputKey::Z)) << "the new key replaces the old one";
  EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action1) << "the controller button must survive a key rebind";
  EXPECT_EQ(jump.keymapText->text, "V");
  EXPECT_EQ(NameOf(jump.keymapSprite->sprite), "squareKey");
}

TEST_F(RebindTest, AKeyTakenFromAnotherActionLeavesItUnmapped) {
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  MappableKey& attack = AddKey(HeroActionButton::ATTACK);
  Step1();
  Submit(jump);
  // X is attack's key at this point. Jump takes it, and attack is left with no key at all instead
  // of getting jump's old Z.
  Tap(Key::X);
  EXPECT_EQ(KeyOf(Actions().jump).Key, InputKey::X);
  EXPECT_TRUE(KeyOf(Actions().attack).IsNone());
  EXPECT_EQ(attack.keymapText->text, MainMenuText("KEYBOARD_UNMAPPED"));
  EXPECT_EQ(NameOf(attack.keymapSprite->sprite), "blankKey");
  EXPECT_EQ(ButtonOf(Actions().attack), InputControlType::Action3) << "only the key moves";
}

TEST_F(RebindTest, ClickingTheLeftMouseButtonBindsItAndShowsTheMousePicture) {
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  Step1();
  Submit(jump);
  // The mouse version of a tap: down for one frame, up for the next. The binding that results
  // holds a mouse button and no key, and the widget shows a picture with an empty text.
  engine::InputScript::SetMouseButton(0, true);
  Step1();
  engine::InputScript::SetMouseButton(0, false);
  Step1();
  EXPECT_EQ(KeyOf(Actions().jump).Mouse, engine::InputMouse::LeftButton);
  EXPECT_EQ(KeyOf(Actions().jump).Key, InputKey::None);
  EXPECT_EQ(NameOf(jump.keymapSprite->sprite), "leftMouseButton");
  EXPECT_EQ(jump.keymapText->text, "");
}

// Each way of ending without a new key gives the old one back, with the old look.
TEST_F(RebindTest, RefusedKeysPadPressesCancelAndAbortRestoreThePreviousKey) {
  enum class End { Escape, Return, Numlock, PadButton, Cancel, AnotherKeyWidgetListens };
  const std::pair<const char*, End> cases[] = {
      {"Escape", End::Escape},   {"Return", End::Return}, {"Numlock", End::Numlock},
      {"PadButton", End::PadButton}, {"Cancel", End::Cancel}, {"AnotherKeyWidgetListens", End::AnotherKeyWidgetListens},
  };
  // The same two widgets serve all the cases, so each case must leave jump on Z and dash on C for
  // the next one to start from the same place.
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  MappableKey& dash = AddKey(HeroActionButton::DASH);
  Step1();
  skins->RefreshKeyMappings();
  for (const auto& [name, end] : cases) {
    SCOPED_TRACE(name);
    Submit(jump);
    ASSERT_TRUE(jump.isListening);
    switch (end) {
      case End::Escape: Tap(Key::Escape); break;
      case End::Return: Tap(Key::Return); break;
      case End::Numlock: Tap(Key::Numlock); break;
      case End::PadButton: Tap(*pad, InputControlType::Action4); break;
      case End::Cancel: Cancel(jump); break;
      // Two key widgets can't listen together: submitting dash has to end jump's listening and
      // give Z back.
      case End::AnotherKeyWidgetListens: Submit(dash); break;
    }
    EXPECT_FALSE(jump.isListening);
    EXPECT_TRUE(jump.interactable);
    EXPECT_EQ(KeyOf(Actions().jump).Key, InputKey::Z);
    EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action1);
    // The action has a listening state apart from the widget's flag. If it stayed on, a later
    // press could still be bound although the widget looks idle.
    EXPECT_FALSE(Actions().jump.IsListening());
    EXPECT_EQ(jump.keymapText->text, "Z");
    EXPECT_EQ(NameOf(jump.keymapSprite->sprite), "squareKey");
    // Leave the other widget idle for the next case.
    if (dash.isListening) Cancel(dash);
    Step1();
  }
  // Dash was submitted and cancelled in the last case, so its own key must have come back too.
  EXPECT_EQ(KeyOf(Actions().dash).Key, InputKey::C);
}

// ---- Controller widgets ----

TEST_F(RebindTest, RebindingJumpToTheRightBumperTakesItFromQuickCastButNotFromPaneRight) {
  MappableControllerButton& jump = AddButton(HeroActionButton::JUMP);
  MappableControllerButton& quickCast = AddButton(HeroActionButton::QUICK_CAST);
  // Turns on the widget's log messages, which the test reads at its end.
  jump.verboseMode = true;
  Step1();
  skins->RefreshButtonMappings();
  ASSERT_EQ(ButtonOf(Actions().quickCast), InputControlType::RightBumper);

  Submit(jump);
  EXPECT_TRUE(jump.isListening);
  EXPECT_FALSE(jump.interactable);
  EXPECT_EQ(NameOf(jump.buttonmapSprite->sprite), "blankKey");
  EXPECT_TRUE(jump.listeningThrobber->OwnActive());

  Tap(*pad, InputControlType::RightBumper);
  // Two widgets need redrawing, jump for its new button and quick cast for the one it lost, hence
  // two frames.
  Step1(2);  // the controller widgets are redrawn one per frame
  EXPECT_FALSE(jump.isListening);
  EXPECT_TRUE(jump.interactable);
  EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::RightBumper);
  EXPECT_FALSE(HasControl(Actions().jump, InputControlType::Action1)) << "one button per action";
  EXPECT_EQ(ButtonOf(Actions().quickCast), InputControlType::None);
  EXPECT_EQ(NameOf(jump.buttonmapSprite->sprite), "rb");
  EXPECT_FALSE(jump.listeningThrobber->OwnActive());
  EXPECT_EQ(quickCast.buttonmapText->text, MainMenuText("CTRL_UNMAPPED"));
  EXPECT_EQ(NameOf(quickCast.buttonmapSprite->sprite), "blankKey");
  // The right bumper is shared by quick cast and paneRight. Taking it for jump clears it from the
  // first, which has a widget of its own, but must leave the second alone.
  EXPECT_TRUE(HasControl(Actions().paneRight, InputControlType::RightBumper)) << "the menu's own actions keep it";
  EXPECT_TRUE(HasKey(Actions().jump, InputKey::Z)) << "the key is untouched";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "New binding added for Jump: RightBumper"));
}

TEST_F(RebindTest, SticksTheDPadAndSystemButtonsEndTheListeningWithoutChange) {
  const InputControlType refused[] = {InputControlType::DPadUp, InputControlType::LeftStickRight,
                                      InputControlType::RightStickButton, InputControlType::Start,
                                      InputControlType::Back, InputControlType::Select};
  MappableControllerButton& jump = AddButton(HeroActionButton::JUMP);
  jump.verboseMode = true;
  Step1();
  // Jump keeps Action1 through the whole loop, so each round starts from the same binding. The log
  // is not cleared between rounds, but each message names its control, so an earlier one can't
  // satisfy a later check.
  for (InputControlType control : refused) {
    SCOPED_TRACE(engine::ControlTypeName(control));
    Submit(jump);
    ASSERT_TRUE(jump.isListening);
    Tap(*pad, control);
    EXPECT_FALSE(jump.isListening);
    EXPECT_TRUE(jump.interactable);
    EXPECT_FALSE(Actions().jump.IsListening());
    EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action1);
    EXPECT_FALSE(HasControl(Actions().jump, control));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cancelled new Jump button binding (Not allowed to bind " +
                                                 engine::ControlTypeName(control) + ")"));
  }
}

TEST_F(RebindTest, PressingTheSameButtonAgainEndsTheListening) {
  MappableControllerButton& jump = AddButton(HeroActionButton::JUMP);
  jump.verboseMode = true;
  Step1();
  Submit(jump);
  // Action1 is jump's present button. The press is no change, so it must end the listening and
  // leave the binding in place.
  Tap(*pad, InputControlType::Action1);
  EXPECT_FALSE(jump.isListening);
  EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pad_A->Action1 is already bound to Jump, cancelling rebind"));
}

// Driven through the menus' event system: the module routes submit and cancel to the selected
// widget, as in the remap menu.
class RebindMenuTest : public RebindTest {
 protected:
  void SetUp() override {
    RebindTest::SetUp();
    engine::SceneObject& es = engine::SceneObject::Create("EventSystem");
    system = &es.AddComponent<engine::UiEventSystem>();
    es.AddComponent<VantryOstrelInputModule>();
    es.AddComponent<InputModuleActionAdaptor>();
    // Gives the adaptor a frame to connect the module to the handler's actions before a test
    // presses anything.
    Step1();
  }

  engine::UiEventSystem* system = nullptr;
};

TEST_F(RebindMenuTest, EscapeOnTheKeyboardEndsAControllerListeningButThePadsCancelButtonIsTaken) {
  MappableControllerButton& jump = AddButton(HeroActionButton::JUMP);
  Step1();
  system->SetSelected(&jump.Object());
  Tap(*pad, InputControlType::Action1);
  ASSERT_TRUE(jump.isListening) << "the pad's submit starts listening";

  // Escape is no controller button, so it can't become the binding. It ends the listening and jump
  // stays on Action1.
  Tap(Key::Escape);
  EXPECT_FALSE(jump.isListening);
  EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action1);

  Tap(*pad, InputControlType::Action1);
  ASSERT_TRUE(jump.isListening);
  // Action2 is the pad's cancel button in the menus. While the widget listens, the press has to be
  // bound to jump and not treated as a cancel, which would have kept Action1.
  Tap(*pad, InputControlType::Action2);
  EXPECT_FALSE(jump.isListening);
  EXPECT_EQ(ButtonOf(Actions().jump), InputControlType::Action2);
  EXPECT_TRUE(HasControl(Actions().menuCancel, InputControlType::Action2)) << "the menu's cancel gets its button back";
}

TEST_F(RebindMenuTest, ThePressThatEndsListeningDoesNotStartItAgain) {
  MappableControllerButton& button = AddButton(HeroActionButton::JUMP);
  MappableKey& key = AddKey(HeroActionButton::ATTACK);
  Step1();
  system->SetSelected(&button.Object());
  Tap(*pad, InputControlType::Action1);
  ASSERT_TRUE(button.isListening);
  // If this press were also taken as a submit, the widget would begin listening again at once and
  // the check below would find it still on.
  Tap(*pad, InputControlType::Action1);  // already Jump's: ends the listening, and is a submit
  EXPECT_FALSE(button.isListening);

  system->SetSelected(&key.Object());
  Tap(Key::Return);
  ASSERT_TRUE(key.isListening);
  // The same trap on the keyboard: Return is refused as a key and is also the submit key, so it
  // must end the listening without starting a new one, and attack keeps X.
  Tap(Key::Return);  // refused, and the menu's submit key
  EXPECT_FALSE(key.isListening);
  EXPECT_EQ(KeyOf(Actions().attack).Key, InputKey::X);
}


// ---- Leaving the mapping pages ----

TEST_F(RebindTest, LeavingTheKeyboardPageMidRebindWritesTheOldKey) {
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  Step1();
  skins->RefreshKeyMappings();
  // Set by hand to place the menus on the keyboard page, so the next call counts as leaving it.
  ui->menuState = GlobalEnums::MainMenuState::KEYBOARD_MENU;
  Submit(jump);
  ASSERT_TRUE(jump.isListening);
  // Called while jump is still listening and so has no bindings. The rebind must be ended before
  // the page writes its keys, or there would be no Z to store.
  ui->UIGoToOptionsMenu();
  EXPECT_FALSE(jump.isListening) << "the rebind ends before the page goes";
  EXPECT_TRUE(HasKey(Actions().jump, InputKey::Z));
  EXPECT_EQ(jump.keymapText->text, "Z");
  // Runs a second of frames so that the change of page can finish; the next line makes sure it
  // has.
  Step1(10);
  ASSERT_EQ(ui->menuState, GlobalEnums::MainMenuState::OPTIONS_MENU);
  ISharedData& store = Platform::Current()->LocalSharedData();
  // Checked apart from the value, so a missing entry is told from a wrong one.
  ASSERT_TRUE(store.HasKey("KeyJump_V2"));
  EXPECT_EQ(store.GetString("KeyJump_V2", ""), "Z") << "the old key is what the page writes";
  Tap(Key::V);
  EXPECT_FALSE(HasKey(Actions().jump, InputKey::V)) << "a key pressed afterwards binds nothing";
}

// ---- The title's order: the handler before the manager on "_GameManager" ----

class TitleOrderRebindTest : public RebindTest {
 protected:
  // Set in the constructor because the base SetUp, which runs after it, reads the flag to decide
  // the order of the components.
  TitleOrderRebindTest() { titleOrder = true; }

  // The title object made again over the same store, as at the next start of the game.
  InputHandler& Restart() {
    // The manager and the handler sit on one object, so both go together while the store stays.
    // The handler from before is gone afterwards, which is why the tests go on with the returned
    // one.
    engine::DestroyNow(gm->Object());
    return StartInTitleOrder();
  }
};

TEST_F(TitleOrderRebindTest, AKeyRebindIsStoredThroughTheOneSettingsObjectAndComesBack) {
  // The handler comes before the manager here, so it could end up with no settings or with a
  // separate object. Both are ruled out first, because the menus can store a changed key only if
  // they share the settings the handler changed.
  ASSERT_NE(handler->gs, nullptr);
  EXPECT_EQ(handler->gs, gm->gameSettings) << "the handler and the menus share the manager's settings";
  EXPECT_EQ(ui->gs, gm->gameSettings);
  MappableKey& jump = AddKey(HeroActionButton::JUMP);
  Step1();
  skins->RefreshKeyMappings();
  Submit(jump);
  Tap(Key::K);
  ASSERT_EQ(KeyOf(Actions().jump).Key, InputKey::K);

  // The rebind is finished by now; leaving the keyboard page is the step after which the store is
  // read.
  ui->menuState = GlobalEnums::MainMenuState::KEYBOARD_MENU;
  ui->UIGoToOptionsMenu();
  Step1(10);
  ASSERT_EQ(ui->menuState, GlobalEnums::MainMenuState::OPTIONS_MENU);
  ISharedData& store = Platform::Current()->LocalSharedData();
  EXPECT_EQ(store.GetString("KeyJump_V2", ""), "K");
  // Leaving the page writes the untouched actions as well, so their entries hold the current keys
  // and are not empty.
  EXPECT_EQ(store.GetString("KeyAttack_V2", ""), "X") << "the keys left alone are stored as they are";
  EXPECT_EQ(store.GetString("KeyRight_V2", ""), "RightArrow");

  InputHandler& fresh = Restart();
  // The new handler reads its keys from the store. Jump must have K without the default Z beside
  // it, and attack must still have X.
  EXPECT_TRUE(HasKey(fresh.inputActions->jump, InputKey::K));
  EXPECT_FALSE(HasKey(fresh.inputActions->jump, InputKey::Z));
  EXPECT_TRUE(HasKey(fresh.inputActions->attack, InputKey::X));
}

TEST_F(TitleOrderRebindTest, AControllerRemapIsStoredThroughTheOneSettingsObjectAndComesBack) {
  MappableControllerButton& jump = AddButton(HeroActionButton::JUMP);
  Step1();
  skins->RefreshButtonMappings();
  Submit(jump);
  Tap(*pad, InputControlType::Action4);
  // Leaves time for the remap to settle and the widget to be redrawn before the page is left.
  Step1(2);
  ASSERT_EQ(ButtonOf(Actions().jump), InputControlType::Action4);

  ui->menuState = GlobalEnums::MainMenuState::REMAP_GAMEPAD_MENU;
  ui->UIGoToControllerMenu();
  Step1(10);
  ASSERT_EQ(ui->menuState, GlobalEnums::MainMenuState::GAMEPAD_MENU);
  ISharedData& store = Platform::Current()->LocalSharedData();
  const std::string stored = store.GetString("ControllerXBOX_ONE", "");
  // Just the jump entry is searched for, so the rest of the stored text may change freely. The
  // whole text is printed if the search fails.
  EXPECT_NE(stored.find("\"jump\":22"), std::string::npos) << stored;

  InputHandler& fresh = Restart();
  // The mapping was stored under a key that carries the gamepad type's name, so the new handler
  // must have recognised the still attached pad before its jump button can mean anything.
  ASSERT_EQ(fresh.activeGamepadType, GlobalEnums::GamepadType::XBOX_ONE);
  EXPECT_EQ(fresh.GetButtonBindingForAction(fresh.inputActions->jump), InputControlType::Action4);
}

}  // namespace
}  // namespace inputtest
