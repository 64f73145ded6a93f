#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputControlType.h"
#include "input/HeroActions.h"
#include "persistence/GlobalEnums.Persistence.h"

class GameSettings;
class PlayerData;

// The single input component, on the game manager's object. It owns the hero action set and
// rebuilds the player's keyboard and controller bindings from the game settings.
//
// At creation it becomes Instance, makes its action set and runs the stored-settings upgrade
// (which may reset and store the bindings). `gs` is the game manager's settings object when it
// has one at that time; otherwise the handler keeps a settings object of its own over the same store.
class InputHandler : public engine::Component {
 public:
  // The current handler; null before the title scene and after it is destroyed.
  static InputHandler* Instance;

  std::shared_ptr<GameSettings> gs;
  std::shared_ptr<PlayerData> playerData;
  std::unique_ptr<HeroActions> inputActions;
  GlobalEnums::GamepadType activeGamepadType = GlobalEnums::GamepadType::NONE;
  bool acceptingInput = false;
  bool pauseAllowed = false;
  // Set while a cutscene skip the player asked for runs; the game manager's skip clears it.
  bool skippingCutscene = false;

  void OnCreate() override;
  void OnDestroy() override;

  void StartAcceptingInput() { acceptingInput = true; }
  void StopAcceptingInput() { acceptingInput = false; }
  // Stops input and the menus' navigation events.
  void StopUIInput();
  void AllowPause() { pauseAllowed = true; }
  void PreventPause() { pauseAllowed = false; }
  void RefreshPlayerData();

  void MapKeyboardLayoutFromGameSettings();
  void MapDefaultKeyboardLayout();
  // The text is a key name (or number) of the input package, else a mouse-button name; a text
  // that is neither adds nothing.
  void AddKeyBinding(engine::InputAction& action, std::string_view savedBinding);
  // Rebuilds the set from its defaults, the keyboard settings and the stored mapping of `type`
  // (the default mapping when none is stored; nothing is saved).
  void MapControllerButtons(GlobalEnums::GamepadType gamepadType);

  // Back to the default keys, stored in the settings.
  void ResetDefaultKeyBindings();
  // Back to the default buttons of the active gamepad type, stored.
  void ResetDefaultControllerButtonBindings();
  // Every gamepad type with a stored mapping gets the default one, stored.
  void ResetAllControllerButtonBindings();

  // The thirteen actions whose keys the player may change, in the order of the settings.
  std::vector<engine::InputAction*> KeyboardMappableActions() const;
  // The eight actions whose controller buttons the player may change, in mapping order.
  std::vector<engine::InputAction*> ControllerMappableActions() const;

 private:
  void AddFamilyButtons(GlobalEnums::GamepadType gamepadType);
};
