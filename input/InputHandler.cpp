#include "input/InputHandler.h"

#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputMouse.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "input/ControllerMapping.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveDataUpgradeHandler.h"

using engine::InputControlType;
using engine::InputKey;
using GlobalEnums::GamepadType;

InputHandler* InputHandler::Instance = nullptr;

void InputHandler::OnCreate() {
  Instance = this;
  if (gs == nullptr) {
    GameManager* manager = GameManager::UnsafeInstance();
    gs = manager != nullptr && manager->gameSettings != nullptr ? manager->gameSettings : std::make_shared<GameSettings>();
  }
  inputActions = std::make_unique<HeroActions>();
  acceptingInput = true;
  pauseAllowed = true;
  SaveDataUpgradeHandler::UpgradeSystemData(*this);
}

void InputHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (inputActions != nullptr) inputActions->Destroy();
}

void InputHandler::StopUIInput() {
  acceptingInput = false;
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->navigationEvents = false;
}

void InputHandler::RefreshPlayerData() { playerData = PlayerData::sharedInstance(); }

std::vector<engine::InputAction*> InputHandler::KeyboardMappableActions() const {
  HeroActions& a = *inputActions;
  return {&a.jump, &a.attack, &a.dash,          &a.cast,      &a.superDash, &a.dreamNail, &a.quickMap,
          &a.openInventory, &a.quickCast, &a.up, &a.down, &a.left, &a.right};
}

std::vector<engine::InputAction*> InputHandler::ControllerMappableActions() const {
  HeroActions& a = *inputActions;
  return {&a.jump, &a.attack, &a.dash, &a.cast, &a.superDash, &a.dreamNail, &a.quickMap, &a.quickCast};
}

void InputHandler::AddKeyBinding(engine::InputAction& action, std::string_view savedBinding) {
  if (const auto key = engine::ParseInputKey(savedBinding)) {
    action.AddBinding(*key);
    return;
  }
  if (const auto mouse = engine::ParseInputMouse(savedBinding)) {
    // A mouse text that names no button still counts as parsed: it binds the empty key.
    if (*mouse != engine::InputMouse::None) {
      action.AddBinding(*mouse);
    } else {
      action.AddBinding(InputKey::None);
    }
  }
}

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

void InputHandler::MapControllerButtons(GamepadType gamepadType) {
  inputActions->Reset();
  MapKeyboardLayoutFromGameSettings();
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

void InputHandler::AddFamilyButtons(GamepadType gamepadType) {
  HeroActions& a = *inputActions;
  switch (gamepadType) {
    case GamepadType::XBOX_360:
      a.openInventory.AddBinding(InputControlType::Back);
      break;
    case GamepadType::XBOX_ONE:
    case GamepadType::XBOX_SERIES_X:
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
    default:
      break;
  }
}

void InputHandler::ResetDefaultKeyBindings() {
  for (engine::InputAction* action : KeyboardMappableActions()) action->ClearBindings();
  MapDefaultKeyboardLayout();
  GameSettings& s = *gs;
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
  // The controller buttons of these actions went with the clear; the device notices (not yet
  // handled here) map them again for an attached pad.
}

void InputHandler::ResetDefaultControllerButtonBindings() {
  for (engine::InputAction* action : ControllerMappableActions()) action->ClearBindings();
  MapKeyboardLayoutFromGameSettings();
  gs->ResetGamepadSettings(activeGamepadType);
  gs->SaveGamepadSettings(activeGamepadType);
  MapControllerButtons(activeGamepadType);
}

void InputHandler::ResetAllControllerButtonBindings() {
  for (int number = 0; number <= static_cast<int>(GamepadType::SWITCH2_PRO_CONTROLLER); ++number) {
    const auto type = static_cast<GamepadType>(number);
    if (!gs->LoadGamepadSettings(type)) continue;
    gs->ResetGamepadSettings(type);
    gs->SaveGamepadSettings(type);
  }
}

REFLECT_TYPE(InputHandler, engine::Component) {
  REFLECT_FIELD_NOSAVE(acceptingInput);
  REFLECT_FIELD_NOSAVE(pauseAllowed);
  REFLECT_METHOD(StartAcceptingInput);
  REFLECT_METHOD(StopAcceptingInput);
  REFLECT_METHOD(StopUIInput);
  REFLECT_METHOD(AllowPause);
  REFLECT_METHOD(PreventPause);
  REFLECT_METHOD(RefreshPlayerData);
  REFLECT_METHOD(ResetDefaultKeyBindings);
  REFLECT_METHOD(ResetDefaultControllerButtonBindings);
  REFLECT_METHOD(ResetAllControllerButtonBindings);
}
