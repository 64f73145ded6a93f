#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/input/BindingSource.h"
#include "engine/input/DeviceStyle.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputMouse.h"
#include "input/GlobalEnums.Input.h"
#include "input/HeroActions.h"
#include "persistence/GlobalEnums.Persistence.h"

namespace engine {
class InputDevice;
}
class GameConfig;
class GameManager;
class HeroController;
class OnScreenDebugInfo;
class GameSettings;
class PlayerData;

// The single input component, on the game manager's object, kept for the whole run. It owns
// the hero action set, follows the controller in use (its family decides the bindings),
// rebuilds the player's keyboard and controller bindings from the game settings, and handles
// cutscene skipping, the pause button and the cursor.
//
// At creation it becomes Instance, installs the platform's input-handler reader and makes its
// action set. `gs` is the game manager's settings object: taken at creation when the manager
// has made it, else handed over by the manager's own creation (UseGameSettings); only a handler
// without any game manager keeps a settings object of its own over the same store. The
// stored-settings upgrade (which may reset and store the bindings) runs once `gs` is there. At
// its start it makes the set again with the fixed bindings and the stored keys, and listens to
// the device notices.
class InputHandler : public engine::Component {
 public:
  // A key or a mouse button; none when both are 0.
  struct KeyOrMouseBinding {
    engine::InputKey Key = engine::InputKey::None;
    engine::InputMouse Mouse = engine::InputMouse::None;
    bool IsNone() const { return Key == engine::InputKey::None && Mouse == engine::InputMouse::None; }
    // The mouse button's name when there is one, else the key's ("Z", "LeftButton", "None"):
    // the text the keyboard settings store.
    std::string ToString() const;
    bool operator==(const KeyOrMouseBinding&) const = default;
  };

  // The current handler; null before the title scene and after it is destroyed.
  static InputHandler* Instance;

  // Raised on every cursor decision with the decision (not whether a mouse exists).
  engine::Event<bool> OnCursorVisibilityChange;
  // Raised when the last input type or device style of the set changes.
  engine::Event<> RefreshActiveControllerEvent;

  engine::Ref<GameManager> gm;
  // The hero of the current gameplay scene (AttachHeroController).
  engine::Ref<HeroController> heroCtrl;
  std::shared_ptr<GameSettings> gs;
  engine::Ref<GameConfig> gc;
  // Never null: the package's null device when no controller is in use.
  engine::InputDevice* gameController;
  std::unique_ptr<HeroActions> inputActions;
  engine::BindingSourceType lastActiveController = engine::BindingSourceType::None;
  engine::DeviceStyle lastInputDeviceStyle = engine::DeviceStyle::Unknown;
  GlobalEnums::GamepadType activeGamepadType = GlobalEnums::GamepadType::NONE;
  GlobalEnums::GamepadType ActiveGamepadAlias = GlobalEnums::GamepadType::NONE;
  GlobalEnums::GamepadState gamepadState = GlobalEnums::GamepadState::DETACHED;
  std::shared_ptr<PlayerData> playerData;
  // The debug overlay on the same object; may be unset.
  engine::Ref<OnScreenDebugInfo> debugInfo;
  // Searched in this order when the action of a controller button is looked up.
  std::vector<engine::InputAction*> mappableControllerActions;
  std::vector<engine::InputAction*> nonMappableControllerActions;
  std::vector<engine::InputAction*> unmappedActions;
  // Shown by the debug overlay; never written here.
  float inputX = 0.0f;
  float inputY = 0.0f;
  bool acceptingInput = false;
  // Cleared by the game manager's skip routine and by the cutscene helpers.
  bool skippingCutscene = false;
  bool pauseAllowed = false;
  bool readyToSkipCutscene = false;
  GlobalEnums::SkipPromptMode skipMode = GlobalEnums::SkipPromptMode::NOT_SKIPPABLE;
  bool isGameplayScene = false;
  bool isTitleScreenScene = false;
  bool isMenuScene = false;
  bool isStagTravelScene = false;
  // Seconds of the game clock during which the stag-travel scene cannot be skipped.
  float stagLockoutDuration = 1.2f;
  bool stagLockoutActive = false;
  // Game-clock time before which the confirming press is ignored.
  double skipCooldownTime = 0.0;
  // A controller was used since the mouse last moved.
  bool controllerPressed = false;

  InputHandler();
  // A world torn down without destroy notices must not leave Instance dangling.
  ~InputHandler() override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnGui() override;
  void OnDestroy() override;

  // The game manager's settings, from then on the handler's; the first settings given also run
  // the stored-settings upgrade.
  void UseGameSettings(std::shared_ptr<GameSettings> settings);

  void StartAcceptingInput() { acceptingInput = true; }
  void StopAcceptingInput() { acceptingInput = false; }
  void AllowPause() { pauseAllowed = true; }
  void PreventPause() { pauseAllowed = false; }
  // Input accepted again, the UI event system's navigation events back on and the menu input
  // module taking the mouse; Stop turns all three off.
  void StartUIInput();
  void StopUIInput();
  // Only the mouse switch of the menu input module.
  void EnableMouseInput();
  void StopMouseInput();
  void SetSkipMode(GlobalEnums::SkipPromptMode newMode);
  // Reads the scene kind from the game manager; the stag-travel scene starts its lock-out.
  void SceneInit();
  // Keeps the hero whose state flags the actions are read against; every gameplay scene start
  // hands it in.
  void AttachHeroController(HeroController& controller);
  void RefreshPlayerData();
  // Classifies the device, applies the bindings of its family and schedules the menu accept
  // and cancel buttons.
  void SetActiveGamepadType(engine::InputDevice& device);
  void SetCursorVisible(bool visible);
  // The platform's menu action or one of the skip actions, pressed this frame.
  bool WasSkipButtonPressed() const;
  // The longer of the two sticks (the left one when equal), at most length 1.
  engine::Vec2 GetSticksInput(bool& isRightStick) const;
  // The set's actions are gone; a set without bindings answers until SetupNonMappableBindings.
  void DestroyCurrentActionSet();
  void PrintMappings(std::string_view actionName) const;
  // Scene data may name it; there is nothing to do.
  void PlayingInput() {}
  // After the beta's last room: any key or pad button returns to the title, saving first.
  void BetaEndInput();
  // The prompt timeout: the prompt goes and the next press raises it again.
  void StopCutsceneInput();
  void UnlockStagInput() { stagLockoutActive = false; }
  void UpdateActiveController();

  // ---- Bindings ----
  // A fresh action set with the bindings that never change (default bindings).
  void SetupNonMappableBindings();
  void MapKeyboardLayoutFromGameSettings();
  void MapDefaultKeyboardLayout();
  // The text is a key name (or number) of the input package, else a mouse-button name; a text
  // that is neither adds nothing.
  void AddKeyBinding(engine::InputAction& action, std::string_view savedBinding);
  // The same, after taking an equal binding off every action of `actionSet`.
  void AddKeyBinding(engine::InputAction& action, std::string_view savedBinding, engine::ActionSet& actionSet);
  // Rebuilds the set from its defaults, the keyboard settings and the stored mapping of `type`
  // (the default mapping when none is stored; nothing is saved), plus the family's fixed buttons.
  void MapControllerButtons(GlobalEnums::GamepadType gamepadType);
  // Back to the default keys, stored in the settings; an attached pad is mapped again.
  void ResetDefaultKeyBindings();
  // Back to the default buttons of the active gamepad type, stored.
  void ResetDefaultControllerButtonBindings();
  // Every gamepad type with a stored mapping gets the default one, stored.
  void ResetAllControllerButtonBindings();
  // Write the current bindings into the settings; saving is the caller's step.
  void SendKeyBindingsToGameSettings();
  void SendButtonBindingsToGameSettings();

  // None when the action has no key or mouse binding.
  KeyOrMouseBinding GetKeyBindingForAction(const engine::InputAction& action) const;
  // The control of the action's first controller binding; None without one.
  engine::InputControlType GetButtonBindingForAction(const engine::InputAction& action) const;
  engine::InputAction* GetActionForMappableControllerButton(engine::InputControlType control) const;
  engine::InputAction* GetActionForDefaultControllerButton(engine::InputControlType control) const;
  engine::InputAction* ActionButtonToPlayerAction(GlobalEnums::HeroActionButton button) const;
  // The "MainMenu" sheet key of the action's label; "unknownkey" for actions without one.
  std::string ActionButtonLocalizedKey(const engine::InputAction& action) const;
  std::string ActionButtonLocalizedKey(std::string_view actionName) const;

  // Waits (0.5 s of the game clock in the controller menu, else to the end of the frame), then
  // adds the accept and cancel buttons of the platform's style as default bindings.
  engine::Routine SetupGamepadUIInputActions();
  void RemoveGamepadUIInputActions();
  // "Submit", "Cancel", "Pane Left" and "Pane Right" back to their default bindings.
  void RemapUIButtons();
  void SetupMappableControllerBindingsList();

  // The thirteen actions whose keys the player may change, in the order of the settings.
  std::vector<engine::InputAction*> KeyboardMappableActions() const;
  // The eight actions whose controller buttons the player may change, in mapping order.
  std::vector<engine::InputAction*> ControllerMappableActions() const;

 private:
  // Destroys the current set and makes a new one without bindings; the action lists follow it.
  void ReplaceActionSet();
  void SetMenuMouseInput(bool allow);
  void ControllerAttached(engine::InputDevice& device);
  void ControllerActivated(engine::InputDevice& device);
  void ControllerDetached(engine::InputDevice& device);
  GlobalEnums::GamepadType ClassifyDevice(engine::InputDevice& device);
  void AddFamilyButtons(GlobalEnums::GamepadType gamepadType);
  void CutsceneInput();
  void StagCutsceneInput();
  void DebugKeys();
  void RestartPromptTimeout();
  bool AnySkipPress() const;
  PlayerData* CurrentPlayerData() const;

  int attachedToken_ = -1;
  int activatedToken_ = -1;
  int detachedToken_ = -1;
  // The beta's return to the title runs once, however many keys follow during its fade.
  bool betaEndStarted_ = false;
  // The set stands destroyed (an unbound stand-in) until the bindings are set up again.
  bool actionSetDestroyed_ = false;
};
