/*
 * Turns a key, mouse button or controller control into what a button prompt draws: a sprite, a
 * short label and a shape type. An action is first resolved to its binding through the input
 * handler; a key or mouse name then goes through the key cap rules, a control through the picture
 * set of the active gamepad type. The same component redraws the rebinding widgets under its two
 * containers and remembers which key widget and which controller widget is listening, so that a
 * new listener aborts the previous one of its kind. Setup has to find the input handler before
 * actions can be resolved.
 */
#include "input/UIButtonSkins.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputAction.h"
#include "engine/reflect/Reflect.h"

#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "input/MappableControllerButton.h"
#include "input/MappableKey.h"

using engine::InputControlType;
using GlobalEnums::ButtonSkinType;
using GlobalEnums::GamepadType;

namespace {

using Picture = UIButtonSkins::SpriteAsset UIButtonSkins::*;

// One row of the key table. The picture is a member pointer, not a sprite, so the table can be
// constexpr while each component supplies its own sprite through this->*.
struct KeyCap {
  std::string_view name;
  Picture picture;
  std::string_view symbol;
  ButtonSkinType type;
};

// Names of the keys drawn on a picture of their own or with a short label. Names listed twice
// ("Left Bracket") are the spellings older stored settings may hold.
constexpr KeyCap KeyCaps[] = {
    {"UpArrow", &UIButtonSkins::upArrowKey, "", ButtonSkinType::SQUARE},
    {"DownArrow", &UIButtonSkins::downArrowKey, "", ButtonSkinType::SQUARE},
    {"LeftArrow", &UIButtonSkins::leftArrowKey, "", ButtonSkinType::SQUARE},
    {"RightArrow", &UIButtonSkins::rightArrowKey, "", ButtonSkinType::SQUARE},
    {"LeftButton", &UIButtonSkins::leftMouseButton, "", ButtonSkinType::SQUARE},
    {"RightButton", &UIButtonSkins::rightMouseButton, "", ButtonSkinType::SQUARE},
    {"MiddleButton", &UIButtonSkins::middleMouseButton, "", ButtonSkinType::SQUARE},
    {"LeftAlt", &UIButtonSkins::rectangleKey, "L Alt", ButtonSkinType::WIDE},
    {"RightAlt", &UIButtonSkins::rectangleKey, "R Alt", ButtonSkinType::WIDE},
    {"LeftControl", &UIButtonSkins::rectangleKey, "L Ctrl", ButtonSkinType::WIDE},
    {"RightControl", &UIButtonSkins::rectangleKey, "R Ctrl", ButtonSkinType::WIDE},
    {"LeftShift", &UIButtonSkins::rectangleKey, "L Shift", ButtonSkinType::WIDE},
    {"RightShift", &UIButtonSkins::rectangleKey, "R Shift", ButtonSkinType::WIDE},
    {"Backspace", &UIButtonSkins::rectangleKey, "Bksp", ButtonSkinType::WIDE},
    {"CapsLock", &UIButtonSkins::rectangleKey, "CpsLk", ButtonSkinType::WIDE},
    {"Return", &UIButtonSkins::rectangleKey, "Enter", ButtonSkinType::WIDE},
    {"Space", &UIButtonSkins::rectangleKey, "Space", ButtonSkinType::WIDE},
    {"Tab", &UIButtonSkins::rectangleKey, "Tab", ButtonSkinType::WIDE},
    {"Home", &UIButtonSkins::squareKey, "Home", ButtonSkinType::SQUARE},
    {"End", &UIButtonSkins::squareKey, "End", ButtonSkinType::SQUARE},
    {"Insert", &UIButtonSkins::squareKey, "Ins", ButtonSkinType::SQUARE},
    {"Delete", &UIButtonSkins::squareKey, "Del", ButtonSkinType::SQUARE},
    {"PageUp", &UIButtonSkins::squareKey, "PgUp", ButtonSkinType::SQUARE},
    {"PageDown", &UIButtonSkins::squareKey, "PgDn", ButtonSkinType::SQUARE},
    {"Escape", &UIButtonSkins::squareKey, "Esc", ButtonSkinType::SQUARE},
    {"PadEnter", &UIButtonSkins::squareKey, "En", ButtonSkinType::SQUARE},
    {"PadDivide", &UIButtonSkins::squareKey, "/", ButtonSkinType::SQUARE},
    {"Slash", &UIButtonSkins::squareKey, "/", ButtonSkinType::SQUARE},
    {"PadMultiply", &UIButtonSkins::squareKey, "*", ButtonSkinType::SQUARE},
    {"PadMinus", &UIButtonSkins::squareKey, "-", ButtonSkinType::SQUARE},
    {"Minus", &UIButtonSkins::squareKey, "-", ButtonSkinType::SQUARE},
    {"PadPlus", &UIButtonSkins::squareKey, "+", ButtonSkinType::SQUARE},
    {"PadPeriod", &UIButtonSkins::squareKey, ".", ButtonSkinType::SQUARE},
    {"Period", &UIButtonSkins::squareKey, ".", ButtonSkinType::SQUARE},
    {"Equals", &UIButtonSkins::squareKey, "=", ButtonSkinType::SQUARE},
    {"Backslash", &UIButtonSkins::squareKey, "\\", ButtonSkinType::SQUARE},
    {"Backquote", &UIButtonSkins::squareKey, "~", ButtonSkinType::SQUARE},
    {"Quote", &UIButtonSkins::squareKey, "'", ButtonSkinType::SQUARE},
    {"Comma", &UIButtonSkins::squareKey, ",", ButtonSkinType::SQUARE},
    {"Semicolon", &UIButtonSkins::squareKey, ";", ButtonSkinType::SQUARE},
    {"LeftBracket", &UIButtonSkins::squareKey, "[", ButtonSkinType::SQUARE},
    {"Left Bracket", &UIButtonSkins::squareKey, "[", ButtonSkinType::SQUARE},
    {"RightBracket", &UIButtonSkins::squareKey, "]", ButtonSkinType::SQUARE},
    {"Right Bracket", &UIButtonSkins::squareKey, "]", ButtonSkinType::SQUARE},
};

// "F1".."F12", and the digit of "Key0".."Key9" and "Pad0".."Pad9".
bool IsFunctionKey(std::string_view name) {
  // The length test also protects the name[1] read at the end: a lone "F" would skip the loop and
  // read past the view.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return false;
  int number = 0;
  for (char c : name.substr(1)) {
    // The cast matters for bytes above 127, since passing a negative char to isdigit is undefined.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = number * 10 + (c - '0');
  }
  // The leading zero is refused because "F01" would otherwise count as 1. "F12" gives 1, then 1 *
  // 10 + 2 = 12 and passes; "F13" gives 13 and fails.
  return name[1] != '0' && number >= 1 && number <= 12;
}

// "Key7" and "Pad7" both give '7', so the number row and the keypad end up with the same cap.
// "PadEnter" fails the length test.
std::optional<char> DigitKey(std::string_view name) {
  if (name.size() != 4 || !(name.starts_with("Key") || name.starts_with("Pad"))) return std::nullopt;
  if (!std::isdigit(static_cast<unsigned char>(name[3]))) return std::nullopt;
  return name[3];
}

std::string ShortenButtons(std::string_view name) {
  std::string text(name);
  // The search resumes at + 3, just past the "Btn" that was written, not + 6, which could jump
  // over text that moved left. "Button4" becomes "Btn4", and the next search starts at the 4 and
  // finds nothing.
  for (std::size_t at = text.find("Button"); at != std::string::npos; at = text.find("Button", at + 3)) {
    text.replace(at, 6, "Btn");
  }
  return text;
}

// The types named here share one picture set in GetControllerSkin; a type not named falls through
// to its later branches.
bool IsSwitchFamily(GamepadType type) {
  return type == GamepadType::SWITCH_JOYCON_DUAL || type == GamepadType::SWITCH_PRO_CONTROLLER ||
         type == GamepadType::SWITCH2_JOYCON_DUAL || type == GamepadType::SWITCH2_PRO_CONTROLLER;
}

// Collected first so that widgets made or destroyed by a redraw do not disturb the walk.
template <class Widget>
std::vector<engine::Ref<Widget>> WidgetsUnder(const engine::Ref<engine::SceneObject>& container, bool includeInactive) {
  // Refs are kept instead of raw pointers, so a widget destroyed while a routine waits reads as
  // null when its turn comes. An unset or gone container gives an empty list.
  std::vector<engine::Ref<Widget>> widgets;
  if (engine::SceneObject* root = container.Get()) {
    for (Widget* widget : root->GetAllInChildren<Widget>(includeInactive)) widgets.emplace_back(widget);
  }
  return widgets;
}

// GetBinding comes first because ShowCurrentBinding draws the stored currentBinding, which may be
// out of date.
void ShowKey(MappableKey& widget) {
  widget.GetBinding();
  widget.ShowCurrentBinding();
}

// The list is taken by value so that it lives in the routine's own state across the waits; a
// reference to the caller's temporary would dangle after the first one.
engine::Routine RedrawEachFrame(std::vector<engine::Ref<MappableControllerButton>> widgets) {
  for (const engine::Ref<MappableControllerButton>& widget : widgets) {
    if (MappableControllerButton* button = widget.Get()) button->ShowCurrentBinding();
    // The wait follows each entry, even one whose widget is gone, so five entries take five waits.
    co_await engine::NextFrame{};
  }
}

}  // namespace

// ---- Set-up ----

void UIButtonSkins::Setup() {
  // Whichever of OnEnable and OnStart comes first does the set-up; this flag keeps the other from
  // repeating it.
  active = true;
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  // A negative token means not subscribed, so running this again cannot add the handler twice.
  // OnDestroy needs the token to remove it.
  if (InputHandler* input = ih.Get(); input != nullptr && refreshToken_ < 0) {
    refreshToken_ = input->RefreshActiveControllerEvent.Add(*this, [this] { OnControllerConnected(); });
  }
}

void UIButtonSkins::OnStart() {
  if (!active) Setup();
}

void UIButtonSkins::OnEnable() {
  if (!active) Setup();
}

// The subscribed lambda captures this, so it must be taken off the event before the component is
// gone. If the input handler went first, only the token is cleared.
void UIButtonSkins::OnDestroy() {
  if (InputHandler* input = ih.Get(); input != nullptr && refreshToken_ >= 0) {
    input->RefreshActiveControllerEvent.Remove(refreshToken_);
  }
  refreshToken_ = -1;
}

// The routine is started on the input handler, not on this component, and carries its own widget
// list. Inactive widgets are included, unlike in the other redraws here, so a controller page that
// is hidden now gets the new pad's pictures too.
void UIButtonSkins::OnControllerConnected() {
  InputHandler* input = ih.Get();
  if (input == nullptr) return;
  input->StartRoutine(RedrawEachFrame(WidgetsUnder<MappableControllerButton>(mappableControllerButtons, true)));
}

// ---- Skins ----

std::optional<ButtonSkin> UIButtonSkins::GetButtonSkinFor(GlobalEnums::HeroActionButton button) {
  // Without an input handler the caller still gets something to draw: "None" matches no key rule,
  // so it comes back as the blank key labelled "None". A button with no action behind it gives
  // nullopt instead, so callers must handle both.
  InputHandler* input = ih.Get();
  if (input == nullptr) {
    engine::Log::Warning("Attempting to get button skins before the Input Handler is ready.");
    return GetButtonSkinFor(std::string_view("None"));
  }
  const engine::InputAction* action = input->ActionButtonToPlayerAction(button);
  if (action == nullptr) return std::nullopt;
  return GetButtonSkinFor(*action);
}

// Follows the device used last. The two methods after this one skip that choice and fix the side
// to keyboard or controller.
std::optional<ButtonSkin> UIButtonSkins::GetButtonSkinFor(const engine::InputAction& action) const {
  const InputHandler* input = ih.Get();
  if (input == nullptr) return std::nullopt;
  switch (input->lastActiveController) {
    // None is grouped with keyboard and mouse, so a prompt shows the key binding while no active
    // device is recorded.
    case engine::BindingSourceType::None:
    case engine::BindingSourceType::KeyBindingSource:
    case engine::BindingSourceType::MouseBindingSource:
      // The binding's text becomes the lookup name, so a special cap appears only if that text
      // matches a KeyCaps spelling exactly.
      return GetButtonSkinFor(input->GetKeyBindingForAction(action).ToString());
    case engine::BindingSourceType::DeviceBindingSource:
      return GetButtonSkinFor(input->GetButtonBindingForAction(action));
    case engine::BindingSourceType::UnknownDeviceBindingSource:
      break;
  }
  return std::nullopt;
}

// Ignores lastActiveController, so key prompts stay key prompts while a controller is in use.
// Nullopt here means only that there is no input handler.
std::optional<ButtonSkin> UIButtonSkins::GetKeyboardSkinFor(const engine::InputAction& action) const {
  const InputHandler* input = ih.Get();
  if (input == nullptr) return std::nullopt;
  return GetButtonSkinFor(input->GetKeyBindingForAction(action).ToString());
}

// The control is drawn for activeGamepadType, whichever device was used last.
std::optional<ButtonSkin> UIButtonSkins::GetControllerButtonSkinFor(const engine::InputAction& action) const {
  const InputHandler* input = ih.Get();
  if (input == nullptr) return std::nullopt;
  return GetButtonSkinFor(input->GetButtonBindingForAction(action));
}

// Tries its rules in a fixed order and returns a skin for whatever name it gets: single character,
// table row, function key, digit key, then the blank key. "Q" gives a square "Q", "LeftShift" a
// wide "L Shift", "F5" a square "F5", "Key3" a square "3" and "Button4" a blank key with "Btn4".
ButtonSkin UIButtonSkins::GetButtonSkinFor(std::string_view name) const {
  ButtonSkin skin{blankKey, std::string(name), ButtonSkinType::BLANK};
  // Single characters are settled here and never reach the table: a letter moves to the square
  // key, anything else keeps the blank one.
  if (name.size() == 1) {
    if (std::isalpha(static_cast<unsigned char>(name[0]))) {
      skin.sprite = squareKey;
      skin.skinType = ButtonSkinType::SQUARE;
    }
    return skin;
  }
  // The match is exact and case-sensitive, and the first matching row wins. The row's symbol
  // replaces the name as the label, so "PageUp" is shown as "PgUp".
  for (const KeyCap& cap : KeyCaps) {
    if (cap.name == name) return ButtonSkin{this->*cap.picture, std::string(cap.symbol), cap.type};
  }
  if (IsFunctionKey(name)) return ButtonSkin{squareKey, std::string(name), ButtonSkinType::SQUARE};
  if (std::optional<char> digit = DigitKey(name)) {
    return ButtonSkin{squareKey, std::string(1, *digit), ButtonSkinType::SQUARE};
  }
  // No rule matched, so the blank key and type set at the top stay and just the label changes.
  skin.symbol = ShortenButtons(name);
  return skin;
}

// Without an input handler the type is NONE, which belongs to neither special branch below and so
// gets the general picture set.
ButtonSkin UIButtonSkins::GetButtonSkinFor(InputControlType control) const {
  const InputHandler* input = ih.Get();
  const GamepadType type = input != nullptr ? input->activeGamepadType : GamepadType::NONE;
  return GetControllerSkin(control, type);
}

// Chooses among three picture sets by pad type: the Switch family, PS4 with PS5, and a general set
// for the rest. The type is a parameter and no input handler is read, so a caller can ask for the
// pictures of a pad that is not the active one.
ButtonSkin UIButtonSkins::GetControllerSkin(InputControlType control, GamepadType type) const {
  // An unlisted control keeps the blank cap; a listed picture left unset stays unset, so the
  // widgets can tell and say so.
  ButtonSkin skin{blankKey, std::string(), ButtonSkinType::CONTROLLER};
  using C = InputControlType;
  if (IsSwitchFamily(type)) {
    switch (control) {
      // The face buttons are crossed compared with the general set at the end: Action1 takes the B
      // picture here but a there, Action2 takes A against b, and Action3 and Action4 swap Y and X
      // in the same way.
      case C::Action1:
        skin.sprite = switchHidB;
        break;
      case C::Action2:
        skin.sprite = switchHidA;
        break;
      case C::Action3:
        skin.sprite = switchHidY;
        break;
      case C::Action4:
        skin.sprite = switchHidX;
        break;
      case C::LeftBumper:
        skin.sprite = switchHidLeftBumper;
        break;
      case C::LeftTrigger:
        skin.sprite = switchHidLeftTrigger;
        break;
      case C::RightBumper:
        skin.sprite = switchHidRightBumper;
        break;
      case C::RightTrigger:
        skin.sprite = switchHidRightTrigger;
        break;
      case C::DPadUp:
        skin.sprite = switchHidDPadUp;
        break;
      case C::DPadDown:
        skin.sprite = switchHidDPadDown;
        break;
      case C::DPadLeft:
        skin.sprite = switchHidDPadLeft;
        break;
      case C::DPadRight:
        skin.sprite = switchHidDPadRight;
        break;
      // Start and Plus lead to one picture, as Select and Minus do below, so a binding stored
      // under either control is drawn alike.
      case C::Start:
      case C::Plus:
        skin.sprite = switchHidPlus;
        break;
      case C::Select:
      case C::Minus:
        skin.sprite = switchHidMinus;
        break;
      default:
        break;
    }
    return skin;
  }
  // PS5 goes through the PS4 cases first, so a fallback picture is already in place when the PS5
  // step below runs.
  if (type == GamepadType::PS4 || type == GamepadType::PS5) {
    switch (control) {
      case C::Action1:
        skin.sprite = ps4x;
        break;
      case C::Action2:
        skin.sprite = ps4circle;
        break;
      case C::Action3:
        skin.sprite = ps4square;
        break;
      case C::Action4:
        skin.sprite = ps4triangle;
        break;
      case C::LeftBumper:
        skin.sprite = ps4lb;
        break;
      case C::LeftTrigger:
        skin.sprite = ps4lt;
        break;
      case C::RightBumper:
        skin.sprite = ps4rb;
        break;
      case C::RightTrigger:
        skin.sprite = ps4rt;
        break;
      // The directions, Start and Select use the same fields as the general set, and the PS5 step
      // has no case for them. Changing one of these sprites therefore changes it for PS4, PS5 and
      // the general pads together.
      case C::DPadUp:
        skin.sprite = dpadUp;
        break;
      case C::DPadDown:
        skin.sprite = dpadDown;
        break;
      case C::DPadLeft:
        skin.sprite = dpadLeft;
        break;
      case C::DPadRight:
        skin.sprite = dpadRight;
        break;
      case C::Start:
        skin.sprite = start;
        break;
      case C::Select:
        skin.sprite = select;
        break;
      case C::Options:
        skin.sprite = options;
        break;
      case C::Share:
        skin.sprite = share;
        break;
      case C::TouchPadButton:
        skin.sprite = touchpadButton;
        break;
      default:
        break;
    }
    if (type == GamepadType::PS5) {
      // The second pad's own picture when it is set; otherwise the first pad's stays.
      const SpriteAsset* own = nullptr;
      // These cases only note which picture to consider; the sprite itself is replaced after the
      // switch, under one shared test.
      switch (control) {
        case C::Action1:
          own = &ps5.cross;
          break;
        case C::Action2:
          own = &ps5.circle;
          break;
        case C::Action3:
          own = &ps5.square;
          break;
        case C::Action4:
          own = &ps5.triangle;
          break;
        case C::LeftBumper:
          own = &ps5.lb;
          break;
        case C::LeftTrigger:
          own = &ps5.lt;
          break;
        case C::RightBumper:
          own = &ps5.rb;
          break;
        case C::RightTrigger:
          own = &ps5.rt;
          break;
        case C::Options:
          own = &ps5.options;
          break;
        case C::Share:
          own = &ps5.share;
          break;
        case C::TouchPadButton:
          own = &ps5.touchpadButton;
          break;
        default:
          break;
      }
      // own is null for a control without a PS5 case, and *own tests whether that picture is set.
      // With ps5.cross unset, Action1 keeps ps4x; with it set, ps5.cross takes over.
      if (own != nullptr && *own) skin.sprite = *own;
    }
    return skin;
  }
  // Reached by each type that is neither in the Switch family nor PS4 or PS5, NONE included.
  switch (control) {
    case C::Action1:
      skin.sprite = a;
      break;
    case C::Action2:
      skin.sprite = b;
      break;
    case C::Action3:
      skin.sprite = x;
      break;
    case C::Action4:
      skin.sprite = y;
      break;
    case C::LeftBumper:
      skin.sprite = lb;
      break;
    case C::LeftTrigger:
      skin.sprite = lt;
      break;
    case C::RightBumper:
      skin.sprite = rb;
      break;
    case C::RightTrigger:
      skin.sprite = rt;
      break;
    case C::DPadUp:
      skin.sprite = dpadUp;
      break;
    case C::DPadDown:
      skin.sprite = dpadDown;
      break;
    case C::DPadLeft:
      skin.sprite = dpadLeft;
      break;
    case C::DPadRight:
      skin.sprite = dpadRight;
      break;
    case C::Start:
      skin.sprite = start;
      break;
    // Back, Menu and View have cases in this set alone; in the two sets above they stay on the
    // blank cap.
    case C::Select:
    case C::Back:
      skin.sprite = select;
      break;
    case C::Menu:
      skin.sprite = menu;
      break;
    case C::View:
      skin.sprite = view;
      break;
    default:
      break;
  }
  return skin;
}

// ---- Redrawing the widgets ----

engine::Routine UIButtonSkins::ShowCurrentKeyboardMappings() {
  // Spreads the work over frames, one active widget at a time, where RefreshKeyMappings does it in
  // one go. The list is collected once at the start, so a widget activated during the pass is not
  // drawn by it.
  for (const engine::Ref<MappableKey>& widget : WidgetsUnder<MappableKey>(mappableKeyboardButtons, false)) {
    if (MappableKey* key = widget.Get()) ShowKey(*key);
    co_await engine::NextFrame{};
  }
}

// Controller widgets need no GetBinding call first, unlike the key widgets, which go through
// ShowKey.
engine::Routine UIButtonSkins::ShowCurrentButtonMappings() {
  for (const engine::Ref<MappableControllerButton>& widget :
       WidgetsUnder<MappableControllerButton>(mappableControllerButtons, false)) {
    if (MappableControllerButton* button = widget.Get()) button->ShowCurrentBinding();
    co_await engine::NextFrame{};
  }
}

// Finishes before it returns, so the active key widgets are up to date for the caller's next step,
// at the cost of doing all the drawing in one frame.
void UIButtonSkins::RefreshKeyMappings() {
  for (const engine::Ref<MappableKey>& widget : WidgetsUnder<MappableKey>(mappableKeyboardButtons, false)) {
    if (MappableKey* key = widget.Get()) ShowKey(*key);
  }
}

// Draws the same active widgets as ShowCurrentButtonMappings, but without a routine or waits.
void UIButtonSkins::RefreshButtonMappings() {
  for (const engine::Ref<MappableControllerButton>& widget :
       WidgetsUnder<MappableControllerButton>(mappableControllerButtons, false)) {
    if (MappableControllerButton* button = widget.Get()) button->ShowCurrentBinding();
  }
}

// ---- Rebinding coordination ----

void UIButtonSkins::ListeningForKeyRebind(MappableKey& widget) {
  // The previous widget is aborted, which gives back its old bindings, before the new one is
  // recorded; a reset of listeningKey during that abort then cannot wipe out the new entry. A
  // widget that asks again while it is already recorded is not aborted.
  if (MappableKey* previous = listeningKey.Get(); previous != nullptr && previous != &widget) previous->AbortRebind();
  listeningKey = engine::Ref<MappableKey>(&widget);
}

// Follows the same order as the key version but with a slot of its own, so a key widget and a
// controller widget do not abort each other here.
void UIButtonSkins::ListeningForButtonRebind(MappableControllerButton& widget) {
  if (MappableControllerButton* previous = listeningButton.Get(); previous != nullptr && previous != &widget) {
    previous->AbortRebind();
  }
  listeningButton = engine::Ref<MappableControllerButton>(&widget);
}

// All active key widgets are redrawn, not just the one that listened, because a key taken from
// another action changes that action's widget as well.
void UIButtonSkins::FinishedListeningForKey() {
  listeningKey.Reset();
  RefreshKeyMappings();
}

// The slot is cleared at once, but the redraw is a routine on this component, so the widgets can
// show their old pictures for some frames after this returns.
void UIButtonSkins::FinishedListeningForButton() {
  listeningButton.Reset();
  StartRoutine(ShowCurrentButtonMappings());
}

// These are the pictures the PS5 step of GetControllerSkin can choose from. Each may be left
// unset, in which case the PS4 one is shown.
REFLECT_RECORD(UIButtonSkins::SonySkin) {
  REFLECT_FIELD(options);
  REFLECT_FIELD(share);
  REFLECT_FIELD(touchpadButton);
  REFLECT_FIELD(cross);
  REFLECT_FIELD(square);
  REFLECT_FIELD(triangle);
  REFLECT_FIELD(circle);
  REFLECT_FIELD(lb);
  REFLECT_FIELD(lt);
  REFLECT_FIELD(rb);
  REFLECT_FIELD(rt);
}

REFLECT_TYPE(UIButtonSkins, engine::Component) {
  REFLECT_FIELD(blankKey);
  REFLECT_FIELD(squareKey);
  REFLECT_FIELD(rectangleKey);
  REFLECT_FIELD(upArrowKey);
  REFLECT_FIELD(downArrowKey);
  REFLECT_FIELD(leftArrowKey);
  REFLECT_FIELD(rightArrowKey);
  REFLECT_FIELD(leftMouseButton);
  REFLECT_FIELD(rightMouseButton);
  REFLECT_FIELD(middleMouseButton);
  REFLECT_FIELD(a);
  REFLECT_FIELD(b);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(lb);
  REFLECT_FIELD(lt);
  REFLECT_FIELD(rb);
  REFLECT_FIELD(rt);
  REFLECT_FIELD(start);
  REFLECT_FIELD(select);
  REFLECT_FIELD(dpadLeft);
  REFLECT_FIELD(dpadRight);
  REFLECT_FIELD(dpadUp);
  REFLECT_FIELD(dpadDown);
  REFLECT_FIELD(view);
  REFLECT_FIELD(menu);
  REFLECT_FIELD(options);
  REFLECT_FIELD(share);
  REFLECT_FIELD(touchpadButton);
  REFLECT_FIELD(ps4x);
  REFLECT_FIELD(ps4square);
  REFLECT_FIELD(ps4triangle);
  REFLECT_FIELD(ps4circle);
  REFLECT_FIELD(ps4lb);
  REFLECT_FIELD(ps4lt);
  REFLECT_FIELD(ps4rb);
  REFLECT_FIELD(ps4rt);
  REFLECT_FIELD(ps5);
  REFLECT_FIELD(switchHidB);
  REFLECT_FIELD(switchHidA);
  REFLECT_FIELD(switchHidY);
  REFLECT_FIELD(switchHidX);
  REFLECT_FIELD(switchHidLeftBumper);
  REFLECT_FIELD(switchHidLeftTrigger);
  REFLECT_FIELD(switchHidRightBumper);
  REFLECT_FIELD(switchHidRightTrigger);
  REFLECT_FIELD(switchHidMinus);
  REFLECT_FIELD(switchHidPlus);
  REFLECT_FIELD(switchHidDPadUp);
  REFLECT_FIELD(switchHidDPadDown);
  REFLECT_FIELD(switchHidDPadLeft);
  REFLECT_FIELD(switchHidDPadRight);
  REFLECT_FIELD(labelFontSize);
  REFLECT_FIELD(labelAlignment);
  REFLECT_FIELD(buttonFontSize);
  REFLECT_FIELD(buttonAlignment);
  REFLECT_FIELD(wideButtonFontSize);
  REFLECT_FIELD(wideButtonAlignment);
  REFLECT_FIELD(mappableKeyboardButtons);
  REFLECT_FIELD(mappableControllerButtons);
  // Runtime state is registered as not saved. A stored active flag, for example, would make
  // OnEnable and OnStart skip Setup and leave the input handler unset.
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(listeningKey);
  REFLECT_FIELD_NOSAVE(listeningButton);
  // These methods are registered under their own names, so renaming one also changes the name by
  // which reflection finds it.
  REFLECT_METHOD(RefreshKeyMappings);
  REFLECT_METHOD(RefreshButtonMappings);
  REFLECT_METHOD(FinishedListeningForKey);
  REFLECT_METHOD(FinishedListeningForButton);
}
