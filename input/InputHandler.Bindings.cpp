// The input handler's bindings: the fixed ones, the keys and buttons the player may change and
// their storage in the game settings, and the look-ups the glyphs and widgets read.
#include "input/InputHandler.h"

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "input/ControllerMapping.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "ui/menus/UIManager.h"

using engine::InputAction;
using engine::InputControlType;
using engine::InputKey;
using engine::InputMouse;
using GlobalEnums::GamepadType;
using GlobalEnums::HeroActionButton;

namespace {

// Used for log text. If the enumeration is not registered the number stands in, so QUICK_CAST
// gives "14".
std::string HeroActionButtonName(HeroActionButton button) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<HeroActionButton>();
  return info != nullptr ? info->NameOrNumber(static_cast<int64_t>(button))
                         : std::to_string(static_cast<int>(button));
}

// A combination whose keys are all None holds no key.
std::vector<InputKey> RealKeys(const engine::KeyBindingSource& binding) {
  std::vector<InputKey> keys;
  for (InputKey key : binding.Keys()) {
    if (key != InputKey::None) keys.push_back(key);
  }
  return keys;
}

// Compares addresses, not names: an action of a set that has since been replaced is not found,
// even if the new set has one of the same name. A missing set gives false.
bool InSet(const std::unique_ptr<HeroActions>& set, const InputAction& action) {
  if (set == nullptr) return false;
  const auto& actions = set->Actions();
  return std::find(actions.begin(), actions.end(), &action) != actions.end();
}

}  // namespace

// The thirteen actions that have a key in the game settings. ResetDefaultKeyBindings clears
// exactly these, so the list must agree with MapDefaultKeyboardLayout,
// MapKeyboardLayoutFromGameSettings and SendKeyBindingsToGameSettings; an action listed here but
// not mapped there would end up without a key. Needs an existing action set.
std::vector<InputAction*> InputHandler::KeyboardMappableActions() const {
  HeroActions& a = *inputActions;
  return {&a.jump,          &a.attack,    &a.dash, &a.cast, &a.superDash, &a.dreamNail, &a.quickMap,
          &a.openInventory, &a.quickCast, &a.up,   &a.down, &a.left,      &a.right};
}

// The eight actions with a field in ControllerMapping. This is narrower than the member
// mappableControllerActions, which also holds the inventory and the four directions.
std::vector<InputAction*> InputHandler::ControllerMappableActions() const {
  HeroActions& a = *inputActions;
  return {&a.jump, &a.attack, &a.dash, &a.cast, &a.superDash, &a.dreamNail, &a.quickMap, &a.quickCast};
}

// Destroys the current set and makes a new one. The action lists hold plain pointers into the set,
// so they are refilled here; a pointer or reference to an old action kept elsewhere is dead after
// this call.
void InputHandler::ReplaceActionSet() {
  if (inputActions != nullptr) inputActions->Destroy();
  inputActions = std::make_unique<HeroActions>();
  HeroActions& a = *inputActions;
  nonMappableControllerActions = {&a.paneLeft, &a.paneRight, &a.pause, &a.textSpeedup};
  // A list already built is pointed at the new set; one not built yet waits for the first pad.
  if (!mappableControllerActions.empty()) SetupMappableControllerBindingsList();
}

// Starts a new set and gives it the bindings the player can't change. They are added as defaults
// so that they outlast the Reset in MapControllerButtons, while those made with AddBinding have to
// be added again after it. The player's own keys and buttons are not set here.
void InputHandler::SetupNonMappableBindings() {
  ReplaceActionSet();
  // SetupGamepadUIInputActions gives up while this flag is set, so it is cleared as soon as a new
  // set exists.
  actionSetDestroyed_ = false;
  HeroActions& a = *inputActions;
  // Submit and cancel get only their keys here. Their controller buttons depend on the platform's
  // accept style and come from SetupGamepadUIInputActions.
  a.menuSubmit.AddDefaultBinding(InputKey::Return);
  a.menuCancel.AddDefaultBinding(InputKey::Escape);
  // The directions have fixed controls on the pad, but their keys come from the settings.
  a.left.AddDefaultBinding(InputControlType::DPadLeft);
  a.left.AddDefaultBinding(InputControlType::LeftStickLeft);
  a.right.AddDefaultBinding(InputControlType::DPadRight);
  a.right.AddDefaultBinding(InputControlType::LeftStickRight);
  a.up.AddDefaultBinding(InputControlType::DPadUp);
  a.up.AddDefaultBinding(InputControlType::LeftStickUp);
  a.down.AddDefaultBinding(InputControlType::DPadDown);
  a.down.AddDefaultBinding(InputControlType::LeftStickDown);
  a.rs_up.AddDefaultBinding(InputControlType::RightStickUp);
  a.rs_down.AddDefaultBinding(InputControlType::RightStickDown);
  a.rs_left.AddDefaultBinding(InputControlType::RightStickLeft);
  a.rs_right.AddDefaultBinding(InputControlType::RightStickRight);
  a.textSpeedup.AddDefaultBinding(InputKey::Z);
  a.textSpeedup.AddDefaultBinding(InputKey::Return);
  a.textSpeedup.AddDefaultBinding(InputKey::Space);
  a.textSpeedup.AddDefaultBinding(InputControlType::Action1);
  a.skipCutscene.AddDefaultBinding(InputKey::Return);
  a.skipCutscene.AddDefaultBinding(InputKey::Space);
  a.skipCutscene.AddDefaultBinding(InputControlType::Action2);
  a.pause.AddDefaultBinding(InputKey::Escape);
  a.pause.AddDefaultBinding(InputControlType::Start);
  a.paneRight.AddDefaultBinding(InputKey::RightBracket);
  a.paneRight.AddDefaultBinding(InputControlType::RightTrigger);
  a.paneRight.AddDefaultBinding(InputControlType::RightBumper);
  a.paneLeft.AddDefaultBinding(InputKey::LeftBracket);
  a.paneLeft.AddDefaultBinding(InputControlType::LeftTrigger);
  a.paneLeft.AddDefaultBinding(InputControlType::LeftBumper);
}

// Adds the binding that a stored text names. It is tried as a key first and as a mouse button only
// if that fails, so "Tab" becomes a key. A text that is neither adds nothing.
void InputHandler::AddKeyBinding(InputAction& action, std::string_view savedBinding) {
  if (const std::optional<InputKey> key = engine::ParseInputKey(savedBinding)) {
    // "None" binds the empty combination, which reads back as no key.
    action.AddBinding(*key == InputKey::None ? engine::KeyBindingSource::Make({})
                                             : engine::KeyBindingSource::Make({*key}));
    return;
  }
  if (const std::optional<InputMouse> mouse = engine::ParseInputMouse(savedBinding)) {
    if (*mouse != InputMouse::None) {
      action.AddBinding(*mouse);
    } else {
      action.AddBinding(engine::KeyBindingSource::Make({}));
    }
  }
}

// Like the version above, but takes the binding away from the rest of the set first. If attack
// holds X and jump is given "X", attack loses it and jump gains it.
void InputHandler::AddKeyBinding(InputAction& action, std::string_view savedBinding, engine::ActionSet& actionSet) {
  std::shared_ptr<engine::BindingSource> binding;
  if (const std::optional<InputKey> key = engine::ParseInputKey(savedBinding)) {
    binding = *key == InputKey::None ? engine::KeyBindingSource::Make({}) : engine::KeyBindingSource::Make({*key});
  } else if (const std::optional<InputMouse> mouse = engine::ParseInputMouse(savedBinding)) {
    // The cast gives both arms of the conditional the same pointer type.
    binding = *mouse != InputMouse::None ? std::shared_ptr<engine::BindingSource>(engine::MouseBindingSource::Make(*mouse))
                                         : engine::KeyBindingSource::Make({});
  }
  // Leaves before the removal loop, so an unreadable text costs no action its key.
  if (binding == nullptr) return;
  // The key moves to this action.
  for (InputAction* other : actionSet.Actions()) other->RemoveBinding(*binding);
  action.AddBinding(binding);
}

// Adds to the bindings already there and clears none, so callers clear or reset the actions
// beforehand. Needs both the settings and an action set.
void InputHandler::MapKeyboardLayoutFromGameSettings() {
  GameSettings& s = *gs;
  HeroActions& a = *inputActions;
  AddKeyBinding(a.jump, s.jumpKey);
  AddKeyBinding(a.attack, s.attackKey);
  AddKeyBinding(a.dash, s.dashKey);
  AddKeyBinding(a.cast, s.castKey);
  AddKeyBinding(a.superDash, s.superDashKey);
  AddKeyBinding(a.dreamNail, s.dreamNailKey);
  AddKeyBinding(a.quickMap, s.quickMapKey);
  AddKeyBinding(a.openInventory, s.inventoryKey);
  AddKeyBinding(a.quickCast, s.quickCastKey);
  AddKeyBinding(a.up, s.upKey);
  AddKeyBinding(a.down, s.downKey);
  AddKeyBinding(a.left, s.leftKey);
  AddKeyBinding(a.right, s.rightKey);
}

// These keys must stay the same as the names ResetDefaultKeyBindings stores. Otherwise the
// defaults would change the next time the layout is read from the settings.
void InputHandler::MapDefaultKeyboardLayout() {
  HeroActions& a = *inputActions;
  a.jump.AddBinding(InputKey::Z);
  a.attack.AddBinding(InputKey::X);
  a.dash.AddBinding(InputKey::C);
  a.cast.AddBinding(InputKey::A);
  a.superDash.AddBinding(InputKey::S);
  a.dreamNail.AddBinding(InputKey::D);
  a.quickMap.AddBinding(InputKey::Tab);
  a.openInventory.AddBinding(InputKey::I);
  a.quickCast.AddBinding(InputKey::F);
  a.up.AddBinding(InputKey::UpArrow);
  a.down.AddBinding(InputKey::DownArrow);
  a.left.AddBinding(InputKey::LeftArrow);
  a.right.AddBinding(InputKey::RightArrow);
}

// Rebuilds the player's bindings for one type of pad. The reset also drops the player's keys, so
// they are read back from the settings before the buttons are added. Key changes not yet passed on
// by SendKeyBindingsToGameSettings are lost here.
void InputHandler::MapControllerButtons(GamepadType gamepadType) {
  inputActions->Reset();
  MapKeyboardLayoutFromGameSettings();
  // With nothing stored for this type, its record is reset instead. One of the two calls has to
  // leave controllerMapping filled, because the next line dereferences it.
  if (!gs->LoadGamepadSettings(gamepadType)) gs->ResetGamepadSettings(gamepadType);
  const ControllerMapping& m = *gs->controllerMapping;
  HeroActions& a = *inputActions;
  a.jump.AddBinding(m.jump);
  a.attack.AddBinding(m.attack);
  a.dash.AddBinding(m.dash);
  a.cast.AddBinding(m.cast);
  a.superDash.AddBinding(m.superDash);
  a.dreamNail.AddBinding(m.dreamNail);
  a.quickMap.AddBinding(m.quickMap);
  a.quickCast.AddBinding(m.quickCast);
  AddFamilyButtons(gamepadType);
}

// Adds the buttons that differ by family and have no field in ControllerMapping: the inventory
// button, and for some families a further pause button. The inventory's are ordinary bindings, so
// the reset in MapControllerButtons clears them before a new pad adds its own.
void InputHandler::AddFamilyButtons(GamepadType gamepadType) {
  HeroActions& a = *inputActions;
  // Pause buttons are defaults, so an earlier pad's stay after a change of pad.
  switch (gamepadType) {
    case GamepadType::XBOX_360:
      // No pause button is needed for this family, as Start is already bound as a default.
      a.openInventory.AddBinding(InputControlType::Back);
      break;
    case GamepadType::XBOX_ONE:
    case GamepadType::XBOX_SERIES_X:
      // View goes in ahead of Back because GetButtonBindingForAction reports the first controller
      // binding it meets.
      a.openInventory.AddBinding(InputControlType::View);
      a.openInventory.AddBinding(InputControlType::Back);
      a.pause.AddDefaultBinding(InputControlType::Menu);
      break;
    case GamepadType::PS4:
    case GamepadType::PS5:
      a.openInventory.AddBinding(InputControlType::TouchPadButton);
      a.pause.AddDefaultBinding(InputControlType::Options);
      break;
    case GamepadType::SWITCH_JOYCON_DUAL:
    case GamepadType::SWITCH_PRO_CONTROLLER:
    case GamepadType::SWITCH2_JOYCON_DUAL:
    case GamepadType::SWITCH2_PRO_CONTROLLER:
      a.openInventory.AddBinding(InputControlType::Minus);
      a.pause.AddDefaultBinding(InputControlType::Plus);
      break;
    case GamepadType::PS3_WIN:
    case GamepadType::UNKNOWN:
      a.openInventory.AddBinding(InputControlType::Select);
      break;
    case GamepadType::NONE:
    case GamepadType::PS_VITA:
    case GamepadType::WII_U_GAMEPAD:
    case GamepadType::WII_U_PRO_CONTROLLER:
    case GamepadType::STEAM_DECK:
      break;
  }
}

// Puts the default keys into the live actions and their names into the settings, then saves. Both
// have to change together, since MapControllerButtons rebuilds the keys from the settings and
// would otherwise bring the old ones back.
void InputHandler::ResetDefaultKeyBindings() {
  for (InputAction* action : KeyboardMappableActions()) action->ClearBindings();
  MapDefaultKeyboardLayout();
  GameSettings& s = *gs;
  // The texts must be names that ParseInputKey reads, each matching the key bound in
  // MapDefaultKeyboardLayout: "Tab" there is InputKey::Tab.
  s.jumpKey = "Z";
  s.attackKey = "X";
  s.dashKey = "C";
  s.castKey = "A";
  s.superDashKey = "S";
  s.dreamNailKey = "D";
  s.quickMapKey = "Tab";
  s.inventoryKey = "I";
  s.quickCastKey = "F";
  s.upKey = "UpArrow";
  s.downKey = "DownArrow";
  s.leftKey = "LeftArrow";
  s.rightKey = "RightArrow";
  s.SaveKeyboardSettings();
  // The clear took the controller buttons of these actions too.
  if (!gameController->IsNull()) SetActiveGamepadType(*gameController);
}

// Restores the default buttons for the active type of pad. Clearing the actions takes their keys
// as well, so the keys are mapped again from the settings.
void InputHandler::ResetDefaultControllerButtonBindings() {
  for (InputAction* action : ControllerMappableActions()) action->ClearBindings();
  MapKeyboardLayoutFromGameSettings();
  gs->ResetGamepadSettings(activeGamepadType);
  // Has to come before MapControllerButtons, which loads the stored record first and would
  // otherwise bring the old layout back.
  gs->SaveGamepadSettings(activeGamepadType);
  MapControllerButtons(activeGamepadType);
}

// Resets the stored buttons of each type that has a record and skips the rest, so no new records
// are created. The live bindings are not touched.
void InputHandler::ResetAllControllerButtonBindings() {
  // Counts up from 0 and relies on SWITCH2_PRO_CONTROLLER having the highest number; a type
  // numbered above it would not be reached.
  for (int number = 0; number <= static_cast<int>(GamepadType::SWITCH2_PRO_CONTROLLER); ++number) {
    const auto type = static_cast<GamepadType>(number);
    if (!gs->LoadGamepadSettings(type)) continue;
    gs->ResetGamepadSettings(type);
    gs->SaveGamepadSettings(type);
  }
}

// Copies the live keys into the settings as text, in a form that AddKeyBinding must be able to
// read back. It only fills the fields; saving is a separate step.
void InputHandler::SendKeyBindingsToGameSettings() {
  GameSettings& s = *gs;
  HeroActions& a = *inputActions;
  s.jumpKey = GetKeyBindingForAction(a.jump).ToString();
  s.attackKey = GetKeyBindingForAction(a.attack).ToString();
  s.dashKey = GetKeyBindingForAction(a.dash).ToString();
  s.castKey = GetKeyBindingForAction(a.cast).ToString();
  s.superDashKey = GetKeyBindingForAction(a.superDash).ToString();
  s.dreamNailKey = GetKeyBindingForAction(a.dreamNail).ToString();
  s.quickMapKey = GetKeyBindingForAction(a.quickMap).ToString();
  s.inventoryKey = GetKeyBindingForAction(a.openInventory).ToString();
  s.upKey = GetKeyBindingForAction(a.up).ToString();
  s.downKey = GetKeyBindingForAction(a.down).ToString();
  s.leftKey = GetKeyBindingForAction(a.left).ToString();
  s.rightKey = GetKeyBindingForAction(a.right).ToString();
  s.quickCastKey = GetKeyBindingForAction(a.quickCast).ToString();
}

// Copies the live buttons into the mapping record. An action without a controller binding is
// written as None. Saving is left to the caller.
void InputHandler::SendButtonBindingsToGameSettings() {
  // Nothing loaded yet: the record of the active type is the one being written.
  if (!gs->controllerMapping) gs->ResetGamepadSettings(activeGamepadType);
  ControllerMapping& m = *gs->controllerMapping;
  HeroActions& a = *inputActions;
  m.jump = GetButtonBindingForAction(a.jump);
  m.attack = GetButtonBindingForAction(a.attack);
  m.dash = GetButtonBindingForAction(a.dash);
  m.cast = GetButtonBindingForAction(a.cast);
  m.superDash = GetButtonBindingForAction(a.superDash);
  m.dreamNail = GetButtonBindingForAction(a.dreamNail);
  m.quickMap = GetButtonBindingForAction(a.quickMap);
  m.quickCast = GetButtonBindingForAction(a.quickCast);
}

// ---- Look-ups ----

InputHandler::KeyOrMouseBinding InputHandler::GetKeyBindingForAction(const InputAction& action) const {
  // An action of another or replaced set counts as unbound.
  if (!InSet(inputActions, action)) return {};
  const auto& bindings = action.Bindings();
  // Turns one binding into a single key or mouse button. An empty combination is logged and gives
  // none.
  auto valueOf = [&action](const engine::BindingSource& binding) -> KeyOrMouseBinding {
    if (const auto* key = dynamic_cast<const engine::KeyBindingSource*>(&binding)) {
      const std::vector<InputKey> keys = RealKeys(*key);
      if (keys.empty()) {
        engine::Log::Error(
            engine::Format("This action has no key mapped but registered a key binding. ({0})", action.Name()));
        return {};
      }
      // The result has room for one key, so a combination such as Control with S is reported as
      // none and not as one of its halves.
      if (keys.size() > 1) return {};
      return KeyOrMouseBinding{keys.front(), InputMouse::None};
    }
    if (const auto* mouse = dynamic_cast<const engine::MouseBindingSource*>(&binding)) {
      return KeyOrMouseBinding{InputKey::None, mouse->Button()};
    }
    engine::Log::Error(engine::Format("Keybinding Error - Action: {0} returned a null binding.", action.Name()));
    return {};
  };
  // Tested before valueOf is called, so that controller bindings are passed over quietly and don't
  // reach its error message.
  auto isKeyOrMouse = [](const engine::BindingSource& b) {
    return b.Type() == engine::BindingSourceType::KeyBindingSource ||
           b.Type() == engine::BindingSourceType::MouseBindingSource;
  };
  if (bindings.empty()) return {};
  if (bindings.size() == 1) return isKeyOrMouse(*bindings.front()) ? valueOf(*bindings.front()) : KeyOrMouseBinding{};
  // The first binding with a real value wins: with a trigger, an empty combination and C in the
  // list, the result is C.
  for (const auto& binding : bindings) {
    if (!isKeyOrMouse(*binding)) continue;
    const KeyOrMouseBinding value = valueOf(*binding);
    if (!value.IsNone()) return value;
  }
  return {};
}

// Reports only the first controller binding in the list. An action with two, such as left with the
// d-pad and the stick, shows just one of them.
InputControlType InputHandler::GetButtonBindingForAction(const InputAction& action) const {
  if (!InSet(inputActions, action)) return InputControlType::None;
  for (const auto& binding : action.Bindings()) {
    if (const auto* device = dynamic_cast<const engine::DeviceBindingSource*>(binding.get())) return device->Control();
  }
  return InputControlType::None;
}

// Searches in list order, so the earlier action wins if two share a button. The list is empty
// until it has been built, and the result is then null. An action without a button reads as None,
// so callers should rule out None first, as ControllerButtonLabel does.
InputAction* InputHandler::GetActionForMappableControllerButton(InputControlType control) const {
  for (InputAction* action : mappableControllerActions) {
    if (GetButtonBindingForAction(*action) == control) return action;
  }
  return nullptr;
}

InputAction* InputHandler::GetActionForDefaultControllerButton(InputControlType control) const {
  // The controller diagram labels its fixed buttons itself.
  (void)control;
  return nullptr;
}

// The pointer belongs to the current set and is good only until ReplaceActionSet runs. A number
// outside the enumeration, such as 17, matches no case and ends in the log line and null.
InputAction* InputHandler::ActionButtonToPlayerAction(HeroActionButton button) const {
  HeroActions& a = *inputActions;
  switch (button) {
    case HeroActionButton::JUMP: return &a.jump;
    case HeroActionButton::ATTACK: return &a.attack;
    case HeroActionButton::DASH: return &a.dash;
    case HeroActionButton::SUPER_DASH: return &a.superDash;
    case HeroActionButton::CAST: return &a.cast;
    case HeroActionButton::QUICK_MAP: return &a.quickMap;
    case HeroActionButton::INVENTORY: return &a.openInventory;
    case HeroActionButton::MENU_SUBMIT: return &a.menuSubmit;
    case HeroActionButton::MENU_CANCEL: return &a.menuCancel;
    case HeroActionButton::DREAM_NAIL: return &a.dreamNail;
    case HeroActionButton::UP: return &a.up;
    case HeroActionButton::DOWN: return &a.down;
    case HeroActionButton::LEFT: return &a.left;
    case HeroActionButton::RIGHT: return &a.right;
    case HeroActionButton::QUICK_CAST: return &a.quickCast;
    case HeroActionButton::MENU_PANE_LEFT: return &a.paneLeft;
    case HeroActionButton::MENU_PANE_RIGHT: return &a.paneRight;
  }
  engine::Log::Info("No PlayerAction could be matched to HeroActionButton: " + HeroActionButtonName(button));
  return nullptr;
}

std::string InputHandler::ActionButtonLocalizedKey(const InputAction& action) const {
  return ActionButtonLocalizedKey(action.Name());
}

// Looks up the exact name given in HeroActions, capitals and spaces included: "Super Dash" gives
// BUTTON_SUPER_DASH. Renaming an action there breaks its row here. A name without a row gives
// "unknownkey", never an empty text.
std::string InputHandler::ActionButtonLocalizedKey(std::string_view actionName) const {
  struct Row {
    std::string_view action;
    std::string_view key;
  };
  static constexpr Row rows[] = {
      {"Jump", "BUTTON_JUMP"},         {"Attack", "BUTTON_ATTACK"},         {"Dash", "BUTTON_DASH"},
      {"Cast", "BUTTON_CAST"},         {"Super Dash", "BUTTON_SUPER_DASH"}, {"Quick Map", "BUTTON_MAP"},
      {"Quick Cast", "BUTTON_QCAST"},  {"Inventory", "BUTTON_INVENTORY"},   {"Move", "BUTTON_MOVE"},
      {"Look", "BUTTON_LOOK"},         {"Pause", "BUTTON_PAUSE"},           {"Dream Nail", "BUTTON_DREAM_NAIL"},
  };
  for (const Row& row : rows) {
    if (row.action == actionName) return std::string(row.key);
  }
  engine::Log::Info("IH Unknown Key for action: " + std::string(actionName));
  return "unknownkey";
}

// ---- Menu accept and cancel ----

engine::Routine InputHandler::SetupGamepadUIInputActions() {
  const UIManager* ui = UIManager::UnsafeInstance();
  if (ui != nullptr && ui->menuState == GlobalEnums::MainMenuState::GAMEPAD_MENU) {
    co_await engine::WaitSeconds(0.5);
  } else {
    co_await engine::WaitEndOfFrame{};
  }
  // Checked after the wait, not before, because the set can be destroyed or replaced while the
  // routine sleeps. For the same reason the pad type is read only below this point.
  if (inputActions == nullptr || inputActions->IsDestroyed() || actionSetDestroyed_) co_return;
  const Platform* platform = Platform::Current();
  const Platform::AcceptRejectInputStyles style = platform != nullptr
                                                      ? platform->GetAcceptRejectInputStyle(activeGamepadType)
                                                      : Platform::AcceptRejectInputStyles::NonJapaneseStyle;
  const bool japanese = style == Platform::AcceptRejectInputStyles::JapaneseStyle;
  // In the Japanese style Action2 submits and Action1 cancels; otherwise, and without a platform,
  // it is the other way round. As defaults they outlast the reset in MapControllerButtons.
  inputActions->menuSubmit.AddDefaultBinding(japanese ? InputControlType::Action2 : InputControlType::Action1);
  inputActions->menuCancel.AddDefaultBinding(japanese ? InputControlType::Action1 : InputControlType::Action2);
}

// Takes both buttons off both actions, so it need not know which style was in use. If they stayed
// when the style changed, Action1 and Action2 would each submit and cancel at once.
void InputHandler::RemoveGamepadUIInputActions() {
  for (InputAction* action : {&inputActions->menuSubmit, &inputActions->menuCancel}) {
    action->RemoveBinding(engine::DeviceBindingSource(InputControlType::Action1));
    action->RemoveBinding(engine::DeviceBindingSource(InputControlType::Action2));
  }
}

// These four actions are in neither list of mappable actions, so the key and controller resets
// don't clear them; this puts them back to their defaults.
void InputHandler::RemapUIButtons() {
  HeroActions& a = *inputActions;
  for (InputAction* action : {&a.menuSubmit, &a.menuCancel, &a.paneLeft, &a.paneRight}) action->ResetBindings();
}

// Pointers into the current set, so this must run again whenever the set is replaced. The order
// matters to GetActionForMappableControllerButton, which returns the first match.
void InputHandler::SetupMappableControllerBindingsList() {
  HeroActions& a = *inputActions;
  mappableControllerActions = {&a.jump,      &a.attack,    &a.dash,          &a.cast, &a.superDash,
                               &a.dreamNail, &a.quickMap,  &a.quickCast,     &a.openInventory,
                               &a.up,        &a.down,      &a.left,          &a.right};
}
