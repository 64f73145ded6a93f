/*
 * Keeps the current menu-layer state and main-menu page, and carries out the game flow's requests
 * on the menu screens, cutscene prompt, audio snapshot and stored settings. The first component
 * created registers itself in g_instance and survives scene loads. SetUIStartState maps a game
 * state to a UI state and passes it to SetState, which picks the menu page when the title menu is
 * entered. Scene pieces are held by reference and tested before use, so a call whose piece is
 * absent does nothing for it.
 */
#include "ui/UIManager.h"

#include "engine/audio/Snapshot.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiCanvasScaler.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "ui/CheckpointSprite.h"
#include "ui/CinematicSkipPopup.h"
#include "ui/SaveSlotButton.h"

using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;

namespace {

engine::Ref<UIManager> g_instance;

const bool registered = [] {
  // The instance belongs to one engine run.
  engine::Engine::RegisterModule(engine::EngineModule{"UIManager", 1, nullptr, [] { g_instance.Reset(); }});
  return true;
}();

}  // namespace

UIManager* UIManager::instance() { return g_instance.Get(); }

// The first instance wins. A later one returns before it is registered or kept across loads, and
// is not destroyed here, so it goes with its scene.
void UIManager::OnCreate() {
  if (g_instance) return;
  g_instance = engine::Ref<UIManager>(this);
  // The menus live for the whole run; the quit-to-menu teardown destroys them.
  Object().KeepAcrossLoads();
}

void UIManager::OnDestroy() {
  // Only the registered instance clears the reference; the end of a duplicate leaves the real
  // manager reachable.
  if (g_instance.Get() == this) g_instance.Reset();
}

void UIManager::ContinueGame() {
  if (GameManager* manager = GameManager::UnsafeInstance()) {
    if (InputHandler* handler = manager->inputHandler.Get()) handler->StopUIInput();
  }
  // The slot screen is hidden only when it is the page shown. menuState itself stays at
  // SAVE_PROFILES.
  if (menuState == MainMenuState::SAVE_PROFILES) {
    if (engine::SceneObject* screen = saveProfileScreen.Get()) screen->SetActive(false);
  }
}

void UIManager::MakeMenuLean() {
  engine::Log::Info("Making UI menu lean.");
  // Destroys the screen's object and empties the reference, so that a second call finds null and
  // does nothing.
  auto drop = [](engine::Ref<engine::SceneObject>& screen) {
    if (engine::SceneObject* object = screen.Get()) engine::Destroy(*object);
    screen.Reset();
  };
  drop(saveProfileScreen);
  drop(achievementsMenuScreen);
  const Platform* platform = Platform::Current();
  // Having no platform counts as not showing graphics settings, so the three display screens go as
  // well.
  if (platform == nullptr || !platform->WillDisplayGraphicsSettings()) {
    drop(videoMenuScreen);
    drop(brightnessMenuScreen);
    drop(overscanMenuScreen);
  }
}

void UIManager::AudioGoToGameplay(float duration) {
  // The duration goes to the snapshot unchanged; without a snapshot the mix stays as it is.
  if (engine::Snapshot* snapshot = gameplaySnapshot.Get()) snapshot->BlendTo(duration);
}

void UIManager::ShowCutscenePrompt(CinematicSkipPopup::Texts text) {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Show(text);
}

void UIManager::HideCutscenePrompt() {
  if (CinematicSkipPopup* popup = cinematicSkipPopup.Get()) popup->Hide();
}

void UIManager::ShowCanvasGroup(engine::UiCanvasGroup& group) {
  group.Object().SetActive(true);
  group.interactable = true;
  group.alpha = 1.0f;
}

// Undoes ShowCanvasGroup in reverse: input and alpha go off while the object is still active, and
// deactivation comes last.
void UIManager::HideCanvasGroup(engine::UiCanvasGroup& group) {
  group.interactable = false;
  group.alpha = 0.0f;
  group.Object().SetActive(false);
}

void UIManager::SetUIStartState(GameState gameState) {
  switch (gameState) {
    case GameState::MAIN_MENU: SetState(UIState::MAIN_MENU_HOME); break;
    case GameState::LOADING: SetState(UIState::LOADING); break;
    // Both states share one UI state, so going from ENTERING_LEVEL to PLAYING makes a second
    // SetState call that returns early as unchanged.
    case GameState::ENTERING_LEVEL:
    case GameState::PLAYING: SetState(UIState::PLAYING); break;
    case GameState::CUTSCENE: SetState(UIState::CUTSCENE); break;
    default: break;
  }
}

void UIManager::SetState(UIState newState) {
  // Repeating the current state has no effect, so the engagement check below runs on entering
  // MAIN_MENU_HOME and not on each request for it. To run it again, the state must first change to
  // something else.
  if (newState == uiState) return;
  if (newState == UIState::MAIN_MENU_HOME) {
    const Platform* platform = Platform::Current();
    // An engaged user goes straight to the main menu. Without a platform, or with any other
    // engagement state, the engage menu comes first. Other UI states leave menuState untouched.
    if (platform != nullptr && platform->EngagementState() == Platform::EngagementStates::Engaged) {
      // Set here because UIGoToMainMenu changes only the page; a caller that goes there directly
      // must set this flag itself.
      didLeaveEngageMenu = true;
      UIGoToMainMenu();
    } else {
      UIGoToEngageMenu();
    }
  }
  uiState = newState;
}

// Starts engagement over: the flag and the platform's engagement are both cleared, so that neither
// still reports a user while the engage page is up. uiState is not changed.
void UIManager::UIGoToEngageMenu() {
  didLeaveEngageMenu = false;
  if (Platform* platform = Platform::Current()) platform->ClearEngagement();
  menuState = MainMenuState::ENGAGE_MENU;
}

void UIManager::UIGoToMainMenu() { menuState = MainMenuState::MAIN_MENU; }

void UIManager::UIGoToNoSaveMenu() { menuState = MainMenuState::NO_SAVE_MENU; }

void UIManager::LoadStoredSettings() {
  GameManager* manager = GameManager::UnsafeInstance();
  // Settings exist only through the game manager; if either is missing, nothing is loaded and the
  // current values stay.
  if (manager == nullptr || manager->gameSettings == nullptr) return;
  GameSettings& settings = *manager->gameSettings;
  settings.LoadOverscanSettings();
  settings.LoadBrightnessSettings();
  settings.LoadAudioSettings();
  settings.LoadVideoSettings();
  settings.LoadGameOptionsSettings();
  settings.LoadControllerSettings();
}

// Names the fields and methods open to reflection. A new member has to be added here to be
// included; menuAnimationCounter, for one, is not listed.
REFLECT_TYPE(UIManager, engine::Component) {
  REFLECT_FIELD(uiState);
  REFLECT_FIELD(menuState);
  REFLECT_FIELD(didLeaveEngageMenu);
  REFLECT_FIELD(slotOne);
  REFLECT_FIELD(slotTwo);
  REFLECT_FIELD(slotThree);
  REFLECT_FIELD(slotFour);
  REFLECT_FIELD(cinematicSkipPopup);
  REFLECT_FIELD(UICanvas);
  REFLECT_FIELD(canvasScaler);
  REFLECT_FIELD(uiButtonSkins);
  REFLECT_FIELD(checkpointSprite);
  REFLECT_FIELD(gameplaySnapshot);
  REFLECT_FIELD(saveProfileScreen);
  REFLECT_FIELD(achievementsMenuScreen);
  REFLECT_FIELD(videoMenuScreen);
  REFLECT_FIELD(brightnessMenuScreen);
  REFLECT_FIELD(overscanMenuScreen);
  REFLECT_METHOD(ContinueGame);
  REFLECT_METHOD(MakeMenuLean);
  REFLECT_METHOD(AudioGoToGameplay);
  REFLECT_METHOD(SetUIStartState);
  REFLECT_METHOD(SetState);
  REFLECT_METHOD(SetMenuState);
  REFLECT_METHOD(UIGoToEngageMenu);
  REFLECT_METHOD(UIGoToMainMenu);
  REFLECT_METHOD(UIGoToNoSaveMenu);
  REFLECT_METHOD(LoadStoredSettings);
  REFLECT_METHOD(HideCutscenePrompt);
}
