/*
 * Checks how UIButtonSkins turns a key name, a controller control or an action into a picture, a
 * label and a cap type, and how the rebinding widgets show the result. The first tests run tables
 * of rows through the lookup; the next ones ask by action, where the answer depends on the device
 * used last, which the fixture's handler keeps. The widget tests build small scene trees, hand the
 * root to the skins object and then read what the images and labels hold. StartSkins comes before
 * any use of the handler, either in the test or in its fixture's SetUp; the test about skins that
 * exist too early leaves it out on purpose.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include "input/MappableControllerButton.h"
#include "input/MappableKey.h"
#include "tests/input/GlyphTestKit.h"

namespace inputtest {
namespace {

using engine::DeviceManager;
using engine::DeviceStyle;
using engine::InputControlType;
using engine::LogLevel;
using GlobalEnums::ButtonSkinType;
using GlobalEnums::GamepadType;
using GlobalEnums::HeroActionButton;

// ---- Key caps ----

struct KeyCase {
  // Binding name given to the lookup. The spelling decides the result: "7" gets the blank cap
  // while "Key0" gets the square one labelled "0".
  const char* name;
  // Expected sprite by name, as NameOf reports it, so rows compare names and not sprite objects.
  const char* picture;
  // Exact label, case included: "q" stays "q" and is not raised to "Q". The arrow and mouse rows
  // expect an empty label because the picture alone identifies the key.
  const char* symbol;
  ButtonSkinType type;
};

// Rows sit on both sides of the lookup's limits. F12 still gets the square cap, while F13 falls
// back to the blank cap with its own name as the label. An empty name is valid input and gives the
// blank cap with an empty label. The blank cap does not always mean an unchanged name: "Button5"
// is shortened to "Btn5".
TEST_F(GlyphTest, KeyNamesGiveTheirCapAndLabel) {
  const UIButtonSkins& glyphs = StartSkins();
  const KeyCase cases[] = {
      {"Z", "squareKey", "Z", ButtonSkinType::SQUARE},
      {"q", "squareKey", "q", ButtonSkinType::SQUARE},
      {"7", "blankKey", "7", ButtonSkinType::BLANK},
      {"Return", "rectangleKey", "Enter", ButtonSkinType::WIDE},
      {"LeftShift", "rectangleKey", "L Shift", ButtonSkinType::WIDE},
      {"RightControl", "rectangleKey", "R Ctrl", ButtonSkinType::WIDE},
      {"CapsLock", "rectangleKey", "CpsLk", ButtonSkinType::WIDE},
      {"Space", "rectangleKey", "Space", ButtonSkinType::WIDE},
      {"Tab", "rectangleKey", "Tab", ButtonSkinType::WIDE},
      {"UpArrow", "upArrowKey", "", ButtonSkinType::SQUARE},
      {"RightArrow", "rightArrowKey", "", ButtonSkinType::SQUARE},
      {"LeftButton", "leftMouseButton", "", ButtonSkinType::SQUARE},
      {"MiddleButton", "middleMouseButton", "", ButtonSkinType::SQUARE},
      {"F1", "squareKey", "F1", ButtonSkinType::SQUARE},
      {"F12", "squareKey", "F12", ButtonSkinType::SQUARE},
      {"F13", "blankKey", "F13", ButtonSkinType::BLANK},
      {"Home", "squareKey", "Home", ButtonSkinType::SQUARE},
      {"PageDown", "squareKey", "PgDn", ButtonSkinType::SQUARE},
      {"Escape", "squareKey", "Esc", ButtonSkinType::SQUARE},
      {"Key0", "squareKey", "0", ButtonSkinType::SQUARE},
      {"Pad9", "squareKey", "9", ButtonSkinType::SQUARE},
      {"PadEnter", "squareKey", "En", ButtonSkinType::SQUARE},
      {"PadDivide", "squareKey", "/", ButtonSkinType::SQUARE},
      {"Backslash", "squareKey", "\\", ButtonSkinType::SQUARE},
      {"Backquote", "squareKey", "~", ButtonSkinType::SQUARE},
      {"Left Bracket", "squareKey", "[", ButtonSkinType::SQUARE},
      {"RightBracket", "squareKey", "]", ButtonSkinType::SQUARE},
      {"Numlock", "blankKey", "Numlock", ButtonSkinType::BLANK},
      {"None", "blankKey", "None", ButtonSkinType::BLANK},
      {"Button5", "blankKey", "Btn5", ButtonSkinType::BLANK},
      {"", "blankKey", "", ButtonSkinType::BLANK},
  };
  for (const KeyCase& c : cases) {
    // The rows share the same three checks, so the trace is what tells which key failed.
    SCOPED_TRACE(c.name);
    // The explicit string_view selects the lookup by key name; the same method name also takes a
    // control or an action.
    const ButtonSkin skin = glyphs.GetButtonSkinFor(std::string_view(c.name));
    EXPECT_EQ(NameOf(skin.sprite), c.picture);
    EXPECT_EQ(skin.symbol, c.symbol);
    EXPECT_EQ(skin.skinType, c.type);
  }
}

// ---- Controller pictures ----

struct PadCase {
  // Pad family for the row. It is not an argument of the lookup but is written to the handler
  // first.
  GamepadType type;
  InputControlType control;
  // Expected sprite name; "blankKey" marks a control for which the family's lookup gives the
  // fallback cap.
  const char* picture;
};

// The same control can give another picture per family: Start is "start" on PS4 and
// "switchHidPlus" on a Switch pad. UNKNOWN, NONE, PS3_WIN and STEAM_DECK are expected to use the
// Xbox picture names. PS5 mixes two sets, with its own circle for Action2 but the PS4 picture for
// Action1, so a change to a PS4 picture can show on PS5 as well.
TEST_F(GlyphTest, ControlsGiveTheFamilysPictureOrTheBlankCap) {
  UIButtonSkins& glyphs = StartSkins();
  using C = InputControlType;
  const PadCase cases[] = {
      {GamepadType::XBOX_360, C::Action1, "a"},
      {GamepadType::XBOX_360, C::Action4, "y"},
      {GamepadType::XBOX_360, C::RightTrigger, "rt"},
      {GamepadType::XBOX_360, C::Back, "select"},
      {GamepadType::XBOX_360, C::View, "view"},
      {GamepadType::XBOX_360, C::Menu, "menu"},
      {GamepadType::XBOX_360, C::Options, "blankKey"},
      {GamepadType::XBOX_ONE, C::TouchPadButton, "blankKey"},
      {GamepadType::XBOX_SERIES_X, C::DPadLeft, "dpadLeft"},
      {GamepadType::PS3_WIN, C::Action1, "a"},
      {GamepadType::UNKNOWN, C::Action2, "b"},
      {GamepadType::NONE, C::Action3, "x"},
      {GamepadType::STEAM_DECK, C::LeftBumper, "lb"},
      {GamepadType::PS4, C::Action1, "ps4x"},
      {GamepadType::PS4, C::Action2, "ps4circle"},
      {GamepadType::PS4, C::LeftTrigger, "ps4lt"},
      {GamepadType::PS4, C::TouchPadButton, "touchpadButton"},
      {GamepadType::PS4, C::Share, "share"},
      {GamepadType::PS4, C::Start, "start"},
      {GamepadType::PS4, C::DPadDown, "dpadDown"},
      {GamepadType::PS4, C::Back, "blankKey"},
      {GamepadType::PS4, C::View, "blankKey"},
      {GamepadType::PS5, C::Action2, "ps5.circle"},
      {GamepadType::PS5, C::Action1, "ps4x"},
      {GamepadType::PS5, C::LeftBumper, "ps4lb"},
      {GamepadType::PS5, C::Share, "share"},
      {GamepadType::PS5, C::Options, "ps5.options"},
      {GamepadType::PS5, C::DPadUp, "dpadUp"},
      {GamepadType::PS5, C::Menu, "blankKey"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Action1, "switchHidB"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Action2, "switchHidA"},
      {GamepadType::SWITCH_JOYCON_DUAL, C::Action3, "switchHidY"},
      {GamepadType::SWITCH2_JOYCON_DUAL, C::Action4, "switchHidX"},
      {GamepadType::SWITCH2_PRO_CONTROLLER, C::RightBumper, "switchHidRightBumper"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Start, "switchHidPlus"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Plus, "switchHidPlus"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Select, "switchHidMinus"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Minus, "switchHidMinus"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::DPadRight, "switchHidDPadRight"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Back, "blankKey"},
      {GamepadType::SWITCH_PRO_CONTROLLER, C::Menu, "blankKey"},
      {GamepadType::XBOX_360, C::LeftStickButton, "blankKey"},
  };
  for (const PadCase& c : cases) {
    // The family is printed as its enum number, the control by name.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + engine::ControlTypeName(c.control));
    // The lookup reads the family from the handler at the time of the call, so one skins object
    // serves every row without being started again.
    handler->activeGamepadType = c.type;
    const ButtonSkin skin = glyphs.GetButtonSkinFor(c.control);
    EXPECT_EQ(NameOf(skin.sprite), c.picture);
    // Controller results keep the CONTROLLER type and an empty symbol even when the picture is the
    // blank cap. Key names differ here: their blank cap comes with type BLANK.
    EXPECT_EQ(skin.skinType, ButtonSkinType::CONTROLLER);
    EXPECT_TRUE(skin.symbol.empty());
  }
}

// Separates two cases that are easy to merge: a control the family does not list gives the blank
// cap, but a listed control whose sprite is empty gives the empty sprite back.
TEST_F(GlyphTest, AListedPictureLeftUnsetStaysUnset) {
  UIButtonSkins& glyphs = StartSkins();
  // Clearing the PS4 picture affects the PS5 lookup below, because PS5 borrows it for Action1.
  glyphs.ps4x.Reset();
  handler->activeGamepadType = GamepadType::PS5;
  EXPECT_EQ(NameOf(glyphs.GetButtonSkinFor(InputControlType::Action1).sprite), "unset")
      << "neither pad has the picture; the widgets report it and draw the blank cap themselves";
}

// ---- The binding of an action, by the device used last ----

TEST_F(GlyphTest, ActionSkinsFollowTheDeviceUsedLast) {
  // Stored before the skins start, so that Jump is already bound to Return at the first lookup.
  engine::Prefs::SetString("KeyJump_V2", "Return");
  UIButtonSkins& glyphs = StartSkins();
  std::optional<ButtonSkin> skin = glyphs.GetButtonSkinFor(HeroActionButton::JUMP);
  ASSERT_TRUE(skin.has_value()) << "nothing used yet reads as the keyboard";
  EXPECT_EQ(NameOf(skin->sprite), "rectangleKey");
  EXPECT_EQ(skin->symbol, "Enter");

  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::PlayStation4);
  Step1();
  Tap(pad, InputControlType::Action1);
  // Stops the test here if the tap did not switch the device, since the picture checks below would
  // then fail for a misleading reason.
  ASSERT_EQ(handler->lastActiveController, engine::BindingSourceType::DeviceBindingSource);
  skin = glyphs.GetButtonSkinFor(HeroActionButton::JUMP);
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(NameOf(skin->sprite), "ps4x");
  EXPECT_EQ(skin->skinType, ButtonSkinType::CONTROLLER);
  // A second action shows that the picture follows each action's own pad binding: Inventory gives
  // the touchpad picture where Jump gives the cross.
  skin = glyphs.GetButtonSkinFor(HeroActionButton::INVENTORY);
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(NameOf(skin->sprite), "touchpadButton");
  // The key widgets ask for the key whatever was used last.
  const std::optional<ButtonSkin> key = glyphs.GetKeyboardSkinFor(handler->inputActions->jump);
  // The pad is still the last device at this point, so "Enter" proves that the keyboard lookup
  // ignores it.
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->symbol, "Enter");

  // A single key press is enough to turn the action lookup back to keyboard pictures, with the pad
  // still attached.
  Tap(engine::Key::Return);
  skin = glyphs.GetButtonSkinFor(HeroActionButton::JUMP);
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(NameOf(skin->sprite), "rectangleKey") << "back on the keyboard";
}

TEST_F(GlyphTest, AnActionWithoutKeyShowsTheBlankCapWithNone) {
  UIButtonSkins& glyphs = StartSkins();
  // Removes the bindings of the action that MENU_PANE_LEFT stands for, leaving the lookup no key
  // to name.
  handler->inputActions->paneLeft.ClearBindings();
  const std::optional<ButtonSkin> skin = glyphs.GetButtonSkinFor(HeroActionButton::MENU_PANE_LEFT);
  // A missing key still yields a skin, labelled "None". An empty optional is kept for a device
  // that cannot be matched, as the next test shows.
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(NameOf(skin->sprite), "blankKey");
  EXPECT_EQ(skin->symbol, "None");
  EXPECT_EQ(skin->skinType, ButtonSkinType::BLANK);
}

TEST_F(GlyphTest, AnUnknownDeviceGivesNoSkin) {
  UIButtonSkins& glyphs = StartSkins();
  // Set directly on the handler, as no tap in these tests produces this source. Callers must check
  // the optional before they use it.
  handler->lastActiveController = engine::BindingSourceType::UnknownDeviceBindingSource;
  EXPECT_FALSE(glyphs.GetButtonSkinFor(HeroActionButton::JUMP).has_value());
}

TEST_F(GlyphTest, SkinsSetUpBeforeTheInputHandlerWarnAndShowNone) {
  engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
  // Added by hand instead of through StartSkins, so the lookup runs while there is no ready input
  // handler.
  UIButtonSkins& early = menus.AddComponent<UIButtonSkins>();
  // The one picture this test needs; the fallback skin is built from it.
  early.blankKey = Picture("blankKey");
  const std::optional<ButtonSkin> skin = early.GetButtonSkinFor(HeroActionButton::JUMP);
  // Being early is reported as a warning, and the caller still gets a usable skin with the blank
  // cap and "None".
  ASSERT_TRUE(skin.has_value());
  EXPECT_EQ(NameOf(skin->sprite), "blankKey");
  EXPECT_EQ(skin->symbol, "None");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempting to get button skins before the Input Handler is ready."));
}

// ---- The rebinding widgets ----

class GlyphWidgetsTest : public GlyphTest {
 protected:
  // A controller widget with its picture under the remap container, active or not.
  MappableControllerButton& AddButton(HeroActionButton action, bool activeWidget = true) {
    // The name takes the number of widgets added so far: Button_0, then Button_1.
    engine::SceneObject& object = engine::SceneObject::Create("Button_" + std::to_string(buttons.size()));
    // The skins object is given the container alone, so a widget has to hang below it to be found
    // and redrawn. SetUp must therefore have run before this call.
    object.Transform().SetParent(&container->Transform());
    MappableControllerButton& widget = object.AddComponent<MappableControllerButton>();
    widget.actionButtonType = action;
    widget.buttonmapSprite = engine::Ref<engine::UiImage>(&object.AddComponent<engine::UiImage>());
    // Switched after the components and fields are in place, so an inactive widget is still
    // complete and can be drawn.
    object.SetActive(activeWidget);
    // Kept in order of creation, which is the order Shown reports and the tests compare against.
    buttons.push_back(&widget);
    return widget;
  }

  // The base fixture comes first, then the skins, because the container is stored in the skins
  // object. The pad is attached but not tapped, so a test can still cause the change of device
  // itself.
  void SetUp() override {
    GlyphTest::SetUp();
    StartSkins();
    container = &engine::SceneObject::Create("RemapButtons");
    skins->mappableControllerButtons = engine::Ref<engine::SceneObject>(container);
    pad = &DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
    Step1();
  }

  // The picture each widget shows, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    // Relies on AddButton having set the image of each widget; an image without a sprite reads as
    // "unset".
    for (const MappableControllerButton* widget : buttons) names.push_back(NameOf(widget->buttonmapSprite->sprite));
    return names;
  }

  // Parent of the widgets and the root the skins object searches.
  engine::SceneObject* container = nullptr;
  engine::InputDevice* pad = nullptr;
  // Plain pointers to components that the scene objects hold; the vector does not keep them alive.
  std::vector<MappableControllerButton*> buttons;
};

TEST_F(GlyphWidgetsTest, ShowingTheButtonMappingsDrawsOneActiveWidgetPerFrame) {
  AddButton(HeroActionButton::JUMP);
  AddButton(HeroActionButton::DASH, false);
  AddButton(HeroActionButton::ATTACK);
  Step1();
  using Names = std::vector<std::string>;
  // Baseline: a frame alone draws nothing, so the pictures seen later come from the routine.
  ASSERT_EQ(Shown(), (Names{"unset", "unset", "unset"}));
  // The routine runs up to its first wait inside this call, which is why the first picture can be
  // checked before a frame passes.
  skins->StartRoutine(skins->ShowCurrentButtonMappings());
  EXPECT_EQ(Shown(), (Names{"a", "unset", "unset"})) << "the first widget in the starting frame";
  Step1();
  // One step is enough to reach the third widget, so skipping the inactive one costs no frame of
  // its own.
  EXPECT_EQ(Shown(), (Names{"a", "unset", "x"})) << "the inactive widget is skipped";
}

TEST_F(GlyphWidgetsTest, ADeviceChangeRedrawsEveryControllerWidgetInactiveOnesToo) {
  AddButton(HeroActionButton::JUMP);
  AddButton(HeroActionButton::ATTACK, false);
  Step1();
  // First use of the pad, which makes it the active device and triggers the redraw. The inactive
  // widget gets its "x" too, unlike in the routine tested above.
  Tap(*pad, InputControlType::Action1);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Shown(), (Names{"a", "x"}));
}

TEST_F(GlyphWidgetsTest, OnlyOneControllerWidgetListensAtATime) {
  MappableControllerButton& first = AddButton(HeroActionButton::JUMP);
  MappableControllerButton& second = AddButton(HeroActionButton::ATTACK);
  Step1();
  // The test plays the widget's part: it raises the flag itself and then reports to the skins
  // object.
  first.isListening = true;
  skins->ListeningForButtonRebind(first);
  EXPECT_TRUE(first.isListening);
  second.isListening = true;
  // Registering a second widget clears the flag of the first, so two widgets can never both take
  // the next button press.
  skins->ListeningForButtonRebind(second);
  EXPECT_FALSE(first.isListening) << "the first widget's rebind is aborted";
  EXPECT_EQ(skins->listeningButton.Get(), &second);

  // Ends the rebind: the reference is emptied, and the first widget must show its Jump picture
  // again.
  skins->FinishedListeningForButton();
  EXPECT_EQ(skins->listeningButton.Get(), nullptr);
  EXPECT_EQ(NameOf(first.buttonmapSprite->sprite), "a");
}

TEST_F(GlyphWidgetsTest, DetachingThePadAbortsTheListeningWidget) {
  MappableControllerButton& widget = AddButton(HeroActionButton::JUMP);
  Step1();
  widget.isListening = true;
  skins->ListeningForButtonRebind(widget);
  // A marker picture no redraw would choose. If it is gone after the detach, the widget was drawn
  // again, whatever picture it got.
  widget.buttonmapSprite->sprite = Picture("stale");
  DeviceManager::Detach(*pad);
  // No frame is stepped after Detach, so the abort has to happen within the call itself.
  EXPECT_FALSE(widget.isListening);
  EXPECT_NE(NameOf(widget.buttonmapSprite->sprite), "stale") << "the widgets are redrawn at once";
}

TEST_F(GlyphTest, KeyWidgetsTakeTheLayoutOfTheirCap) {
  engine::Prefs::SetString("KeyJump_V2", "Return");
  UIButtonSkins& glyphs = StartSkins();
  engine::SceneObject& keys = engine::SceneObject::Create("KeyButtons");
  glyphs.mappableKeyboardButtons = engine::Ref<engine::SceneObject>(&keys);
  // Builds a key widget with its image on the object and its text on a child, since the layout
  // moves the label's rectangle and not the widget.
  auto add = [&](HeroActionButton action) -> MappableKey& {
    engine::SceneObject& object = engine::SceneObject::Create("Key_A");
    object.Transform().SetParent(&keys.Transform());
    MappableKey& widget = object.AddComponent<MappableKey>();
    widget.actionButtonType = action;
    widget.keymapSprite = engine::Ref<engine::UiImage>(&object.AddComponent<engine::UiImage>());
    engine::SceneObject& label = engine::SceneObject::Create("Label");
    label.Transform().SetParent(&object.Transform());
    // Both coordinates start away from zero, so the checks can tell a changed x from an untouched
    // y.
    label.AddComponent<engine::UiRect>().anchoredPosition = {5.0f, 7.0f};
    widget.keymapText = engine::Ref<engine::UiText>(&label.AddComponent<engine::UiText>());
    return widget;
  };
  MappableKey& jump = add(HeroActionButton::JUMP);
  // No key is stored for Attack in this test, and it is expected to show "X" on a square cap, next
  // to the wide "Enter".
  MappableKey& attack = add(HeroActionButton::ATTACK);
  Step1();
  // Called directly, so the layout does not depend on a change of device.
  glyphs.RefreshKeyMappings();

  EXPECT_EQ(NameOf(jump.keymapSprite->sprite), "rectangleKey");
  EXPECT_EQ(jump.keymapText->text, "Enter");
  // Wide caps use a fixed font size, with the label centred at x 0 in a width of 137.
  EXPECT_FLOAT_EQ(jump.keymapText->fontSize, 34.0f);
  EXPECT_FALSE(jump.keymapText->bestFit);
  const engine::UiRect* wide = jump.keymapText->Object().Get<engine::UiRect>();
  EXPECT_FLOAT_EQ(wide->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(wide->anchoredPosition.y, 7.0f) << "the vertical place is kept";
  EXPECT_FLOAT_EQ(wide->sizeDelta.x, 137.0f);

  EXPECT_EQ(NameOf(attack.keymapSprite->sprite), "squareKey");
  EXPECT_EQ(attack.keymapText->text, "X");
  // Square caps start from a larger font but let the text shrink to 20 to fit the narrower width
  // of 65, and the label moves to x 32.
  EXPECT_FLOAT_EQ(attack.keymapText->fontSize, 46.0f);
  EXPECT_TRUE(attack.keymapText->bestFit);
  EXPECT_FLOAT_EQ(attack.keymapText->bestFitMin, 20.0f);
  EXPECT_FLOAT_EQ(attack.keymapText->Object().Get<engine::UiRect>()->anchoredPosition.x, 32.0f);
  EXPECT_FLOAT_EQ(attack.keymapText->Object().Get<engine::UiRect>()->sizeDelta.x, 65.0f);
}

}  // namespace
}  // namespace inputtest
