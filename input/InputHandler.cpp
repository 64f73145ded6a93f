#include "input/InputHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Calls.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/input/RawInput.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "flow/GameManager.h"
#include "foundation/OnScreenDebugInfo.h"
#include "hero/HeroController.h"
#include "input/ControllerMapping.h"
#include "input/MappableControllerButton.h"
#include "input/UIButtonSkins.h"
#include "input/VantryOstrelInputModule.h"
#include "persistence/GameConfig.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveDataUpgradeHandler.h"
#include "ui/menus/UIManager.h"

using engine::InputAction;
using engine::InputControlType;
using engine::InputDevice;
using engine::InputKey;
using GlobalEnums::GamepadState;
using GlobalEnums::GamepadType;
using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;

InputHandler* InputHandler::Instance = nullptr;

namespace {

// The handler belongs to one engine run: a shutdown destroys it without its OnDestroy.
const bool instanceResetRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"InputHandler", 1, nullptr, [] { InputHandler::Instance = nullptr; }});
  return true;
}();

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsDesktop(engine::PlatformId id) {
  using engine::PlatformId;
  return id == PlatformId::WindowsPlayer || id == PlatformId::WindowsEditor || id == PlatformId::MacPlayer ||
         id == PlatformId::MacEditor || id == PlatformId::LinuxPlayer || id == PlatformId::LinuxEditor;
}

}  // namespace

std::string InputHandler::KeyOrMouseBinding::ToString() const {
  return Mouse != engine::InputMouse::None ? engine::InputMouseName(Mouse) : engine::InputKeyName(Key);
}

InputHandler::InputHandler() : gameController(&InputDevice::Null()) {}

InputHandler::~InputHandler() {
  if (Instance == this) Instance = nullptr;
}

// ---- Life ----

void InputHandler::OnCreate() {
  Instance = this;
  // Read on demand, so the platform always sees the handler as it is now.
  Platform::readInputHandler = []() -> std::optional<Platform::InputHandlerState> {
    if (Instance == nullptr) return std::nullopt;
    return Platform::InputHandlerState{Instance->lastActiveController, Instance->activeGamepadType};
  };
  if (GameManager* manager = Object().Get<GameManager>()) gm = engine::Ref<GameManager>(manager);
  if (OnScreenDebugInfo* overlay = Object().Get<OnScreenDebugInfo>()) debugInfo = engine::Ref<OnScreenDebugInfo>(overlay);
  if (gm.Get() != nullptr) gc = gm->gameConfig;
  inputActions = std::make_unique<HeroActions>();
  acceptingInput = true;
  pauseAllowed = true;
  skipMode = SkipPromptMode::NOT_SKIPPABLE;
  // A manager after the handler on their object (as on the title) makes its settings in its
  // own creation, later in this activation, and hands them over then. A manager before the
  // handler on an object activated whole may have handed them over already, before this step
  // made the actions the upgrade needs.
  GameManager* manager = gm.Get() != nullptr ? gm.Get() : GameManager::UnsafeInstance();
  if (gs != nullptr) {
    SaveDataUpgradeHandler::UpgradeSystemData(*this);
  } else if (manager == nullptr) {
    UseGameSettings(std::make_shared<GameSettings>());
  } else if (manager->gameSettings != nullptr) {
    UseGameSettings(manager->gameSettings);
  }
}

void InputHandler::UseGameSettings(std::shared_ptr<GameSettings> settings) {
  const bool first = gs == nullptr;
  gs = std::move(settings);
  // The upgrade may reset and store the bindings: it runs once, through the settings kept, and
  // not before the handler's own creation has made its actions.
  if (first && inputActions != nullptr) SaveDataUpgradeHandler::UpgradeSystemData(*this);
}

void InputHandler::OnStart() {
  if (gm.Get() == nullptr) {
    if (GameManager* manager = Object().Get<GameManager>()) gm = engine::Ref<GameManager>(manager);
  }
  if (gm.Get() != nullptr) {
    playerData = gm->playerData;
    if (gc.Get() == nullptr) gc = gm->gameConfig;
  }
  SetupNonMappableBindings();
  gs->LoadKeyboardSettings();
  MapKeyboardLayoutFromGameSettings();
  attachedToken_ = engine::DeviceManager::DeviceAttached().Add([this](InputDevice& d) { ControllerAttached(d); });
  activatedToken_ =
      engine::DeviceManager::ActiveDeviceChanged().Add([this](InputDevice& d) { ControllerActivated(d); });
  detachedToken_ = engine::DeviceManager::DeviceDetached().Add([this](InputDevice& d) { ControllerDetached(d); });
  InputDevice& active = engine::DeviceManager::ActiveDevice();
  if (!active.IsNull() && active.IsAttached()) {
    ControllerActivated(active);
  } else {
    gameController = &InputDevice::Null();
  }
  engine::Log::Info(engine::Format("Game controller set to {0}.", gameController->Name()));
  lastActiveController = engine::BindingSourceType::None;
}

void InputHandler::OnDestroy() {
  if (attachedToken_ >= 0) engine::DeviceManager::DeviceAttached().Remove(attachedToken_);
  if (activatedToken_ >= 0) engine::DeviceManager::ActiveDeviceChanged().Remove(activatedToken_);
  if (detachedToken_ >= 0) engine::DeviceManager::DeviceDetached().Remove(detachedToken_);
  attachedToken_ = activatedToken_ = detachedToken_ = -1;
  if (Instance == this) Instance = nullptr;
  if (inputActions != nullptr) inputActions->Destroy();
}

PlayerData* InputHandler::CurrentPlayerData() const {
  if (playerData != nullptr) return playerData.get();
  if (gm.Get() != nullptr && gm->playerData != nullptr) return gm->playerData.get();
  return PlayerData::sharedInstance().get();
}

void InputHandler::RefreshPlayerData() { playerData = PlayerData::sharedInstance(); }

// ---- Devices ----

void InputHandler::ControllerAttached(InputDevice& device) {
  if (device.IsUnknown()) return;
  gamepadState = GamepadState::ATTACHED;
  gameController = &device;
  engine::Log::Info(engine::Format("Game controller {0} attached", device.Name()));
  SetActiveGamepadType(device);
}

void InputHandler::ControllerActivated(InputDevice& device) {
  if (device.IsUnknown()) return;
  gamepadState = GamepadState::ACTIVATED;
  gameController = &device;
  SetActiveGamepadType(device);
}

void InputHandler::ControllerDetached(InputDevice& device) {
  if (&device != gameController) return;
  activeGamepadType = GamepadType::NONE;
  ActiveGamepadAlias = GamepadType::NONE;
  gamepadState = GamepadState::DETACHED;
  gameController = &InputDevice::Null();
  engine::Log::Info(engine::Format("Game controller {0} detached.", device.Name()));
  // A controller widget waiting for a button of the lost pad would wait for ever.
  if (UIManager* menus = UIManager::UnsafeInstance()) {
    if (UIButtonSkins* skins = menus->uiButtonSkins.Get()) {
      if (MappableControllerButton* listening = skins->listeningButton.Get()) {
        listening->StopActionListening();
        listening->AbortRebind();
        skins->RefreshButtonMappings();
      }
    }
  }
  // Losing the controller in play pauses the game.
  const PlayerData* pd = CurrentPlayerData();
  GameManager* manager = gm.Get();
  if (acceptingInput && pauseAllowed && !(pd != nullptr && pd->disablePause) && manager != nullptr &&
      manager->gameState == GameState::PLAYING) {
    StartRoutine(manager->PauseGameToggle());
  }
}

GamepadType InputHandler::ClassifyDevice(InputDevice& device) {
  if (!IsDesktop(engine::App::Platform())) {
    engine::Log::Error(std::string("Unsupported platform for InputHander ") + std::string(engine::App::PlatformName()));
    return GamepadType::XBOX_360;
  }
  using engine::DeviceStyle;
  switch (device.Style()) {
    case DeviceStyle::Xbox360:
      return GamepadType::XBOX_360;
    case DeviceStyle::XboxOne: {
      const engine::NativeInputOptions& options = engine::DeviceManager::Options();
      const std::vector<std::string>& others = engine::DeviceManager::OtherApiDeviceNames();
      const int index = device.Index();
      // The other interface's list may be empty (always on Linux) and the device may not be
      // listed: then there is nothing to compare and the alias stays NONE.
      if ((options.xInput || options.nativeInput) && !others.empty() && index >= 0) {
        const std::string& name = others[static_cast<std::size_t>(index) % others.size()];
        if (Lower(name).find("xbox 360") != std::string::npos) ActiveGamepadAlias = GamepadType::XBOX_360;
      }
      return GamepadType::XBOX_ONE;
    }
    case DeviceStyle::XboxSeriesX:
      return GamepadType::XBOX_SERIES_X;
    case DeviceStyle::PlayStation3:
      return GamepadType::PS3_WIN;
    case DeviceStyle::PlayStation4:
      return GamepadType::PS4;
    case DeviceStyle::PlayStation5:
      return GamepadType::PS5;
    case DeviceStyle::NintendoSwitch:
      return GamepadType::SWITCH_PRO_CONTROLLER;
    case DeviceStyle::Unknown:
      break;
  }
  engine::Log::Warning("Controller is Unknown type with name (" + device.Name() +
                       "), will attempt matching based on name.");
  const std::string name = Lower(device.Name());
  if (name.find("xbox one") != std::string::npos) return GamepadType::XBOX_ONE;
  if (name.find("xbox series") != std::string::npos) return GamepadType::XBOX_SERIES_X;
  if (name.find("switch") != std::string::npos) return GamepadType::SWITCH_PRO_CONTROLLER;
  if (name.find("ps4") != std::string::npos) return GamepadType::PS4;
  if (name.find("ps5") != std::string::npos) return GamepadType::PS5;
  engine::Log::Error("Unable to match controller of name (" + device.Name() +
                     "), will attempt default mapping set." + engine::DeviceStyleName(device.Style()));
  return GamepadType::XBOX_360;
}

void InputHandler::SetActiveGamepadType(InputDevice& device) {
  ActiveGamepadAlias = GamepadType::NONE;
  if (gamepadState == GamepadState::DETACHED) return;
  const GamepadType type = ClassifyDevice(device);
  activeGamepadType = type;
  MapControllerButtons(type);
  UpdateActiveController();
  SetupMappableControllerBindingsList();
  StartRoutine(SetupGamepadUIInputActions());
}

void InputHandler::UpdateActiveController() {
  if (inputActions == nullptr) return;
  const engine::BindingSourceType type = inputActions->LastInputType();
  const engine::DeviceStyle style = inputActions->LastDeviceStyle();
  if (type == lastActiveController && style == lastInputDeviceStyle) return;
  lastActiveController = type;
  lastInputDeviceStyle = style;
  if (!RefreshActiveControllerEvent.Empty()) RefreshActiveControllerEvent.Raise();
}

// ---- Per frame ----

void InputHandler::OnFrame() {
  UpdateActiveController();
  GameManager* manager = gm.Get();
  if (acceptingInput && manager != nullptr) {
    if (manager->gameState == GameState::CUTSCENE) {
      if (isStagTravelScene) {
        if (!stagLockoutActive) StagCutsceneInput();
      } else {
        CutsceneInput();
      }
    }
    const PlayerData* pd = CurrentPlayerData();
    if (inputActions->pause.WasPressed() && pauseAllowed && !(pd != nullptr && pd->disablePause) &&
        (manager->gameState == GameState::PLAYING || manager->gameState == GameState::PAUSED)) {
      StartRoutine(manager->PauseGameToggle());
    }
  }
  if (gc.Get() != nullptr && gc->enableDebugButtons) DebugKeys();
  if (controllerPressed) {
    float mouseX = 0.0f;
    if (engine::RawInput::TryAxis("mouse x", mouseX) && std::fabs(mouseX) > 0.1f) controllerPressed = false;
  } else if (inputActions->ActiveDevice().AnyButtonIsPressed() || inputActions->moveVector.WasPressed()) {
    controllerPressed = true;
  }
}

void InputHandler::DebugKeys() {
  using engine::Key;
  using engine::RawInput;
  OnScreenDebugInfo* overlay = debugInfo.Get();
  if (overlay == nullptr) return;
  if (RawInput::Pressed(Key::End) || RawInput::Pressed(Key::Quote)) overlay->ShowGameInfo();
  if (RawInput::Pressed(Key::Home) || RawInput::Pressed(Key::Semicolon)) {
    overlay->ShowFPS();
    overlay->ShowLoadingTime();
    overlay->ShowTargetFrameRate();
  }
}

void InputHandler::OnGui() {
  GameManager* manager = gm.Get();
  const bool paused = manager != nullptr && manager->isPaused;
  SetCursorVisible(!isTitleScreenScene && (isMenuScene || paused) && !controllerPressed);
}

void InputHandler::SetCursorVisible(bool visible) {
  const Platform* platform = Platform::Current();
  const bool shown = visible && platform != nullptr && platform->IsMouseSupported();
  engine::Cursor::SetVisible(shown);
  engine::Cursor::SetLockState(shown ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
  if (!OnCursorVisibilityChange.Empty()) OnCursorVisibilityChange.Raise(visible);
}

bool InputHandler::AnySkipPress() const {
  return engine::RawInput::AnyPressed() || gameController->AnyButtonWasPressed();
}

void InputHandler::RestartPromptTimeout() {
  engine::CancelCalls(*this, "StopCutsceneInput");
  // Scaled seconds, so at any non-zero time scale the prompt stays 3 s of real time.
  engine::CallLater(*this, "StopCutsceneInput", 3.0f * engine::Time::TimeScale());
}

void InputHandler::CutsceneInput() {
  if (!AnySkipPress() || skippingCutscene) return;
  UIManager* ui = UIManager::UnsafeInstance();
  switch (skipMode) {
    case SkipPromptMode::SKIP_PROMPT:
      if (readyToSkipCutscene) {
        if (engine::Time::NowDouble() < skipCooldownTime) return;
        engine::CancelCalls(*this, "StopCutsceneInput");
        readyToSkipCutscene = false;
        skippingCutscene = true;
        gm->SkipCutscene();
      } else {
        if (ui != nullptr) ui->ShowCutscenePrompt(CinematicSkipPopup::Texts::Skip);
        readyToSkipCutscene = true;
        RestartPromptTimeout();
        skipCooldownTime = engine::Time::NowDouble() + 0.3;
      }
      break;
    case SkipPromptMode::SKIP_INSTANT:
      skippingCutscene = true;
      gm->SkipCutscene();
      break;
    case SkipPromptMode::NOT_SKIPPABLE:
      break;
    case SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING:
      if (ui != nullptr) ui->ShowCutscenePrompt(CinematicSkipPopup::Texts::Loading);
      RestartPromptTimeout();
      break;
  }
}

void InputHandler::StagCutsceneInput() {
  if (AnySkipPress()) gm->SkipCutscene();
}

void InputHandler::StopCutsceneInput() {
  readyToSkipCutscene = false;
  if (UIManager* ui = UIManager::UnsafeInstance()) ui->HideCutscenePrompt();
}

// ---- Modes and switches ----

void InputHandler::StartUIInput() {
  acceptingInput = true;
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->navigationEvents = true;
  SetMenuMouseInput(true);
}

void InputHandler::StopUIInput() {
  acceptingInput = false;
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->navigationEvents = false;
  SetMenuMouseInput(false);
}

void InputHandler::EnableMouseInput() { SetMenuMouseInput(true); }

void InputHandler::StopMouseInput() { SetMenuMouseInput(false); }

// The menu input module sits with the menus' event system.
void InputHandler::SetMenuMouseInput(bool allow) {
  engine::UiEventSystem* events = engine::UiEventSystem::Current();
  VantryOstrelInputModule* module = events != nullptr ? events->Object().Get<VantryOstrelInputModule>() : nullptr;
  if (module != nullptr) module->allowMouseInput = allow;
}

void InputHandler::SetSkipMode(SkipPromptMode newMode) {
  switch (newMode) {
    case SkipPromptMode::SKIP_PROMPT:
    case SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING:
      readyToSkipCutscene = false;
      acceptingInput = true;
      break;
    case SkipPromptMode::SKIP_INSTANT:
      acceptingInput = true;
      break;
    case SkipPromptMode::NOT_SKIPPABLE:
      acceptingInput = false;
      break;
  }
  skipMode = newMode;
}

void InputHandler::AttachHeroController(HeroController& controller) {
  heroCtrl = engine::Ref<HeroController>(&controller);
}

void InputHandler::SceneInit() {
  GameManager* manager = gm.Get();
  if (manager == nullptr) return;
  isGameplayScene = manager->IsGameplayScene();
  isTitleScreenScene = manager->IsTitleScreenScene();
  isMenuScene = manager->IsMenuScene();
  if (manager->IsStagTravelScene()) {
    isStagTravelScene = true;
    stagLockoutActive = true;
    engine::CallLater(*this, "UnlockStagInput", stagLockoutDuration);
  } else {
    isStagTravelScene = false;
  }
}

bool InputHandler::WasSkipButtonPressed() const {
  const HeroActions& a = *inputActions;
  if (Platform* platform = Platform::Current()) {
    if (platform->GetMenuAction(a, false) != Platform::MenuActions::None) return true;
  }
  return a.pause.WasPressed() || a.openInventory.WasPressed() || a.quickCast.WasPressed() ||
         a.superDash.WasPressed() || a.dash.WasPressed() || a.quickMap.WasPressed() || a.dreamNail.WasPressed();
}

engine::Vec2 InputHandler::GetSticksInput(bool& isRightStick) const {
  const engine::Vec2 move = inputActions->moveVector.Value();
  const engine::Vec2 right = inputActions->rightStick.Value();
  const float moveLength = std::hypot(move.x, move.y);
  const float rightLength = std::hypot(right.x, right.y);
  isRightStick = rightLength > moveLength;
  engine::Vec2 v = isRightStick ? right : move;
  const float length = std::max(moveLength, rightLength);
  if (length > 1.0f) v = engine::Vec2{v.x / length, v.y / length};
  return v;
}

void InputHandler::DestroyCurrentActionSet() {
  // The handler, the hero, the menus and the button listeners read the set's actions by
  // reference every frame: a set without bindings stands in until the bindings are set up again.
  ReplaceActionSet();
  actionSetDestroyed_ = true;
}

void InputHandler::PrintMappings(std::string_view actionName) const {
  const InputAction* action = inputActions->GetAction(actionName);
  if (action == nullptr) {
    engine::Log::Info("Action Not Found");
    return;
  }
  for (const auto& binding : action->Bindings()) {
    engine::Log::Info(engine::Format("{0} : {1} of type {2}", action->Name(), binding->Name(),
                                     engine::BindingSourceTypeName(binding->Type())));
  }
}

void InputHandler::BetaEndInput() {
  if (betaEndStarted_) return;
  const bool padPressed = gameController != nullptr && gameController->AnyButtonWasPressed();
  if (!engine::RawInput::AnyPressed() && !padPressed) return;
  GameManager* manager = gm.Get() != nullptr ? gm.Get() : GameManager::UnsafeInstance();
  if (manager == nullptr) return;
  betaEndStarted_ = true;
  manager->StartRoutine(
      manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndContinueOnFail, nullptr));
}

REFLECT_TYPE(InputHandler, engine::Component) {
  REFLECT_FIELD_NOSAVE(acceptingInput);
  REFLECT_FIELD_NOSAVE(skippingCutscene);
  REFLECT_FIELD_NOSAVE(pauseAllowed);
  REFLECT_FIELD_NOSAVE(readyToSkipCutscene);
  REFLECT_FIELD_NOSAVE(skipMode);
  REFLECT_FIELD_NOSAVE(isGameplayScene);
  REFLECT_FIELD_NOSAVE(isTitleScreenScene);
  REFLECT_FIELD_NOSAVE(isMenuScene);
  REFLECT_FIELD_NOSAVE(isStagTravelScene);
  REFLECT_FIELD(stagLockoutDuration);
  REFLECT_FIELD_NOSAVE(stagLockoutActive);
  REFLECT_FIELD_NOSAVE(controllerPressed);
  REFLECT_FIELD_NOSAVE(activeGamepadType);
  REFLECT_FIELD_NOSAVE(inputX);
  REFLECT_FIELD_NOSAVE(inputY);
  REFLECT_METHOD(StartAcceptingInput);
  REFLECT_METHOD(StopAcceptingInput);
  REFLECT_METHOD(AllowPause);
  REFLECT_METHOD(PreventPause);
  REFLECT_METHOD(StartUIInput);
  REFLECT_METHOD(StopUIInput);
  REFLECT_METHOD(EnableMouseInput);
  REFLECT_METHOD(StopMouseInput);
  REFLECT_METHOD(SetSkipMode);
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(RefreshPlayerData);
  REFLECT_METHOD(PlayingInput);
  REFLECT_METHOD(BetaEndInput);
  REFLECT_METHOD(StopCutsceneInput);
  REFLECT_METHOD(UnlockStagInput);
  REFLECT_METHOD(DestroyCurrentActionSet);
  REFLECT_METHOD(ResetDefaultKeyBindings);
  REFLECT_METHOD(ResetDefaultControllerButtonBindings);
  REFLECT_METHOD(ResetAllControllerButtonBindings);
  REFLECT_METHOD(SendKeyBindingsToGameSettings);
  REFLECT_METHOD(SendButtonBindingsToGameSettings);
  REFLECT_METHOD(RemoveGamepadUIInputActions);
  REFLECT_METHOD(RemapUIButtons);
}
